/*
 * Reads the art table of a package folder into a SpritesDB, keeps it in the static
 * loadedSpritesDB, and uses it to dress ticket cards with a background and a scratch layer.
 * AutoHandleAssetBundles opens the package and leaves it open until Unload, while GiveCardsAhead
 * closes it again if it had to open it. Names and pictures are parallel lists, so an index found
 * among the scratch-layer names also selects both pictures.
 */
#include "tickets/AssetBundlesManager.h"

#include <unistd.h>

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/engine/ArtCatalog.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketsMenu.h"

namespace quibb {

namespace {

constexpr size_t kMaxTableBytes = 1u << 20;
// The limit itself counts as low memory, since the check below uses <=.
constexpr int64_t kLowRamMegabytes = 2048;

// Gives 0 when the system doesn't report its memory, which the caller then treats as a low-memory
// device. The cast comes before the product so that it is worked out in 64 bits: 2097152 pages of
// 4096 bytes give 8192.
int64_t SystemMemoryMegabytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES), size = ::sysconf(_SC_PAGE_SIZE);
    return pages > 0 && size > 0 ? static_cast<int64_t>(pages) * size / (1024 * 1024) : 0;
}

// The number before the first "_", when the whole of it is one.
std::optional<int64_t> LeadingNumber(std::string_view name) {
    const size_t cut = name.find('_');
    if (cut == std::string_view::npos || cut == 0) return std::nullopt;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + cut, n);
    // Requiring the parse to stop exactly at the "_" rejects names such as "12a_x", while "12_x"
    // gives 12 and "007_x" gives 7. A number too big for 64 bits fails too.
    if (ec != std::errc() || end != name.data() + cut) return std::nullopt;
    return n;
}

}  // namespace

bool AssetBundlesManager::NameFollowsRule(std::string_view name) {
    return LeadingNumber(name).has_value();
}

std::optional<size_t> AssetBundlesManager::IndexFor(const std::vector<std::string>& fgNames, int32_t id) {
    // Widened before adding 1, so the largest id can't overflow. Id 4 looks for 5 and matches
    // "5_x"; names without a number compare unequal and are passed over.
    const int64_t wanted = static_cast<int64_t>(id) + 1;
    for (size_t i = 0; i < fgNames.size(); ++i)
        if (LeadingNumber(fgNames[i]) == wanted) return i;
    return std::nullopt;
}

ArtPackage AssetBundlesManager::ReadPackage(std::string_view packageName) {
    ArtPackage out;
    const std::string package(packageName);
    const auto file = ArtCatalog::Folder() / package / (std::string(TableName) + ".json");
    const FileReadResult read = ReadFile(file, kMaxTableBytes);
    if (!read.status.Ok()) {
        out.problems.push_back("the art package " + package + " has no readable art table " + file.string() + " (" +
                               read.status.message + ")");
        return out;
    }
    auto db = std::make_shared<SpritesDB>();
    // Broken JSON, a missing list and an entry that isn't a string all throw here. The result then
    // has a problem but no table, unlike the later problems, which are noted while the table is
    // still returned.
    try {
        const auto j = nlohmann::json::parse(read.bytes.begin(), read.bytes.end());
        db->fgNames = j.at("ticketsFG").get<std::vector<std::string>>();
        db->bgNames = j.at("ticketsBG").get<std::vector<std::string>>();
    } catch (const std::exception& e) {
        out.problems.push_back("the art table of " + package + " cannot be read (" + e.what() + ")");
        return out;
    }
    if (db->fgNames.size() != db->bgNames.size())
        out.problems.push_back("the art table of " + package + " lists " + std::to_string(db->fgNames.size()) +
                               " scratch layers but " + std::to_string(db->bgNames.size()) + " backgrounds");
    auto picture = [&](const std::string& name, std::vector<Sprite>& into) {
        try {
            Sprite sprite = ArtCatalog::SpriteFor(package + "/" + name);
            sprite.name = name;
            into.push_back(std::move(sprite));
        } catch (const std::exception&) {
            out.problems.push_back("the picture \"" + name + "\" of the art package " + package + " is missing");
            // An empty sprite holds the place of a missing picture. Without it the later pictures
            // would move down one index and tickets would get the wrong art.
            into.push_back(Sprite{});
        }
    };
    for (const std::string& name : db->fgNames) {
        if (!NameFollowsRule(name))
            out.problems.push_back("the scratch layer \"" + name + "\" of " + package +
                                   " does not begin with a whole number and \"_\"");
        picture(name, db->ticketsFG);
    }
    for (const std::string& name : db->bgNames) picture(name, db->ticketsBG);
    out.db = std::move(db);
    return out;
}

