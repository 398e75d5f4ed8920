// The cancel-game, rating and consent dialogs in the main scene: their motion on the game's clock, their buttons
// tapped as a player taps them, the rating prompt's answers, and pictures of each in every language to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/CancelGameDialog.h"
#include "core/InputManager.h"
#include "core/LoginDialog.h"
#include "core/Prefs.h"
#include "core/RateDialog.h"
#include "core/StorageFullDialog.h"
#include "game/GameController.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Label.h"
#include "platform/engine/Screen.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "support/MainSceneRig.h"

namespace quibb {
namespace {

// Serves both as the setting and as the text looked for in the log, where the URL opener reports
// what it would open.
constexpr const char* kStorePage = "https://store.example/apps/quibb";

struct DialogsTest : ::testing::Test, test::RoundRig {
    // These two initialisers run before the constructor's body, so they hold the values from
    // before the fixture changes them, and the destructor can put them back for tests that follow
    // in the same process.
    std::string oldStorePage = Settings::Shared().GetString("store.page", "");
    LogLevel oldLevel = Log::MinimumLevel();

    DialogsTest() {
        Settings::Shared().Set("store.page", kStorePage);
        // The analytics stand-in reports its events at debug level.
        Log::SetMinimumLevel(LogLevel::Debug);
    }
    ~DialogsTest() override {
        Settings::Shared().Set("store.page", oldStorePage);
        Log::SetMinimumLevel(oldLevel);
    }

