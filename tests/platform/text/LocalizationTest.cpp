/*
 * Runs Localization against a small term table written afresh for each test, covering translation
 * with English fallback, the choice and storing of the language, change listeners, case mapping
 * and damaged or unusual files. The fixture writes terms.tsv into a temporary folder, and
 * Options() points the table path, the data folder and the environment lookup at the fixture, so
 * the machine's own settings play no part. Init settles the language, so a test has to fill env
 * and prepare data/language.txt before calling it. A second instance on the same folder stands for
 * the next run of the program.
 */
#include "platform/text/Localization.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "platform/base/Log.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace quibb {
namespace {

namespace fs = std::filesystem;

// Pads the row to eleven text cells, because the table needs one column for each language.
// Row("HELLO", {"Hello", "", "Hallo"}) yields the term, the three given cells and eight empty
// ones; texts beyond the eleventh are dropped.
std::string Row(const std::string& term, const std::vector<std::string>& texts) {
    std::string line = term;
    for (std::size_t i = 0; i < 11; ++i) line += "\t" + (i < texts.size() ? texts[i] : std::string());
    return line + "\n";
}

// Opens in binary mode so the comparison sees the exact bytes, line end included. A file that
// cannot be opened gives an empty string, which then fails the comparison.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LocalizationTest : ::testing::Test {
    test::QuietLog quiet;
    test::TempFolder folder{"quibb-l10n"};
    // Initialised from folder, so folder has to stay declared above it.
    const fs::path& dir = folder.Path();
    // The pretend environment. Tests change it freely, as the lookup made by Options() reads it at
    // the time of the call.
    std::map<std::string, std::string> env;

