// Linked into every test program: each round of tests (every --gtest_repeat) starts with the environment a test
// run needs, however the program is started (one test per process by ctest, whole, repeated or shuffled): the
// settings file that keeps the connectivity probe on loopback, and an empty URL opener, so no browser is started
// and an opened address is only logged.
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {

class TestRunEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ::setenv("QUIBB_SETTINGS", QUIBB_TEST_DATA_DIR "/test-settings.json", 1);
        ::setenv("QUIBB_URL_OPENER", "", 1);
    }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new TestRunEnvironment);

}  // namespace
