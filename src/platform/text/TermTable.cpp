/*
 * Reads a tab-separated term file into rows and looks texts up by term and language column. Load
 * reads the file and passes its text to Parse, which checks each line in turn and appends good
 * rows to rows_, with their positions in index_. A bad header ends parsing with an empty table,
 * while a bad row is only skipped. Find goes through index_ to the row, and the listing methods
 * walk rows_ directly.
 */
#include "platform/text/TermTable.h"

#include "platform/base/Files.h"

#include <fstream>
#include <sstream>

namespace quibb {

namespace {
// 16 * 1,048,576 = 16,777,216 bytes, the limit Load gives to ReadFile.
constexpr std::size_t kMaxTableBytes = 16u << 20;
}  // namespace

namespace {

// Gives one cell more than there are tabs, so "A", tab, tab, "B" yields "A", "" and "B", and empty
// cells keep their column. The cells are views into the line and must not outlive its text. An
// escaped tab is a backslash and a "t" at this stage, so it does not split a cell.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

// Decodes each sequence to its code point, with n as the number of continuation bytes. For "Ú",
// bytes C3 9A, n is 1 and cp goes from 0x03 to (0x03 << 6) | 0x1A = 0xDA.
bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead byte before it, or a byte from 0xF8 up.
            return false;
        }
        // i + n is the index of the sequence's last byte; this stops a cut-off sequence from being
        // read past the end.
        if (i + n >= s.size()) return false;
        for (std::size_t k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((n == 1 && cp < 0x80) || (n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    out += s;
    out += '"';
    return out;
}

}  // namespace

// Works one character at a time, so a backslash it adds is not escaped again. Unescape turns the
// result back into the same text.
std::string TermTable::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// On failure out holds the part decoded so far and problem says why; on success problem is left as
// it was.
bool TermTable::Unescape(std::string_view cell, std::string& out, std::string& problem) {
    out.clear();
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (i + 1 == cell.size()) {
            problem = "bad escape: a backslash ends the cell (write \\\\ for a backslash)";
            return false;
        }
        // Steps over the escaped character too, so two backslashes followed by "n" give one
        // backslash and an "n", not a line break.
        char e = cell[++i];
        switch (e) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            default:
                problem = std::string("bad escape \\") + e + " (only \\t, \\n and \\\\ exist)";
                return false;
        }
    }
    return true;
}

