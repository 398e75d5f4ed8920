#pragma once
// Writes an IntArrayDictionary as the MS-NRBF stream that .NET's BinaryFormatter produces for a
// System.Collections.Generic.Dictionary<int, int[]>, so that files of the two stay interchangeable. The exact bytes
// are listed at the top of NrbfWriter.cpp.
#include <cstdint>
#include <vector>

#include "platform/store/IntArrayDictionary.h"

namespace quibb {

class NrbfWriter {
public:
    static std::vector<std::uint8_t> WriteIntArrayDictionary(const IntArrayDictionary& dictionary);
};

}  // namespace quibb