void AssetBundlesManager::AutoHandleAssetBundles(TicketsMenu& host, int32_t savedVersion) {
    const int64_t ram = SystemMemoryMegabytes();
    Log::Info("Saved bundle try: " + std::to_string(savedVersion) + " RAM: " + std::to_string(ram));
    if (!loadedSpritesDB.Get()) {
        ArtPackage package = ReadPackage();
        for (const std::string& p : package.problems) Log::Error("Art package: " + p);
        // A table with problems is still used, so one missing picture doesn't strip the other
        // cards.
        if (package.db) loadedSpritesDB = package.db;
    }
    const SpritesDB* db = loadedSpritesDB.Get().get();
    Log::Info(std::string("Loaded SpritesDB: ") + (db ? "True" : "False"));
    if (db)
        Log::Info("Loaded SpritesDB | ticketsFG-Len: " + std::to_string(db->ticketsFG.size()) +
                  " | ticketsBG-Len: " + std::to_string(db->ticketsBG.size()));
    SetLoadedTextures(host.tickets);
    if (ram <= kLowRamMegabytes)
        Log::Info("LOW DEVICE RAM");
    else
        savedCachedVersion = savedVersion;
}

void AssetBundlesManager::Unload() {
    loadedSpritesDB = nullptr;
}

std::optional<std::pair<Sprite, Sprite>> AssetBundlesManager::GetTicketSpriteBG_FG(int32_t id) {
    const SpritesDB* db = loadedSpritesDB.Get().get();
    if (!db) return std::nullopt;
    const std::optional<size_t> i = IndexFor(db->fgNames, id);
    // The lists may differ in length: with 10 scratch layers and 9 backgrounds, index 9 has no
    // pair.
    if (!i || *i >= db->ticketsBG.size() || *i >= db->ticketsFG.size()) return std::nullopt;
    const Sprite &bg = db->ticketsBG[*i], &fg = db->ticketsFG[*i];
    // One picture without a texture voids the whole pair, so a card never gets half of its art.
    if (bg.texture.empty() || fg.texture.empty()) return std::nullopt;
    return std::pair{bg, fg};
}

void AssetBundlesManager::GiveCardsAhead(const std::vector<Ticket*>& tickets) {
    const bool wasLoaded = IsLoaded();
    if (!wasLoaded) {
        ArtPackage package = ReadPackage();
        // Stricter than AutoHandleAssetBundles: any problem at all means no card is dressed here,
        // and the package stays closed.
        if (!package.Ok()) return;
        loadedSpritesDB = package.db;
    }
    for (Ticket* t : tickets) {
        if (!t) continue;
        if (const auto pair = GetTicketSpriteBG_FG(t->ID())) TicketCardBuilder::ApplyArt(*t, pair->first, pair->second);
    }
    // Closes only what this call opened; a package that was already open still serves the list.
    if (!wasLoaded) Unload();
}

void AssetBundlesManager::SetLoadedTextures(const std::vector<Ticket*>& tickets) {
    if (!IsLoaded()) return;
    for (Ticket* t : tickets) {
        if (!t) continue;
        const auto pair = GetTicketSpriteBG_FG(t->ID());
        if (!pair) {
            Log::Error("Art package: no pictures for ticket " + std::to_string(t->ID()));
            continue;
        }
        TicketCardBuilder::ApplyArt(*t, pair->first, pair->second);
    }
}

}  // namespace quibb
