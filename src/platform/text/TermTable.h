#pragma once
// A table of localisation terms with one column of texts per language, read from a tab-separated file:
//
//   Term<TAB>English<TAB>Slovak ...         header: "Term" and the expected language names, in order
//   LEVEL<TAB>Level<TAB>Úroveň ...          one row per term
//
// UTF-8 (a leading byte-order mark is allowed). Cells escape a tab as \t, a line break as \n and a backslash as
// \\; no other escape exists. Blank lines and lines starting with '#' are skipped. Every problem is reported as
// "file:line: rule" and the row it is on is left out; the other rows load.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quibb {

class TermTable {
public:
    TermTable() = default;

    // Reads a table whose header must name exactly the given languages in order. Problems are appended to errors.
    static TermTable Parse(std::string_view text, std::string_view fileName, const std::vector<std::string>& languages,
                           std::vector<std::string>& errors);
    static TermTable Load(const std::string& path, const std::vector<std::string>& languages,
                          std::vector<std::string>& errors);

    // The cell of a term in the given language column (may be empty); nullptr for an unknown term or column.
    const std::string* Find(std::string_view term, std::size_t language) const;
    bool Contains(std::string_view term) const { return index_.find(term) != index_.end(); }
    std::size_t Size() const { return rows_.size(); }
    const std::vector<std::string>& Languages() const { return languages_; }
    // The terms in file order.
    std::vector<std::string> Terms() const;

    // One "file:line: rule" line for every empty cell, so content can be checked for complete translations.
    std::vector<std::string> MissingTexts() const;

    // The file form of a cell, and back; Unescape fails on a backslash that starts none of the three escapes.
    static std::string Escape(std::string_view text);
    static bool Unescape(std::string_view cell, std::string& out, std::string& problem);

private:
    struct Row {
        std::string term;
        int line = 0;
        std::vector<std::string> texts;
    };

    std::string fileName_;
    std::vector<std::string> languages_;
    std::vector<Row> rows_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

}  // namespace quibb
