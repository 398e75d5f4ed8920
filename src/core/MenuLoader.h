#pragma once
// The loading overlay's spinner: a frame animation that runs only while the overlay's canvas is enabled, one frame
// every 0.055 s of game time (about 18 a second), and keeps its frame while hidden.
#include <vector>

#include "platform/engine/Node.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Image;

class MenuLoader : public Behaviour {
public:
    // Scene references: the frames, the image that shows them, the node with the overlay's canvas.
    std::vector<Sprite> frames;
    Image* loadingAnimIMG = nullptr;
    Node* c = nullptr;

    int frameIDX = 0;
    // Game time of the last frame change, in seconds.
    double lastUpdate = 0;

    static constexpr double kFrameSeconds = 0.055;

    void Update() override;
};

}  // namespace quibb
