#pragma once
// One digit wheel of a SlotCounter: a strip of 13 symbols whose material float "_UvOffsetY" says how far it has
// rolled (one thirteenth per symbol, 1 a whole turn). A roll runs over whole frames of the current frame time,
// overshoots its symbol by 0.18 of a step and settles back over 0.15 s; symbols 3 or less ("$", "-", ".", "9")
// add a whole turn. The desktop shows the strip as two stacked copies of its picture in the wheel's window (a clip),
// moved up by the offset's fraction of a turn.
#include <array>
#include <memory>
#include <string_view>

#include "platform/engine/Material.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"

namespace quibb {

class Image;

class SlotNumberItem : public Behaviour {
public:
    static constexpr std::array<std::string_view, 13> symbols = {"$", "-", ".", "9", "8", "7", "6",
                                                                 "5", "4", "3", "2", "1", "0"};
    static constexpr float stepValue = 0.076923f;

    // Scene references: the strip image (its copy below it, optional) and the dollar sign's node.
    Image* symbolImage = nullptr;
    Image* symbolImageWrap = nullptr;
    Node* goldDollarSymbol = nullptr;
    Material* symbolMaterial = nullptr;

    void Start() override;
    void Update() override;

    void ResetSymbol();
    // -1 when the symbol is not on the strip.
    static int GetSymbolIndex(std::string_view symbol);
    // Stops a running roll and starts one to the symbol; a symbol not on the strip is refused with a warning.
    void AnimateToSymbol(std::string_view symbol, float animationDuration, float startDelay);
    void AnimateToSymbol(std::string_view symbol);
    void AnimateToSymbol(std::string_view symbol, float animationDuration);
    bool IsRolling() const { return roll_.IsRunning(); }
    float Offset() const;

private:
    Material& OwnMaterial();
    void SetOffset(float offset);
    TaskHandle roll_;
    // The material when the wheel has no image (a counter without pictures).
    std::unique_ptr<Material> owned_;
};

}  // namespace quibb
