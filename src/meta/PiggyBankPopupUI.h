#pragma once
// The piggy-bank page: the coins and diamonds in the piggy, a full or an empty piggy, the break button with its
// label and a hammer that swings at the piggy now and then. A break uses one free break (won on VIP cards): the
// whole contents are paid out and the piggy starts again at its restart levels.
#include <cstdint>
#include <functional>

#include "platform/engine/Node.h"
#include "platform/engine/Sequence.h"

namespace quibb {

class Button;
class Image;
class Label;
class Panel;
class PiggyBankFloatButton;

class PiggyBankPopupUI : public Behaviour {
public:
    // Scene references.
    Node* c = nullptr;
    Node* rt = nullptr;
    Panel* fadeBg = nullptr;
    Label* gemsVal = nullptr;
    Label* coinsVal = nullptr;
    Image* full = nullptr;
    Image* empty = nullptr;
    Button* breakBtn = nullptr;
    Label* breakBtnPriceTxt = nullptr;
    Node* hammer = nullptr;
    PiggyBankFloatButton* floatButton = nullptr;
    // The game core's grants of a payout (each adds as bought, plays the burst, refreshes the counters and saves).
    std::function<void(uint64_t)> grantCoins;
    std::function<void(uint64_t)> grantDiamonds;

    void Start() override;
    bool IsVisible() const;
    void Show();
    void Hide(float time);
    void ReloadUI(bool filled);
    // The break button: with a free break, pays out and refills.
    void OnBreakClick();
    void BreakPiggy();

private:
    void ReloadBreakLabel();
    Sequence s_;
};

}  // namespace quibb
