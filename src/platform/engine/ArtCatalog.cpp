/*
 * Finds art files by name, reads their pixel sizes from the file headers and serves the sprite
 * asset lists, all from one shared folder setting. SpriteFor goes through SizeOf, which asks
 * FileOf for the path and caches the outcome; SpriteAssetArt goes through LoadAssets, which reads
 * sprites.json at most once per folder. One mutex guards the shared state and is not recursive, so
 * code holding it must not call Folder or another method that locks it.
 */
#include "platform/engine/ArtCatalog.h"

#include "platform/base/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/engine/SpriteAssets.h"

namespace quibb {

namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path folder = std::filesystem::path(QUIBB_CONTENT_DIR) / "art";
    // An empty optional records a failed lookup, so a missing drawing is not searched for again
    // until SetFolder.
    std::unordered_map<std::string, std::optional<IntRect>> sizes;
    std::map<std::string, std::vector<std::string>, std::less<>> assets;
    bool assetsLoaded = false;
};

State& S() {
    static State s;
    return s;
}

// Art files are read whole through the guarded reader (a FIFO or device in a file's place is refused).
constexpr size_t kMaxArtBytes = 32u << 20;

// Dots and slashes are outside the allowed set, which rules out ".", ".." and a name with an
// extension.
bool PlainSegment(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Plain segments joined by '/': never absolute, never "..", never an empty segment.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 512) return false;
    size_t start = 0;
    while (true) {
        const size_t slash = name.find('/', start);
        // For "a/b" this checks "a", then "b"; "a/" leaves an empty last segment and is refused.
        if (!PlainSegment(name.substr(start, slash == std::string_view::npos ? slash : slash - start))) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::optional<IntRect> SvgSize(const std::filesystem::path& file) {
    const FileReadResult read = ReadFile(file, kMaxArtBytes);
    if (!read.status.Ok()) return std::nullopt;
    // The whole svg opening tag must lie within the first 1024 bytes to be found.
    const std::string head(read.bytes.begin(), read.bytes.begin() + std::min<size_t>(read.bytes.size(), 1024));
    static const std::regex svgTag(R"(<svg\b[^>]*>)");
    // The closing quote must follow the number or "px", so "100%" and "10em" do not match.
    static const std::regex width(R"(\bwidth\s*=\s*"([0-9.]+)(px)?")");
    static const std::regex height(R"(\bheight\s*=\s*"([0-9.]+)(px)?")");
    std::smatch tag, w, h;
    if (!std::regex_search(head, tag, svgTag)) return std::nullopt;
    const std::string t = tag.str();
    if (!std::regex_search(t, w, width) || !std::regex_search(t, h, height)) return std::nullopt;
    // Rounds to the nearest whole pixel: "12.5" gives 13, and "0.4" gives 0, which the next check
    // refuses.
    const int iw = static_cast<int>(std::stod(w[1].str()) + 0.5), ih = static_cast<int>(std::stod(h[1].str()) + 0.5);
    if (iw <= 0 || ih <= 0 || iw > 16384 || ih > 16384) return std::nullopt;
    return IntRect{0, 0, iw, ih};
}

// Needs just the first 24 bytes: the 8-byte signature, the length and type of the first chunk,
// then width and height.
std::optional<IntRect> PngSize(const std::filesystem::path& file) {
    const FileReadResult read = ReadFile(file, kMaxArtBytes);
    unsigned char b[24];
    if (!read.status.Ok() || read.bytes.size() < sizeof b) return std::nullopt;
    std::copy_n(read.bytes.begin(), sizeof b, b);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(sig, sig + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return std::nullopt;
    // PNG stores integers with the high byte first: bytes 0, 0, 1, 44 read as 256 + 44 = 300.
    auto be = [&](int o) { return (uint32_t{b[o]} << 24) | (uint32_t{b[o + 1]} << 16) | (b[o + 2] << 8) | b[o + 3]; };
    const uint32_t w = be(16), h = be(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return std::nullopt;
    return IntRect{0, 0, static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace

std::filesystem::path ArtCatalog::Folder() {
    std::lock_guard lock(S().mutex);
    return S().folder;
}

void ArtCatalog::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(S().mutex);
    S().folder = std::move(folder);
    // Cached sizes and asset lists belong to the old folder, so they go with it.
    S().sizes.clear();
    S().assets.clear();
    S().assetsLoaded = false;
}

std::optional<std::filesystem::path> ArtCatalog::FileOf(std::string_view name) {
    if (!PlainName(name)) return std::nullopt;
    const auto folder = Folder();
    // The order matters: when both files exist, the SVG is used.
    for (const char* ext : {".svg", ".png"}) {
        auto p = folder / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::vector<std::string> ArtCatalog::NamesUnder(std::string_view folder) {
    std::vector<std::string> names;
    if (!PlainName(folder)) return names;
    std::error_code ec;
    const auto dir = Folder() / std::string(folder);
    if (!std::filesystem::is_directory(dir, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const auto& p = entry.path();
        const std::string stem = p.stem().string();
        if (!entry.is_regular_file(ec) || (p.extension() != ".svg" && p.extension() != ".png") || !PlainSegment(stem))
            continue;
        names.push_back(std::string(folder) + "/" + stem);
    }
    std::sort(names.begin(), names.end());
    // unique drops only neighbours, so the sort must come first. "coin.svg" and "coin.png" in one
    // folder give a single name.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<IntRect> ArtCatalog::SizeOf(std::string_view name) {
    {
        // The lock ends with this block because FileOf takes the same mutex through Folder. Two
        // threads may therefore measure the same drawing at once, and the later one overwrites the
        // entry.
        std::lock_guard lock(S().mutex);
        if (auto it = S().sizes.find(std::string(name)); it != S().sizes.end()) return it->second;
    }
    std::optional<IntRect> size;
    if (auto file = FileOf(name)) size = file->extension() == ".svg" ? SvgSize(*file) : PngSize(*file);
    std::lock_guard lock(S().mutex);
    S().sizes[std::string(name)] = size;
    return size;
}

Sprite ArtCatalog::SpriteFor(std::string_view name, float pixelsPerUnit) {
    auto size = SizeOf(name);
    if (!size)
        throw std::runtime_error("Art \"" + std::string(name) + "\" is missing or unreadable in " + Folder().string());
    Sprite s;
    s.name = std::string(name);
    s.texture = std::string(name);
    s.rect = *size;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

void ArtCatalog::LoadAssets() {
    std::lock_guard lock(S().mutex);
    if (S().assetsLoaded) return;
    // Set before reading, so a file that fails is warned about once and not tried again until
    // SetFolder.
    S().assetsLoaded = true;
    // Reads the field directly, since Folder() would lock the mutex already held here.
    const auto file = S().folder / "sprites.json";
    const FileReadResult read = ReadFile(file, kMaxArtBytes);
    if (!read.status.Ok()) {
        Log::Warning("Art: " + file.string() + " cannot be read (" + read.status.message +
                     "); sprite tags draw nothing");
        return;
    }
    try {
        auto j = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
        for (auto& [asset, list] : j.items()) {
            if (!list.is_array()) continue;  // comments and the like
            std::vector<std::string> names;
            for (auto& n : list) names.push_back(n.get<std::string>());
            S().assets[asset] = std::move(names);
        }
    } catch (const std::exception& e) {
        Log::Warning("Art: " + file.string() + " cannot be read (" + e.what() + "); sprite tags draw nothing");
        // One bad entry, such as a number in a list, discards the lists already read as well.
        S().assets.clear();
    }
}

// SetFolder empties this map, so iterators and references to its entries must not be kept across
// that call.
const std::map<std::string, std::vector<std::string>, std::less<>>& ArtCatalog::SpriteAssets() {
    LoadAssets();
    return S().assets;
}

std::optional<std::string> ArtCatalog::SpriteAssetArt(std::string_view asset, int index) {
    const auto& assets = SpriteAssets();
    // Qualified because the plain name would find this class's own SpriteAssets method.
    if (asset.empty()) asset = quibb::SpriteAssets::Default;
    auto it = assets.find(asset);
    // Negative indexes are ruled out before the cast to size_t; a list of two names accepts 0 and
    // 1.
    if (it == assets.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return std::nullopt;
    return it->second[static_cast<size_t>(index)];
}

}  // namespace quibb