    // Ticket 99 is free: its result gives no experience, so no level-up joins in.
    void StartSmall(int32_t ticket = 99) {
        Start(1000, ticket);
        backend->GetEngine().GetScreen().SetSize(540, 960);
        // Runs a frame at the new size before a test aims a tap at a screen position.
        backend->Step();
    }
    // Taps at the button's centre on the screen, so unlike Click() it depends on where the button
    // stands at that moment. A failed ASSERT in here leaves this helper only; the test that called
    // it goes on.
    void Tap(Button* button) {
        ASSERT_NE(button, nullptr);
        backend->Tap(backend->ScreenCenterOf(*button));
    }
    void Picture(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(QUIBB_BUILD_DIR) / "dialogs";
        std::filesystem::create_directories(dir);
        SdlScreenshot::Save(SdlScreenshot::Render(backend->GetEngine()), (dir / (name + ".png")).string());
    }
    // A winning ticket's result closing, as the ticket round runs it.
    void WinClosesAfterTicket(int32_t openedBefore) {
        ASSERT_EQ(Selected().Price(), 0u);
        // AfterResult decides about the rating prompt from this count and from winValue, so both
        // must be set before the call.
        PlayerManager::Data().openedTicketsGlobalCount = openedBefore;
        game->winValue = 500;
        game->AfterResult();
    }
};

TEST_F(DialogsTest, TheCancelDialogShowsEitherGameSlidesAndAShowDuringAHideKeepsItUp) {
    StartSmall();
    CancelGameDialog& d = *game->cancelUI;
    EXPECT_FALSE(d.IsVisible());
    d.yesBtn->Click();  // no action set yet: nothing happens

    d.Show(false);
    EXPECT_TRUE(d.IsVisible());
    EXPECT_EQ(d.titleText->Text(), "LEAVE THE PYRAMID?");
    EXPECT_EQ(d.testText->Text(), Localization::Shared().Translate("CancelPyramidText"));
    // Long enough for the slide in to end: the dialog rests at y 0 with its background at 0.7
    // alpha.
    backend->Advance(0.35);
    EXPECT_FLOAT_EQ(d.rt->AnchoredPosition().y, 0);
    EXPECT_NEAR(d.fadeBg->Color().a, 0.7f, 1e-4);

    // Called while the dialog is still up: the texts must change to the other game without a hide
    // in between.
    d.Show(true);
    EXPECT_EQ(d.titleText->Text(), "LEAVE BINGO?");
    EXPECT_EQ(d.testText->Text(), Localization::Shared().Translate("CancelBingoText"));

    int left = 0;
    d.SetYesClick([&] { ++left; });
    Tap(d.yesBtn);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(d.IsVisible()) << "confirming leaves closing the dialog to the state change";

    // Keep playing closes it; it counts as shown until the slide has ended.
    Tap(d.noBtn);
    // The two advances bracket the end of the slide: still shown after 0.2 s, gone after 0.4 s.
    backend->Advance(0.2);
    EXPECT_TRUE(d.IsVisible());
    backend->Advance(0.2);
    EXPECT_FALSE(d.IsVisible());
    EXPECT_FALSE(d.fadeBg->ActiveSelf());
    // Still 1: the No button must not run the action set for Yes.
    EXPECT_EQ(left, 1);

    // Shown again while it slides away, it stays up.
    d.Show(true);
    backend->Advance(0.5);
    // The hide would end 0.31 s from here, but a show follows after 0.1 s. The 0.6 s advanced
    // after that go well past the hide's end, so if it still took effect the dialog would be gone.
    d.Hide(0.31f);
    backend->Advance(0.1);
    d.Show(false);
    backend->Advance(0.6);
    EXPECT_TRUE(d.IsVisible());
    EXPECT_FLOAT_EQ(d.rt->AnchoredPosition().y, 0);
    EXPECT_NEAR(d.fadeBg->Color().a, 0.7f, 1e-4);

    // A hide of 0 s is done within one frame.
    d.Hide(0);
    backend->Step();
    EXPECT_FALSE(d.IsVisible());
}

TEST_F(DialogsTest, TheRatingPromptReportsEachAnswerOnceUnlocksInputAndOpensTheStoreOnlyOnYes) {
    StartSmall();
    RateDialog& d = *game->rateDialog;
    EXPECT_FALSE(d.IsVisible());
    EXPECT_FALSE(d.rt->ActiveSelf());

    struct Case {
        // A pointer to member, so that one loop can serve both buttons; d.*c.button reads as
        // d.*(c.button).
        Button* RateDialog::*button;
        const char* answer;
        bool opensStore;
    };
    for (const Case& c : {Case{&RateDialog::noBtn, "no", false}, Case{&RateDialog::yesBtn, "yes", true}}) {
        SCOPED_TRACE(c.answer);
        // Showing the prompt sets this to 1, which would keep it from opening in the second pass.
        Prefs::Plain().SetInt("ratingWasVisible", 0);
        WinClosesAfterTicket(10);
        ASSERT_TRUE(d.IsVisible());
        EXPECT_TRUE(d.rt->ActiveSelf());
        EXPECT_TRUE(d.c->GetCanvas()->ReceivesRays());
        EXPECT_TRUE(InputManager::BLOCK_INPUT);
        EXPECT_EQ(Prefs::Plain().GetInt("ratingWasVisible", 0), 1);
        // Lets the slide in finish, so the tap finds the button at rest.
        backend->Advance(0.4);

        // Created inside the loop, so the counts below cover one answer and not the pass before.
        LogCapture log;
        Tap(d.*c.button);
        // Input is free again right after the tap, while the dialog is still sliding away.
        EXPECT_FALSE(InputManager::BLOCK_INPUT);
        Tap(d.*c.button);  // a second tap while it slides away
        // The text counted stops before the answer, so a second report with any answer would make
        // it 2. The next line checks which answer was sent.
        EXPECT_EQ(log.Count("Analytics: Rate State="), 1);
        EXPECT_TRUE(log.Contains(std::string("Analytics: Rate State=") + c.answer));
        EXPECT_EQ(log.Count(std::string("URL opener: would open ") + kStorePage), c.opensStore ? 1 : 0);
        backend->Advance(0.4);
        EXPECT_FALSE(d.IsVisible());
        EXPECT_FALSE(d.c->GetCanvas()->ReceivesRays());
    }

    // Shown again while it slides away, it stays up.
    d.Show();
    backend->Advance(0.1);
    d.Hide(0.31f);
    backend->Advance(0.1);
    d.Show();
    backend->Advance(0.6);
    EXPECT_TRUE(d.IsVisible());
    EXPECT_TRUE(d.c->GetCanvas()->ReceivesRays());
    EXPECT_FLOAT_EQ(d.rt->AnchoredPosition().y, 0);
}

TEST_F(DialogsTest, TheRatingPromptOpensOnceAfterAWinFromTheTenthTicketOn) {
    StartSmall();
    RateDialog& d = *game->rateDialog;
    struct Case {
        int32_t opened;
        uint64_t win;
        bool shown;
    };
    // The order matters, as the shown flag is not cleared between cases. Ticket 9 is too early and
    // ticket 10 has no win, so neither uses up the prompt; 12 opens it, and 13 meets the same
    // conditions but finds it already shown.
    for (const Case& c : {Case{9, 500, false}, Case{10, 0, false}, Case{12, 500, true}, Case{13, 500, false}}) {
        SCOPED_TRACE(c.opened);
        // Locked beforehand, so finding it false afterwards proves that AfterResult released it;
        // when the prompt opens, the lock must stay.
        InputManager::BLOCK_INPUT = true;
        PlayerManager::Data().openedTicketsGlobalCount = c.opened;
        game->winValue = c.win;
        game->AfterResult();
        EXPECT_EQ(d.IsVisible(), c.shown);
        EXPECT_EQ(InputManager::BLOCK_INPUT, c.shown);
        // Closes the prompt if it opened, and the 0.4 s below let that finish, so the next case
        // does not find it still visible.
        d.Hide(0);
        InputManager::BLOCK_INPUT = false;
        backend->Advance(0.4);
    }
}

TEST_F(DialogsTest, TheConsentButtonBlocksTheUiFadesAndShrinksTheDialogAwayAndAShowBringsItBackWhole) {
    StartSmall();
    LoginDialog& d = *game->loginDialog;
    EXPECT_FALSE(d.IsShown()) << "the game controller hides it when it starts";
    d.Show();
    EXPECT_TRUE(d.IsShown());
    backend->Step();
    Tap(d.loginOffline);
    EXPECT_TRUE(GameController::BlockUI());
    // Partway through the fade the dialog still counts as shown with its alpha below 1; after 0.45
    // s in all it is gone.
    backend->Advance(0.2);
    EXPECT_TRUE(d.IsShown());
    EXPECT_LT(d.cg->Alpha(), 1);
    backend->Advance(0.25);
    EXPECT_FALSE(d.IsShown());

    // The block set by the button is static and outlives the dialog, so the test lifts it by hand.
    GameController::SetBlockUI(false);
    d.Show();
    // The way out left the dialog faded and shrunk, so Show has to restore both alpha and scale,
    // or it would come back invisible or small.
    EXPECT_FLOAT_EQ(d.cg->Alpha(), 1);
    EXPECT_FLOAT_EQ(d.panel->LocalScale().x, 1);
}

// Every dialog at rest in every language, to look at: build/dialogs/<dialog>-<language>.png.
TEST_F(DialogsTest, PicturesOfEveryDialogInEveryLanguage) {
    StartSmall(0);
    Localization& loc = Localization::Shared();
    for (std::string_view language : Localization::LanguageNames) {
        ASSERT_TRUE(loc.SetCurrentLanguage(language));
        // Keeps the name up to its first blank for the file name. Without a blank find gives npos
        // and substr takes the whole name.
        std::string tag(language.substr(0, language.find(' ')));
        // Advances 0.5 s so the dialog is at rest in its picture, then hides it and runs 0.1 s
        // more so it is not in the next one. The parameters are auto because the two lambdas have
        // different types.
        auto shoot = [&](const std::string& name, auto show, auto hide) {
            show();
            backend->Advance(0.5);
            Picture(name + "-" + tag);
            hide();
            backend->Advance(0.1);
        };
        shoot(
            "cancel-bingo", [&] { game->cancelUI->Show(true); }, [&] { game->cancelUI->Hide(0); });
        shoot(
            "cancel-pyramid", [&] { game->cancelUI->Show(false); }, [&] { game->cancelUI->Hide(0); });
        shoot(
            "rate", [&] { game->rateDialog->Show(); }, [&] { game->rateDialog->Hide(0); });
        shoot(
            "login", [&] { game->loginDialog->Show(); }, [&] { game->loginDialog->Hide(); });
        shoot(
            "storage-full", [&] { game->storageFullUI->Show(); }, [&] { game->storageFullUI->Hide(0); });
    }
    // The localization is shared by the whole process, and other tests compare English titles, so
    // the language is put back.
    loc.SetCurrentLanguage("English");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUIBB_BUILD_DIR) / "dialogs" / "rate-English.png"));
}

}  // namespace
}  // namespace quibb
