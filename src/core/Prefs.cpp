/*
 * Holds the data folder and both preference stores in one app-wide object that exists only between
 * Open and Close. The accessors hand out references into it, so none may be kept past Close or a
 * second Open.
 */
#include "core/Prefs.h"

#include <stdexcept>

namespace quibb {

namespace {
struct Open {
    std::filesystem::path folder;
    std::unique_ptr<PreferenceStore> plain;
    std::unique_ptr<ObscuredStore> obscured;
};
std::unique_ptr<Open>& Current() {
    static std::unique_ptr<Open> current;  // app-wide: opened by the app before the main scene, closed after it
    return current;
}
}  // namespace

void Prefs::Open(const std::filesystem::path& dataFolder) {
    // The struct keyword is needed because plain Open names the member function here.
    auto o = std::make_unique<struct Open>();
    o->folder = dataFolder;
    o->plain = std::make_unique<PreferenceStore>(dataFolder);
    o->obscured = std::make_unique<ObscuredStore>(*o->plain);
    // Installed only after both stores are built, so an exception on the way leaves the earlier
    // state untouched.
    Current() = std::move(o);
}

void Prefs::Close() {
    // Flushed while the store still exists; closing twice is harmless.
    if (Current()) Current()->plain->Flush();
    Current().reset();
}

bool Prefs::IsOpen() {
    return Current() != nullptr;
}

PreferenceStore& Prefs::Plain() {
    if (!Current()) throw std::logic_error("Prefs: the preference store is not open");
    return *Current()->plain;
}

ObscuredStore& Prefs::Obscured() {
    if (!Current()) throw std::logic_error("Prefs: the preference store is not open");
    return *Current()->obscured;
}

const std::filesystem::path& Prefs::DataFolder() {
    if (!Current()) throw std::logic_error("Prefs: the preference store is not open");
    return Current()->folder;
}

}  // namespace quibb
