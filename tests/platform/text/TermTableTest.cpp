/*
 * Feeds small tables written in the code to TermTable::Parse, and files to TermTable::Load, then
 * compares the reported error lines and the texts that Find returns. Both calls take the list of
 * languages and append what they object to into a vector owned by the test, while the returned
 * table keeps the rows that were accepted. The last two tests load the game's own table through
 * the path and language names of Localization and check its contents: complete in the first,
 * informal in its Russian in the second.
 */
#include "platform/text/TermTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Localization.h"

namespace quibb {
namespace {

// The order matters: the header must name the languages in this order, and Find takes a position
// in it, so 0 is English, 1 is Slovak and 2 is out of range.
const std::vector<std::string> twoLanguages = {"English", "Slovak"};
const std::string header = "Term\tEnglish\tSlovak\n";

// The text is a whole table including its header, and it must end in a newline because the test
// appends a further row to it.
struct BadTable {
    const char* what;
    std::string text;
    std::string error;  // the whole first error line
};

TEST(TermTable, ProblemsNameFileLineAndRuleAndLeaveTheOtherRows) {
    const BadTable cases[] = {
        {"duplicate term", header + "A\ta\tá\nA\tb\tb\n", "t.tsv:3: duplicate term \"A\" (first on line 2)"},
        {"too few columns", header + "A\ta\n",
         "t.tsv:2: row has 2 columns, expected 3 (term and 2 languages, separated by tabs)"},
        {"too many columns", header + "A\ta\tb\tc\n",
         "t.tsv:2: row has 4 columns, expected 3 (term and 2 languages, separated by tabs)"},
        {"empty English", header + "A\t\tá\n", "t.tsv:2: term \"A\" has an empty English text"},
        {"bad escape", header + "A\ta\\x\tá\n",
         "t.tsv:2: term \"A\", column English: bad escape \\x (only \\t, \\n and \\\\ exist)"},
        {"backslash at the end", header + "A\ta\tá\\\n",
         "t.tsv:2: term \"A\", column Slovak: bad escape: a backslash ends the cell (write \\\\ for a backslash)"},
        {"empty term", header + "\ta\tá\n", "t.tsv:2: empty term name"},
        {"blank around term", header + "A \ta\tá\n",
         "t.tsv:2: term \"A \" has leading or trailing blanks or a backslash"},
        {"invalid UTF-8", header + "A\ta\xff\tá\n", "t.tsv:2: not valid UTF-8"},
        {"overlong UTF-8", header + "A\t\xc0\xaf\tá\n", "t.tsv:2: not valid UTF-8"},
        {"wrong language", "Term\tEnglish\tGerman\nA\ta\tb\n",
         "t.tsv:1: header column 3 is \"German\", expected \"Slovak\" (Term, English, Slovak)"},
        {"header too short", "Term\tEnglish\nA\ta\n",
         "t.tsv:1: header has 2 columns, expected 3 (Term, English, Slovak)"},
    };
    // Errors are collected afresh for each case, so front() is the first problem of this table and
    // not one left from the case before.
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        // A good row after the bad one still loads (unless the header is bad).
        TermTable t = TermTable::Parse(c.text + "OK\tfine\tdobre\n", "t.tsv", twoLanguages, errors);
        // Fatal on purpose: front() on an empty vector would be undefined behaviour.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_EQ(errors.front(), c.error) << c.what;
        // rfind with position 0 is a prefix test. For "t.tsv:1: header has 2 columns" it gives 0,
        // so the OK row must be absent; for "t.tsv:3: duplicate term" it gives npos, so the row
        // must be there.
        EXPECT_EQ(t.Contains("OK"), c.error.rfind("t.tsv:1:", 0) != 0) << c.what;
    }
}

TEST(TermTable, ReadsEscapesCommentsCrlfAndByteOrderMark) {
    std::vector<std::string> errors;
    // Line numbers count the note and the blank line too: note 1, header 2, blank 3, MULTI 4,
    // which is the line MissingTexts names below. The Slovak cell is empty, so the carriage return
    // must not be taken for its text.
    std::string text = "\xEF\xBB\xBF# note\r\nTerm\tEnglish\tSlovak\r\n\r\nMULTI\tone\\ntwo\\tthree\\\\\t\r\n";
    TermTable t = TermTable::Parse(text, "t.tsv", twoLanguages, errors);
    // The message after << is evaluated only on failure, when the vector has a front element.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(t.Find("MULTI", 0), nullptr);
    EXPECT_EQ(*t.Find("MULTI", 0), "one\ntwo\tthree\\");
    EXPECT_EQ(*t.Find("MULTI", 1), "");
    // An empty text and no text differ: Slovak gives a pointer to "", while a language out of
    // range or an unknown term gives null.
    EXPECT_EQ(t.Find("MULTI", 2), nullptr);
    EXPECT_EQ(t.Find("NOPE", 0), nullptr);
    EXPECT_EQ(t.MissingTexts(), std::vector<std::string>{"t.tsv:4: term \"MULTI\" has no Slovak text"});

    std::string problem, back;
    // The sample holds the three characters that have escapes: tab, newline and backslash.
    ASSERT_TRUE(TermTable::Unescape(TermTable::Escape("a\tb\nc\\d"), back, problem));
    EXPECT_EQ(back, "a\tb\nc\\d");
}

TEST(TermTable, MissingFileOrHeaderIsReported) {
    std::vector<std::string> noHeader;
    TermTable::Parse("# only a note\n\n", "t.tsv", twoLanguages, noHeader);
    EXPECT_EQ(noHeader, std::vector<std::string>{"t.tsv:2: no header line (Term and the language names)"});

    std::vector<std::string> errors;
    TermTable t = TermTable::Load("/nonexistent/terms.tsv", twoLanguages, errors);
    ASSERT_EQ(errors.size(), 1u);
    // Only the start of the message is compared; the reason in the brackets is left open.
    EXPECT_EQ(errors[0].rfind("/nonexistent/terms.tsv: cannot read the term table (", 0), 0u) << errors[0];
    EXPECT_EQ(t.Size(), 0u);

    // A device in the table's place is refused at once rather than read for ever.
    std::vector<std::string> device;
    EXPECT_EQ(TermTable::Load("/dev/zero", twoLanguages, device).Size(), 0u);
    EXPECT_EQ(device.size(), 1u);
}

// The shipped table: loads cleanly and every term has a text in all eleven languages.
TEST(TermTable, ContentTableIsCompleteInEveryLanguage) {
    std::vector<std::string> languages(Localization::LanguageNames.begin(), Localization::LanguageNames.end());
    std::vector<std::string> errors;
    TermTable t = TermTable::Load(Localization::DefaultTablePath(), languages, errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    for (auto& m : t.MissingTexts()) ADD_FAILURE() << m;
    // The checks above can't notice a term that has no row at all, so these are asked for by name.
    for (const char* term : {"LEVEL", "NO_MONEY_LEFT", "NO_AD_TRY_AGAIN", "NO_INTERNET_CONNECTION",
                             "PRESS_AGAIN_TO_QUIT", "On", "Off", "Loading"})
        EXPECT_TRUE(t.Contains(term)) << term;
}

// The Russian texts speak to the player in one register, the informal one a friendly game uses ("ты": "Нажми"):
// no formal pronoun ("вы", "ваш", ...) and no formal imperative or verb form ("Нажмите", "Попробуйте", "Досмотрите").
TEST(TermTable, RussianTextsAddressThePlayerInformallyThroughout) {
    std::vector<std::string> languages(Localization::LanguageNames.begin(), Localization::LanguageNames.end());
    std::vector<std::string> errors;
    TermTable t = TermTable::Load(Localization::DefaultTablePath(), languages, errors);
    ASSERT_TRUE(errors.empty());
    // Find takes a language by its position in the list given to Load, so the column is looked up
    // rather than fixed.
    const size_t russian =
        static_cast<size_t>(std::find(languages.begin(), languages.end(), "Russian") - languages.begin());
    // The length is checked first because w.size() - tail.size() would wrap round for a word
    // shorter than the tail.
    auto endsWith = [](const std::string& w, std::string_view tail) {
        return w.size() >= tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0;
    };
    for (const std::string& term : t.Terms()) {
        const std::string& text = *t.Find(term, russian);
        // Words: runs of letters (every byte of a Cyrillic letter is above 0x7f) and ASCII letters.
        std::string word;
        // Runs one step past the end, where a blank stands in for the next character, so that a
        // word ending the text is checked too.
        for (size_t i = 0; i <= text.size(); ++i) {
            // Without the cast a Cyrillic byte such as 0xD0 could be negative, failing the 0x80
            // test and giving isalpha an invalid argument.
            const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
            if (c >= 0x80 || std::isalpha(c)) {
                word.push_back(static_cast<char>(c));
                continue;
            }
            if (word.empty()) continue;
            // Short pronouns are compared as whole words, so "вампир" passes although it begins
            // with "вам"; "ваш" is a prefix, which also catches "вашего".
            const bool pronoun = word == "вы" || word == "Вы" || word == "вас" || word == "Вас" || word == "вам" ||
                                 word == "Вам" || word == "вами" || word.rfind("ваш", 0) == 0 ||
                                 word.rfind("Ваш", 0) == 0;
            const bool verb = endsWith(word, "ите") || endsWith(word, "йте") || endsWith(word, "ьте");
            EXPECT_FALSE(pronoun || verb) << term << ": \"" << word << "\" in \"" << text << "\"";
            word.clear();
        }
    }
}

}  // namespace
}  // namespace quibb
