/*
 * Decides whether a request brings up the banner, fills in its flag and sentence, and slides it in
 * and out. Request does the choosing and then calls Show, whose finished slide starts Hide with
 * the stay time as its delay. The text is therefore in place before the banner moves.
 */
#include "tickets/FakeMessageGameplay.h"

#include "core/TextUtils.h"
#include "platform/base/Random.h"
#include "platform/engine/Ease.h"
#include "platform/engine/Tweens.h"
#include "platform/text/Localization.h"
#include "tickets/Ticket.h"
#include "tickets/TicketData.h"

namespace quibb {

bool FakeMessageGameplay::Shows(float probability, int r) {
    // Single precision on purpose: 0.3f * 100 is 30.0000019, so the default shows for r from 0 to 30.
    const float threshold = probability * 100.0f;
    // The strict comparison means a chance of 0 never shows, and 1 shows for every roll up to 99.
    // At 0.5 the rolls 0 to 49 show.
    return threshold > static_cast<float>(r);
}

std::optional<FakeMessageGameplay::IndexRange> FakeMessageGameplay::PrizeRange(size_t prizeCount) {
    if (prizeCount == 0) return std::nullopt;
    if (prizeCount == 1) return IndexRange{0, 1};
    if (prizeCount == 2) return IndexRange{1, 2};
    // Five prizes give [1, 4), so indices 1 to 3; three prizes leave only index 1.
    return IndexRange{1, static_cast<int>(prizeCount) - 1};
}

std::string FakeMessageGameplay::Sentence(std::string_view format, std::string_view country, std::string_view prize) {
    std::string out;
    out.reserve(format.size() + country.size() + prize.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' &&
            (format[i + 1] == '0' || format[i + 1] == '1')) {
            out += format[i + 1] == '0' ? country : prize;
            // Together with the loop's own step this skips the three characters of the
            // placeholder. Inserted text isn't scanned again, so a "{1}" inside a country name
            // would stay as it is.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

std::string FakeMessageGameplay::FlagToCountry(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(Countries))) return "?";
    return Localization::Shared().Translate(Countries[index]);
}

void FakeMessageGameplay::Request(const Ticket* ticket) {
    ++requestCounter;
    // Rolled before the ticket is checked, so requestCounter and the random sequence advance even
    // for a request that shows nothing.
    const int r = Random::Range(0, 100);
    if (!Shows(PROBABILITY, r)) return;
    if (!ticket || !ticket->ticketData) return;
    const auto range = PrizeRange(ticket->ticketData->winPrices.size());
    if (!range) return;
    // The same index picks the picture and the country name, so flags must follow the order of
    // Countries.
    const int flag = Random::Range(0, static_cast<int>(flags.size()));
    if (flagsImg && flag < static_cast<int>(flags.size())) flagsImg->SetSprite(flags[static_cast<size_t>(flag)]);
    const int prizeIndex = Random::Range(range->first, range->last);
    const uint64_t prize = ticket->ticketData->winPrices[static_cast<size_t>(prizeIndex)];
    if (messageText)
        messageText->SetText(Sentence(Localization::Shared().Translate("PlayerFromJustWon"), FlagToCountry(flag),
                                      TextUtils::FormatPriceValue(prize)) +
                             " <sprite=\"CoinIcon\" index=0>");
    Show();
}

void FakeMessageGameplay::Show() {
    if (!rt) return;
    // A hide still pending from an earlier banner would slide this one out early.
    Tweens::KillTweensOf(*rt);
    Tweens::MoveAnchoredX(*rt, ShownX, SlideTime).SetEase(Ease::OutBack).OnComplete([this] { Hide(StayTime); });
}

void FakeMessageGameplay::Hide(float delay) {
    if (!rt) return;
    Tweens::MoveAnchoredX(*rt, HiddenX, SlideTime).SetDelay(delay).SetEase(Ease::InBack);
}

}  // namespace quibb
