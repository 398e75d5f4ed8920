/*
 * Decides whether a control accepts interaction by walking from the node itself to the root; a
 * single canvas group that forbids it is enough.
 */
#include "platform/engine/Selectable.h"

#include "platform/engine/Canvas.h"

namespace quibb {

Selectable::Selectable(std::string name) : Node(std::move(name)) {
    AddTrait(TraitSelectable);
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || IsDestroyed() || !ActiveInHierarchy()) return false;
    for (const Node* n = this; n; n = n->Parent())
        if (const CanvasGroup* g = n->GetCanvasGroup(); g && !g->Interactable()) return false;
    return true;
}

}  // namespace quibb
