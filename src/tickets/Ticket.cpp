#include "tickets/Ticket.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "core/Crc32.h"
#include "core/Delay.h"
#include "core/GameShell.h"
#include "core/GameUtils.h"
#include "core/InputManager.h"
#include "core/TextUtils.h"
#include "core/TutorialGuide.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Tweens.h"
#include "record/PlayerManager.h"
#include "services/AppController.h"

namespace quibb {

namespace {

// The eight lines of a tic-tac-toe board and the eleven sets of four marks that hold no line.
constexpr int Lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6}, {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
constexpr int NoLineSets[11][4] = {{0, 4, 2, 5}, {0, 1, 5, 3}, {0, 1, 5, 8}, {1, 2, 4, 5}, {0, 6, 8, 2}, {3, 4, 6, 7},
                                   {1, 4, 6, 8}, {2, 5, 6, 7}, {0, 4, 5, 6}, {2, 4, 7, 0}, {5, 4, 7, 8}};

bool StartsWith(const std::string& s, char c) {
    return !s.empty() && s[0] == c;
}

// The row token of a grid cell name: the digits after the leading "R" ("R10C2" -> "10").
std::string RowToken(const std::string& name) {
    size_t i = 1;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    return name.substr(1, i - 1);
}

void GaveUp(std::string_view what, int32_t id) {
    Log::Error("Ticket " + std::to_string(id) + ": gave up drawing " + std::string(what) + " after " +
               std::to_string(Ticket::MaxDrawTries) + " tries");
}

}  // namespace

const Crc32& TicketCrc32() {
    if (AppController* app = AppController::i) return app->GetCrc32();
    static const Crc32 shared;
    return shared;
}

Ticket::Ticket(std::string name) : Node(std::move(name)) {}

void Ticket::AdoptTicketData(TicketData data) {
    ownData_ = std::make_unique<TicketData>(std::move(data));
    ticketData = ownData_.get();
}

void Ticket::Setup() {
    const auto& kids = Children();
    if (kids.size() > 2) foregroundSpriteRenderer = dynamic_cast<SpriteRenderer*>(kids[2].get());
    if (kids.size() > 6) bottomTextLabel = dynamic_cast<Label*>(kids[6].get());
    if (LIGHTWEIGHT_TICKET) return;
    if (ticketData && !ticketData->IsFree() && ticketType != TicketType::PYRAMID) {
        if (ticketTextUI.ticketPrice) ticketTextUI.ticketPrice->SetText(TextUtils::FormatPriceValue(ticketData->price));
        SetTicketCodeString("????????");
        if (ticketTextUI.lockStar) rot = ticketTextUI.lockStar->LocalEulerAngles();
        if (ticketTextUI.lockDark) rot2 = ticketTextUI.lockDark->LocalEulerAngles();
    }
}

Vec2 Ticket::ForegroundBoundsSize() const {
    if (!foregroundImage) return {};
    const Bounds b = foregroundImage->GetBounds();
    return {b.extents.x * 2, b.extents.y * 2};
}

// --- helpers ---

void Ticket::WriteAt(int frame, Write write) {
    if (frame <= 0)
        write();
    else
        Delay::Execute(*this, std::move(write), frame);
}

SingleWinItem* Ticket::Cell(size_t i) const {
    return i < singleWinItems.size() ? dynamic_cast<SingleWinItem*>(singleWinItems[i]) : nullptr;
}

SingleWinItemPoker* Ticket::PokerCell(size_t i) const {
    return i < singleWinItems.size() ? dynamic_cast<SingleWinItemPoker*>(singleWinItems[i]) : nullptr;
}

const Sprite& Ticket::Symbol(int index) const {
    static const Sprite none{};
    if (index < 0 || static_cast<size_t>(index) >= winSpriteSymbols.size()) return none;
    return winSpriteSymbols[static_cast<size_t>(index)];
}

std::vector<uint64_t> Ticket::Table() const {
    return ticketData ? ticketData->winPrices : std::vector<uint64_t>{0};
}

// --- number pool ---

int64_t Ticket::GetTicketStartIDForLevel(int32_t level) const {
    if (!ticketData) return 0;
    const auto& counts = ticketData->winCounts();
    int64_t s = 0;
    for (int32_t i = 0; i < level && static_cast<size_t>(i) < counts.size(); ++i) s += counts[static_cast<size_t>(i)];
    return s;
}

int64_t Ticket::GetTicketRandomWin(int32_t totalOverride, const std::vector<int32_t>& countsOverride) const {
    if (!ticketData) return 0;
    std::vector<int32_t> counts = ticketData->winCounts();
    int64_t pool = TicketData::StandardPool;
    if (totalOverride != -1 && counts.size() == 10 && countsOverride.size() == 10) {
        pool = totalOverride;
        counts = countsOverride;
    }
    const PlayerData* pd = PlayerManager::playerData();
    if (!ticketData->IsFree() && pd && pd->openedTicketsGlobalCount.Get() == 1 && TutorialGuide::TUTORIAL_IN_PROGRESS &&
        counts.size() > 6) {
        int64_t s = 0;
        for (int i = 0; i < 6; ++i) s += counts[static_cast<size_t>(i)];
        return Random::Range(s, s + counts[6]);
    }
    return Random::Range(int64_t{0}, pool);
}

int64_t Ticket::GetRandomTicketNumFromWinValue(uint64_t prize, int32_t totalOverride,
                                               const std::vector<int32_t>& countsOverride) const {
    if (!ticketData) return 0;
    std::vector<int32_t> counts = ticketData->winCounts();
    if (totalOverride != -1 && counts.size() == 10 && countsOverride.size() == 10) counts = countsOverride;
    int64_t s = 0, e = 0;
    bool found = false;
    for (size_t i = 0; i < counts.size(); ++i) {
        s = e;
        e = s + counts[i];
        if (i < ticketData->winPrices.size() && ticketData->winPrices[i] == prize) {
            found = true;
            break;
        }
    }
    int64_t lo = s, hi = e;
    if (prize == 0 || !found) {
        lo = e;
        hi = totalOverride != -1 ? totalOverride : ticketData->totalCount();
    }
    const int64_t ret = Random::Range(lo, hi);
    Log::Debug("Get Ticket Number - BTM: " + std::to_string(lo) + " TOP:" + std::to_string(hi) +
               " RET: " + std::to_string(ret));
    return ret;
}

// --- common frame ---

uint64_t Ticket::GenerateGridForTicket(int64_t ticketNumber, int32_t winLevel, uint64_t winValue) {
    Log::Debug("Ticket ID: " + std::to_string(ID()));
    Log::Debug("Ticket number: " + std::to_string(ticketNumber));
    Log::Debug("Win level: " + std::to_string(winLevel));
    Log::Debug("Win value" + std::to_string(winValue));
    ResetWinSymbolsVisibility();
    ++layoutSerial_;
    if (ticketType != TicketType::PYRAMID) {
        const std::string code = GenerateTicketCode(ticketNumber);
        WriteAt(3, [this, code] { SetTicketCodeString(code); });
    }
    itemsToFadeOut.clear();
    itemsToFadeIn.clear();
    switch (ticketType) {
        case TicketType::FIND_3_NUMBER_RANDOM:
            LayoutFind3Numbers(winLevel, winValue);
            break;
        case TicketType::FIND_3_IMAGES_RANDOM:
            LayoutFind3Images(winLevel, winValue);
            break;
        case TicketType::POKER:
            LayoutPoker(winLevel, winValue);
            break;
        case TicketType::FIND_NUMBER_IN_GRID:
            LayoutFindNumberInGrid(winLevel, winValue);
            break;
        case TicketType::FIND_3_IMAGES_ROW:
            LayoutFind3ImagesRow(winLevel, winValue);
            break;
        case TicketType::FIND_ONE_IMAGE:
            LayoutFindOneImage(winLevel, winValue);
            break;
        case TicketType::TIC_TAC_TOE:
            LayoutTicTacToe(winLevel, winValue);
            break;
        case TicketType::ONE_IMAGE_ONLY:
            LayoutOneImageOnly(winLevel, winValue);
            break;
        case TicketType::ROLL_THE_DICE:
            LayoutRollTheDice(winLevel, winValue);
            break;
        case TicketType::FIND_ALL_LETTERS_IN_GRID:
            LayoutFindAllLetters(winLevel, winValue);
            break;
        default:
            break;  // the Pyramid card lays itself out; an unknown type lays out nothing
    }
    return winValue;
}

// Three equal numbers (or symbols) win.
void Ticket::LayoutFind3Numbers(int32_t winLevel, uint64_t winValue) {
    const int n = static_cast<int>(singleWinItems.size());
    const int s = static_cast<int>(winSpriteSymbols.size());
    if (n < 3) return;
    const bool win = winLevel >= 0;
    std::vector<int> available;
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    for (int tries = 0; static_cast<int>(available.size()) < n;) {
        const int v = Random::Range(1, n + 1);
        if (!taken[static_cast<size_t>(v)]) {
            taken[static_cast<size_t>(v)] = true;
            available.push_back(v);
        } else if (++tries > MaxDrawTries) {
            GaveUp("the numbers", ID());
            for (int k = 1; k <= n; ++k)
                if (!taken[static_cast<size_t>(k)]) available.push_back(k);
        }
    }
    const int winning = available[static_cast<size_t>(Random::Range(0, n))];
    std::vector<uint64_t> pool = Table();
    struct Entry {
        int value;
        uint64_t prize;
    };
    std::vector<Entry> entries;
    if (win) {
        entries.assign(3, {winning, winValue});
        available.erase(std::find(available.begin(), available.end(), winning));
        if (static_cast<size_t>(winLevel) < pool.size() && pool.size() > 1) pool.erase(pool.begin() + winLevel);
    }
    std::vector<int> used(static_cast<size_t>(n) + 1, 0);
    while (static_cast<int>(entries.size()) < n && !available.empty()) {
        const uint64_t prize = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
        const int pos = Random::Range(0, static_cast<int>(available.size()));
        const int v = available[static_cast<size_t>(pos)];
        entries.push_back({v, prize});
        if (++used[static_cast<size_t>(v)] == 2) available.erase(available.begin() + pos);
    }
    std::vector<int> ids(entries.size());
    std::iota(ids.begin(), ids.end(), 0);
    GameUtils::Shuffle(ids);
    for (int c = 0; c < static_cast<int>(ids.size()); ++c) {
        SingleWinItem* cell = Cell(static_cast<size_t>(c));
        if (!cell) continue;
        const int e = ids[static_cast<size_t>(c)];
        const Entry entry = entries[static_cast<size_t>(e)];
        if (win && e < 3 && winValue != 0)
            itemsToFadeIn.push_back(cell);
        else
            itemsToFadeOut.push_back(cell);
        WriteAt(c + 1, [this, cell, entry, s] {
            if (s == 0)
                cell->SetWinAndValue(entry.prize, static_cast<uint64_t>(entry.value));
            else
                cell->SetWinAndSprite(entry.prize, Symbol(entry.value - 1));
        });
    }
}

// Three equal symbols win; the centre cell repeats the winning symbol.
void Ticket::LayoutFind3Images(int32_t winLevel, uint64_t winValue) {
    const int n = static_cast<int>(singleWinItems.size());
    const int s = static_cast<int>(winSpriteSymbols.size());
    if (n < 3 || s == 0) return;
    const bool win = winLevel >= 0;
    std::vector<int> available(static_cast<size_t>(s));
    std::iota(available.begin(), available.end(), 0);
    const int winning = available[static_cast<size_t>(Random::Range(0, s))];
    std::vector<uint64_t> pool = Table();
    struct Entry {
        int value;
        uint64_t prize;
    };
    std::vector<Entry> entries;
    if (win) {
        entries.assign(3, {winning, winValue});
        available.erase(std::find(available.begin(), available.end(), winning));
        if (static_cast<size_t>(winLevel) < pool.size() && pool.size() > 1) pool.erase(pool.begin() + winLevel);
    }
    std::vector<int> used(static_cast<size_t>(s), 0);
    bool singles = false;
    while (static_cast<int>(entries.size()) < n && !available.empty()) {
        const int remaining = n - static_cast<int>(entries.size());
        const uint64_t prize = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
        const int pos = Random::Range(0, static_cast<int>(available.size()));
        const int v = available[static_cast<size_t>(pos)];
        if (!singles && static_cast<int>(available.size()) < remaining && remaining >= 2) {
            entries.push_back({v, prize});
            entries.push_back({v, prize});
            available.erase(available.begin() + pos);
            continue;
        }
        singles = true;
        entries.push_back({v, prize});
        if (++used[static_cast<size_t>(v)] == 2) available.erase(available.begin() + pos);
    }
    std::vector<int> ids(entries.size());
    std::iota(ids.begin(), ids.end(), 0);
    GameUtils::Shuffle(ids);
    if (centerItemFind3) {
        if (win) {
            centerItemFind3->SetSpriteOnly(Symbol(winning));
        } else {
            // A losing card's centre shows a symbol that no two cells of the card show, so it never makes three.
            std::vector<int> shown(static_cast<size_t>(s), 0);
            for (const Entry& e : entries) ++shown[static_cast<size_t>(e.value)];
            std::vector<int> free;
            for (int v = 0; v < s; ++v)
                if (shown[static_cast<size_t>(v)] < 2) free.push_back(v);
            if (!free.empty()) centerItemFind3->SetSpriteOnly(Symbol(GameUtils::GetRandomItemFromList(free)));
        }
    }
    for (int c = 0; c < static_cast<int>(ids.size()); ++c) {
        SingleWinItem* cell = Cell(static_cast<size_t>(c));
        if (!cell) continue;
        const int e = ids[static_cast<size_t>(c)];
        const Entry entry = entries[static_cast<size_t>(e)];
        if (win && e < 3)
            itemsToFadeIn.push_back(cell);
        else
            itemsToFadeOut.push_back(cell);
        WriteAt(c + 1, [this, cell, entry] { cell->SetWinAndSprite(entry.prize, Symbol(entry.value)); });
    }
}

// A row wins when its left card ranks above its right card.
void Ticket::LayoutPoker(int32_t winLevel, uint64_t winValue) {
    const int u = std::max(2, pokerTypeUpperValue);
    const bool win = winLevel >= 0;
    std::vector<uint64_t> pool = Table();
    if (win && static_cast<size_t>(winLevel) < pool.size() && pool.size() > 1) pool.erase(pool.begin() + winLevel);
    struct Row {
        int left, right;
        uint64_t prize;
        bool wins;
    };
    std::vector<Row> rows;
    const int rowCount = static_cast<int>(singleWinItems.size()) / 3;
    if (rowCount == 0) return;
    if (win) {
        const int left = Random::Range(1, u);
        rows.push_back({left, Random::Range(0, left), winValue, true});
    }
    while (static_cast<int>(rows.size()) < rowCount) {
        const int left = Random::Range(0, u - 1);
        const int right = Random::Range(left + 1, u);
        rows.push_back(
            {left, right, pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))], false});
    }
    GameUtils::Shuffle(rows);
    for (int k = 0; k < rowCount; ++k) {
        SingleWinItemPoker* l = PokerCell(static_cast<size_t>(3 * k));
        SingleWinItemPoker* r = PokerCell(static_cast<size_t>(3 * k + 1));
        SingleWinItemPoker* p = PokerCell(static_cast<size_t>(3 * k + 2));
        if (!l || !r || !p) continue;
        const Row row = rows[static_cast<size_t>(k)];
        for (SingleWinItemPoker* c : {l, r, p}) (row.wins ? itemsToFadeIn : itemsToFadeOut).push_back(c);
        WriteAt(k, [l, r, p, row] {
            l->SetCardSymbol(row.left);
            r->SetCardSymbol(row.right);
            p->SetWinOnly(row.prize);
        });
    }
}

