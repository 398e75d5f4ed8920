/*
 * Turns the catalogue's JSON text into ticket entries and gathers broken content rules as a list
 * of problems. Load reads the file, hands the text to Parse and then compares the result with the
 * art package. Parse tests the shape of each entry; if nothing failed there, Check applies the
 * rules that span the list and calls CheckTicket for the rules of one entry. These stages append
 * to the same problems list, and some later steps run only while it is still empty, so their order
 * matters.
 */
#include "tickets/TicketCatalog.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "platform/base/Files.h"
#include "platform/base/JsonDepth.h"
#include "platform/engine/ArtCatalog.h"
#include "record/PlayerManager.h"
#include "tickets/AssetBundlesManager.h"
#include "tickets/TicketKind.h"

namespace quibb {

namespace {

using nlohmann::json;

// The catalogue is a few kilobytes and a few levels deep; a file far past either is refused before it is parsed.
constexpr size_t kMaxCatalogueBytes = 4u << 20;
constexpr int kMaxCatalogueDepth = 32;

// Ids the rest of the game names: the paid tickets that the VIP cards map, and the free tickets.
constexpr int32_t PaidIds = 16;
const std::set<int32_t> FreeIds = {99, 100, 101, 103};
// The first-run tutorial buys the first ticket of the list (forced to level 6), then the second (id 3, forced to
// level 9), and then points at the second piece of the Bronze card, which must be the first locked one.
constexpr int32_t FirstTutorialTicket = 0, SecondTutorialTicket = 3;
// Points for the first piece, then the further points for the second. The tutorial total must
// therefore lie from 80 up to but not including 380.
constexpr float BronzePiece1 = 80, BronzePiece2 = 300;

// Accepts seven characters starting with '#'. The count of characters read catches text where
// stoul stops early: "#12G456" ends after two digits and is refused. Text with no digits at all,
// such as "#GGGGGG", makes stoul throw, which also ends as nullopt.
std::optional<Color> ParseColour(const json& v) {
    if (!v.is_string()) return std::nullopt;
    const std::string s = v.get<std::string>();
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    try {
        size_t used = 0;
        const unsigned long rgb = std::stoul(s.substr(1), &used, 16);
        if (used != 6) return std::nullopt;
        return Color::FromHex(static_cast<uint32_t>(rgb));
    } catch (...) {
        return std::nullopt;
    }
}

std::string TicketLabel(const TicketEntry& e) {
    return std::to_string(e.data.ID) + " \"" + e.data.ticketName + "\"";
}

// A prize of 0 counts as a value of its own here, so the result can be one more than the number of
// paying prizes.
size_t DistinctPrizes(const TicketData& d) {
    return std::set<uint64_t>(d.winPrices.begin(), d.winPrices.end()).size();
}

// The division is done in integers before the conversion, so only full thousands earn points: a
// price of 2500 gives 20, and one below 1000 gives 0.
float BronzePoints(uint64_t price) {
    return 10.0f * static_cast<float>(price / 1000);
}

}  // namespace

// Gives "file: ticket X: rule", or "file: rule" when the problem belongs to no single ticket.
std::string CatalogProblem::Message() const {
    std::string m = file;
    if (!ticket.empty()) m += ": ticket " + ticket;
    return m + ": " + rule;
}

std::filesystem::path TicketCatalog::DefaultPath() {
    return std::filesystem::path(QUIBB_CONTENT_DIR) / "tickets.json";
}

// A linear search in list order, so the first entry wins when an id is repeated. The pointer
// refers into the tickets vector and is no longer valid once that vector grows or is destroyed.
const TicketEntry* TicketCatalog::Find(int32_t id) const {
    for (const auto& t : tickets)
        if (t.data.ID == id) return &t;
    return nullptr;
}

// With prizes 1000 and 100, counts 1 and 4, a pool of 200 and a price of 10, the sum is 1400, the
// mean payout 7 and the result 0.7. The loop stops at the shorter list because CheckTicket still
// calls this after reporting lists of different length. A price of 0 gives 0 instead of a division
// by zero.
double TicketCatalog::ExpectedReturn(const TicketData& t) {
    const auto& counts = t.winCounts();
    double sum = 0;
    for (size_t i = 0; i < std::min(counts.size(), t.winPrices.size()); ++i)
        sum += static_cast<double>(counts[i]) * static_cast<double>(t.winPrices[i]);
    const double pool = t.totalCount();
    const double price = static_cast<double>(t.price.Get());
    return pool > 0 && price > 0 ? sum / pool / price : 0;
}

// Levels that pay 0 are left out, as drawing one wins nothing. The standard counts over the
// standard pool, with ten prizes above 0, give 78000 / 200000 = 0.39.
double TicketCatalog::WinChance(const TicketData& t) {
    const auto& counts = t.winCounts();
    double wins = 0;
    for (size_t i = 0; i < std::min(counts.size(), t.winPrices.size()); ++i)
        if (t.winPrices[i] > 0) wins += counts[i];
    const double pool = t.totalCount();
    return pool > 0 ? wins / pool : 0;
}

// An unreadable file returns at once, without the art check. After a parse the art check runs even
// if problems were found, on whichever entries were kept.
TicketCatalog TicketCatalog::Load(const std::filesystem::path& file) {
    const FileReadResult read = ReadFile(file, kMaxCatalogueBytes);
    if (!read.status.Ok()) {
        TicketCatalog c;
        c.problems.push_back({file.string(), "", "the file cannot be read (" + read.status.message + ")"});
        return c;
    }
    TicketCatalog c = Parse(std::string(read.bytes.begin(), read.bytes.end()), file.string());
    c.CheckArtPackage(AssetBundlesManager::PackageName);
    return c;
}

void TicketCatalog::CheckArtPackage(const std::string& packageName) {
    const ArtPackage package = AssetBundlesManager::ReadPackage(packageName);
    const std::string label = packageName + "/" + AssetBundlesManager::TableName;
    for (const std::string& p : package.problems) problems.push_back({label, "", p});
    // Without a table there is nothing to look tickets up in; the package's own problems have been
    // copied by then.
    if (!package.db) return;
    for (const TicketEntry& e : tickets) {
        // A scratch layer's index also selects its background, so finding the layer is not enough:
        // the same index must exist in the list of backgrounds.
        const auto i = AssetBundlesManager::IndexFor(package.db->fgNames, e.data.ID);
        if (!i || *i >= package.db->bgNames.size())
            problems.push_back({label, e.data.ticketName + " (id " + std::to_string(e.data.ID) + ")",
                                "the art package has no pictures for this ticket (a scratch layer named \"" +
                                    std::to_string(static_cast<int64_t>(e.data.ID) + 1) + "_...\")"});
    }
}

// A malformed entry is reported and left out while the loop goes on, so one run shows the shape
// errors of the whole list.
TicketCatalog TicketCatalog::Parse(const std::string& text, const std::string& fileLabel) {
    TicketCatalog c;
    auto fail = [&](std::string ticket, std::string rule) {
        c.problems.push_back({fileLabel, std::move(ticket), std::move(rule)});
    };
    // Depth is counted on the raw text, so input nested too deeply never reaches the parser.
    if (JsonNestingDepth(text, kMaxCatalogueDepth) > kMaxCatalogueDepth) {
        fail("", "nested more than " + std::to_string(kMaxCatalogueDepth) + " levels deep");
        return c;
    }
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        fail("", "the file is not valid JSON");
        return c;
    }
    if (!root.is_object() || !root.contains("tickets") || !root["tickets"].is_array()) {
        fail("", "the file must hold an object with a \"tickets\" list");
        return c;
    }
    size_t index = 0;
    for (const json& j : root["tickets"]) {
        // Positions start at 0 and count skipped entries too, so "#2" is the third element of the
        // list in the file.
        const std::string where = "#" + std::to_string(index++);
        if (!j.is_object()) {
            fail(where, "a ticket must be an object");
            continue;
        }
        TicketEntry e;
        bool ok = true;
        // Returns the value only when the key is present and passes the check; otherwise it
        // reports the problem, marks the entry as bad and returns nullptr, so the callers leave
        // the default in place. The presence test must come first, because reading an absent key
        // of a const object is undefined.
        auto need = [&](const char* key, auto check, const char* what) -> const json* {
            if (!j.contains(key) || !check(j[key])) {
                fail(where + (j.contains("id") && j["id"].is_number_integer() ? " (id " + j["id"].dump() + ")" : ""),
                     std::string("\"") + key + "\" must be " + what);
                ok = false;
                return nullptr;
            }
            return &j[key];
        };
        auto isInt = [](const json& v) { return v.is_number_integer(); };
        // The unsigned test comes first so that values above the int64_t maximum pass without
        // being converted to a signed type. Numbers written with a fraction or exponent, such as
        // 5.0, are refused.
        auto isUInt = [](const json& v) {
            return v.is_number_unsigned() || (v.is_number_integer() && v.get<int64_t>() >= 0);
        };
        auto isStr = [](const json& v) { return v.is_string(); };
        auto isUIntList = [&](const json& v) { return v.is_array() && std::all_of(v.begin(), v.end(), isUInt); };
        // Converting to int32_t would narrow silently, so the range is tested here: 3000000000 is
        // refused rather than turned into another number.
        auto isIntList = [&](const json& v) {
            return v.is_array() && std::all_of(v.begin(), v.end(), [](const json& x) {
                       return x.is_number_integer() && x.get<int64_t>() >= INT32_MIN && x.get<int64_t>() <= INT32_MAX;
                   });
        };
        if (auto* v = need("id", isInt, "a whole number")) e.data.ID = v->get<int32_t>();
        if (auto* v = need("name", isStr, "a text")) e.data.ticketName = v->get<std::string>();
        // PYRAMID is a known name and passes here; CheckTicket refuses it later.
        if (auto* v = need("type", isStr, "a ticket type name")) {
            if (auto t = TicketTypeFromName(v->get<std::string>()))
                e.type = *t;
            else {
                fail(where, "\"type\" " + v->dump() + " is not a ticket type (0 to 10)");
                ok = false;
            }
        }
        if (auto* v = need("price", isUInt, "a whole number of coins, 0 or more")) e.data.price = v->get<uint64_t>();
        if (auto* v = need("unlockLevel", isInt, "a whole number")) e.data.unlockedAtLevel = v->get<int32_t>();
        if (auto* v = need("prizes", isUIntList, "a list of whole numbers of coins"))
            e.data.winPrices = v->get<std::vector<uint64_t>>();
        // Optional keys are tested only when present. A missing one keeps the default from
        // TicketData, while a present but malformed one still drops the entry.
        if (j.contains("counts")) {
            if (auto* v = need("counts", isIntList, "a list of whole numbers"))
                e.data.winCounts_ = v->get<std::vector<int32_t>>();
        }
        if (j.contains("overrideCounts")) {
            if (auto* v = need("overrideCounts", isIntList, "a list of whole numbers"))
                e.data.winCounts_Override = v->get<std::vector<int32_t>>();
        }
        if (j.contains("pool")) {
            if (auto* v = need("pool", isInt, "a whole number")) e.data.totalCount_Override = v->get<int32_t>();
        }
        if (auto* look = need(
                "look", [](const json& v) { return v.is_object(); }, "an object")) {
            const json& l = *look;
            // The output is written only on success, so a bad colour leaves the default untouched.
            auto colour = [&](const json& v, const char* what, Color& out) {
                if (auto col = ParseColour(v))
                    out = *col;
                else {
                    fail(where, std::string("the look's ") + what + " must be a colour \"#RRGGBB\"");
                    ok = false;
                }
            };
            // Unlike the other parts of the look, the theme is required. Its two colours are
            // tested separately, so both can be reported.
            if (l.contains("theme") && l["theme"].is_array() && l["theme"].size() == 2) {
                colour(l["theme"][0], "theme", e.look.themeTop);
                colour(l["theme"][1], "theme", e.look.themeBottom);
            } else {
                fail(where, "the look's \"theme\" must be two colours");
                ok = false;
            }
            if (l.contains("particles")) colour(l["particles"], "particles", e.look.particles);
            auto list = [&](const char* key, std::vector<std::string>& out) {
                if (!l.contains(key)) return;
                if (l[key].is_array() && std::all_of(l[key].begin(), l[key].end(), isStr))
                    out = l[key].get<std::vector<std::string>>();
                else {
                    fail(where, std::string("the look's \"") + key + "\" must be a list of art names");
                    ok = false;
                }
            };
            list("symbols", e.look.symbols);
            list("bigSymbols", e.look.bigSymbols);
            if (l.contains("suit")) {
                if (l["suit"].is_string())
                    e.look.suit = l["suit"].get<std::string>();
                else
                    ok = false, fail(where, "the look's \"suit\" must be a suit name");
            }
        }
        // An entry with a bad field is not kept, so the checks that follow see only complete ones.
        if (ok) c.tickets.push_back(std::move(e));
    }
    // A dropped entry would make the list-wide rules report its id or type as missing, so those
    // rules wait until every entry has parsed.
    if (c.problems.empty()) c.Check(fileLabel);
    return c;
}

