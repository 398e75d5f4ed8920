#pragma once
// Small steps on the shell's scene objects that the game controller's files share; each does nothing when the object
// is missing (a test scene may leave it out).
#include <functional>
#include <utility>

#include "core/UiUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Node.h"

namespace quibb::shell {

inline void SetCanvasEnabled(Node* node, bool on) {
    if (node) node->AddCanvas().SetEnabled(on);
}

inline bool CanvasEnabled(const Node* node) {
    return node && node->GetCanvas() && node->GetCanvas()->Enabled();
}

inline void SetActive(Node* node, bool on) {
    if (node) node->SetActive(on);
}

// Binds a button through the shared binding.
inline void OnClick(Button* button, std::function<void()> action) {
    if (button) UiUtils::OnClick(*button, std::move(action));
}

}  // namespace quibb::shell