// A grid cell holding one of the numbers to find wins its prize times the multiplier.
void Ticket::LayoutFindNumberInGrid(int32_t winLevel, uint64_t winValue) {
    std::vector<SingleWinItem*> toFind, grid, labels;
    size_t rowLength = 0;
    for (SingleWinItemParent* p : singleWinItems) {
        auto* c = dynamic_cast<SingleWinItem*>(p);
        if (!c) continue;
        const std::string& name = c->Name();
        if (StartsWith(name, '0')) {
            toFind.push_back(c);
        } else if (StartsWith(name, 'R')) {
            grid.push_back(c);
            if (RowToken(name) == "1") ++rowLength;
        } else if (StartsWith(name, '1')) {
            labels.push_back(c);
        }
    }
    const bool win = winLevel >= 0;
    for (SingleWinItem* l : labels) l->SetValueOnly(std::string_view("1x"));
    uint64_t m = 1;
    if (!labels.empty()) {
        const uint64_t options[3] = {5, 10, 50};
        m = options[Random::Range(0, 3)];
        if (win && winValue % m != 0) {
            // The card shows what it pays: a prize that is no whole multiple of the multiplier gets none.
            m = 1;
        } else {
            GameUtils::GetRandomItemFromList(labels)->SetValueOnly(std::to_string(m) + "x");
        }
    }
    std::vector<bool> used(100, false);
    std::vector<int> numbers;
    for (int tries = 0; numbers.size() < toFind.size() && tries < MaxDrawTries; ++tries) {
        const int v = Random::Range(1, 99);
        if (!used[static_cast<size_t>(v)]) {
            used[static_cast<size_t>(v)] = true;
            numbers.push_back(v);
        }
    }
    if (numbers.size() < toFind.size()) return GaveUp("the numbers to find", ID());
    const std::vector<uint64_t> table = Table();
    struct Entry {
        int number;
        uint64_t prize;
    };
    std::vector<Entry> entries;
    for (int tries = 0; entries.size() < grid.size() && tries < MaxDrawTries; ++tries) {
        const int v = Random::Range(1, 99);
        if (used[static_cast<size_t>(v)]) continue;
        used[static_cast<size_t>(v)] = true;
        entries.push_back({v, table[static_cast<size_t>(Random::Range(0, static_cast<int>(table.size())))]});
    }
    if (entries.size() < grid.size()) return GaveUp("the grid numbers", ID());
    int chosen = -1;
    if (win && !numbers.empty() && !grid.empty()) {
        const int k = Random::Range(0, static_cast<int>(numbers.size()));
        size_t idx =
            static_cast<size_t>(Random::Range(k * static_cast<int>(rowLength), (k + 1) * static_cast<int>(rowLength)));
        if (idx >= grid.size()) {
            Log::Warning("FIX overflow");
            idx = grid.size() - 1;
        }
        chosen = numbers[static_cast<size_t>(k)];
        entries[idx] = {chosen, winValue / m};
    }
    for (size_t k = 0; k < grid.size(); ++k) {
        SingleWinItem* cell = grid[k];
        const Entry e = entries[k];
        (e.number == chosen ? itemsToFadeIn : itemsToFadeOut).push_back(cell);
        WriteAt(static_cast<int>(k) + 1, [cell, e] { cell->SetWinAndValue(e.prize, static_cast<uint64_t>(e.number)); });
    }
    for (size_t k = 0; k < toFind.size(); ++k) {
        SingleWinItem* cell = toFind[k];
        const int v = numbers[k];
        WriteAt(static_cast<int>(k) + 2, [cell, v] { cell->SetValueOnly(static_cast<uint64_t>(v)); });
    }
}

