// Feeds arbitrary bytes to the localisation facility as the language file it keeps in the data folder
// (language.txt), through its start-up: the guarded read and the check of the name. Besides never crashing,
// hanging or over-allocating: the language it starts in is always one of the eleven, and a file that names one of
// them (with line breaks or spaces after it) starts in that one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/base/Log.h"
#include "platform/text/Localization.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        quibb::Log::SetConsole(false);
        std::string dir = (std::filesystem::temp_directory_path() / "quibb-fuzz-language-XXXXXX").string();
        if (!::mkdtemp(dir.data())) __builtin_trap();
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quibb;
    const std::string& folder = Folder();
    std::ofstream(folder + "/language.txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Localization loc;
    Localization::Options options;
    options.dataDir = folder;
    options.getEnv = [](const char*) -> const char* { return nullptr; };
    loc.Init(options);
    if (!Localization::IsKnownLanguage(loc.CurrentLanguage())) __builtin_trap();
    std::string_view named(reinterpret_cast<const char*>(data), size);
    while (!named.empty() && (named.back() == '\n' || named.back() == '\r' || named.back() == ' '))
        named.remove_suffix(1);
    if (Localization::IsKnownLanguage(named) && loc.CurrentLanguage() != named) __builtin_trap();
    return 0;
}
