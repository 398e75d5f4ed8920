#include "platform/sdl/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <stdexcept>

namespace quibb {

namespace {

// The file fontconfig gives for the family and style, or "" when its best match is another family (fontconfig
// always answers with something).
std::string Match(const char* style) {
    std::string found;
    FcConfig* config = FcInitLoadConfigAndFonts();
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
    FcConfigDestroy(config);
    return found;
}

std::string Locate(const char* style, const char* fileName) {
    std::string path = Match(style);
    if (!path.empty() && std::filesystem::is_regular_file(path)) return path;
    path = std::string(FontFiles::StandardFolder) + fileName;
    if (std::filesystem::is_regular_file(path)) return path;
    throw std::runtime_error(std::string("The font DejaVu Sans ") + style +
                             " is missing: fontconfig does not know it and " + path +
                             " does not exist. Install the Debian package fonts-dejavu-core.");
}

}  // namespace

FontFiles FontFiles::Find() {
    return {Locate("Book", "DejaVuSans.ttf"), Locate("Bold", "DejaVuSans-Bold.ttf")};
}

}  // namespace quibb