// A row of three equal symbols wins the prize beside it.
void Ticket::LayoutFind3ImagesRow(int32_t winLevel, uint64_t winValue) {
    std::vector<SingleWinItem*> prizes, symbols;
    for (SingleWinItemParent* p : singleWinItems)
        if (auto* c = dynamic_cast<SingleWinItem*>(p)) (StartsWith(c->Name(), '0') ? prizes : symbols).push_back(c);
    const int s = static_cast<int>(winSpriteSymbols.size());
    const size_t rows = std::min(prizes.size(), symbols.size() / 3);
    if (rows == 0 || s < 2) return;
    const bool win = winLevel >= 0;
    const std::vector<uint64_t> table = Table();
    std::vector<uint64_t> column;
    for (int tries = 0; column.size() < rows && tries < MaxDrawTries; ++tries) {
        const uint64_t v = GameUtils::GetRandomItemFromList(table);
        if (std::find(column.begin(), column.end(), v) == column.end()) column.push_back(v);
    }
    if (column.size() < rows) return GaveUp("the prize column", ID());
    std::vector<std::array<int, 3>> rowSymbols(rows);
    for (auto& r : rowSymbols) {
        const int a = Random::Range(0, s), b = Random::Range(0, s);
        int c = Random::Range(0, s);
        if (c == b) {
            if (b == 0)
                c = 1;
            else if (b == s - 1)
                c = b - 1;
            else
                c = Random::Range(0, 99) < 50 ? b + 1 : b - 1;
        }
        r = {a, b, c};
    }
    size_t winRow = rows;
    if (win) {
        auto it = std::find(column.begin(), column.end(), winValue);
        winRow = it != column.end() ? static_cast<size_t>(it - column.begin())
                                    : static_cast<size_t>(Random::Range(0, static_cast<int>(rows)));
        column[winRow] = winValue;
        rowSymbols[winRow][1] = rowSymbols[winRow][2] = rowSymbols[winRow][0];
    }
    for (size_t r = 0; r < rows; ++r)
        for (size_t k = 0; k < 3; ++k) {
            SingleWinItem* cell = symbols[3 * r + k];
            cell->SetSpriteOnly(Symbol(rowSymbols[r][k]));
            if (win) (r == winRow ? itemsToFadeIn : itemsToFadeOut).push_back(cell);
        }
    for (size_t k = 0; k < rows; ++k) {
        SingleWinItem* cell = prizes[k];
        const uint64_t v = column[k];
        if (win) (k == winRow ? itemsToFadeIn : itemsToFadeOut).push_back(cell);
        WriteAt(static_cast<int>(k) + 1, [cell, v] { cell->SetWinOnly(v); });
    }
}

