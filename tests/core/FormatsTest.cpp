/*
 * Pins down the exact results of small value helpers: a checksum, number-to-text formatting, the
 * semicolon text form of a daily mission and a clock text. The tests call the helpers directly,
 * with no engine or data folder, so each stands alone and a failure points at one conversion.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Crc32.h"
#include "core/TextUtils.h"
#include "core/TimeHMS.h"
#include "record/DailyMission.h"

namespace quibb {
namespace {

TEST(Crc32, MatchesTheStandardCheckValue) {
    Crc32 crc;
    EXPECT_EQ(crc.Get("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc.Get(""), 0u);
}

TEST(TextUtils, SeparateTousandsUsesCommaGroupsOfThree) {
    EXPECT_EQ(TextUtils::SeparateTousands(uint64_t{1200000}), "1,200,000");
    EXPECT_EQ(TextUtils::SeparateTousands(int32_t{999}), "999");
    EXPECT_EQ(TextUtils::SeparateTousands(int32_t{-1000}), "-1,000");
    // INT64_MIN has no positive counterpart in int64_t, so its digits can't come from plainly
    // negating the value.
    EXPECT_EQ(TextUtils::SeparateTousands(int64_t{INT64_MIN}), "-9,223,372,036,854,775,808");
    EXPECT_EQ(TextUtils::SeparateTousands(uint64_t{0}), "0");
    // 1234.5 is exact in a float, and the tie goes up to 1,235 where half-to-even would give
    // 1,234.
    EXPECT_EQ(TextUtils::SeparateTousands(1234.5f), "1,235");
}

TEST(TextUtils, FormatPriceValue) {
    struct Case {
        uint64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},          {999, "999"},    {1000, "1K"},       {1500, "1.50K"},     {25000, "25K"},
        {999999, "1.00M"}, {1000000, "1M"}, {2500000, "2.50M"}, {123456, "123.46K"},
    };
    // Rounding can carry into the next unit: 999999 is 999.999K, which two decimals would turn
    // into 1000.00K, so 1.00M is expected. Exact multiples drop the decimals.
    for (auto& c : cases) EXPECT_EQ(TextUtils::FormatPriceValue(c.value), c.text) << c.value;
}

TEST(TextUtils, SpriteFontNumberWritesOneTagPerDigit) {
    EXPECT_EQ(TextUtils::SpriteFontNumber(120),
              "<sprite=\"numbers\" index=1/><sprite=\"numbers\" index=2/><sprite=\"numbers\" index=0/>");
    EXPECT_EQ(TextUtils::SpriteFontNumber(0), "");
}

TEST(DailyMission, TextFormRoundTripsAndRejectsShortTexts) {
    DailyMission m;
    m.missionGetValue = 5;
    m.missionGetValueSecondary = 0;
    m.rewardValue = 2000;
    EXPECT_EQ(m.Export(), "0;5;0;0;2000;0;0;0");

    DailyMission back;
    back.Import("2;10;-1;1;18446744073709551615;3;0;1;extra;pieces");
    EXPECT_EQ(back.missionType, DailyMissionType::WIN_TICKET_SUM_VALUE_NO_FREE);
    EXPECT_EQ(back.rewardValue, UINT64_MAX);
    EXPECT_EQ(back.claimed, 1);

    for (const char* bad : {"-1", "0;5;0;0;2000;0;0", "0;5;x;0;2000;0;0;0", "0;5;0;0;;0;0;0"}) {
        // A new copy for each bad text, so a field written before the parse fails would show up in
        // the Export comparison.
        DailyMission keep = back;
        EXPECT_THROW(keep.Import(bad), std::invalid_argument) << bad;
        EXPECT_EQ(keep.Export(), back.Export()) << "a failed import leaves the mission unchanged";
    }
}

TEST(TimeHMS, JoinsItsTexts) {
    TimeHMS t("25", "01", "01");
    EXPECT_EQ(t.ToString(), "25:01:01");
    EXPECT_EQ(t.ToStringSpaced(), "25 : 01 : 01");
    EXPECT_EQ(TimeHMS().ToString(), "--:--:--");
}

}  // namespace
}  // namespace quibb
