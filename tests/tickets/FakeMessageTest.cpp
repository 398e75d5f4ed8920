// The fake-win banner: its chance in single precision, the prize it may name, the sentence, and the banner in the
// main scene sliding in, staying and going, with a second banner that an older hide must not cut short.
#include "tickets/FakeMessageGameplay.h"

#include <gtest/gtest.h>

#include <string>

#include "core/TextUtils.h"
#include "game/GameController.h"
#include "platform/base/Random.h"
#include "platform/engine/Label.h"
#include "platform/text/Localization.h"
#include "support/MainSceneRig.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"

namespace quibb {
namespace {

// The rolls that show the banner, out of 0 to 99.
int ShownRolls(float p) {
    int shown = 0;
    for (int r = 0; r < 100; ++r) shown += FakeMessageGameplay::Shows(p, r) ? 1 : 0;
    return shown;
}

TEST(FakeMessageRules, TheChanceIsComparedInSinglePrecision) {
    struct Case {
        float p;
        int shown;
    };
    for (const Case c : {Case{0, 0}, Case{1, 100}, Case{0.3f, 31}, Case{0.25f, 25}, Case{-2, 0}, Case{7, 100}}) {
        SCOPED_TRACE(c.p);
        EXPECT_EQ(ShownRolls(c.p), c.shown);
    }
    EXPECT_TRUE(FakeMessageGameplay::Shows(0.3f, 30));
    EXPECT_FALSE(FakeMessageGameplay::Shows(0.3f, 31));
    EXPECT_FALSE(FakeMessageGameplay::Shows(0.25f, 25));
}

TEST(FakeMessageRules, ThePrizeIsNeverTheTopOrTheSmallestFromThreeOn) {
    struct Case {
        size_t prizes;
        int first, last;
    };
    for (const Case c : {Case{10, 1, 9}, Case{3, 1, 2}, Case{2, 1, 2}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.prizes);
        const auto r = FakeMessageGameplay::PrizeRange(c.prizes);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->first, c.first);
        EXPECT_EQ(r->last, c.last);
    }
    EXPECT_FALSE(FakeMessageGameplay::PrizeRange(0));
}

TEST(FakeMessageRules, OnlyTheTwoPlacesAreFilledIn) {
    EXPECT_EQ(FakeMessageGameplay::Sentence("A player from {0} just won {1}", "Spain", "5K"),
              "A player from Spain just won 5K");
    // Anything else in a translation stays as written: no format is read from it.
    EXPECT_EQ(FakeMessageGameplay::Sentence("{1}{0} {2} {} {x} {0", "a", "b"), "ba {2} {} {x} {0");
    EXPECT_EQ(FakeMessageGameplay::FlagToCountry(12), "?");
    EXPECT_EQ(FakeMessageGameplay::FlagToCountry(-1), "?");
}

struct FakeMessageSceneTest : ::testing::Test, test::RoundRig {
    FakeMessageGameplay* banner = nullptr;
    FakeMessageSceneTest() {
        Start(100000);
        banner = game->fakeMessage;
    }
    ~FakeMessageSceneTest() override {
        Random::ClearScript();
        FakeMessageGameplay::PROBABILITY = FakeMessageGameplay::DefaultProbability;
    }
    float X() const { return banner->rt->AnchoredPosition().x; }
};

TEST_F(FakeMessageSceneTest, ABannerSlidesInStaysAndGoesWithAPrizeOfTheTicket) {
    ASSERT_NE(banner, nullptr);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::HiddenX);
    Ticket& t = Selected();
    ASSERT_GE(t.ticketData->winPrices.size(), 3u);
    // Roll 30 shows at the default chance; flag 11; the prize index is scripted to 1.
    Random::Script({30, 11, 1});
    banner->Request(&t);
    backend->Advance(0.3);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::ShownX);
    const std::string text = banner->messageText->Text();
    EXPECT_NE(text.find(Localization::Shared().Translate("UnitedKingdom")), std::string::npos) << text;
    EXPECT_NE(text.find(TextUtils::FormatPriceValue(t.ticketData->winPrices[1])), std::string::npos) << text;
    EXPECT_NE(text.find("<sprite=\"CoinIcon\" index=0>"), std::string::npos) << text;
    backend->Advance(3.0);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::ShownX);
    backend->Advance(0.6);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::HiddenX);
    // Roll 31 does not show at the default chance.
    Random::Script({31});
    banner->Request(&t);
    backend->Advance(0.3);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::HiddenX);
    EXPECT_EQ(banner->requestCounter, 2);
}

TEST_F(FakeMessageSceneTest, ANewerBannerIsNotSlidOutByTheOlderHide) {
    FakeMessageGameplay::PROBABILITY = 1;
    banner->Request(&Selected());
    backend->Advance(2.5);
    banner->Request(&Selected());
    // The first banner's hide was due 3.5 s after it came; the second stays its own 3.25 s.
    backend->Advance(2.0);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::ShownX);
    backend->Advance(1.8);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::HiddenX);
}

TEST_F(FakeMessageSceneTest, ATicketWithoutPrizesShowsNothing) {
    FakeMessageGameplay::PROBABILITY = 1;
    TicketData empty;
    Ticket& t = Selected();
    TicketData* kept = t.ticketData;
    t.ticketData = &empty;
    banner->Request(&t);
    t.ticketData = kept;
    backend->Advance(0.5);
    EXPECT_FLOAT_EQ(X(), FakeMessageGameplay::HiddenX);
}

}  // namespace
}  // namespace quibb
