// Feeds arbitrary bytes to the MS-NRBF reader. Besides never crashing, hanging or over-allocating, whatever the
// reader accepts must survive a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/store/NrbfReader.h"
#include "platform/store/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quibb;
    NrbfReadResult first = NrbfReader::ReadIntArrayDictionary(std::span(data, size));
    if (!first.ok) {
        if (first.error.empty()) __builtin_trap();
        return 0;
    }
    if (first.bytesUsed > size) __builtin_trap();
    NrbfReadResult second = NrbfReader::ReadIntArrayDictionary(NrbfWriter::WriteIntArrayDictionary(first.dictionary));
    if (!second.ok || second.dictionary != first.dictionary) __builtin_trap();
    return 0;
}
