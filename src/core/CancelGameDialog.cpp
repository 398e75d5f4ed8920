/*
 * Fills in the texts and leaves the motion to DialogMotion, which also answers whether the dialog
 * is up, so no flag is kept here.
 */
#include "core/CancelGameDialog.h"

#include <utility>

#include "core/BackKey.h"
#include "core/DialogMotion.h"
#include "core/GameShell.h"
#include "core/UiUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/text/Localization.h"

namespace quibb {

void CancelGameDialog::Start() {
    // Visibility is asked at each press, so one registration is enough and a hidden dialog lets
    // the press through.
    if (GameShell* shell = GameShell::current)
        shell->Back().AddOverlay(
            BackPriority::CancelDialog, "cancel dialog", [this] { return IsVisible(); }, [this] { Hide(0.31f); });
    DialogMotion::ResetDim(fadeBg);
    if (noBtn) UiUtils::OnClick(*noBtn, [this] { Hide(0.31f); });
}

void CancelGameDialog::Show(bool bingo) {
    Localization& loc = Localization::Shared();
    // Both texts are set before the motion starts, so the panel never slides in with the other
    // game's words.
    if (titleText) titleText->SetText(loc.ToUpper(loc.Translate(bingo ? "CancelBingoTitle" : "CancelPyramidTitle")));
    if (testText) testText->SetText(loc.Translate(bingo ? "CancelBingoText" : "CancelPyramidText"));
    DialogMotion::Show(c, fadeBg, rt);
}

void CancelGameDialog::Hide(float time) {
    DialogMotion::Hide(c, fadeBg, rt, time, DialogMotion::CanvasHeight(c, hiddenHeight));
}

bool CancelGameDialog::IsVisible() const {
    return DialogMotion::IsVisible(c);
}

void CancelGameDialog::SetYesClick(std::function<void()> action) {
    // Confirming runs only this action; unlike the cancel button, it does not hide the dialog
    // itself.
    if (yesBtn) UiUtils::OnClick(*yesBtn, std::move(action));
}

}  // namespace quibb
