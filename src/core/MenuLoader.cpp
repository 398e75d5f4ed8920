/*
 * Moves the spinner on by at most one frame per update, so after a stall it resumes with the next
 * frame instead of jumping ahead.
 */
#include "core/MenuLoader.h"

#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"

namespace quibb {

void MenuLoader::Update() {
    if (!c || !c->GetCanvas() || !c->GetCanvas()->Enabled() || frames.empty() || !loadingAnimIMG) return;
    // The index is public and the list can change, so a stale value restarts at frame 0.
    if (frameIDX < 0 || frameIDX >= static_cast<int>(frames.size())) frameIDX = 0;
    const Sprite& frame = frames[static_cast<size_t>(frameIDX)];
    const Sprite* shown = loadingAnimIMG->GetSprite();
    if (!shown || shown->name != frame.name) loadingAnimIMG->SetSprite(frame);
    const double now = Engine::Get().GetTime().time;
    if (now - lastUpdate > kFrameSeconds) {
        frameIDX = (frameIDX + 1) % static_cast<int>(frames.size());
        lastUpdate = now;
    }
}

}  // namespace quibb
