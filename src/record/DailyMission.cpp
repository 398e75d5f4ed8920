/*
 * Writes a mission as text and reads it back by position alone, so Export and Import must list the
 * eight fields in the same order. Import cuts the text first, has ParsePiece convert each piece to
 * its field's type, and assigns the finished mission last.
 */
#include "record/DailyMission.h"

#include <charconv>
#include <stdexcept>
#include <vector>

namespace quibb {

std::string DailyMission::Export() const {
    return std::to_string(static_cast<int32_t>(missionType)) + ";" + std::to_string(missionGetValue) + ";" +
           std::to_string(missionGetValueSecondary) + ";" + std::to_string(rewardIsDiamonds) + ";" +
           std::to_string(rewardValue) + ";" + std::to_string(currentValue) + ";" +
           std::to_string(currentValueSecondary) + ";" + std::to_string(claimed);
}

namespace {
template <class T>
T ParsePiece(std::string_view piece) {
    T value{};
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // from_chars stops at the first character it cannot use: "12x" gives 12 with ptr on the x, so
    // only the comparison with the end rejects it. A leading space or "+", an out-of-range number,
    // or a minus sign for an unsigned type sets ec.
    if (ec != std::errc() || ptr != piece.data() + piece.size() || piece.empty())
        throw std::invalid_argument("DailyMission: not a number: \"" + std::string(piece) + "\"");
    return value;
}
}  // namespace

DailyMission& DailyMission::Import(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The eighth piece still ends at its semicolon, so "0;extra" yields "0".
    while (pieces.size() < 8) {
        size_t semi = text.find(';', start);
        pieces.push_back(text.substr(start, semi == std::string_view::npos ? std::string_view::npos : semi - start));
        if (semi == std::string_view::npos) break;
        start = semi + 1;
    }
    if (pieces.size() < 8)
        throw std::invalid_argument("DailyMission: expected 8 fields, got " + std::to_string(pieces.size()));
    // Parse into a copy so that a bad text leaves this mission unchanged.
    DailyMission m;
    m.missionType = static_cast<DailyMissionType>(ParsePiece<int32_t>(pieces[0]));
    m.missionGetValue = ParsePiece<int32_t>(pieces[1]);
    m.missionGetValueSecondary = ParsePiece<int32_t>(pieces[2]);
    m.rewardIsDiamonds = ParsePiece<int32_t>(pieces[3]);
    m.rewardValue = ParsePiece<uint64_t>(pieces[4]);
    m.currentValue = ParsePiece<int32_t>(pieces[5]);
    m.currentValueSecondary = ParsePiece<int32_t>(pieces[6]);
    m.claimed = ParsePiece<int32_t>(pieces[7]);
    *this = m;
    return *this;
}

}  // namespace quibb