    void SetUp() override {
        std::string header = "Term";
        // Taking the names from LanguageNames keeps the header in the order that Init expects. The
        // texts given to Row are matched by position only: English first, then Slovak, then
        // German.
        for (auto name : Localization::LanguageNames) header += "\t" + std::string(name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test loads it.
        std::ofstream(dir / "terms.tsv") << header << "\n"
                                         << Row("LEVEL", {"Level", "Úroveň", "Stufe", "", "", "", "Seviye"})
                                         << Row("HELLO", {"Hello", "", "Hallo"});
    }
    // Names the data folder without creating it. Tests that plant something in it create it first,
    // while the test of keeping the language relies on the save to make it.
    Localization::Options Options() {
        Localization::Options o;
        o.tablePath = (dir / "terms.tsv").string();
        o.dataDir = (dir / "data").string();
        // Follows getenv: an absent name gives null, while a name set to "" gives an empty string,
        // and the two can be told apart. The pointer leads into env, so it holds only until that
        // entry changes.
        o.getEnv = [this](const char* name) -> const char* {
            auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        return o;
    }
};

TEST_F(LocalizationTest, TranslatesWithEnglishFallbackAndLogsAMissingTermOnce) {
    Localization l;
    ASSERT_TRUE(l.Init(Options()));
    EXPECT_EQ(l.CurrentLanguage(), "English");
    EXPECT_EQ(l.Translate("LEVEL"), "Level");
    ASSERT_TRUE(l.SetCurrentLanguage("Slovak"));
    EXPECT_EQ(l.Translate("LEVEL"), "Úroveň");
    EXPECT_EQ(l.Translate("HELLO"), "Hello");  // empty Slovak cell

    // Capturing starts after the earlier lookups, so only the misses below are counted. Two
    // lookups of NOT_A_TERM give one line, and OTHER still gets its own, so the limit is per term
    // and not for the whole instance.
    LogCapture log;
    EXPECT_EQ(l.Translate("NOT_A_TERM"), "NOT_A_TERM");
    EXPECT_EQ(l.Translate("NOT_A_TERM"), "NOT_A_TERM");
    EXPECT_EQ(l.Translate("OTHER"), "OTHER");
    EXPECT_EQ(log.Count("NOT_A_TERM"), 1);
    EXPECT_EQ(log.Count("OTHER"), 1);
}

TEST_F(LocalizationTest, AFifoOrADeviceAsTheLanguageFileIsRefusedAtOnce) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const struct {
        const char* name;
        // Returns void because ASSERT_EQ leaves its function with a plain return. A failed ASSERT
        // therefore ends only the lambda, and the loop goes on with the case.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const fs::path& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    };
    env["LANG"] = "de_DE.UTF-8";
    ::alarm(30);  // a blocking open or an endless read ends the test as a failure instead of hanging it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, or the next one could not be created under the same
        // name. For the symlink this removes the link itself and not the device behind it.
        fs::remove_all(data / "language.txt");
        c.make(data / "language.txt");
        // Has to exist before Init, which is where the language file is read and the refusal
        // logged.
        LogCapture log;
        Localization l;
        l.Init(Options());
        EXPECT_EQ(l.CurrentLanguage(), "German") << "the system's language stands";
        EXPECT_TRUE(log.Contains("language.txt")) << "nothing logged";
    }
    ::alarm(0);
}

TEST_F(LocalizationTest, UnknownLanguageIsRefusedAndListenersHearRealChangesOnly) {
    Localization l;
    l.Init(Options());
    int calls = 0, removedCalls = 0;
    int keep = l.AddLanguageChangedListener([&] { ++calls; });
    int gone = l.AddLanguageChangedListener([&] { ++removedCalls; });
    // A listener that removes another during the notification: the removed one is not called afterwards.
    l.AddLanguageChangedListener([&] { l.RemoveLanguageChangedListener(gone); });

    LogCapture log;
    EXPECT_FALSE(l.SetCurrentLanguage("Klingon"));
    // Names are matched with their case, so "german" is as unknown as "Klingon".
    EXPECT_FALSE(l.SetCurrentLanguage("german"));
    EXPECT_TRUE(log.Contains("unknown language \"Klingon\""));
    EXPECT_EQ(l.CurrentLanguage(), "English");
    EXPECT_EQ(calls, 0);

    EXPECT_TRUE(l.SetCurrentLanguage("German"));
    EXPECT_EQ(l.Translate("HELLO"), "Hallo");
    EXPECT_TRUE(l.SetCurrentLanguage("German"));  // no change, no call
    EXPECT_TRUE(l.SetCurrentLanguage("Turkish"));
    // Three calls succeeded but only two changed anything: English to German and German to
    // Turkish. The repeated German returns true without notifying.
    EXPECT_EQ(calls, 2);
    // The listener was added before the one that removes it, so it still heard the change to
    // German. By the change to Turkish it was gone.
    EXPECT_EQ(removedCalls, 1);
    l.RemoveLanguageChangedListener(keep);
    l.SetCurrentLanguage("English");
    EXPECT_EQ(calls, 2);
}

TEST_F(LocalizationTest, KeepsTheLanguageAcrossRunsInItsOwnFile) {
    env["LANG"] = "fr_FR.UTF-8";
    {
        Localization first;
        first.Init(Options());
        EXPECT_EQ(first.CurrentLanguage(), "French");
        first.SetCurrentLanguage("Portuguese (Brazil)");
    }
    // The file holds the language's name from LanguageNames and a line end, not a locale code.
    EXPECT_EQ(Read(dir / "data" / "language.txt"), "Portuguese (Brazil)\n");
    // The save goes through a temporary file beside the real one, and a successful save must not
    // leave it behind.
    EXPECT_FALSE(fs::exists(dir / "data" / "language.txt.tmp"));

    env["LANG"] = "ru_RU.UTF-8";  // the system changed; the chosen language stays
    Localization second;
    second.Init(Options());
    EXPECT_EQ(second.CurrentLanguage(), "Portuguese (Brazil)");
    EXPECT_EQ(second.CurrentLocale(), "pt_BR");
}

TEST_F(LocalizationTest, AFailedSaveOfTheLanguageClosesItsFile) {
    // Counts the entries of /proc/self/fd, so this test needs Linux. The iterator's own descriptor
    // is included in each count, and so cancels out when two counts are compared.
    auto openFiles = [] {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
        return n;
    };
    Localization l;
    l.Init(Options());
    fs::create_directories(dir / "data");
    // A folder stands where the file goes, so the save fails after its temporary file was written.
    fs::create_directories(dir / "data" / "language.txt" / "in-the-way");
    LogCapture log;
    // Taken after the obstacle and the log capture are in place, so only the save lies between the
    // two counts.
    const std::size_t before = openFiles();
    // A failed save does not undo the choice: the call still returns true and German is in effect
    // for this run.
    EXPECT_TRUE(l.SetCurrentLanguage("German"));
    EXPECT_EQ(openFiles(), before);
    EXPECT_TRUE(log.Contains("could not keep the language"));
    EXPECT_EQ(l.CurrentLanguage(), "German");
}

TEST_F(LocalizationTest, DamagedStoredLanguageStartsAsAFirstRun) {
    env["LANG"] = "cs_CZ.UTF-8";
    fs::create_directories(dir / "data");
    // The second content needs its length of 10 (three bytes and the seven letters of "garbage"),
    // as the zero byte would otherwise end the string after two. The last one is an empty file,
    // which must also be reported.
    for (std::string content : {std::string("Klingon\n"), std::string("\xff\xfe\x00garbage", 10), std::string()}) {
        std::ofstream(dir / "data" / "language.txt", std::ios::binary) << content;
        LogCapture log;
        Localization l;
        l.Init(Options());
        EXPECT_EQ(l.CurrentLanguage(), "Czech");
        EXPECT_TRUE(log.Contains("holds no known language"));
    }
}

TEST_F(LocalizationTest, FirstRunLanguageComesFromTheEnvironment) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    // The rows fix the order of the variables: LANGUAGE, LC_ALL, LC_MESSAGES, LANG. An empty value
    // is passed over, but LC_ALL=C settles on English although LANG names German. LANGUAGE is a
    // list, so "ja:es_ES:fr" skips the unsupported ja and takes Spanish. Only the language part
    // counts, in either case: de_AT gives German, pt_PT gives Portuguese (Brazil) and PL_pl gives
    // Polish.
    const Case cases[] = {
        {{{"LANG", "sk_SK.UTF-8"}}, "Slovak"},
        {{{"LANG", "de_AT"}}, "German"},
        {{{"LANG", "tr_TR.UTF-8@euro"}}, "Turkish"},
        {{{"LANG", "pt_PT.UTF-8"}}, "Portuguese (Brazil)"},
        {{{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "de_DE"}}, "Russian"},
        {{{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "ru_RU"}}, "Italian"},
        {{{"LANGUAGE", "ja:es_ES:fr"}, {"LC_ALL", "pl_PL"}}, "Spanish"},
        {{{"LANGUAGE", ""}, {"LANG", "PL_pl"}}, "Polish"},
        {{{"LC_ALL", "C"}, {"LANG", "de_DE"}}, "English"},
        {{{"LANG", "ja_JP.UTF-8"}}, "English"},
        {{}, "English"},
    };
    for (const auto& c : cases) {
        env = c.env;
        EXPECT_EQ(Localization::SystemLanguage(Options().getEnv), c.language) << c.language;
    }
    // The loop called SystemLanguage directly; this checks that Init uses the same result when no
    // language is stored.
    env = {{"LANG", "es_MX.UTF-8"}};
    Localization l;
    l.Init(Options());
    EXPECT_EQ(l.CurrentLanguage(), "Spanish");
}

