/*
 * Walks the text once, tracking only bracket depth and string state, so nesting costs no stack
 * here.
 */
#include "platform/base/JsonDepth.h"

namespace quibb {

int JsonNestingDepth(std::string_view text, int cap) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With cap 32, the 33rd open bracket returns 33, which is enough for a caller testing
            // for more than the cap.
            if (deepest > cap) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

}  // namespace quibb
