/*
 * Queues save notices and shows them one at a time. Tell appends to the queue, and ShowNext takes
 * the front notice, turns its kind into translated texts and starts the show motion. Close starts
 * the hide motion, whose callback calls ShowNext again, so the queue drains as notices are closed.
 * Nothing is shown until Start has run.
 */
#include "core/SaveNoticeDialog.h"

#include <filesystem>
#include <utility>

#include "core/BackKey.h"
#include "core/DialogMotion.h"
#include "core/GameShell.h"
#include "core/UiUtils.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/text/Localization.h"
#include "platform/text/TextFormat.h"

namespace quibb {

SaveNoticeDialog::Terms SaveNoticeDialog::TermsOf(PreferenceStore::Notice::Kind kind) {
    using Kind = PreferenceStore::Notice::Kind;
    // Unusable, like a value outside the enum, leaves the switch for the return below it, so each
    // kind yields a pair of terms.
    switch (kind) {
        case Kind::SetAside:
            return {"SAVE_SET_ASIDE_TITLE", "SAVE_SET_ASIDE_TEXT"};
        case Kind::LogSetAside:
            return {"SAVE_FILE_SET_ASIDE_TITLE", "SAVE_LOG_SET_ASIDE_TEXT"};
        case Kind::CopyKept:
            return {"SAVE_PARTLY_RESET_TITLE", "SAVE_COPY_KEPT_TEXT"};
        case Kind::ReadErrors:
            return {"SAVE_OFF_TITLE", "SAVE_READ_ERRORS_TEXT"};
        case Kind::NoRoom:
            return {"SAVE_OFF_TITLE", "SAVE_NO_ROOM_TEXT"};
        case Kind::FolderReadOnly:
            return {"SAVE_OFF_TITLE", "SAVE_FOLDER_READ_ONLY_TEXT"};
        case Kind::Unusable:
            break;
    }
    return {"SAVE_NOT_LOADED_TITLE", "SAVE_UNUSABLE_TEXT"};
}

void SaveNoticeDialog::Start() {
    if (GameShell* shell = GameShell::current)
        shell->Back().AddOverlay(
            BackPriority::SaveNoticeDialog, "save notice", [this] { return IsVisible(); }, [this] { Close(); });
    if (okBtn) UiUtils::OnClick(*okBtn, [this] { Close(); });
    // A notice told before this start (the record loads in the first frame) is shown now.
    DialogMotion::ResetDim(background);
    // Set after ResetDim, so the reset cannot touch the dimming of a notice already on its way in.
    started_ = true;
    ShowNext();
}

void SaveNoticeDialog::Tell(const PreferenceStore::Notice& notice) {
    waiting_.push_back(notice);
    if (started_ && !IsVisible()) ShowNext();
}

bool SaveNoticeDialog::IsVisible() const {
    return DialogMotion::IsVisible(canvas);
}

void SaveNoticeDialog::Close() {
    // A second press during the closing motion is ignored; a second hide could call ShowNext twice
    // and use up a notice unseen.
    if (!IsVisible() || closing_) return;
    closing_ = true;
    DialogMotion::Hide(canvas, background, panel, 0.31f, DialogMotion::CanvasHeight(canvas, hiddenHeight), [this] {
        closing_ = false;
        ShowNext();
    });
}

void SaveNoticeDialog::ShowNext() {
    if (waiting_.empty()) return;
    // Taken out by value, because pop_front destroys the queue's element and the kind and file are
    // read afterwards.
    const PreferenceStore::Notice notice = std::move(waiting_.front());
    waiting_.pop_front();
    Localization& loc = Localization::Shared();
    const Terms terms = TermsOf(notice.kind);
    // The file's own name: where it lies is said by the text ("in the game's data folder").
    const std::string file = std::filesystem::path(notice.file).filename().string();
    if (titleText) titleText->SetText(loc.ToUpper(loc.Translate(terms.title)));
    if (bodyText) bodyText->SetText(TextFormat::Format(loc.Translate(terms.text), file));
    DialogMotion::Show(canvas, background, panel);
}

}  // namespace quibb
