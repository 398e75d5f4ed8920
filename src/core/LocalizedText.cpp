/*
 * Translates a term into the label on its own node, once on Awake and again whenever the language
 * listener fires.
 */
#include "core/LocalizedText.h"

#include "platform/engine/Label.h"
#include "platform/text/Localization.h"

namespace quibb {

void LocalizedText::Awake() {
    listener_ = Localization::Shared().AddLanguageChangedListener([this] { Refresh(); });
    Refresh();
}

void LocalizedText::OnDestroy() {
    // Zero means no listener; resetting the id makes a second call harmless.
    if (listener_) Localization::Shared().RemoveLanguageChangedListener(listener_);
    listener_ = 0;
}

void LocalizedText::Refresh() {
    auto* label = dynamic_cast<Label*>(&GetNode());
    if (!label) return;
    Localization& loc = Localization::Shared();
    std::string text = loc.Translate(term_);
    label->SetText(upper_ ? loc.ToUpper(text) : text);
}

}  // namespace quibb