TermTable TermTable::Parse(std::string_view text, std::string_view fileName, const std::vector<std::string>& languages,
                           std::vector<std::string>& errors) {
    TermTable table;
    table.fileName_ = std::string(fileName);
    table.languages_ = languages;
    auto report = [&](int line, const std::string& rule) {
        errors.push_back(table.fileName_ + ":" + std::to_string(line) + ": " + rule);
    };

    // Left in place, the mark would become part of the first header cell, which would then not
    // equal "Term".
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The term column comes first, so language i is in cell i + 1.
    const std::size_t columns = languages.size() + 1;
    bool headerSeen = false;
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() : end + 1;
        // Counted before any line is skipped, so reported numbers match the file as an editor
        // shows it.
        ++lineNo;
        // Accepts CRLF files. It has to come before the empty check, or a blank CRLF line would
        // count as a row.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        if (!ValidUtf8(line)) {
            report(lineNo, "not valid UTF-8");
            // Without a header the meaning of the columns is unknown, so nothing after this line
            // is read.
            if (!headerSeen) return table;
            continue;
        }
        auto cells = SplitTabs(line);

        if (!headerSeen) {
            headerSeen = true;
            std::string expected = "Term";
            for (auto& l : languages) expected += ", " + l;
            if (cells.size() != columns) {
                report(lineNo, "header has " + std::to_string(cells.size()) + " columns, expected " +
                                   std::to_string(columns) + " (" + expected + ")");
                return table;
            }
            for (std::size_t i = 0; i < columns; ++i) {
                std::string_view want = i == 0 ? std::string_view("Term") : std::string_view(languages[i - 1]);
                if (cells[i] != want) {
                    report(lineNo, "header column " + std::to_string(i + 1) + " is " + Quote(cells[i]) + ", expected " +
                                       Quote(want) + " (" + expected + ")");
                    return table;
                }
            }
            continue;
        }

        if (cells.size() != columns) {
            report(lineNo, "row has " + std::to_string(cells.size()) + " columns, expected " + std::to_string(columns) +
                               " (term and " + std::to_string(languages.size()) + " languages, separated by tabs)");
            continue;
        }
        std::string_view term = cells[0];
        if (term.empty()) {
            report(lineNo, "empty term name");
            continue;
        }
        // The term cell is not unescaped, so a backslash in it would stay as written; such terms
        // are refused instead.
        if (term.front() == ' ' || term.back() == ' ' || term.find('\\') != std::string_view::npos) {
            report(lineNo, "term " + Quote(term) + " has leading or trailing blanks or a backslash");
            continue;
        }
        Row row;
        row.term = std::string(term);
        row.line = lineNo;
        bool ok = true;
        // Stops at the first bad cell, so a row gives at most one escape error.
        for (std::size_t i = 1; i < columns && ok; ++i) {
            std::string textOut, problem;
            if (!Unescape(cells[i], textOut, problem)) {
                report(lineNo, "term " + Quote(term) + ", column " + languages[i - 1] + ": " + problem);
                ok = false;
            }
            row.texts.push_back(std::move(textOut));
        }
        if (!ok) continue;
        // The first language is what Translate falls back to for empty cells, so it must have a
        // text. Other languages may be empty and are listed by MissingTexts.
        if (!languages.empty() && row.texts[0].empty()) {
            report(lineNo, "term " + Quote(term) + " has an empty " + languages[0] + " text");
            continue;
        }
        // The first row wins. Only accepted rows are in index_, so a term whose earlier row was
        // rejected can still load from a later one.
        if (auto it = table.index_.find(term); it != table.index_.end()) {
            report(lineNo, "duplicate term " + Quote(term) + " (first on line " +
                               std::to_string(table.rows_[it->second].line) + ")");
            continue;
        }
        // Must come before the push_back: size() is the position the row is about to take, and
        // row.term is still intact. Positions, unlike pointers, stay valid when rows_ grows or the
        // table is moved.
        table.index_.emplace(row.term, table.rows_.size());
        table.rows_.push_back(std::move(row));
    }
    if (!headerSeen) report(lineNo == 0 ? 1 : lineNo, "no header line (Term and the language names)");
    return table;
}

TermTable TermTable::Load(const std::string& path, const std::vector<std::string>& languages,
                          std::vector<std::string>& errors) {
    // Through the guarded reader: a FIFO or a device in the table's place is refused rather than waited on.
    const FileReadResult file = ReadFile(path, kMaxTableBytes);
    if (!file.status.Ok()) {
        errors.push_back(path + ": cannot read the term table (" + file.status.message + ")");
        // The table still knows its file and languages but has no rows, so Find returns nullptr
        // for any term.
        TermTable table;
        table.fileName_ = path;
        table.languages_ = languages;
        return table;
    }
    return Parse(std::string(file.bytes.begin(), file.bytes.end()), path, languages, errors);
}

const std::string* TermTable::Find(std::string_view term, std::size_t language) const {
    auto it = index_.find(term);
    if (it == index_.end() || language >= languages_.size()) return nullptr;
    // Each row has one text per language, so the check above covers this index too. The pointer
    // leads into the table and is valid only as long as the table lives unchanged.
    return &rows_[it->second].texts[language];
}

std::vector<std::string> TermTable::Terms() const {
    std::vector<std::string> out;
    out.reserve(rows_.size());
    // Walks rows_ because index_ is sorted by term.
    for (auto& r : rows_) out.push_back(r.term);
    return out;
}

std::vector<std::string> TermTable::MissingTexts() const {
    std::vector<std::string> out;
    for (auto& r : rows_)
        for (std::size_t i = 0; i < r.texts.size(); ++i)
            if (r.texts[i].empty())
                out.push_back(fileName_ + ":" + std::to_string(r.line) + ": term " + Quote(r.term) + " has no " +
                              languages_[i] + " text");
    return out;
}

}  // namespace quibb
