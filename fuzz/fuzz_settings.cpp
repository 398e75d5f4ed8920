// Feeds arbitrary bytes to the settings reader as a settings file, through the whole path a file of the data folder
// takes (the guarded read, the nesting cap, the parse, the flattening). Besides never crashing, hanging or
// over-allocating: a file is loaded or refused with one message that starts with its path, and every value reads
// back as the type and within the range asked for, or as the fallback.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

namespace {

const std::string& File() {
    static const std::string file = [] {
        ::unsetenv("QUIBB_SETTINGS");
        quibb::Log::SetConsole(false);
        std::string dir = (std::filesystem::temp_directory_path() / "quibb-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(dir.data())) __builtin_trap();
        return dir + "/settings.json";
    }();
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quibb;
    const std::string& path = File();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Settings s;
    const bool loaded = s.Load(path, "");
    if (loaded != s.Errors().empty()) __builtin_trap();
    if (!loaded && (s.Errors().size() != 1 || s.Errors()[0].rfind(path + ": ", 0) != 0)) __builtin_trap();
    for (const char* key :
         {"connectivity.host", "connectivity.port", "ads.fillRate", "ads.loadDelaySeconds", "a", "a.b", "list", ""}) {
        (void)s.GetString(key, "");
        (void)s.GetInt(key, 7);
        const int port = s.GetInt(key, 53, 1, 65535);
        if (port < 1 || port > 65535) __builtin_trap();
        const double any = s.GetDouble(key, 0.5);
        if (!std::isfinite(any)) __builtin_trap();
        const double chance = s.GetDouble(key, 0.5, 0, 1);
        if (!(chance >= 0 && chance <= 1)) __builtin_trap();
    }
    return 0;
}
