// The ticket art package: the name rule, a missing or damaged package as a content error, no ticket ever getting
// another ticket's pictures, and the list's cards getting their pairs when the list starts and keeping them when it
// is hidden.
#include "tickets/AssetBundlesManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/MainSceneRig.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCatalog.h"
#include "tickets/TicketsMenu.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

// IndexFor looks for the number id + 1, since ids count from 0 and names from 1, and returns the
// position in the list or nothing.
TEST(ArtPackageNames, TheRuleReadsTheWholeNumberBeforeTheFirstUnderscore) {
    struct Case {
        std::vector<std::string> names;
        int32_t id;
        std::optional<size_t> index;
    };
    // In the first row id 4 looks for 5: "15_x" and "50_x" hold the digit but are other numbers,
    // and of the two names with 5 the earlier wins, so the index is 2. In the second row a bare
    // "5" has no underscore and does not count. The third row shows that a leading zero is
    // accepted: "05_lead" reads as 5.
    const std::vector<Case> cases = {
        {{"15_x", "50_x", "5_first", "5_second"}, 4, 2},
        {{"15_x", "50_x", "45_x", "5"}, 4, std::nullopt},
        {{"x5_a", "5x_a", "_5", "05_lead"}, 4, 3},
        {{"1_a", "2_b"}, 0, 0},
        {{"100_gift", "10_card"}, 99, 0},
        {{"100_gift", "10_card"}, 9, 1},
        {{}, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // The empty list has no first name to show, so it is tested for before front() is called.
        SCOPED_TRACE(c.names.empty() ? "(none)" : c.names.front());
        EXPECT_EQ(AssetBundlesManager::IndexFor(c.names, c.id), c.index);
    }
    EXPECT_TRUE(AssetBundlesManager::NameFollowsRule("12_card"));
    // In turn: no number, nothing before the underscore, no underscore, a letter after the digit,
    // and a number too large for 64 bits.
    for (const char* bad : {"card", "_12", "12", "1a_card", "99999999999999999999_x"})
        EXPECT_FALSE(AssetBundlesManager::NameFollowsRule(bad)) << bad;
}

// A package folder of its own under a temporary art folder.
struct ArtPackageTest : ::testing::Test {
    test::QuietLog quiet;
    test::TempFolder art;
    // Read while the members are built, before the constructor's body changes the folder, so it
    // holds the setting to put back.
    fs::path kept = ArtCatalog::Folder();
    ArtPackageTest() {
        ArtCatalog::SetFolder(art.Path());
        fs::create_directories(art.Path() / "pack");
    }
    // The destructor's body runs before the members go, so the catalogue has left the temporary
    // folder by the time that folder is deleted.
    ~ArtPackageTest() override { ArtCatalog::SetFolder(kept); }
    // The stream is a temporary and closes at the end of the statement, so the text is on file
    // before a package is read.
    void Write(const std::string& name, const std::string& text) { std::ofstream(art.Path() / "pack" / name) << text; }
    // The height of 60 written here is the one the test of a complete package expects back in the
    // sprite's rect.
    void Picture(const std::string& name) {
        Write(name + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="60"></svg>)");
    }
    // Looks for a part of the text in each problem, so a test does not depend on the order or the
    // number of problems.
    static bool Says(const ArtPackage& p, const std::string& what) {
        for (const std::string& s : p.problems)
            if (s.find(what) != std::string::npos) return true;
        return false;
    }
};

TEST_F(ArtPackageTest, AMissingOrDamagedPackageIsAContentError) {
    ArtPackage p = AssetBundlesManager::ReadPackage("none");
    EXPECT_FALSE(p.Ok());
    EXPECT_TRUE(Says(p, "no readable art table"));
    // The JSON breaks off inside its list, which must be reported as a different problem from a
    // table that is not there.
    Write("SpriteDB.json", "{\"ticketsFG\": [");
    EXPECT_TRUE(Says(AssetBundlesManager::ReadPackage("pack"), "cannot be read"));
    // Three faults at once: two layers against one background, a name without a number, and a
    // listed background whose picture was not written. All three must come out of a single read,
    // so reading does not stop at the first.
    Write("SpriteDB.json", R"({"ticketsFG": ["1_a_fg", "card_fg"], "ticketsBG": ["1_a_bg"]})");
    Picture("1_a_fg");
    p = AssetBundlesManager::ReadPackage("pack");
    EXPECT_FALSE(p.Ok());
    EXPECT_TRUE(Says(p, "lists 2 scratch layers but 1 backgrounds"));
    EXPECT_TRUE(Says(p, "\"card_fg\" of pack does not begin with a whole number"));
    EXPECT_TRUE(Says(p, "the picture \"1_a_bg\" of the art package pack is missing"));
    Write("SpriteDB.json", R"({"ticketsFG": ["1_a_fg"], "ticketsBG": ["1_a_bg"]})");
    Picture("1_a_bg");
    // The catalogue remembers the sizes it has read; setting the folder again forgets them.
    ArtCatalog::SetFolder(art.Path());
    p = AssetBundlesManager::ReadPackage("pack");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list of problems.
    EXPECT_TRUE(p.Ok()) << p.problems.front();
    EXPECT_EQ(p.db->ticketsFG.front().name, "1_a_fg");
    EXPECT_EQ(p.db->ticketsFG.front().rect.h, 60);
}

TEST_F(ArtPackageTest, ATicketWithoutItsPairIsNamedAndGetsNoOtherPictures) {
    Write("SpriteDB.json", R"({"ticketsFG": ["1_a_fg"], "ticketsBG": ["1_a_bg"]})");
    Picture("1_a_fg");
    Picture("1_a_bg");
    TicketCatalog cat;
    TicketEntry a, b;
    a.data.ID = 0;
    a.data.ticketName = "First";
    b.data.ID = 1;
    b.data.ticketName = "Second";
    cat.tickets = {a, b};
    cat.CheckArtPackage("pack");
    // An ASSERT, because the checks below index the first problem.
    ASSERT_EQ(cat.problems.size(), 1u);
    EXPECT_NE(cat.problems[0].ticket.find("Second"), std::string::npos);
    EXPECT_NE(cat.problems[0].rule.find("\"2_...\""), std::string::npos) << cat.problems[0].rule;

    // Put in place directly, without the ticket list, so that the lookups can be tested on their
    // own. Ticket 0 finds "1_a"; ticket 1 would need a name beginning "2_".
    AssetBundlesManager::loadedSpritesDB = AssetBundlesManager::ReadPackage("pack").db;
    ASSERT_TRUE(AssetBundlesManager::GetTicketSpriteBG_FG(0));
    // The order matters: ticket 0 has just been found, so a result left over from that lookup
    // would show here.
    EXPECT_FALSE(AssetBundlesManager::GetTicketSpriteBG_FG(1)) << "never the pair of the lookup before";
    AssetBundlesManager::Unload();
    // Ticket 0 had a pair a moment ago; after Unload even it gets nothing.
    EXPECT_FALSE(AssetBundlesManager::GetTicketSpriteBG_FG(0));
}

TEST(ShippedArtPackage, HoldsAPairForEveryTicketOfTheCatalogue) {
    const TicketCatalog cat = TicketCatalog::Load(TicketCatalog::DefaultPath());
    EXPECT_TRUE(cat.Ok()) << (cat.problems.empty() ? "" : cat.problems.front().Message());
    const ArtPackage p = AssetBundlesManager::ReadPackage();
    // Stops the test on a bad package: the loop uses one index for both lists, and lists of
    // different lengths count as a problem.
    ASSERT_TRUE(p.Ok());
    // Pairs belong together: a ticket's background and scratch layer carry the same number.
    for (size_t i = 0; i < p.db->fgNames.size(); ++i)
        EXPECT_EQ(p.db->fgNames[i].substr(0, p.db->fgNames[i].find('_')),
                  p.db->bgNames[i].substr(0, p.db->bgNames[i].find('_')));
}

// The main scene is built and the ticket list started in the constructor, so the test begins with
// the package already loaded.
struct ArtInTheListTest : ::testing::Test, test::RoundRig {
    ArtInTheListTest() { Start(100000); }
};

TEST_F(ArtInTheListTest, TheListGivesEveryCardItsPairAndHidingKeepsThem) {
    TicketsMenu& menu = *game->ticketsMenu;
    ASSERT_TRUE(AssetBundlesManager::IsLoaded());
    // Gives names rather than sprites, with an empty name for an image that has none, so a card
    // without its picture fails the prefix check instead of crashing the test.
    auto pictures = [&](const Ticket& t) {
        return std::pair{t.backgroundImage->GetSprite() ? t.backgroundImage->GetSprite()->name : "",
                         t.foregroundImage->GetSprite() ? t.foregroundImage->GetSprite()->name : ""};
    };
    for (const Ticket* t : menu.tickets) {
        const auto [bg, fg] = pictures(*t);
        // The underscore belongs to the prefix: ticket 0 looks for "1_", which "10_..." does not
        // begin with.
        const std::string number = std::to_string(t->ID() + 1) + "_";
        EXPECT_EQ(bg.rfind(number, 0), 0u) << t->ID() << " " << bg;
        EXPECT_EQ(fg.rfind(number, 0), 0u) << t->ID() << " " << fg;
    }
    // Copies of the names, so the comparison after Hide does not read from the package that Hide
    // unloads.
    const auto before = pictures(*menu.tickets.front());
    menu.Hide({});
    EXPECT_FALSE(AssetBundlesManager::IsLoaded());
    EXPECT_EQ(pictures(*menu.tickets.front()), before) << "the cards keep pictures that stay valid";
    // Starting the list again opens the package again and assigns the pairs again.
    menu.tickets.front()->SetTicketSprites(Sprite{}, Sprite{});
    // The first card was blanked just before, so its old names can return only if Init assigns the
    // pair anew.
    menu.Init({});
    EXPECT_TRUE(AssetBundlesManager::IsLoaded());
    EXPECT_EQ(pictures(*menu.tickets.front()), before);
}

}  // namespace
}  // namespace quibb
