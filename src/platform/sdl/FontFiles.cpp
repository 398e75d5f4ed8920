#include "platform/sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace quibb {

namespace {

// The file fontconfig gives for the family and style, or "" when its best match is another family (fontconfig
// always answers with something).
std::string Match(FcConfig* config, const char* style) {
    std::string found;
    if (!config) return found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* family = nullptr;
        FcChar8* file = nullptr;
        FcChar8* gotStyle = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_STYLE, 0, &gotStyle) == FcResultMatch &&
            std::string(reinterpret_cast<char*>(family)) == "DejaVu Sans" &&
            std::string(reinterpret_cast<char*>(gotStyle)) == style)
            found = reinterpret_cast<char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

std::string Locate(FcConfig* config, const char* style, const char* fileName) {
    std::string path = Match(config, style);
    if (!path.empty() && std::filesystem::is_regular_file(path)) return path;
    path = std::string(FontFiles::StandardFolder) + fileName;
    if (std::filesystem::is_regular_file(path)) return path;
    throw std::runtime_error(std::string("The font DejaVu Sans ") + style +
                             " is missing: fontconfig does not know it and " + path +
                             " does not exist. Install the Debian package fonts-dejavu-core.");
}

}  // namespace

FontFiles FontFiles::Find() {
    // Asking fontconfig loads its whole configuration and font list: it is asked once a run, not for every window
    // or picture. A failure is not kept, so a font installed meanwhile is found by the next call.
    static std::mutex mutex;
    static std::optional<FontFiles> found;
    std::lock_guard lock(mutex);
    if (found) return *found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    try {
        found = FontFiles{Locate(config, "Book", "DejaVuSans.ttf"), Locate(config, "Bold", "DejaVuSans-Bold.ttf")};
    } catch (...) {
        if (config) FcConfigDestroy(config);
        throw;
    }
    if (config) FcConfigDestroy(config);
    return *found;
}

}  // namespace quibb
