#pragma once
// The game's typeface files: DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), found through
// fontconfig or at Debian's standard path. A missing font is an error at start-up with the remedy in its message.
#include <string>

namespace quibb {

struct FontFiles {
    std::string regular;
    std::string bold;

    // Found once a run (fontconfig is asked once). Throws std::runtime_error naming the missing face and the
    // package that provides it.
    static FontFiles Find();
    // The standard folder, tried when fontconfig does not know the family.
    static constexpr const char* StandardFolder = "/usr/share/fonts/truetype/dejavu/";
};

}  // namespace quibb
