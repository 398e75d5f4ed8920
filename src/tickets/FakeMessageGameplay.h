#pragma once
// The fake-win banner: while a ticket is scratched it sometimes slides in from the left to say that a player from a
// random country has just won one of this ticket's prizes, with the country's flag. The game-state machine asks once
// per scratched ticket; the chance is PROBABILITY, which the remote configuration may replace at start-up.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameStatic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace quibb {
class Ticket;

class FakeMessageGameplay : public Behaviour {
public:
    static constexpr float DefaultProbability = 0.3f;
    static inline GameStatic<float> PROBABILITY{DefaultProbability, "FakeMessageGameplay::PROBABILITY"};
    // Anchored x of the banner off screen and on screen, the slide time and how long it stays.
    static constexpr float HiddenX = -700;
    static constexpr float ShownX = 0;
    static constexpr float SlideTime = 0.25f;
    static constexpr float StayTime = 3.25f;
    // The country terms in flag order.
    static constexpr std::string_view Countries[] = {"Brazil",   "China", "Czechia", "Germany",
                                                     "France",   "Italy", "Poland",  "Russia",
                                                     "Slovakia", "Spain", "Turkey",  "UnitedKingdom"};

    // Scene objects, set by the builder.
    std::vector<Sprite> flags;
    Node* rt = nullptr;
    Image* flagsImg = nullptr;
    Label* messageText = nullptr;
    int32_t requestCounter = 0;

    // A request for the ticket being scratched: shows the banner with the chance PROBABILITY.
    void Request(const Ticket* ticket);
    void Show();
    void Hide(float delay);

    // The translated country name of a flag index; "?" for an index outside the table.
    static std::string FlagToCountry(int index);
    // Whether a roll r (0 to 99) shows the banner: the chance times 100 in single precision is above r.
    static bool Shows(float probability, int r);
    // The range of prize indices [first, last) to pick from among n prizes: never the top prize and never the
    // smallest when there are three or more; the second of two; the only one of one; none of none.
    struct IndexRange {
        int first, last;
    };
    static std::optional<IndexRange> PrizeRange(size_t prizeCount);
    // The sentence: {0} becomes the country and {1} the prize; nothing else in the translation is read as a
    // placeholder.
    static std::string Sentence(std::string_view format, std::string_view country, std::string_view prize);
};

// Builds the banner on its own canvas above the tickets and under the bottom panel, and the component under
// systems.
FakeMessageGameplay& BuildFakeMessage(Node& systems, Node& canvas);

}  // namespace quibb