// The cell showing the big symbol wins its prize.
void Ticket::LayoutFindOneImage(int32_t winLevel, uint64_t winValue) {
    const int n = static_cast<int>(singleWinItems.size());
    const int s = static_cast<int>(winSpriteSymbols.size());
    if (n == 0 || s < n) return;
    const bool win = winLevel >= 0;
    const std::vector<uint64_t> table = Table();
    std::vector<uint64_t> prizes;
    for (int tries = 0; static_cast<int>(prizes.size()) < n && tries < MaxDrawTries; ++tries) {
        const uint64_t v = GameUtils::GetRandomItemFromList(table);
        if (std::find(prizes.begin(), prizes.end(), v) == prizes.end()) prizes.push_back(v);
    }
    std::vector<int> ids;
    for (int tries = 0; static_cast<int>(ids.size()) < n && tries < MaxDrawTries; ++tries) {
        const int v = Random::Range(0, s);
        if (std::find(ids.begin(), ids.end(), v) == ids.end()) ids.push_back(v);
    }
    if (static_cast<int>(prizes.size()) < n || static_cast<int>(ids.size()) < n)
        return GaveUp("the prizes and symbols", ID());
    Log::Debug("winValuesFree.Count: " + std::to_string(prizes.size()) +
               " winValuesColumn_ItemsFree.Count: " + std::to_string(n));
    Log::Debug("spriteIDsFree.Count: " + std::to_string(ids.size()));
    int winCell = -1;
    int big = -1;
    if (win) {
        auto it = std::find(prizes.begin(), prizes.end(), winValue);
        winCell = it != prizes.end() ? static_cast<int>(it - prizes.begin()) : Random::Range(0, n);
        Log::Debug("PickWinRowFree: " + std::to_string(winCell));
        prizes[static_cast<size_t>(winCell)] = winValue;
        big = ids[static_cast<size_t>(winCell)];
    } else {
        // A losing card's big symbol is one that no cell shows.
        std::vector<int> unused;
        for (int v = 0; v < s; ++v)
            if (std::find(ids.begin(), ids.end(), v) == ids.end()) unused.push_back(v);
        if (!unused.empty()) big = GameUtils::GetRandomItemFromList(unused);
    }
    if (big >= 0 && winSpriteRendererFreeTicket && static_cast<size_t>(big) < winSpriteSymbolsBig.size())
        winSpriteRendererFreeTicket->SetSprite(winSpriteSymbolsBig[static_cast<size_t>(big)]);
    for (int c = 0; c < n; ++c) {
        SingleWinItem* cell = Cell(static_cast<size_t>(c));
        if (!cell) continue;
        Log::Debug("TempInt: " + std::to_string(ids[static_cast<size_t>(c)]));
        cell->SetWinAndSprite(prizes[static_cast<size_t>(c)], Symbol(ids[static_cast<size_t>(c)]));
        if (win) (c == winCell ? itemsToFadeIn : itemsToFadeOut).push_back(cell);
    }
}