TEST_F(LocalizationTest, InitIsIdempotentAndReportsABadTable) {
    Localization l;
    ASSERT_TRUE(l.Init(Options()));
    l.SetCurrentLanguage("German");
    auto other = Options();
    other.tablePath = (dir / "missing.tsv").string();
    EXPECT_TRUE(l.Init(other));  // already initialised: nothing changes
    EXPECT_EQ(l.Translate("HELLO"), "Hallo");

    std::ofstream(dir / "bad.tsv") << "Term\tEnglish\n";
    Localization bad;
    auto o = Options();
    o.tablePath = (dir / "bad.tsv").string();
    LogCapture log;
    EXPECT_FALSE(bad.Init(o));
    ASSERT_EQ(bad.LoadErrors().size(), 1u);
    // The message carries file name and line, and the two columns are Term and English.
    EXPECT_NE(bad.LoadErrors()[0].find("bad.tsv:1: header has 2 columns"), std::string::npos);
    EXPECT_TRUE(log.Contains("header has 2 columns"));
    // Without a usable table each lookup misses, and a miss returns the term itself.
    EXPECT_EQ(bad.Translate("LEVEL"), "LEVEL");
}

TEST_F(LocalizationTest, UpperCasesInTheCurrentLanguage) {
    Localization l;
    l.Init(Options());
    EXPECT_EQ(l.ToUpper(l.Translate("LEVEL")), "LEVEL");
    l.SetCurrentLanguage("Turkish");
    // Turkish pairs i with İ and ı with I, so the mapping has to follow the current language and
    // not only the letters.
    EXPECT_EQ(l.ToUpper("seviye"), "SEVİYE");
    EXPECT_EQ(l.ToLower("KAPALI"), "kapalı");
}

}  // namespace
}  // namespace quibb
