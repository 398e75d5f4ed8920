#pragma once
// The ticket catalogue: every ticket definition of the game with its card type and its look, read from
// content/tickets.json, and the content checks that every catalogue must pass before the game starts.
//
// A ticket entry: "id", "name", "type" (a TicketType name), "price" (0: free), "unlockLevel", "prizes" (top prize
// first), optional "counts" (the counts of a paid ticket; the standard counts when absent), "overrideCounts" (a
// free ticket's outcomes), "pool" (-1: the standard pool), and "look": "theme" (two colours), "symbols",
// "bigSymbols" (art names, in the same order), "suit" (poker cards), "particles" (the colour of the scratch
// particles). A ticket's background and scratch-layer pictures come from the art package (AssetBundlesManager);
// loading the shipped catalogue also checks that the package holds a pair for every ticket.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "tickets/TicketData.h"

namespace quibb {

struct TicketLook {
    Color themeTop = Color::FromHex(0x3D7BF7);
    Color themeBottom = Color::FromHex(0x2553C9);
    std::vector<std::string> symbols;
    std::vector<std::string> bigSymbols;
    std::string suit = "hearts";
    Color particles = Color::White();
};

struct TicketEntry {
    TicketData data;
    TicketType type = TicketType::FIND_3_NUMBER_RANDOM;
    TicketLook look;
};

// A broken rule of the content: which file, which ticket ("" for the file as a whole) and what is wrong.
struct CatalogProblem {
    std::string file;
    std::string ticket;
    std::string rule;
    std::string Message() const;
};

class TicketCatalog {
public:
    // The shipped catalogue's path.
    static std::filesystem::path DefaultPath();

    // Reads and checks a catalogue, and checks the art package against it. Never throws: every problem found is
    // listed (a file that cannot be read or parsed gives one problem and no tickets).
    static TicketCatalog Load(const std::filesystem::path& file);
    // The art package's problems, and one for each ticket without its own pair of pictures in it.
    void CheckArtPackage(const std::string& packageName);
    // Parses and checks catalogue text (the file name only labels the problems).
    static TicketCatalog Parse(const std::string& text, const std::string& fileLabel);

    bool Ok() const { return problems.empty(); }
    const TicketEntry* Find(int32_t id) const;

    // In list order: the paid tickets as the list shows them, then the free tickets.
    std::vector<TicketEntry> tickets;
    std::vector<CatalogProblem> problems;

    // Game-design constants the checks use.
    static constexpr uint64_t NewPlayerCoins = 23000;
    static constexpr double MinimumReturn = 0.80, MaximumReturn = 0.95;

    // The expected return of a paid ticket as a share of its price (prizes times counts over the pool); the
    // chance of a win of any level.
    static double ExpectedReturn(const TicketData& t);
    static double WinChance(const TicketData& t);

private:
    void Check(const std::string& file);
    void CheckTicket(const std::string& file, const TicketEntry& e);
};

}  // namespace quibb
