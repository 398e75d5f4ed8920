#pragma once
// The ticket art package "tickets_lq": a folder of the art (content/art/tickets_lq) whose art table "SpriteDB"
// (SpriteDB.json: "ticketsFG" and "ticketsBG", art names in the folder, pairs at the same index) lists the scratch
// layer and the background of every ticket. A ticket's pair is found by name: the scratch-layer picture of the
// ticket with id n is the first whose name, cut at its first "_", reads as the whole number n + 1.
//
// The package is opened when the ticket list starts and closed when it is hidden. The table is shared by reference
// and the cards hold their pictures as values, so closing it takes nothing from a card; a ticket without its own
// pair gets none (never another ticket's) and is a content error the catalogue check reports before the game runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Ticket;
class TicketsMenu;

struct SpritesDB {
    std::vector<std::string> fgNames, bgNames;
    std::vector<Sprite> ticketsFG, ticketsBG;
};

// What reading a package gave: the table, or what is wrong with the package.
struct ArtPackage {
    std::shared_ptr<const SpritesDB> db;
    std::vector<std::string> problems;
    bool Ok() const { return db && problems.empty(); }
};

class AssetBundlesManager {
public:
    static constexpr const char* PackageName = "tickets_lq";
    static constexpr const char* TableName = "SpriteDB";

    static inline GameStatic<std::shared_ptr<const SpritesDB>> loadedSpritesDB{"AssetBundlesManager::loadedSpritesDB"};
    static inline GameStatic<int32_t> savedCachedVersion{0, "AssetBundlesManager::savedCachedVersion"};

    // Reads a package folder under the art folder: its table, each name checked against the rule and each picture
    // present. Never throws.
    static ArtPackage ReadPackage(std::string_view packageName = PackageName);
    // The index of a ticket's scratch-layer picture among the names, by the name rule; nothing when none matches.
    static std::optional<size_t> IndexFor(const std::vector<std::string>& fgNames, int32_t id);
    // Whether a name follows the rule: a whole number, then "_".
    static bool NameFollowsRule(std::string_view name);

    // The entry point when the ticket list starts: opens the package and gives every card of the list its pair.
    static void AutoHandleAssetBundles(TicketsMenu& host, int32_t savedVersion);
    // Closes the package when the list is hidden.
    static void Unload();
    static bool IsLoaded() { return static_cast<bool>(loadedSpritesDB.Get()); }
    // The pair of a ticket (background, scratch-layer picture) from the open package.
    static std::optional<std::pair<Sprite, Sprite>> GetTicketSpriteBG_FG(int32_t id);
    // Gives each card its pair; a card without one keeps what it has and the lookup is logged as an error.
    static void SetLoadedTextures(const std::vector<Ticket*>& tickets);
    // Gives the cards of a list that is made ready before it starts their pairs, quietly (the list's start reports
    // what is wrong with the package); the package stays open or closed as it was.
    static void GiveCardsAhead(const std::vector<Ticket*>& tickets);
};

}  // namespace quibb
