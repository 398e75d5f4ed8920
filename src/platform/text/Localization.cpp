/*
 * Keeps one current language and answers term lookups and case mapping from it. Init loads the
 * term table, then takes the language from the stored file or, failing that, from the environment;
 * SetCurrentLanguage checks a name, stores it and calls the listeners. A name's position in
 * LanguageNames ties the parts together: the same index selects the language code, the locale and
 * the table column. Before Init and after Shutdown the table is empty, so Translate hands terms
 * back unchanged.
 */
#include "platform/text/Localization.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/text/TextCase.h"

namespace quibb {

namespace {

// Same order as LanguageNames, so a language added or moved there must change here and in locales
// too. Portuguese is a bare "pt" because LanguageOfLocale cuts the region off before comparing.
constexpr std::array<std::string_view, 11> languageCodes = {"en", "sk", "de", "it", "es", "cs",
                                                            "tr", "pl", "fr", "pt", "ru"};
constexpr std::array<std::string_view, 11> locales = {"en", "sk", "de", "it",    "es", "cs",
                                                      "tr", "pl", "fr", "pt_BR", "ru"};

// Exact, case-sensitive match. The result is -1 for an unknown name, so callers test it before
// using it as an index.
int LanguageIndex(std::string_view name) {
    for (std::size_t i = 0; i < Localization::LanguageNames.size(); ++i)
        if (Localization::LanguageNames[i] == name) return static_cast<int>(i);
    return -1;
}

std::vector<std::string> LanguageList() {
    return {Localization::LanguageNames.begin(), Localization::LanguageNames.end()};
}

// The language of one locale entry such as "pt_BR.UTF-8", "sk" or "de-AT"; -1 for none of ours.
int LanguageOfLocale(std::string_view entry) {
    // "pt_BR.UTF-8" is cut at position 2 to "pt", which is index 9, Portuguese (Brazil); "pt_PT"
    // ends there too. Without a separator, end is npos and the whole entry is compared.
    std::size_t end = entry.find_first_of("_.@-");
    std::string code(entry.substr(0, end));
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::size_t i = 0; i < languageCodes.size(); ++i)
        if (languageCodes[i] == code) return static_cast<int>(i);
    return -1;
}

}  // namespace

Localization& Localization::Shared() {
    static Localization instance;
    return instance;
}

std::string Localization::DefaultTablePath() {
    return std::string(QUIBB_CONTENT_DIR) + "/i18n/terms.tsv";
}

bool Localization::Init(const Options& options) {
    if (initialized_) return true;
    initialized_ = true;
    dataDir_ = options.dataDir;
    languageFile_ = options.languageFile;
    loadErrors_.clear();
    missingLogged_.clear();

    table_ = TermTable::Load(options.tablePath, LanguageList(), loadErrors_);
    for (auto& e : loadErrors_) Log::Error("Localization: " + e);

    // Needs dataDir_ and languageFile_, which are set above.
    std::string stored = ReadStoredLanguage();
    // A language taken from the system is not written to the file, so later runs keep following
    // the system until SetCurrentLanguage is called.
    current_ = stored.empty() ? SystemLanguage(options.getEnv) : stored;
    Log::Info("Localization: " + std::to_string(table_.Size()) + " terms, language " + current_ +
              (stored.empty() ? " (from the system)" : ""));
    return loadErrors_.empty();
}

void Localization::Shutdown() {
    initialized_ = false;
    table_ = TermTable();
    loadErrors_.clear();
    dataDir_.clear();
    languageFile_.clear();
    current_ = std::string(LanguageNames[0]);
    missingLogged_.clear();
    // nextListenerId_ is not reset, so an id handed out before the shutdown cannot remove a
    // listener added after it.
    listeners_.clear();
}

std::string Localization::Translate(std::string_view term) {
    int lang = LanguageIndex(current_);
    // The column number is the index in LanguageNames, because Init loads the table with
    // LanguageList as its expected header.
    const std::string* text = table_.Find(term, lang < 0 ? 0 : static_cast<std::size_t>(lang));
    if (!text) {
        if (missingLogged_.find(term) == missingLogged_.end()) {
            missingLogged_.emplace(term);
            Log::Warning("Localization: no term \"" + std::string(term) + "\" in the term table");
        }
        return std::string(term);
    }
    // Column 0 holds a text for each loaded term, since TermTable::Parse refuses rows without one,
    // so this lookup does not come back empty.
    if (text->empty()) text = table_.Find(term, 0);
    return *text;
}

