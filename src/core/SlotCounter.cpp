/*
 * Builds a row of symbol wheels and rolls them to show a number. BuildSlotCounter creates the
 * wheels from right to left, so index 0 is the rightmost; AnimateCounter asks SymbolFor what each
 * inner wheel should show, starts the rolls and returns a task that waits for them all. The two
 * outermost wheels are left out of the roll.
 */
#include "core/SlotCounter.h"

#include <stdexcept>

#include "core/NumbersUtils.h"
#include "core/SlotNumberItem.h"
#include "platform/engine/ArtCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectMask.h"

namespace quibb {

std::string SlotCounter::SymbolFor(uint64_t counterValue, int wheel, int wheels) {
    if (wheel <= 0 || wheel >= wheels - 1) return {};
    const std::vector<int> digits = NumbersUtils::GetULongArray(counterValue);
    const bool small = counterValue < 100000;
    // Below 100000 the digits move up three wheels to make room for "0", "0" and "." on wheels 1
    // to 3, where d is negative. For 1234, wheel 4 takes digits[0]; for 100000, wheel 1 does.
    // Inner wheels beyond the digits show "-".
    const int d = wheel - 1 - (small ? 3 : 0);
    if (d >= 0 && d < static_cast<int>(digits.size())) return std::to_string(digits[static_cast<size_t>(d)]);
    if (small && wheel == 3) return ".";
    if (small && (wheel == 1 || wheel == 2)) return "0";
    return "-";
}

TaskHandle SlotCounter::AnimateCounter(uint64_t counterValue) {
    count_.Cancel();
    const int n = static_cast<int>(slotNumberItems.size());
    int place = 0;
    // The last argument grows by 0.1 per place: with 7 wheels, wheel 5 gets 0.25 and wheel 1 gets
    // 0.65. A null wheel still uses up its place, so the others keep their timing.
    for (int i = n - 2; i >= 1; --i, ++place) {
        SlotNumberItem* wheel = slotNumberItems[static_cast<size_t>(i)];
        if (!wheel) continue;
        wheel->ResetSymbol();
        wheel->AnimateToSymbol(SymbolFor(counterValue, i, n), 0.5f, 0.25f + 0.1f * static_cast<float>(place));
    }
    count_ = Engine::Get().GetScheduler().WaitWhile(
        *this,
        [this] {
            for (SlotNumberItem* w : slotNumberItems)
                if (w && w->IsRolling()) return true;
            return false;
        },
        [] {});
    return count_;
}

SlotCounter& BuildSlotCounter(Node& parent, int wheels, Vec2 wheelSize) {
    // Checked before any node is added, so a refused count leaves the parent unchanged.
    if (wheels < SlotCounter::kMinimumWheels)
        throw std::invalid_argument("SlotCounter: " + std::to_string(wheels) + " wheels; at least " +
                                    std::to_string(SlotCounter::kMinimumWheels) + " show every value");
    Node& row = parent.AddChild<Node>("SlotCounter");
    row.SetSizeDelta({wheelSize.x * static_cast<float>(wheels), wheelSize.y});
    SlotCounter& counter = row.AddComponent<SlotCounter>();
    const Sprite strip = ArtCatalog::SpriteFor("slot_strip");
    for (int i = 0; i < wheels; ++i) {
        RectMask& window = row.AddChild<RectMask>("Wheel" + std::to_string(i));
        window.SetRaycastTarget(false);
        window.SetColor(Color::Clear());
        window.SetAnchors({1, 0.5f}, {1, 0.5f});
        window.SetPivot({1, 0.5f});
        window.SetSizeDelta(wheelSize);
        // Anchors and pivot sit on the row's right edge, so with wheels 100 wide, wheel 2 lies at
        // -200.
        window.SetAnchoredPosition({-wheelSize.x * static_cast<float>(i), 0});
        SlotNumberItem& item = window.AddComponent<SlotNumberItem>();
        for (Image** slot : {&item.symbolImage, &item.symbolImageWrap}) {
            Image& img = window.AddChild<Image>(slot == &item.symbolImage ? "Strip" : "StripWrap");
            img.SetSprite(strip);
            img.SetRaycastTarget(false);
            img.SetAnchors({0.5f, 1}, {0.5f, 1});
            img.SetPivot({0.5f, 1});
            // The strip is one window height per symbol, so the mask shows one symbol's height at
            // a time.
            img.SetSizeDelta({wheelSize.x, wheelSize.y * static_cast<float>(SlotNumberItem::symbols.size())});
            *slot = &img;
        }
        // Read only after the loop above has filled symbolImage through its address.
        item.symbolMaterial = &item.symbolImage->GetMaterial();
        counter.slotNumberItems.push_back(&item);
    }
    return counter;
}

}  // namespace quibb