// A board with three marks in a line wins its prize.
void Ticket::LayoutTicTacToe(int32_t winLevel, uint64_t winValue) {
    if (singleWinItems.size() < 40 || winSpriteSymbols.size() < 2) return;
    const bool win = winLevel >= 0;
    for (size_t i = 0; i < 36; ++i)
        if (SingleWinItem* c = Cell(i)) c->SetSpriteOnly(Symbol(0));
    const std::vector<uint64_t> table = Table();
    std::vector<uint64_t> prizes;
    for (int tries = 0; prizes.size() < 4 && tries < MaxDrawTries; ++tries) {
        const uint64_t v = GameUtils::GetRandomItemFromList(table);
        if (win && v == winValue) continue;
        if (std::find(prizes.begin(), prizes.end(), v) == prizes.end()) prizes.push_back(v);
    }
    if (prizes.size() < 4) return GaveUp("the board prizes", ID());
    int winBoard = -1;
    if (win) {
        winBoard = Random::Range(0, 4);
        prizes[static_cast<size_t>(winBoard)] = winValue;
        const int line = Random::Range(0, 8);
        for (int pos : Lines[line]) {
            SingleWinItem* c = Cell(static_cast<size_t>(9 * winBoard + pos));
            c->SetSpriteOnly(Symbol(1));
            itemsToFadeIn.push_back(c);
        }
    }
    for (int b = 0; b < 4; ++b) {
        if (b == winBoard) continue;
        const int set = Random::Range(0, 11);
        for (int pos : NoLineSets[set]) Cell(static_cast<size_t>(9 * b + pos))->SetSpriteOnly(Symbol(1));
    }
    for (size_t b = 0; b < 4; ++b) Cell(36 + b)->SetWinOnly(prizes[b]);
}

// The prize shown is the prize won.
void Ticket::LayoutOneImageOnly(int32_t winLevel, uint64_t winValue) {
    SingleWinItem* prize = Cell(0);
    SingleWinItem* symbol = Cell(1);
    if (!prize || !symbol || winSpriteSymbolsBig.empty()) return;
    // A layout without a level shows a prize of 0.
    const uint64_t shown = winLevel >= 0 ? winValue : 0;
    prize->SetWinOnly(shown);
    symbol->SetSpriteOnly(GameUtils::GetRandomItemFromList(winSpriteSymbolsBig));
    if (shown != 0) {
        itemsToFadeIn.push_back(prize);
        itemsToFadeIn.push_back(symbol);
    } else {
        itemsToFadeOut.push_back(prize);
    }
}