bool Localization::IsKnownLanguage(std::string_view name) {
    return LanguageIndex(name) >= 0;
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    if (!IsKnownLanguage(name)) {
        Log::Warning("Localization: unknown language \"" + std::string(name) + "\"; the language stays " + current_);
        return false;
    }
    // Must be worked out before current_ is overwritten, or no change would ever be seen.
    bool changed = current_ != name;
    current_ = std::string(name);
    // Kept even when unchanged: a language the player picked must stay when the system's language changes later.
    StoreLanguage();
    if (!changed) return true;
    // A listener may add or remove listeners; those removed meanwhile are not called.
    auto snapshot = listeners_;
    // The copy keeps each function alive while it runs, even if it removes itself from listeners_.
    // A listener added during the loop is not in the copy and misses this change.
    for (auto& [id, listener] : snapshot) {
        bool stillThere = false;
        for (auto& l : listeners_)
            if (l.first == id) stillThere = true;
        // Calling an empty std::function would throw.
        if (stillThere && listener) listener();
    }
    return true;
}

std::string_view Localization::LocaleOf(std::string_view languageName) {
    int i = LanguageIndex(languageName);
    return locales[i < 0 ? 0 : static_cast<std::size_t>(i)];
}

std::string Localization::ToUpper(std::string_view text) const {
    return TextCase::ToUpper(text, CurrentLocale());
}

std::string Localization::ToLower(std::string_view text) const {
    return TextCase::ToLower(text, CurrentLocale());
}

std::string Localization::SystemLanguage(const std::function<const char*(const char*)>& getEnv) {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnv ? getEnv(name) : std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        // LANGUAGE may list several, "sk:cs:en"; the first of ours wins.
        std::string_view list(value);
        std::size_t start = 0;
        while (start <= list.size()) {
            std::size_t colon = list.find(':', start);
            std::string_view entry = list.substr(start, colon == std::string_view::npos ? colon : colon - start);
            int lang = LanguageOfLocale(entry);
            if (lang >= 0) return std::string(LanguageNames[static_cast<std::size_t>(lang)]);
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
        // The first variable with a value decides alone. With LANGUAGE="ja" and LANG="sk_SK" the
        // result is English, not Slovak.
        break;
    }
    return std::string(LanguageNames[0]);
}

int Localization::AddLanguageChangedListener(Listener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            // Erasing invalidates the iterator, so the loop must end here; ids are unique, so
            // there is no second match.
            listeners_.erase(it);
            return;
        }
}

// An empty path means the language is not kept: ReadStoredLanguage then reports nothing stored and
// StoreLanguage does nothing.
std::string Localization::StoredLanguagePath() const {
    if (dataDir_.empty() || languageFile_.empty()) return {};
    return (std::filesystem::path(dataDir_) / languageFile_).string();
}

std::string Localization::ReadStoredLanguage() const {
    std::string path = StoredLanguagePath();
    if (path.empty()) return {};
    // The file holds one language name; anything much longer is not ours.
    FileReadResult file = ReadFile(path, 4096);
    if (file.status.status == StoreStatus::NotFound) return {};  // a first run
    if (!file.status.Ok()) {
        Log::Warning("Localization: " + file.status.message + "; starting from the system's language");
        return {};
    }
    std::string name(file.bytes.begin(), file.bytes.end());
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
    // Also catches an empty file, as the empty string is not a language name.
    if (!IsKnownLanguage(name)) {
        Log::Warning("Localization: " + path + " holds no known language; starting from the system's language");
        return {};
    }
    return name;
}

void Localization::StoreLanguage() const {
    std::string path = StoredLanguagePath();
    if (path.empty()) return;
    const std::string content = current_ + "\n";
    std::error_code ec;
    // The error code is not examined; only the result of the write below decides whether a warning
    // is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    StoreResult r = AtomicWriteFile(
        path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
    if (!r.Ok()) Log::Warning("Localization: could not keep the language in " + path + ": " + r.message);
}

}  // namespace quibb
