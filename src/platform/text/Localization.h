#pragma once
// The localisation facility: translates terms into the current language from the term table in content/i18n/,
// keeps the current language across runs in a small file of its own in the data folder, and tells listeners when
// the language changes. A first run (no stored language, or a damaged one) starts from the system's language.
//
// The game uses the shared instance; tests may make their own. Main thread only.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/TermTable.h"

namespace quibb {

class Localization {
public:
    // The languages, in the order of the table's columns; the first is the fallback for empty cells.
    static constexpr std::array<std::string_view, 11> LanguageNames = {
        "English", "Slovak",  "German", "Italian", "Spanish",
        "Czech",   "Turkish", "Polish", "French",  "Portuguese (Brazil)",
        "Russian"};

    struct Options {
        // The term table; by default the one in the content folder.
        std::string tablePath = DefaultTablePath();
        // Where the current language is kept; empty keeps it for this run only.
        std::string dataDir;
        std::string languageFile = "language.txt";
        // Reads an environment variable; empty means the process environment.
        std::function<const char*(const char*)> getEnv;
    };

    Localization() = default;
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    static Localization& Shared();
    static std::string DefaultTablePath();

    // Loads the table and the stored language. Does nothing when already initialised (and returns true). Returns
    // false when the table had problems (they are logged and kept in LoadErrors; the good rows are still used).
    bool Init(const Options& options);
    bool IsInitialized() const { return initialized_; }
    // Back to the uninitialised state, listeners included (for tests that reuse the shared instance).
    void Shutdown();
    const std::vector<std::string>& LoadErrors() const { return loadErrors_; }
    const TermTable& Table() const { return table_; }

    // The term in the current language; English when that cell is empty; the term itself when the table has no
    // such term (logged once per term).
    std::string Translate(std::string_view term);
    bool HasTerm(std::string_view term) const { return table_.Contains(term); }

    const std::string& CurrentLanguage() const { return current_; }
    // Makes a language current and keeps it for the next runs. An unknown name is refused with a warning and the
    // language stays. Listeners run when the language actually changes.
    bool SetCurrentLanguage(std::string_view name);
    static bool IsKnownLanguage(std::string_view name);

    // The ICU locale of a language ("tr", "pt_BR", ...); "en" for an unknown name.
    static std::string_view LocaleOf(std::string_view languageName);
    std::string_view CurrentLocale() const { return LocaleOf(current_); }
    // Case mapping in the current language's locale.
    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;

    // The language the system asks for: the first set of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, its first entry
    // whose language code is one of en, sk, de, it, es, cs, tr, pl, fr, pt, ru; "English" otherwise.
    static std::string SystemLanguage(const std::function<const char*(const char*)>& getEnv = {});

    using Listener = std::function<void()>;
    int AddLanguageChangedListener(Listener listener);
    void RemoveLanguageChangedListener(int id);

private:
    std::string StoredLanguagePath() const;
    std::string ReadStoredLanguage() const;
    void StoreLanguage() const;

    bool initialized_ = false;
    TermTable table_;
    std::vector<std::string> loadErrors_;
    std::string dataDir_;
    std::string languageFile_;
    std::string current_ = std::string(LanguageNames[0]);
    std::set<std::string, std::less<>> missingLogged_;
    int nextListenerId_ = 1;
    std::vector<std::pair<int, Listener>> listeners_;
};

}  // namespace quibb
