#pragma once
// Tells the player, as the game starts, what happened to their saved game and what they can do about it: a file set
// aside or copied, or a run that saves nothing (read errors, no room to open the save, a data folder that cannot be
// written, a save that could not be used). A dimmed background, a panel that slides in from above with a title, the
// text and one button; notices that arrive while one is up wait for it to close and come one after another. The back
// key closes the notice as its button does.
#include <deque>
#include <string>

#include "platform/engine/Node.h"
#include "platform/store/PreferenceStore.h"

namespace quibb {

class Button;
class Graphic;
class Label;

class SaveNoticeDialog : public Behaviour {
public:
    // Scene references: the canvas, its dimming background, the panel, the title, the text and the button.
    Node* canvas = nullptr;
    Graphic* background = nullptr;
    Node* panel = nullptr;
    Label* titleText = nullptr;
    Label* bodyText = nullptr;
    Button* okBtn = nullptr;
    // Where the panel waits above the screen before its first show; a hide sends it to the canvas's height.
    float hiddenHeight = 1920;

    // The terms of a notice's title and text; the text takes the name of the file concerned as {0}.
    struct Terms {
        const char* title;
        const char* text;
    };
    static Terms TermsOf(PreferenceStore::Notice::Kind kind);

    void Start() override;
    // Shows the notice now, or once the ones before it are closed.
    void Tell(const PreferenceStore::Notice& notice);
    bool IsVisible() const;
    // Closes the notice on screen; the next one, if any, follows.
    void Close();

private:
    void ShowNext();

    std::deque<PreferenceStore::Notice> waiting_;
    bool started_ = false;
    bool closing_ = false;
};

}  // namespace quibb
