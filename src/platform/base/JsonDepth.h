#pragma once
// A guard to run before parsing JSON that comes from a file: the parser's tree is as deep as the text and is walked,
// dumped and freed recursively, so a damaged or hostile file nested without bound would exhaust the stack.
#include <string_view>

namespace quibb {

// The deepest nesting of arrays and objects in a JSON text, found without parsing it: counts brackets outside
// strings, and stops counting once past `cap`.
int JsonNestingDepth(std::string_view text, int cap);

}  // namespace quibb