// Most rules report and carry on. The ones that return protect the code below them, which takes
// the first prize and sums the counts, from data that would give meaningless results.
void TicketCatalog::CheckTicket(const std::string& file, const TicketEntry& e) {
    const TicketData& d = e.data;
    auto fail = [&](std::string rule) { problems.push_back({file, TicketLabel(e), std::move(rule)}); };
    if (d.ticketName.empty()) fail("the name is empty");
    if (e.type == TicketType::PYRAMID) fail("the PYRAMID type belongs to the Pyramid game, not to the ticket list");
    if (d.unlockedAtLevel < 1) fail("the unlock level must be 1 or more");
    // The definition.
    if (d.winPrices.empty()) return fail("the prize table is empty");
    // Equal neighbours fail as well: 500, 200, 200 is reported at level 2. Only the last prize can
    // therefore be 0.
    for (size_t i = 1; i < d.winPrices.size(); ++i)
        if (d.winPrices[i] >= d.winPrices[i - 1])
            return fail("the prizes must fall with the level (level " + std::to_string(i) + ")");
    // The prizes fall strictly by now, so this can only be a table holding a single 0.
    if (d.winPrices.front() == 0) fail("the top prize is 0");
    const auto& counts = d.winCounts();
    if (counts.size() != d.winPrices.size())
        fail("the counts in force (" + std::to_string(counts.size()) + ") and the prizes (" +
             std::to_string(d.winPrices.size()) + ") must have the same length");
    for (int32_t c : counts)
        if (c < 0) return fail("a win count is negative");
    // The int64_t start value makes the whole sum 64-bit; a few large counts would overflow 32
    // bits.
    const int64_t sum = std::accumulate(counts.begin(), counts.end(), int64_t{0});
    if (d.IsFree()) {
        if (!FreeIds.count(d.ID)) fail("a free ticket must have one of the ids 99, 100, 101, 103");
        if (d.winCounts_Override.empty())
            fail(
                "a free ticket must list its outcomes as levels with override counts (else it pays the top prize on "
                "every play)");
        if (d.totalCount_Override != -1) fail("a free ticket's pool is the sum of its counts: \"pool\" is not allowed");
        if (sum <= 0) fail("a free ticket's counts must sum to more than 0");
    } else {
        if (d.ID < 0 || d.ID >= PaidIds) fail("a paid ticket must have an id from 0 to 15");
        if (d.totalCount_Override != -1 && d.totalCount_Override <= 0) fail("the pool must be -1 or more than 0");
        // Each level owns a block of ticket numbers, and the blocks must fit in the pool. A sum
        // equal to the pool is allowed and leaves no losing number.
        if (sum > d.totalCount()) fail("the counts sum to more than the pool");
        // TicketData::InstallOverride takes a remote win table only for a definition with ten
        // prizes and ten counts.
        if (d.winPrices.size() != 10) fail("a paid ticket must have exactly ten prize levels");
        const double r = ExpectedReturn(d);
        // Both limits are inclusive.
        if (r < MinimumReturn || r > MaximumReturn) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "the expected return is %.1f %% of the price (80 %% to 95 %% allowed)",
                          r * 100);
            fail(buf);
        }
    }
    // The look and its art.
    auto art = [&](const std::string& name, const char* what) {
        if (!ArtCatalog::FileOf(name)) fail(std::string("the ") + what + " art \"" + name + "\" is missing");
    };
    for (const auto& s : e.look.symbols) art(s, "symbol");
    for (const auto& s : e.look.bigSymbols) art(s, "big symbol");
    // What the kind asks of its card and definition.
    const TicketKind* kind = TicketKindFor(e.type);
    // PYRAMID has no kind and was already reported above.
    if (!kind) return;
    // KindCheck keeps references to the entry and the template, so the template needs a local that
    // outlives the check.
    const CardTemplate tpl = kind->cardTemplate();
    KindCheck check{e, tpl, tpl.cells.size(), e.look.symbols.size(), DistinctPrizes(d), {}};
    kind->check(check);
    for (std::string& rule : check.broken) fail(std::string(TicketTypeName(e.type)) + ": " + rule);
}

