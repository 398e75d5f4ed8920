#pragma once
// The motion every modal dialog shares: on show the dim fades to 0.7 over 0.3 s while the panel slides to its place
// (anchored height 0) over 0.31 s; on hide both go back over the given time and the canvas is switched off when the
// slide ends. A show kills whatever the dim and the panel are running, a hide among them, so a dialog shown again
// while it closes stays up.
#include <functional>

namespace quibb {

class Button;
class Graphic;
class Label;
class Node;

// The one layout the cancel-game and the rating dialogs share (scene references): the panel, the canvas, the
// dimming background, the confirm and cancel buttons, the title and the body.
struct ModalDialogParts {
    Node* rt = nullptr;
    Node* c = nullptr;
    Graphic* fadeBg = nullptr;
    Button* yesBtn = nullptr;
    Button* noBtn = nullptr;
    Label* titleText = nullptr;
    Label* testText = nullptr;
    // Where the panel waits above the screen before its first show; a hide sends it to the canvas's height.
    float hiddenHeight = 1920;
};

class DialogMotion {
public:
    static constexpr float kDimAlpha = 0.7f;
    static constexpr float kDimTime = 0.3f;
    static constexpr float kSlideTime = 0.31f;

    // Switches the canvas and the dim on and starts the show.
    static void Show(Node* canvas, Graphic* dim, Node* panel);
    // Fades the dim out and slides the panel to hiddenY over `time`; when the slide ends the canvas and the dim go
    // off and onHidden runs.
    static void Hide(Node* canvas, Graphic* dim, Node* panel, float time, float hiddenY,
                     std::function<void()> onHidden = {});
    // The dim off and fully transparent: how a dialog waits before its first show.
    static void ResetDim(Graphic* dim);
    static bool IsVisible(const Node* canvas);
    // The height of the canvas as laid out (off the top of the screen for a panel placed at the centre), or
    // `fallback` when it has not been laid out.
    static float CanvasHeight(const Node* canvas, float fallback);
};

}  // namespace quibb
