// The statics check's probe (tools/check-statics.py). Linked with the whole game library, so every game static has
// registered itself before main runs; it prints where each one's object lies, as its offset from the program's load
// address (one hexadecimal number a line), which the check matches to the program's symbols.
#include <link.h>

#include <cstdint>
#include <cstdio>

#include "core/GameStatic.h"

namespace {

int TakeProgramBase(dl_phdr_info* info, size_t, void* out) {
    // The first object listed is the program itself.
    *static_cast<uintptr_t*>(out) = info->dlpi_addr;
    return 1;
}

}  // namespace

int main() {
    uintptr_t base = 0;
    dl_iterate_phdr(TakeProgramBase, &base);
    for (const void* object : quibb::GameStatics::Objects())
        std::printf("%jx\n", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(object) - base));
    return 0;
}
