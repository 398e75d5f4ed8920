/*
 * Checks which addresses the game hands to a browser and how sharing reports its outcome. The
 * address tests go through UrlOpener or Utilities, then read the recorded launches and the
 * captured log. One of them takes the recorder out, so that the QUIBB_URL_OPENER environment
 * variable decides instead. The launcher, the environment and the settings are shared by the whole
 * process, so changes to them are undone for the tests that follow. The share tests need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/outside/BrowserLauncher.h"
#include "services/ShareManager.h"
#include "services/UrlOpener.h"
#include "services/Utilities.h"
#include "support/QuietLog.h"

namespace quibb {
namespace {

// Every launch is recorded instead of started: no test ever opens a browser.
struct LinksTest : ::testing::Test {
    // One entry per launch, holding the program first and the address second.
    std::vector<std::vector<std::string>> launched;
    test::QuietLog quiet;
    void SetUp() override {
        BrowserLauncher::SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
    // The recorder points at this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { BrowserLauncher::SetLauncher({}); }
};

TEST_F(LinksTest, OnlyHttpAndHttpsAddressesAreHandedToXdgOpenAsOneArgument) {
    // The scheme matches in either case, the host must not be empty, and a space or line break
    // refuses the whole address. The last row is 20 characters of prefix plus MaxLength letters,
    // so it is 20 over the limit.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://www.zorvik.example/support", true},
        {"http://example.org/a?b=c&d=e", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"https://example.org/$(reboot);`id`|x", true},  // passed on as written, never seen by a shell
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"--help", false},
        {"https://", false},
        {"https:///path", false},
        {"http:example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--version", false},
        {"", false},
        {"https://example.org/" + std::string(BrowserLauncher::MaxLength, 'a'), false},
    };
    for (const auto& [url, opens] : cases) {
        SCOPED_TRACE(url.substr(0, 60));
        // The list is shared by the rows; without this the second accepted address would find two
        // launches.
        launched.clear();
        LogCapture log;
        EXPECT_EQ(UrlOpener::Open(url), opens);
        EXPECT_EQ(UrlOpener::IsWebAddress(url), opens);
        if (opens) {
            // Counted after both calls, so this also shows that IsWebAddress starts nothing.
            ASSERT_EQ(launched.size(), 1u);
            EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", url}));
        } else {
            EXPECT_TRUE(launched.empty());
            EXPECT_TRUE(log.Contains("only http and https addresses open"));
        }
    }
}

TEST_F(LinksTest, AnEmptyOpenerSettingStartsNothingAndOtherwiseNamesTheProgram) {
    BrowserLauncher::SetLauncher({});
    const char* was = std::getenv("QUIBB_URL_OPENER");
    // Copied, because setenv may invalidate the text that getenv pointed to.
    const std::string saved = was ? was : "";
    ::setenv("QUIBB_URL_OPENER", "", 1);
    LogCapture log;
    // Opening still counts as a success here; the log line is the only trace of it.
    EXPECT_TRUE(UrlOpener::Open("https://example.org/x"));
    EXPECT_TRUE(log.Contains("URL opener: would open https://example.org/x"));
    // Launching being switched off does not switch off the address check.
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    // A program that does not exist cannot be started, and says so.
    ::setenv("QUIBB_URL_OPENER", "/nonexistent/quibb-browser", 1);
    EXPECT_FALSE(UrlOpener::Open("https://example.org/x"));
    EXPECT_TRUE(log.Contains("Could not start /nonexistent/quibb-browser"));
    // The pointer is only compared with null: a variable that was unset is removed again, not left
    // behind as an empty one, which has a meaning of its own.
    if (was)
        ::setenv("QUIBB_URL_OPENER", saved.c_str(), 1);
    else
        ::unsetenv("QUIBB_URL_OPENER");
}

TEST_F(LinksTest, ALauncherThatFailsIsReported) {
    BrowserLauncher::SetLauncher([](const std::vector<std::string>&) { return false; });
    LogCapture log;
    EXPECT_FALSE(Utilities::OpenURL("https://example.org"));
    EXPECT_TRUE(log.Contains("Could not start xdg-open"));
}

TEST_F(LinksTest, MoreGamesOpensTheCatalogueOfTheCategoryForThisApp) {
    EXPECT_EQ(Utilities::GamecategoryToURLStringParam(Utilities::GameCategory::casino), "casino");
    EXPECT_EQ(Utilities::GamecategoryToURLStringParam(Utilities::GameCategory::towerdefense), "towerdefense");
    EXPECT_EQ(Utilities::GamecategoryToURLStringParam(Utilities::GameCategory::idle), "idle");
    // The host ends in a slash, yet the expected addresses have just one slash before the page
    // name.
    Settings::Shared().Set("links.host", "https://games.example/");
    Settings::Shared().Set("app.packageId", "com.zorvik.quibb");
    Utilities::OpenMoreGames(Utilities::GameCategory::casino);
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0][1],
              "https://games.example/moregames.php?source=com.zorvik.quibb&platform=android&category=casino");
    EXPECT_EQ(Utilities::URL_SUPPORT(), "https://games.example/support");
    // A configured id cannot add parameters of its own.
    Settings::Shared().Set("app.packageId", "a&category=x y");
    // The & becomes %26, the = becomes %3D and the space %20, so the whole id stays one source
    // value and puzzle remains the only category.
    EXPECT_EQ(Utilities::MoreGamesURL(Utilities::GameCategory::puzzle),
              "https://games.example/moregames.php?source=a%26category%3Dx%20y&platform=android&category=puzzle");
    Settings::Shared().Clear();
}

TEST(ShareManagerTest, TheDesktopHasNoShareSheetAndSaysSo) {
    test::QuietLog quiet;
    LogCapture log;
    std::vector<bool> results;
    ShareManager().ShareFile("Title", "Message", "/tmp/shared.png",
                             [&results](bool shared) { results.push_back(shared); });
    // Comparing the whole list catches a callback that is missing or runs twice, as well as a
    // wrong answer.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("not available"));
}

// A share sheet that answers after the share has been handed over: the callback given to ShareFile is kept by the
// share manager until then, whatever became of the caller's copy.
TEST(ShareManagerTest, TheCallbackIsKeptUntilALaterAnswer) {
    struct LaterSheet : ShareSheet {
        std::vector<std::function<void(Result)>> waiting;
        void Share(const Content&, std::function<void(Result)> done) override { waiting.push_back(std::move(done)); }
    };
    auto sheet = std::make_shared<LaterSheet>();
    ShareManager share;
    share.SetSheet(sheet);
    std::vector<std::string> results;
    for (const char* name : {"first", "second"}) {
        // This callback dies at the end of each round. The 64 dots make its captured text too long
        // for the usual in-place string storage, so a copy that was not kept properly would read
        // freed memory. The dots are cut off again before the result is stored.
        std::function<void(bool)> callback = [&results, tag = std::string(name) + std::string(64, '.')](bool shared) {
            results.push_back(tag.substr(0, tag.find('.')) + (shared ? " shared" : " not shared"));
        };
        share.ShareFile("Title", "Message", "/tmp/shared.png", callback);
    }
    ASSERT_EQ(sheet->waiting.size(), 2u);
    // Answered in reverse order, to show that each answer reaches the callback of its own share;
    // Dismissed arrives as false.
    sheet->waiting[1](ShareSheet::Result::Dismissed);
    sheet->waiting[0](ShareSheet::Result::Shared);
    EXPECT_EQ(results, (std::vector<std::string>{"second not shared", "first shared"}));
}

}  // namespace
}  // namespace quibb
