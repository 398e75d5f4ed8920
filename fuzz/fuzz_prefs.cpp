// Feeds arbitrary bytes to the preference store's reader as the files it finds in the data folder: the input is
// a two-byte length (little-endian), that many bytes of prefs.sqlite, and the rest as its write-ahead log, if any.
// Through the store's whole open (the look at the header and the log, the integrity and schema checks, setting a
// damaged or foreign file aside) and the obscured store's check of its values. Besides never crashing, hanging or
// over-allocating: every value reads, and a store that opens for writing keeps a value it saved.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "platform/store/ObscuredStore.h"
#include "platform/store/PreferenceStore.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        quibb::Log::SetConsole(false);
        // Memory-backed where there is one: the store writes and syncs at every run.
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string dir = (base / "quibb-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(dir.data())) __builtin_trap();
        return std::filesystem::path(dir);
    }();
    return folder;
}

void Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quibb;
    const std::filesystem::path& folder = Folder();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    if (size < 2) return 0;
    const std::size_t dbSize = std::min<std::size_t>(size - 2, data[0] | (std::size_t{data[1]} << 8));
    Write(folder / PreferenceStore::FileName, data + 2, dbSize);
    if (size > 2 + dbSize) Write(folder / "prefs.sqlite-wal", data + 2 + dbSize, size - 2 - dbSize);
    bool saved = false;
    {
        PreferenceStore store(folder);
        ObscuredStore obscured(store);
        for (const auto& [key, text] : store.TextValues()) {
            (void)store.GetInt(key);
            (void)store.GetFloat(key);
            (void)store.GetValue(key);
            (void)obscured.GetULong(key);
            (void)obscured.GetInt(key);
            (void)obscured.DecodedText(key);
        }
        for (const char* key : {"penezi_ulong", "current_level", "sounds", "profilePlayerName"}) {
            (void)store.GetString(key);
            (void)obscured.GetULong(key);
        }
        if (store.IsOpen() && !store.IsReadOnlyRun()) {
            store.SetInt("fuzz", 7);
            saved = store.Flush().Ok();
        }
    }
    if (saved && PreferenceStore(folder).GetInt("fuzz") != 7) __builtin_trap();
    return 0;
}
