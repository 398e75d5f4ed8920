#pragma once
// Telling what is wrong with a JSON text that comes from a file, for a message the person who wrote the file can act
// on: where the parser stopped and why, naming the key it was reading ("ads.fillRate", "list[2]"), or the text's
// encoding when it is not UTF-8.
#include <string>
#include <string_view>

namespace quibb {

// The text without a UTF-8 byte-order mark at its start (some editors write one).
std::string_view WithoutUtf8Mark(std::string_view text);

// Why the text does not hold a JSON object: "starts with the byte-order mark of UTF-16 (little-endian) text; ...",
// "at \"ads.loadDelaySeconds\": number overflow parsing '1e400'", "holds an array, not a JSON object". Empty when
// it holds one. Parses the whole text; nest it no deeper than JsonNestingDepth allows first.
std::string JsonObjectProblem(std::string_view text);

}  // namespace quibb