void TicketCatalog::Check(const std::string& file) {
    auto fail = [&](std::string rule) { problems.push_back({file, "", std::move(rule)}); };
    std::set<int32_t> ids;
    for (const auto& e : tickets) {
        // The later entry gets the report, since insert fails only when the id is already in the
        // set.
        if (!ids.insert(e.data.ID).second) problems.push_back({file, TicketLabel(e), "the id is used twice"});
        CheckTicket(file, e);
    }
    // The price decides what counts as paid, so an id that is present with a price of 0 is
    // reported as missing here.
    for (int32_t id = 0; id < PaidIds; ++id)
        if (!Find(id) || Find(id)->data.IsFree()) fail("the paid ticket with id " + std::to_string(id) + " is missing");
    for (int32_t id : FreeIds)
        if (!Find(id) || !Find(id)->data.IsFree())
            fail("the free ticket with id " + std::to_string(id) + " is missing");
    std::set<TicketType> types;
    for (const auto& e : tickets) types.insert(e.type);
    for (int t = 0; t <= 10; ++t)
        if (t != static_cast<int>(TicketType::PYRAMID) && !types.count(static_cast<TicketType>(t)))
            fail(std::string("no ticket uses the type ") + std::string(TicketTypeName(static_cast<TicketType>(t))));
    // The list: paid tickets first, prices and unlock levels rising together; free tickets after them.
    std::vector<const TicketEntry*> paid;
    // Once a free ticket has been seen, a later paid one is reported and kept out of the paid
    // list, so it does not also cause price or level reports.
    bool freeSeen = false;
    for (const auto& e : tickets) {
        if (e.data.IsFree())
            freeSeen = true;
        else if (freeSeen)
            problems.push_back({file, TicketLabel(e), "the paid tickets come before the free ones in the list"});
        else
            paid.push_back(&e);
    }
    // Prices must rise strictly, while neighbours may share an unlock level.
    for (size_t i = 1; i < paid.size(); ++i) {
        if (paid[i]->data.price.Get() <= paid[i - 1]->data.price.Get())
            problems.push_back({file, TicketLabel(*paid[i]), "the price must rise along the list"});
        if (paid[i]->data.unlockedAtLevel < paid[i - 1]->data.unlockedAtLevel)
            problems.push_back({file, TicketLabel(*paid[i]), "the unlock level must not fall along the list"});
    }
    // The tutorial rules rely on a sound list. With no problems the paid ids all exist, so the
    // paid list is not empty and front() is valid.
    if (!problems.empty()) return;
    // The first-run tutorial.
    const TicketEntry& first = *paid.front();
    if (first.data.ID != FirstTutorialTicket) return fail("the list must begin with ticket 0 (the tutorial buys it)");
    if (first.data.unlockedAtLevel != 1) return fail("ticket 0 must be open at level 1");
    if (paid.size() < 2 || paid[1]->data.ID != SecondTutorialTicket)
        return fail("ticket 3 must be the second of the list (the tutorial opens it there)");
    const TicketData& a = first.data;
    const TicketData& b = paid[1]->data;
    // One experience point for each ten coins of the price, with the fraction dropped: 995 coins
    // give 99.
    const int xpAfterFirst = static_cast<int>(static_cast<float>(a.price.Get()) / 10.0f);
    const int levelAfterFirst = PlayerManager::GetLevelFromXP(xpAfterFirst);
    // At level 1 the ticket would be open from the start, and above the level reached it would
    // still be locked when the tutorial needs it.
    if (b.unlockedAtLevel < 2 || b.unlockedAtLevel > levelAfterFirst)
        fail("ticket 3 must wait for a tap after the first ticket: its level must be 2 or more and at most " +
             std::to_string(levelAfterFirst) + " (the level the first ticket's experience reaches)");
    for (const TicketData* t : {&a, &b})
        for (int level : {6, 9})
            if (t->winCounts().size() <= static_cast<size_t>(level) || t->winCounts()[static_cast<size_t>(level)] <= 0)
                fail("ticket " + std::to_string(t->ID) + " needs a count at level " + std::to_string(level) +
                     " (the tutorial forces it)");
    // The first test must stay first: the coins are unsigned, and a price above them would wrap
    // the subtraction to a huge balance. The level 6 prize is added because it is won before the
    // second purchase. With a price of 8000 and a prize of 2000, 23000 coins become 17000.
    if (a.price.Get() > NewPlayerCoins || NewPlayerCoins - a.price.Get() + a.PrizeOf(6) < b.price.Get())
        fail("a new player's coins must pay for both tutorial tickets");
    // Each price is rounded down on its own: 3500 and 6500 give 30 + 60 = 90 points, not 100,
    // which is within the range.
    const float points = BronzePoints(a.price.Get()) + BronzePoints(b.price.Get());
    if (points < BronzePiece1 || points >= BronzePiece1 + BronzePiece2)
        fail("the two tutorial tickets must complete the first Bronze card piece and not the second (" +
             std::to_string(static_cast<int>(points)) + " points)");
}

}  // namespace quibb
