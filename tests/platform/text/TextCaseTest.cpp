/*
 * Checks that TextCase maps whole UTF-8 strings by Unicode rules, applying the Turkish i only when
 * asked for with "tr".
 */
#include "platform/text/TextCase.h"

#include <gtest/gtest.h>

namespace quibb {
namespace {

TEST(TextCase, MapsCaseByUnicodeAndLocaleRules) {
    // One letter becomes two here, so a result can be longer than its input.
    EXPECT_EQ(TextCase::ToUpper("straße"), "STRASSE");
    EXPECT_EQ(TextCase::ToUpper("úroveň žiadne"), "ÚROVEŇ ŽIADNE");
    EXPECT_EQ(TextCase::ToUpper("уровень"), "УРОВЕНЬ");
    EXPECT_EQ(TextCase::ToUpper("istanbul"), "ISTANBUL");
    EXPECT_EQ(TextCase::ToUpper("istanbul", "tr"), "İSTANBUL");
    EXPECT_EQ(TextCase::ToLower("DIŞ", "tr"), "dış");
    EXPECT_EQ(TextCase::ToLower("DIŞ"), "diş");
    // Folding serves comparison: both spellings end as the same string.
    EXPECT_EQ(TextCase::FoldCase("Straße"), TextCase::FoldCase("STRASSE"));
    EXPECT_EQ(TextCase::FoldCase("İ", "tr"), "i");
    EXPECT_EQ(TextCase::FoldCase("I", "tr"), "ı");
    // Bad bytes do not stop the mapping.
    EXPECT_EQ(TextCase::ToUpper("a\xff"
                                "b"),
              "A\xEF\xBF\xBD"
              "B");
}

}  // namespace
}  // namespace quibb