// The first pair of dice wins when its sum is higher.
void Ticket::LayoutRollTheDice(int32_t winLevel, uint64_t winValue) {
    if (singleWinItems.size() < 7 || winSpriteSymbols.size() < 6) return;
    int h = Random::Range(2, 6), o = Random::Range(3, 6), m = Random::Range(0, 4), l = Random::Range(0, 2);
    uint64_t prize = GameUtils::GetRandomItemFromList(Table());
    if (winLevel >= 0) {
        prize = winValue;
        for (size_t i : {0u, 2u, 4u, 6u}) itemsToFadeIn.push_back(singleWinItems[i]);
        std::swap(m, h);
        std::swap(l, o);
    }
    Cell(0)->SetSpriteOnly(Symbol(m));
    Cell(1)->SetSpriteOnly(Symbol(h));
    Cell(2)->SetSpriteOnly(Symbol(l));
    Cell(3)->SetSpriteOnly(Symbol(o));
    Cell(4)->SetValueOnly(static_cast<uint64_t>(m + l + 2));
    Cell(5)->SetValueOnly(static_cast<uint64_t>(o + h + 2));
    Cell(6)->SetWinOnly(prize);
}

// When all seven letters of the player are in the grid, their prize is won.
void Ticket::LayoutFindAllLetters(int32_t winLevel, uint64_t winValue) {
    std::vector<SingleWinItem*> mine, grid;
    for (SingleWinItemParent* p : singleWinItems)
        if (auto* c = dynamic_cast<SingleWinItem*>(p)) (StartsWith(c->Name(), '0') ? mine : grid).push_back(c);
    if (mine.size() < 7 || grid.size() < 7) return;
    std::vector<char> alphabet;
    for (char c = 'a'; c <= 'y'; ++c) alphabet.push_back(c);
    const std::vector<char> letters = GameUtils::GetRandomItemsFromList(alphabet, 7);
    std::vector<char> others;
    for (char c : alphabet)
        if (std::find(letters.begin(), letters.end(), c) == letters.end()) others.push_back(c);
    const bool win = winLevel >= 0;
    std::vector<uint64_t> pool = Table();
    if (win && static_cast<size_t>(winLevel) < pool.size() && pool.size() > 1) pool.erase(pool.begin() + winLevel);
    struct Pair {
        char letter;
        uint64_t prize;
        bool wins;
    };
    std::vector<Pair> pairs;
    for (size_t k = 0; k < grid.size(); ++k)
        pairs.push_back({GameUtils::GetRandomItemFromList(others), GameUtils::GetRandomItemFromList(pool), false});
    for (size_t k = 0; k < 7; ++k) mine[k]->SetValueOnly(letters[k]);
    if (win)
        for (size_t k = 0; k < 7; ++k) pairs[k] = {letters[k], winValue, true};
    GameUtils::Shuffle(pairs);
    for (size_t k = 0; k < grid.size(); ++k) {
        grid[k]->SetWinAndValue(pairs[k].prize, pairs[k].letter);
        (pairs[k].wins ? itemsToFadeIn : itemsToFadeOut).push_back(grid[k]);
    }
}

// --- reveal ---

float Ticket::ShowWinSymbolsVisibility() {
    for (size_t k = 0; k < itemsToFadeIn.size(); ++k) itemsToFadeIn[k]->FadeIn(static_cast<float>(k));
    const float t = static_cast<float>(itemsToFadeIn.size()) * SingleWinItemParent::delayMulTime;
    fadeOutTask_.Cancel();
    const uint64_t serial = layoutSerial_;
    auto fadeOut = [this, serial] {
        if (serial != layoutSerial_) return;
        for (SingleWinItemParent* c : itemsToFadeOut) c->FadeOut();
    };
    if (t <= 0)
        fadeOut();
    else
        fadeOutTask_ = Delay::Execute(*this, fadeOut, t);
    return t;
}

void Ticket::ResetWinSymbolsVisibility() {
    fadeOutTask_.Cancel();
    for (SingleWinItemParent* c : itemsToFadeIn) c->FadeReset();
    for (SingleWinItemParent* c : itemsToFadeOut) c->FadeReset();
}

std::string Ticket::GenerateTicketCode(int64_t ticketNumber) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", TicketCrc32().Get(std::to_string(ticketNumber)));
    return buf;
}

void Ticket::SetTicketCodeString(const std::string& text) {
    ticketCodeText_ = text;
    if (ticketTextUI.ticketCode) ticketTextUI.ticketCode->SetText(text);
}

void Ticket::ShowWinGrid() {
    for (SingleWinItemParent* c : singleWinItems) c->EnableAll();
    if (winSpriteRendererFreeTicket && winSpriteRendererFreeTicket->GetSprite())
        winSpriteRendererFreeTicket->SetEnabled(true);
    if (centerItemFind3) centerItemFind3->EnableAll();
}

void Ticket::HideWinGrid() {
    for (SingleWinItemParent* c : singleWinItems) c->DisableAll();
    if (winSpriteRendererFreeTicket && winSpriteRendererFreeTicket->GetSprite() &&
        winSpriteRendererFreeTicket->Enabled())
        winSpriteRendererFreeTicket->SetEnabled(false);
    if (centerItemFind3) centerItemFind3->DisableAll();
}

// --- scratch layer ---

