/*
 * Pointer clicks reach the listeners only while the control is interactable.
 */
#include "platform/engine/Button.h"

namespace quibb {

Button::Button(std::string name) : Selectable(std::move(name)) {}

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick_.Invoke();
}

}  // namespace quibb
