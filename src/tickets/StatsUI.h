#pragma once
// The ticket statistics: the screen of the TICKET_DETAIL state, a scroll list with one panel per ticket of the list
// showing its price, its prize table with how many tickets were opened at each win level, and how many were
// scratched in all, the coins spent on them and the sum won. The counts are those of the opened-tickets file. The
// panels' background picture is loaded from the art under "Graphics/Stats" when the screen opens and let go when it
// closes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Image;
class Ticket;
class TicketsMenu;
class TicketData;

// One panel's texts, worked out from a ticket's definition and its counts (one per win level, then the losses).
struct TicketStatsTexts {
    std::string name;
    std::string price;
    // One entry per table row; rows past the ticket's win levels are empty.
    std::vector<std::string> prizes, opened;
    std::string totalScratched, coinsSpent, sumOfWins;

    // A count list shorter than the levels counts the missing levels as 0; a negative count as 0.
    static TicketStatsTexts Of(const TicketData& data, const std::vector<int32_t>& counts, size_t rows);
};

class TicketBackSide : public Behaviour {
public:
    static constexpr size_t Rows = 10;
    Node* rt = nullptr;
    Image* bg = nullptr;
    Label* ticketName = nullptr;
    Label* ticketPriceVal = nullptr;
    Label* totalScratchedVal = nullptr;
    Label* totalCoinsSpentVal = nullptr;
    Label* sumOfWinsVal = nullptr;
    std::vector<Label*> winTable_price;
    std::vector<Label*> winTable_totalWin;

    // Fills the panel with the ticket's definition and its counts in the opened-tickets statistics.
    void ImportData(const Ticket& ticket);
};

class StatsUI : public Behaviour {
public:
    static constexpr float FadeTime = 0.3f;
    static constexpr const char* ArtFolder = "Graphics/Stats";

    Node* c = nullptr;
    std::vector<TicketBackSide*> backSides;
    ScrollView* scroll = nullptr;
    TicketsMenu* ticketsMenu = nullptr;
    std::vector<Sprite> loadedSprites;

    void Show();
    void Hide(bool instant);
    void FillData();
    void Unload();
    bool IsShown() const { return shown_; }

private:
    bool shown_ = false;
};

// Builds the screen on its own canvas over the main menu, under the top bar and the bottom panel, with one panel
// per ticket of the list.
StatsUI& BuildStats(Node& systems, Node& canvas, TicketsMenu& menu);

}  // namespace quibb