void Ticket::SetMaskTexture(std::shared_ptr<MaskTexture> mask, std::function<void()> onComplete) {
    if (!foregroundImage) {
        if (onComplete) onComplete();
        return;
    }
    foregroundImage->GetMaterial().SetTexture("_MaskTex", std::move(mask));
    foregroundImage->SetEnabled(true);
    if (scratchCallLabel) scratchCallLabel->SetEnabled(true);
    maskWait_.Cancel();
    auto finish = [this, onComplete] {
        const Sprite* sprite = foregroundImage->GetSprite();
        if (!sprite || sprite->texture.empty()) {
            Log::Error("Ticket " + std::to_string(ID()) + ": the scratch layer's picture did not arrive within " +
                       std::to_string(MaskArtWaitLimit).substr(0, 3) + " s; drawing the placeholder");
            foregroundImage->SetSprite(ArtCatalog::SpriteFor(PlaceholderCoverArt));
            sprite = foregroundImage->GetSprite();
        }
        Log::Debug("SetMaskTexture : Null? False");
        const auto size = ArtCatalog::SizeOf(sprite->texture);
        const float tw = size && size->w > 0 ? static_cast<float>(size->w) : std::max(1.0f, sprite->PixelSize().x);
        const float th = size && size->h > 0 ? static_cast<float>(size->h) : std::max(1.0f, sprite->PixelSize().y);
        foregroundImage->GetMaterial().SetVector(
            "_AtlasPosition", {sprite->rect.x / tw, sprite->rect.y / th, sprite->rect.w / tw, sprite->rect.h / th});
        if (onComplete) onComplete();
    };
    auto hasArt = [this] { return foregroundImage->GetSprite() && !foregroundImage->GetSprite()->texture.empty(); };
    if (hasArt()) return finish();
    // The art may still be on its way: look again every 100 ms, for at most MaskArtWaitLimit. One per-frame task,
    // so cancelling it (or the card's end) leaves nothing behind.
    float waited = 0.0f, nextLook = 0.1f;
    maskWait_ = Engine::Get().GetScheduler().EveryFrame(*this, [waited, nextLook, hasArt, finish]() mutable {
        waited += Engine::Get().GetTime().deltaTime;
        if (waited + 1e-4f < nextLook) return true;
        nextLook += 0.1f;
        if (!hasArt() && waited < MaskArtWaitLimit - 1e-4f) return true;
        finish();
        return false;
    });
}

void Ticket::AnimateScratchArea() {
    if (!foregroundImage) return;
    shine_.Cancel();
    foregroundImage->GetMaterial().SetFloat("_ShineLocation", 1);
    shine_ = Engine::Get().GetScheduler().EveryFrame(*this, [this] {
        Material& m = foregroundImage->GetMaterial();
        const float v = m.GetFloat("_ShineLocation", 1) - Engine::Get().GetTime().deltaTime / 0.55f;
        m.SetFloat("_ShineLocation", v);
        return v > 0;
    });
}

void Ticket::SetTicketSprites(const Sprite& background, const Sprite& foreground) {
    if (backgroundImage) backgroundImage->SetSprite(background);
    if (foregroundImage) foregroundImage->SetSprite(foreground);
}

// --- back side ---

void Ticket::ShowInfo() {
    if (infoVisible) return;
    infoVisible = true;
    if (ticketData) {
        auto& all = PlayerManager::openedTickets.Get();
        if (auto it = all.find(ticketData->ID); it != all.end()) FillOpenedCount(it->second);
    }
    InputManager::BLOCK_INPUT = true;
    Tweens::RotateLocal(*this, {0, 180, 0}, 0.25f).OnComplete([] { InputManager::BLOCK_INPUT = false; });
    Delay::Execute(
        *this,
        [this] {
            if (backSide_ && infoVisible) backSide_->SetActive(true);
        },
        0.125f);
}

void Ticket::HideInfo() {
    if (!infoVisible) return;
    infoVisible = false;
    InputManager::BLOCK_INPUT = true;
    Tweens::RotateLocal(*this, {0, 0, 0}, 0.25f).OnComplete([] { InputManager::BLOCK_INPUT = false; });
    Delay::Execute(
        *this,
        [this] {
            if (backSide_ && !infoVisible) backSide_->SetActive(false);
        },
        0.125f);
}

void Ticket::FillOpenedCount(const std::vector<int32_t>& counts) {
    if (!ticketData || ticketData->IsFree()) return;
    const auto& prizes = ticketData->winPrices;
    auto& ui = ticketTextUI;
    // One slot per win level and a last one for losses; every loop stops at the shorter of the arrays.
    const size_t levels = std::min(prizes.size(), counts.empty() ? size_t{0} : counts.size() - 1);
    int64_t total = 0;
    for (int32_t c : counts) total += c;
    uint64_t sum = 0;
    for (size_t i = 0; i < levels; ++i) {
        if (i < ui.winTable_totalWin.size() && ui.winTable_totalWin[i])
            ui.winTable_totalWin[i]->SetText(TextUtils::SeparateTousands(counts[i]));
        sum += static_cast<uint64_t>(std::max(0, counts[i])) * prizes[i];
    }
    if (ui.totalScratchedTicketsCount) ui.totalScratchedTicketsCount->SetText(TextUtils::SeparateTousands(total));
    if (ui.moneySpentOnTickets)
        ui.moneySpentOnTickets->SetText(
            TextUtils::SeparateTousands(static_cast<uint64_t>(std::max<int64_t>(0, total)) * ticketData->price.Get()));
    if (ui.sumOfWin) ui.sumOfWin->SetText(TextUtils::SeparateTousands(sum));
    for (size_t i = levels; i < ui.winTable_totalWin.size(); ++i)
        if (ui.winTable_totalWin[i] && i >= prizes.size()) ui.winTable_totalWin[i]->SetText("");
}

// --- locks ---

void Ticket::SetIfLocked(bool isLocked, bool waitsForTap) {
    locked = isLocked;
    tapToUnlock = waitsForTap;
    auto& ui = ticketTextUI;
    if (ui.lockedBg) {
        ui.lockedBg->SetColor({1, 1, 1, 0.8f});
        ui.lockedBg->SetActive(isLocked);
    }
    if (!isLocked) return;
    if (waitsForTap) {
        if (ui.lockWhite) ui.lockWhite->SetActive(false);
        if (ui.lockStar) ui.lockStar->SetActive(true);
        if (ui.lockDark) ui.lockDark->SetActive(true);
        AnimateTapToUnlock();
    } else {
        if (ui.lockWhite) ui.lockWhite->SetActive(true);
        if (ui.lockStar) ui.lockStar->SetActive(false);
        if (ui.lockDark) ui.lockDark->SetActive(false);
    }
}

