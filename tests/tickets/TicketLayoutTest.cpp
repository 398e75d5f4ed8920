// Every ticket of the shipped catalogue, laid out for a win at each of its levels and for a loss over many seeds:
// the card shows the outcome drawn and no other, and the reveal list holds exactly the cells that form the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/QuietLog.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"

namespace quibb {
namespace {

using Cells = std::vector<SingleWinItem*>;

// Gives null when the element is not a SingleWinItem, which byName and the letters case use to
// filter mixed lists.
SingleWinItem* AsCell(SingleWinItemParent* p) {
    return dynamic_cast<SingleWinItem*>(p);
}

// The symbol takes precedence and the text value is the fallback, so number cards and image cards
// can be compared through the same string.
std::string Shown(const SingleWinItem& c) {
    return c.ShownSymbol().empty() ? c.shownValue : c.ShownSymbol();
}

// Order and duplicates are lost here, so a caller that cares about repeated cells has to compare
// sizes as well.
std::set<SingleWinItemParent*> SetOf(const std::vector<SingleWinItemParent*>& v) {
    return {v.begin(), v.end()};
}

// What the card shows, judged from the cells alone: the prize it pays (0 for none) and the cells forming the win.
struct Verdict {
    // Counts separate winning combinations, not cells; one row of three adds 1.
    int wins = 0;
    uint64_t prize = 0;
    std::set<SingleWinItemParent*> winning;
    // Empty while the card is consistent. A later problem overwrites an earlier one, and judging
    // carries on after either.
    std::string why;
};

// Applies each game's rule to the displayed values and never reads the reveal lists or the level
// drawn, so the test can compare those against an independent result.
Verdict Judge(const Ticket& t) {
    Verdict v;
    const auto& items = t.singleWinItems;
    // Selects cells by the first character of their name and keeps their order in singleWinItems,
    // which the row arithmetic further down relies on.
    auto byName = [&](char first) {
        Cells out;
        for (auto* p : items)
            if (auto* c = AsCell(p); c && c->Name()[0] == first) out.push_back(c);
        return out;
    };
    // The prize is overwritten while the cells accumulate, so prize and winning describe a single
    // win only when wins is 1.
    auto win = [&](uint64_t prize, std::initializer_list<SingleWinItemParent*> cells) {
        ++v.wins;
        v.prize = prize;
        v.winning.insert(cells.begin(), cells.end());
    };
    switch (t.ticketType) {
        case TicketType::FIND_3_NUMBER_RANDOM:
        case TicketType::FIND_3_IMAGES_RANDOM: {
            std::map<std::string, Cells> groups;
            for (auto* p : items) groups[Shown(*AsCell(p))].push_back(AsCell(p));
            for (auto& [value, cells] : groups) {
                if (cells.size() < 3) continue;
                if (cells.size() > 3) v.why = "a value shows more than three times";
                const uint64_t prize = cells[0]->shownPrize.value_or(0);
                // A cell without a prize is reported too, because an empty optional is unequal
                // even to the fallback 0.
                for (auto* c : cells)
                    if (c->shownPrize != prize) v.why = "three equal values with different prizes";
                win(prize, {cells[0], cells[1], cells[2]});
            }
            break;
        }
        case TicketType::POKER:
            // Each row is three consecutive items: left card, right card, prize. Adding 2 to k,
            // rather than subtracting from the size, keeps the unsigned comparison correct for an
            // empty list.
            for (size_t k = 0; k + 2 < items.size(); k += 3) {
                auto* l = dynamic_cast<SingleWinItemPoker*>(items[k]);
                auto* r = dynamic_cast<SingleWinItemPoker*>(items[k + 1]);
                auto* p = dynamic_cast<SingleWinItemPoker*>(items[k + 2]);
                if (l->shownRank == r->shownRank) v.why = "a row shows equal ranks";
                if (l->shownRank > r->shownRank) win(p->shownPrize.value_or(0), {l, r, p});
            }
            break;
        case TicketType::FIND_NUMBER_IN_GRID: {
            std::set<std::string> find;
            for (auto* c : byName('0')) find.insert(c->shownValue);
            uint64_t m = 1;
            int multipliers = 0;
            // A "1x" cell leaves the factor at 1 and is not counted. For other values stoull stops
            // at the first non-digit, so "5x" gives 5 and a matching cell with prize 20 pays 100.
            for (auto* c : byName('1'))
                if (c->shownValue != "1x") m = std::stoull(c->shownValue), ++multipliers;
            if (multipliers > 1) v.why = "more than one multiplier";
            // Every matching cell is a win of its own, so two matches give wins == 2 and fail the
            // test. Only the matching cell joins the winning set, not the number it matched or the
            // multiplier.
            for (auto* c : byName('R'))
                if (find.count(c->shownValue)) win(c->shownPrize.value_or(0) * m, {c});
            break;
        }
        case TicketType::FIND_3_IMAGES_ROW: {
            Cells prizes = byName('0'), symbols = byName('S');
            for (size_t r = 0; r < prizes.size(); ++r) {
                // Row r owns symbols 3r to 3r+2, so row 2 uses 6, 7 and 8 together with prize cell
                // 2.
                auto *a = symbols[3 * r], *b = symbols[3 * r + 1], *c = symbols[3 * r + 2];
                if (Shown(*a) == Shown(*b) && Shown(*b) == Shown(*c))
                    win(prizes[r]->shownPrize.value_or(0), {a, b, c, prizes[r]});
            }
            break;
        }
        case TicketType::FIND_ONE_IMAGE: {
            const std::string big = t.winSpriteRendererFreeTicket->GetSprite()->name;
            for (auto* p : items)
                if (AsCell(p)->ShownSymbol() == big) win(AsCell(p)->shownPrize.value_or(0), {p});
            break;
        }
        case TicketType::TIC_TAC_TOE: {
            const std::string mark = t.winSpriteSymbols[1].name;
            constexpr int lines[8][3] = {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {0, 3, 6},
                                         {1, 4, 7}, {2, 5, 8}, {0, 4, 8}, {2, 4, 6}};
            // Items 0 to 35 are four boards of nine cells, and 36 to 39 are their prizes. Position
            // 4 of board 2 is item 22, and its prize is item 38.
            for (int b = 0; b < 4; ++b) {
                auto marked = [&](int pos) {
                    return AsCell(items[static_cast<size_t>(9 * b + pos)])->ShownSymbol() == mark;
                };
                int count = 0;
                for (int pos = 0; pos < 9; ++pos) count += marked(pos);
                for (auto& line : lines)
                    if (marked(line[0]) && marked(line[1]) && marked(line[2])) {
                        if (count != 3) v.why = "a winning board with other marks";
                        // Only the three marked cells form the win; the prize cell is left out,
                        // unlike in the row games.
                        win(AsCell(items[static_cast<size_t>(36 + b)])->shownPrize.value_or(0),
                            {items[static_cast<size_t>(9 * b + line[0])], items[static_cast<size_t>(9 * b + line[1])],
                             items[static_cast<size_t>(9 * b + line[2])]});
                    }
                // A losing board may carry three or four marks, but a board with a complete line
                // must have exactly three.
                if (count != 3 && count != 4) v.why = "a board with " + std::to_string(count) + " marks";
            }
            break;
        }
        case TicketType::ONE_IMAGE_ONLY:
            if (AsCell(items[0])->shownPrize.value_or(0) > 0) win(*AsCell(items[0])->shownPrize, {items[0], items[1]});
            break;
        case TicketType::ROLL_THE_DICE: {
            // The face is the last character of the sprite name, read as a digit.
            auto face = [&](size_t i) { return AsCell(items[i])->ShownSymbol().back() - '0'; };
            // The dice of the two sides alternate: items 0 and 2 against 1 and 3. Faces 5 and 4
            // against 6 and 2 give 9 to 8, a win.
            const int first = face(0) + face(2), second = face(1) + face(3);
            if (std::to_string(first) != AsCell(items[4])->shownValue ||
                std::to_string(second) != AsCell(items[5])->shownValue)
                v.why = "a sum does not match its dice";
            if (first == second) v.why = "equal sums";
            if (first > second) win(AsCell(items[6])->shownPrize.value_or(0), {items[0], items[2], items[4], items[6]});
            break;
        }
        case TicketType::FIND_ALL_LETTERS_IN_GRID: {
            std::set<std::string> mine;
            for (auto* c : byName('0')) mine.insert(c->shownValue);
            if (mine.size() != 7) v.why = "the player's letters are not seven distinct letters";
            // found holds distinct letters and hits holds every matching cell, so seven found with
            // eight hits reveals a repeated letter.
            std::set<std::string> found;
            Cells hits;
            for (auto* p : items)
                if (auto* c = AsCell(p); c->Name()[0] != '0') {
                    if (c->shownValue == "z") v.why = "the letter z";
                    if (mine.count(c->shownValue)) found.insert(c->shownValue), hits.push_back(c);
                }
            if (found.size() == 7) {
                if (hits.size() != 7) v.why = "a player's letter twice in the grid";
                // The win is recorded by hand because the win helper takes an initializer list,
                // which cannot be built from a vector.
                ++v.wins;
                v.prize = hits[0]->shownPrize.value_or(0);
                for (auto* c : hits) {
                    if (c->shownPrize != v.prize) v.why = "the seven letters with different prizes";
                    v.winning.insert(c);
                }
            } else if (!found.empty()) {
                v.why = "some of the player's letters in a losing grid";
            }
            break;
        }
        default:
            break;
    }
    return v;
}

class TicketLayout : public ::testing::Test {
protected:
    void SetUp() override {
        catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
        // A fatal failure here keeps the test body from running. The message operand is evaluated
        // only on failure, so front() is not called on a successful load.
        ASSERT_TRUE(catalogue.Ok()) << catalogue.problems.front().Message();
    }
    test::QuietLog quiet_;
    HeadlessBackend backend;
    TicketCatalog catalogue;
};

TEST_F(TicketLayout, EveryTicketShowsExactlyTheOutcomeDrawnForEachLevelAndForALoss) {
    // A fixed seed repeats the same draws on each run, so a failure can be reproduced.
    Random::Seed(20240610);
    Node& root = backend.GetEngine().SceneRoot();
    for (const TicketEntry& e : catalogue.tickets) {
        Ticket& t = TicketCardBuilder::Build(root, e);
        const auto& prizes = e.data.winPrices;
        // Four prize levels give 60 winning rounds, followed by 150 losing ones where a loss is
        // tested. All rounds reuse one built ticket, so leftovers from an earlier layout would
        // show up.
        std::vector<int32_t> levels;
        for (int32_t l = 0; l < static_cast<int32_t>(prizes.size()); ++l)
            for (int i = 0; i < 15; ++i) levels.push_back(l);
        // Free tickets get no losing rounds, except those of type ONE_IMAGE_ONLY.
        if (!e.data.IsFree() || e.type == TicketType::ONE_IMAGE_ONLY)
            for (int i = 0; i < 150; ++i) levels.push_back(-1);
        for (int32_t level : levels) {
            const uint64_t value = e.data.PrizeOf(level);
            SCOPED_TRACE("ticket " + std::to_string(e.data.ID) + " level " + std::to_string(level));
            ASSERT_EQ(t.GenerateGridForTicket(1234, level, value), value);
            // Frames must pass between generating and judging, since the verdict reads what the
            // cells display.
            backend.StepFrames(45);
            const Verdict v = Judge(t);
            ASSERT_EQ(v.why, "");
            if (value > 0) {
                ASSERT_EQ(v.wins, 1);
                ASSERT_EQ(v.prize, value);
                ASSERT_EQ(SetOf(t.itemsToFadeIn), v.winning);
                // The set comparison above hides duplicates; comparing sizes exposes them.
                ASSERT_EQ(t.itemsToFadeIn.size(), v.winning.size()) << "a winning cell is listed twice";
            } else {
                ASSERT_EQ(v.wins, 0);
                ASSERT_TRUE(t.itemsToFadeIn.empty());
            }
            // A cell that forms the win must not also be in the fade-out list.
            for (auto* c : t.itemsToFadeOut) ASSERT_EQ(v.winning.count(c), 0u);
            ASSERT_EQ(t.TicketCode(), Ticket::GenerateTicketCode(1234));
        }
        t.Destroy();
    }
}

TEST_F(TicketLayout, TheCentreOfALosingImagesCardAndTheBigSymbolOfALosingOneImageCardNeverMakeAMatch) {
    Random::Seed(7);
    Node& root = backend.GetEngine().SceneRoot();
    for (int32_t id : {3, 5, 11, 101, 100}) {
        const TicketEntry& e = *catalogue.Find(id);
        Ticket& t = TicketCardBuilder::Build(root, e);
        for (int i = 0; i < 200; ++i) {
            // A win first leaves its symbol on the centre and the big symbol; the loss that follows must replace it.
            t.GenerateGridForTicket(1, 0, e.data.PrizeOf(0));
            backend.StepFrames(12);
            t.GenerateGridForTicket(2, -1, 0);
            backend.StepFrames(12);
            std::map<std::string, int> shown;
            // Tallies the symbols of singleWinItems; looking up a symbol that is absent yields 0.
            for (auto* p : t.singleWinItems) ++shown[AsCell(p)->ShownSymbol()];
            if (t.centerItemFind3) {
                ASSERT_LT(shown[t.centerItemFind3->ShownSymbol()], 2) << "ticket " << id;
            }
            // The type is checked as well as the pointer, because the rule applies only to this
            // game.
            if (t.winSpriteRendererFreeTicket && e.type == TicketType::FIND_ONE_IMAGE) {
                // Not even one cell may match, since a single match already wins here.
                ASSERT_EQ(shown[t.winSpriteRendererFreeTicket->GetSprite()->name], 0) << "ticket " << id;
            }
        }
        t.Destroy();
    }
}

}  // namespace
}  // namespace quibb
