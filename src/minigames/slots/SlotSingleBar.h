#pragma once
// One reel of the slot machine: a column of six pictures on the reel's rectangle that scrolls down through a window
// showing three of them, drawn as a turning cylinder. A spin speeds up along a curve, runs at full speed, runs onto
// the three final pictures the machine asks for (the result symbol in the middle row) and stops with a bounce; the
// machine learns of the stop through the completion action. The motion itself is SlotReelMotion; this component
// steps it once a frame and moves the pictures.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "minigames/slots/SlotReelMotion.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class GameSounds;
class Image;
class Material;

class SlotSingleBar : public Behaviour {
public:
    // The machine's sprite request: `count` 3 asks for three random pictures, -1 for the final three.
    using SpritesRequest = std::function<std::vector<Sprite>(int32_t count, int32_t bar)>;

    // Scene references: the moving rectangle and its six pictures (picture k + 3 stands 408 above picture k).
    Node* rt = nullptr;
    int32_t barID = 0;
    std::array<Image*, 6> barImages{};
    // The drum behind the pictures: its texture scrolls upward with the column ("_UvOffsetY").
    std::shared_ptr<Material> drumMaterial;
    GameSounds* sounds = nullptr;

    // Scene values (the machine staggers the reels by their full-speed time).
    float singleRotationStartVal = 0;
    float singleRotationEndVal = -408;
    float maxSpeedRPS = 1;
    float timeToMaxSpeed_Seconds = 1;
    float timeAtMaxSpeed_Seconds = 3;
    std::function<float(float)> speedCurveStartup;

    bool IsSpinning = false;
    Vec2 anchPosTemp{};

    void Awake() override;
    void Update() override;

    // Stops a running spin of this reel and starts a new one; onComplete runs one frame after the stop.
    void SingleRotation(std::function<void()> onComplete, SpritesRequest request);
    // Picture i takes sprite i.
    void SetAllSprites(const std::vector<Sprite>& sprites);
    void SetYpos(float y);
    float MoveDeltaY(float dy);
    // Pictures 0, 1, 2 take the sprites of pictures 3, 4, 5.
    void SwapOnReset();
    // Picture index's anchored y plus the reel's.
    float GetItemPos(int index) const;
    void SetRotationAndScaleFromPosition(int index);
    // The centre picture at rest (the result's row): picture 4.
    Image* CenterImage() const { return barImages[4]; }

private:
    void ApplyLook();
    void Stop();

    SlotReelMotion motion_;
    SpritesRequest request_;
    std::function<void()> onComplete_;
    Sequence bounce_;
    TaskHandle finish_;
};

}  // namespace quibb