void Ticket::ResetLockRotation() {
    auto& ui = ticketTextUI;
    if (ui.lockStar) {
        Tweens::KillTweensOf(*ui.lockStar);
        ui.lockStar->SetLocalEulerAngles(rot);
    }
    if (ui.lockDark) {
        Tweens::KillTweensOf(*ui.lockDark);
        ui.lockDark->SetLocalEulerAngles(rot2);
    }
}

void Ticket::AnimateTapToUnlock() {
    ResetLockRotation();
    auto& ui = ticketTextUI;
    if (ui.lockDark && !ui.lockDarkSpritesAnim.empty()) ui.lockDark->SetSprite(ui.lockDarkSpritesAnim.front());
    if (ui.lockStar)
        Tweens::RotateLocal(*ui.lockStar, {0, 0, 5}, 0.15f, RotateMode::FastBeyond360)
            .SetRelative()
            .SetLoops(-1, LoopType::Incremental)
            .SetEase(Ease::Linear);
    if (ui.lockDark) Tweens::RotateLocal(*ui.lockDark, {0, 0, 15}, 0.15f).SetLoops(5, LoopType::Yoyo);
}

void Ticket::AnimateUnlocked(std::function<void()> onComplete) {
    auto& ui = ticketTextUI;
    const size_t frames = ui.lockDarkSpritesAnim.size();
    auto finishSequence = [this, onComplete] {
        auto& u = ticketTextUI;
        seq_.Kill();
        seq_ = Tweens::NewSequence(*this);
        if (u.lockDark) seq_.Append(Tweens::Scale(*u.lockDark, 0, 0.3f).SetEase(Ease::InCubic));
        if (u.lockWhite) seq_.Append(Tweens::Scale(*u.lockWhite, 0, 0.3f));
        if (u.lockStar) seq_.Insert(0.15f, Tweens::Scale(*u.lockStar, 0, 0.3f));
        if (u.lockedBg) {
            SpriteRenderer* bg = u.lockedBg;
            seq_.Insert(0.3f, Tweens::To(
                                  *bg, [bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.0f, 0.35f));
        }
        seq_.OnComplete([this, onComplete] {
            SetIfLocked(false, false);
            GameShell::SetBlockUI(false);
            InputManager::BLOCK_INPUT = false;
            if (onComplete) onComplete();
        });
    };
    if (frames == 0 || !ui.lockDark) return finishSequence();
    for (size_t i = 0; i < frames; ++i) {
        Delay::Execute(
            *this,
            [this, i, frames, finishSequence] {
                ticketTextUI.lockDark->SetSprite(ticketTextUI.lockDarkSpritesAnim[i]);
                if (i + 1 == frames) finishSequence();
            },
            static_cast<float>(i) * 0.07f);
    }
}

// --- sorting and overlays ---

void Ticket::SetForMenuZoom() {
    if (foregroundSpriteRenderer) foregroundSpriteRenderer->SetSortingOrder(0);
    if (bottomTextLabel) bottomTextLabel->SetSortingOrder(0);
}

void Ticket::SetForMenuZoom_Revert() {
    if (foregroundSpriteRenderer) foregroundSpriteRenderer->SetSortingOrder(2);
    if (bottomTextLabel) bottomTextLabel->SetSortingOrder(1);
}

namespace {
void ForEachDrawn(Node& n, const std::function<void(Node&)>& f) {
    f(n);
    for (const auto& c : n.Children()) ForEachDrawn(*c, f);
}
}  // namespace

static void MoveToLayer(Ticket& t, const std::string& layer, bool tutorial) {
    ForEachDrawn(t, [&](Node& n) {
        if (auto* r = dynamic_cast<Renderer*>(&n)) r->SetSortingLayer(layer);
        if (auto* g = dynamic_cast<Graphic*>(&n)) g->SetSortingLayer(layer);
    });
    if (t.backgroundImage) t.backgroundImage->SetSortingOrder(0);
    if (t.foregroundImage) t.foregroundImage->SetSortingOrder(tutorial ? 2 : 0);
    auto& ui = t.ticketTextUI;
    if (ui.lockedBg) ui.lockedBg->SetSortingOrder(3);
    if (ui.lockWhite) ui.lockWhite->SetSortingOrder(5);
    if (ui.lockDark) ui.lockDark->SetSortingOrder(5);
    if (ui.lockStar) ui.lockStar->SetSortingOrder(4);
}

void Ticket::SetLayerDefault() {
    MoveToLayer(*this, "Default", false);
}

void Ticket::SetLayerTutorial() {
    MoveToLayer(*this, "AdLoader", true);
}

void Ticket::FadeInOverlay() {
    SpriteRenderer* bg = ticketTextUI.fadeBg;
    if (!bg) return;
    Tweens::KillTweensOf(*bg);
    bg->SetColor(CLEAR_COLOR);
    bg->SetEnabled(true);
    Tweens::To(
        *bg, [bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.6f, 0.4f);
}

void Ticket::FadeOutOverlay(float time) {
    SpriteRenderer* bg = ticketTextUI.fadeBg;
    if (!bg) return;
    Tweens::KillTweensOf(*bg);
    auto off = [bg] {
        bg->SetColor(CLEAR_COLOR);
        bg->SetEnabled(false);
    };
    if (time <= 0) return off();
    Tweens::To(
        *bg, [bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.0f, time)
        .OnComplete(off);
}

}  // namespace quibb
