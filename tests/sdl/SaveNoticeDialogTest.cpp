// The save notice in the main scene: what the window tells the player when the saved game was set aside or when the
// run saves nothing, each notice after the one before, and pictures of them in English and German to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/Prefs.h"
#include "core/SaveNoticeDialog.h"
#include "core/StorageFullDialog.h"
#include "game/GameController.h"
#include "game/MainScene.h"
#include "platform/engine/Button.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Label.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/store/FaultVfs.h"
#include "platform/store/StoreTestSupport.h"
#include "platform/text/Localization.h"
#include "record/PlayerManager.h"
#include "support/GameDataFolder.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;
using Kind = PreferenceStore::Notice::Kind;

struct SaveNoticeTest : ::testing::Test {
    test::QuietLog quiet;
    test::GameDataFolder data;
    std::unique_ptr<HeadlessBackend> backend;
    GameController* game = nullptr;

    ~SaveNoticeTest() override { backend.reset(); }

    // A returning player's record with 32,000 coins at level 12 and many other values, saved and closed.
    void SaveRecord() {
        Prefs::Plain().SetInt("gdpr_consent_answered", 1);
        Prefs::Plain().SetInt("newVersion", 1);
        Prefs::Obscured().SetULong("penezi_ulong", 32000);
        Prefs::Obscured().SetInt("current_level", 12);
        for (int i = 0; i < 300; ++i) Prefs::Plain().SetString("filler" + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(Prefs::Plain().Flush().Ok());
        Prefs::Close();
    }
    // The game as it starts on the data folder, past start-up.
    void Launch() {
        if (!Prefs::IsOpen()) Prefs::Open(data.Path());
        backend = std::make_unique<HeadlessBackend>();
        backend->GetEngine().GetScreen().SetSize(540, 960);
        backend->GetEngine().Scenes().Register(1, "Main", [](Node& root) { MainScene::Build(root); });
        backend->GetEngine().Scenes().LoadScene(1);
        game = GameController::game;
        backend->Advance(2.0);
    }
    std::string Title(Kind kind) {
        Localization& loc = Localization::Shared();
        return loc.ToUpper(loc.Translate(SaveNoticeDialog::TermsOf(kind).title));
    }
    void Shot(const std::string& name) {
        const fs::path dir = fs::path(QUIBB_BUILD_DIR) / "save-notices";
        fs::create_directories(dir);
        SdlScreenshot::Save(SdlScreenshot::Render(backend->GetEngine()), (dir / (name + ".png")).string());
    }
};

TEST_F(SaveNoticeTest, AForeignLogSetAsideIsToldAndTheRecordIsShown) {
    SaveRecord();
    test::TempFolder other;
    {
        PreferenceStore another(other.Path());
        another.SetInt("gdpr_consent_answered", 0);
        ASSERT_TRUE(another.Flush().Ok());
        fs::copy_file(other / "prefs.sqlite-wal", data.Path() / "prefs.sqlite-wal");
    }
    Launch();
    SaveNoticeDialog& notice = *game->saveNoticeUI;
    ASSERT_TRUE(notice.IsVisible()) << "the player was not told";
    EXPECT_EQ(notice.titleText->Text(), Title(Kind::LogSetAside));
    EXPECT_NE(notice.bodyText->Text().find("prefs.sqlite-wal.bad"), std::string::npos) << notice.bodyText->Text();
    EXPECT_EQ(game->ui.coinsText->Text(), "32,000") << "the record behind the notice is the player's";
    Shot("log-set-aside-English");
    notice.okBtn->Click();
    backend->Advance(0.5);
    EXPECT_FALSE(notice.IsVisible());
}

// Read errors that persist: the window says nothing is saved, the saves of the run write nothing and bring no
// storage-full dialog, and the file stays as it was.
TEST_F(SaveNoticeTest, ARunThatSavesNothingSaysSoInTheWindowAndWritesNothing) {
    SaveRecord();
    const std::string before = test::ReadAll(data.Path() / PreferenceStore::FileName);
    for (const char* language : {"English", "German"}) {
        SCOPED_TRACE(language);
        Localization::Shared().SetCurrentLanguage(language);
        {
            test::FaultVfs vfs;
            vfs.FailReadsFrom(2 * 4096);
            Launch();
            SaveNoticeDialog& notice = *game->saveNoticeUI;
            ASSERT_TRUE(notice.IsVisible()) << "the player was not told";
            EXPECT_EQ(notice.titleText->Text(), Title(Kind::ReadErrors));
            Shot(std::string("read-errors-") + language);
            notice.okBtn->Click();
            backend->Advance(0.5);
            PlayerManager::AddCoins(1000, PlayerManager::Earned, false);
            PlayerManager::Save();
            PlayerManager::IncreaseOpenedTicket(0, 1);
            backend->Advance(0.5);
            EXPECT_FALSE(game->storageFullUI->IsVisible());
            backend.reset();
            Prefs::Close();
        }
        EXPECT_TRUE(test::ReadAll(data.Path() / PreferenceStore::FileName) == before) << "the record was written";
    }
}

TEST_F(SaveNoticeTest, NoticesComeOneAfterAnotherAndTheBackKeyClosesOne) {
    // A returning player: the first run's tutorial would hold the back key.
    Prefs::Open(data.Path());
    Prefs::Plain().SetInt("gdpr_consent_answered", 1);
    Launch();
    SaveNoticeDialog& notice = *game->saveNoticeUI;
    ASSERT_FALSE(notice.IsVisible()) << "a sound start told something";
    notice.Tell({Kind::CopyKept, (data.Path() / "prefs.sqlite.bad").string()});
    notice.Tell({Kind::FolderReadOnly, data.Path().string()});
    backend->Advance(0.5);
    EXPECT_EQ(notice.titleText->Text(), Title(Kind::CopyKept));
    EXPECT_NE(notice.bodyText->Text().find("prefs.sqlite.bad"), std::string::npos);
    Shot("copy-kept-English");
    game->ReturnOneStateBack();
    backend->Advance(0.5);
    ASSERT_TRUE(notice.IsVisible()) << "the second notice did not follow";
    EXPECT_EQ(notice.titleText->Text(), Title(Kind::FolderReadOnly));
    notice.okBtn->Click();
    backend->Advance(0.5);
    EXPECT_FALSE(notice.IsVisible());
}

}  // namespace
}  // namespace quibb
