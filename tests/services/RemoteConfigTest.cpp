/*
 * Feeds JSON answers to RemoteConfigManager and checks what each bound RemoteConfigObject then
 * holds. For a remote answer the manager matches keys to objects, reads each value as the object's
 * declared type and marks the object; typed getters give the value back. Bind takes a pointer to
 * the test's object list, so the list must stay alive while the manager is in use. Most answers
 * are handed in directly, and a counting cloud shows when a fetch is started.
 */
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "services/RemoteConfigObject.h"
#include "services/ZorvLog.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

using Type = RemoteConfigObject::Type;
using Origin = CloudServices::ConfigOrigin;

struct RemoteConfigTest : ::testing::Test {
    test::QuietLog quiet;
    std::vector<RemoteConfigObject> objects;
    RemoteConfigManager manager;
    void SetUp() override {
        // The tests address the objects by position: 0 is s, 1 is f, 2 is i, 3 is b, 4 is l and 5
        // is j.
        objects.emplace_back("s", Type::String, "def");
        objects.emplace_back("f", Type::Float, 0.25f);
        objects.emplace_back("i", Type::Integer, 7);
        objects.emplace_back("b", Type::Boolean, 0);
        objects.emplace_back("l", Type::Long, 0);
        objects.emplace_back("j", Type::JSON, nlohmann::json::object());
        manager.Bind(nullptr, &objects);
    }
    ~RemoteConfigTest() override { ZorvLog::level = ZorvLogLevel::Error; }
};

TEST_F(RemoteConfigTest, ARemoteAnswerMarksOnlyTheKeysItCarriesReadAsTheirTypes) {
    // 9000000000 does not fit in 32 bits and so needs the Long type. The value of j is a string
    // that itself holds JSON and is parsed once more. The key unknown has no object and is passed
    // over.
    manager.OnRemoteConfigDownloaded(Origin::Remote, nlohmann::json::parse(R"({"s":"x","i":-3,"l":9000000000,
        "b":true,"j":"{\"a\":1}","unknown":5})"));
    EXPECT_TRUE(manager.HasInitCallback());
    EXPECT_EQ(objects[0].GetDataString(), "x");
    EXPECT_FALSE(objects[1].HasRemoteValue()) << "a key the answer lacks keeps its default and no mark";
    EXPECT_EQ(objects[1].GetDataFloat(), 0.25f);
    EXPECT_EQ(objects[2].GetDataInt(), -3);
    EXPECT_TRUE(objects[3].GetDataBool());
    EXPECT_EQ(objects[4].GetDataLong(), 9000000000);
    EXPECT_EQ(objects[5].GetDataJSON()["a"], 1);
    EXPECT_EQ(objects[0].GetDataInt(), 0) << "a getter of another type reads zero";
}

TEST_F(RemoteConfigTest, DefaultAndCachedAnswersEndTheWaitButMarkNothing) {
    for (Origin o : {Origin::Default, Origin::Cached}) {
        // A new manager for each origin, so that the flag set by the first answer cannot satisfy
        // the second check.
        RemoteConfigManager m;
        m.Bind(nullptr, &objects);
        m.OnRemoteConfigDownloaded(o, nlohmann::json::parse(R"({"s":"x"})"));
        EXPECT_TRUE(m.HasInitCallback());
        EXPECT_FALSE(objects[0].HasRemoteValue());
    }
}

TEST_F(RemoteConfigTest, AnUnreadableValueIsMarkedWithTheFallbackAndWarned) {
    LogCapture log;
    manager.OnRemoteConfigDownloaded(Origin::Remote, nlohmann::json::parse(R"({"i":"seven","f":"x","i2":1})"));
    EXPECT_TRUE(objects[2].HasRemoteValue());
    EXPECT_EQ(objects[2].GetDataInt(), 7);
    EXPECT_EQ(objects[1].GetDataFloat(), 0.25f);
    // Two warnings and not three: i2 matches no object, so its value is not looked at.
    EXPECT_EQ(log.Count("cannot be read as"), 2);
    RemoteConfigObject big("i", Type::Integer, 1);
    // 2 to the power of 40 is 1099511627776, far above the 32-bit maximum of 2147483647, so the
    // default of 1 stays.
    RemoteConfigManager::Populate(big, nlohmann::json(int64_t{1} << 40));
    EXPECT_EQ(big.GetDataInt(), 1) << "out of 32-bit range";
}

TEST_F(RemoteConfigTest, ATypeMismatchIsAnErrorAndLeavesTheObject) {
    LogCapture log;
    // An integer for a Float object is refused, not converted.
    objects[1].PopulateWithRemoteData(int32_t{3});
    EXPECT_FALSE(objects[1].HasRemoteValue());
    EXPECT_EQ(objects[1].GetDataFloat(), 0.25f);
    EXPECT_TRUE(log.Contains("[ZORVManager]: Remote config loading data type mismatch!"));
}

// A cloud that counts fetches and keeps the callback, so a fetch stays on its way until the test
// calls pending itself.
struct CountingCloud : CloudServices {
    int fetches = 0;
    ConfigAnswer pending;
    CoreState State() const override { return CoreState::Initialized; }
    void Initialize(const std::string&, Done d) override { d(true, ""); }
    bool IsSignedIn() const override { return true; }
    void SignInAnonymously(Done d) override { d(true, ""); }
    void FetchConfigs(ConfigAnswer a) override {
        ++fetches;
        pending = std::move(a);
    }
};

TEST_F(RemoteConfigTest, OneFetchPerRunAndNoneWhileOneIsOnItsWay) {
    CountingCloud cloud;
    manager.Bind(&cloud, &objects);
    manager.Init();
    EXPECT_FALSE(manager.FetchStarted());
    manager.LoadRemoteConfig();
    manager.LoadRemoteConfig();
    EXPECT_TRUE(manager.FetchStarted());
    EXPECT_EQ(cloud.fetches, 1);
    cloud.pending(Origin::Default, nlohmann::json::object());
    // Even a default answer uses up the single fetch of the run.
    manager.LoadRemoteConfig();
    EXPECT_EQ(cloud.fetches, 1);
}

}  // namespace
}  // namespace quibb
