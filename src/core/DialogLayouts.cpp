#include "core/DialogLayouts.h"

#include <string>
#include <utility>

#include "core/CancelGameDialog.h"
#include "core/GameUIReferences.h"
#include "core/LoginDialog.h"
#include "core/RateDialog.h"
#include "core/SaveNoticeDialog.h"
#include "core/StorageFullDialog.h"
#include "core/UiKit.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"

namespace quibb {

namespace {

// A modal dialog on the top layer, its canvas off until shown: the dim, and the panel waiting above the screen with
// a title bar across its top (the primary or the danger colour), the title on it and the body text under it.
struct DialogParts {
    Node* canvas;
    Panel* dim;
    Panel* panel;
    Label* title;
    Label* text;
};

DialogParts BuildDialog(Node& canvas, const char* name, int order, Vec2 size, bool danger, float hiddenY) {
    Node& c = UiKit::MakeCanvas(canvas, name, "AdLoader", order, false);
    Panel& dim = UiKit::MakeDim(c, "Dim", 0);
    Panel& panel = UiKit::MakePanel(c, "Panel", size);
    UiKit::Place(panel, UiKit::Center, {0, hiddenY});
    Panel& bar = panel.AddChild<Panel>("TitleBar");
    if (danger)
        bar.SetGradient(Color::FromHex(0xF06A6A), UiKit::Danger);
    else
        bar.SetGradient(Color::FromHex(0x34C759), Color::FromHex(0x1E8E34));
    bar.SetCornerRadius(30);
    bar.SetRaycastTarget(false);
    bar.SetSizeDelta({size.x - 28, 120});
    UiKit::Place(bar, UiKit::Top, {0, -14});
    Label& title = UiKit::MakeLabel(bar, "Title", "", UiKit::Heading);
    UiKit::Stretch(title, 14);
    title.SetWordWrap(false);
    title.SetOverflow(TextOverflow::Shrink);
    // The body fills what the title bar and the button row leave.
    Label& text = UiKit::MakeLabel(panel, "Text", "", UiKit::Body, false);
    text.SetSizeDelta({size.x - 120, size.y - 154 - 190});
    UiKit::Place(text, UiKit::Top, {0, -154});
    text.SetOverflow(TextOverflow::Shrink);
    return {&c, &dim, &panel, &title, &text};
}

// A button of a dialog's bottom row, x from the panel's centre.
Button& DialogButton(Panel& panel, const char* name, UiKit::ButtonStyle style, const char* term, float x,
                     float width = 400) {
    Button& b = UiKit::MakeButton(panel, name, style, "", {width, 120});
    UiKit::Place(b, UiKit::Bottom, {x, 50});
    UiKit::Localized(*static_cast<Label*>(b.Find("Label")), term, true);
    return b;
}

// The storage-full dialog: try again beside cancel.
void BuildStorageFullDialog(Node& canvas, StorageFullDialog& dialog) {
    const DialogParts d = BuildDialog(canvas, "StorageFullDialog", 60, {940, 640}, true, dialog.hiddenHeight);
    dialog.canvas = d.canvas;
    dialog.background = d.dim;
    dialog.panel = d.panel;
    UiKit::Localized(*d.title, "STORAGE_FULL_TITLE", true);
    UiKit::Localized(*d.text, "STORAGE_FULL_TEXT");
    dialog.yesBtn = &DialogButton(*d.panel, "TryAgainBtn", UiKit::ButtonStyle::Primary, "TRY_AGAIN", 222);
    dialog.cancelBtn = &DialogButton(*d.panel, "CancelBtn", UiKit::ButtonStyle::Secondary, "CANCEL", -222);
}

// The save notice: its title and text are the notice's, set when it is shown; one button closes it.
void BuildSaveNoticeDialog(Node& canvas, SaveNoticeDialog& dialog) {
    const DialogParts d = BuildDialog(canvas, "SaveNoticeDialog", 61, {940, 800}, true, dialog.hiddenHeight);
    dialog.canvas = d.canvas;
    dialog.background = d.dim;
    dialog.panel = d.panel;
    dialog.titleText = d.title;
    dialog.bodyText = d.text;
    dialog.okBtn = &DialogButton(*d.panel, "OkBtn", UiKit::ButtonStyle::Primary, "OK", 0, 460);
}

// The cancel-game dialog: its title and text are the running game's, set when it is shown.
void BuildCancelGameDialog(Node& canvas, CancelGameDialog& dialog) {
    const DialogParts d = BuildDialog(canvas, "CancelGameDialog", 56, {940, 640}, true, dialog.hiddenHeight);
    dialog.c = d.canvas;
    dialog.fadeBg = d.dim;
    dialog.rt = d.panel;
    dialog.titleText = d.title;
    dialog.testText = d.text;
    dialog.yesBtn = &DialogButton(*d.panel, "LeaveBtn", UiKit::ButtonStyle::Danger, "LEAVE", 222);
    dialog.noBtn = &DialogButton(*d.panel, "KeepPlayingBtn", UiKit::ButtonStyle::Primary, "KEEP_PLAYING", -222);
}

// The rating dialog: a row of stars over the question; its panel is switched on when it is first shown.
void BuildRateDialog(Node& canvas, RateDialog& dialog, GameUIReferences& ui) {
    const DialogParts d = BuildDialog(canvas, "RateDialog", 57, {940, 760}, false, dialog.hiddenHeight);
    dialog.c = d.canvas;
    dialog.c->GetCanvas()->SetReceivesRays(false);
    dialog.fadeBg = d.dim;
    dialog.rt = d.panel;
    dialog.titleText = d.title;
    dialog.testText = d.text;
    UiKit::Localized(*d.title, "RATE_TITLE", true);
    UiKit::Localized(*d.text, "RATE_TEXT");
    d.text->SetSizeDelta({820, 240});
    UiKit::Place(*d.text, UiKit::Top, {0, -270});
    for (int i = 0; i < 5; ++i) {
        Image& star = UiKit::MakeIcon(*d.panel, "Star" + std::to_string(i), "star", {104, 104});
        UiKit::Place(star, UiKit::Top, {static_cast<float>(i - 2) * 124, -160});
    }
    dialog.yesBtn = &DialogButton(*d.panel, "RateNowBtn", UiKit::ButtonStyle::Primary, "RATE_NOW", 222);
    dialog.noBtn = &DialogButton(*d.panel, "NotNowBtn", UiKit::ButtonStyle::Secondary, "NOT_NOW", -222);
    d.panel->SetActive(false);
    ui.rateDialogYesBtn = dialog.yesBtn;
    ui.rateDialogBackBtn = dialog.noBtn;
}

// The consent dialog: the whole canvas fades and the panel shrinks away when its one button is pressed.
void BuildLoginDialog(Node& canvas, LoginDialog& dialog) {
    const DialogParts d = BuildDialog(canvas, "LoginDialog", 55, {940, 700}, false, 0);
    d.dim->SetColor(Color(0, 0, 0, 0.7f));
    dialog.c = d.canvas;
    dialog.cg = &d.canvas->AddCanvasGroup();
    dialog.panel = d.panel;
    UiKit::Localized(*d.title, "LOGIN_TITLE", true);
    UiKit::Localized(*d.text, "LOGIN_TEXT");
    dialog.loginOffline = &DialogButton(*d.panel, "LoginOfflineBtn", UiKit::ButtonStyle::Primary, "PLAY", 0, 460);
}

}  // namespace

void DialogLayouts::Build(Node& canvas, LoginDialog& login, CancelGameDialog& cancel, RateDialog& rate,
                          StorageFullDialog& storageFull, SaveNoticeDialog& saveNotice, GameUIReferences& ui) {
    BuildLoginDialog(canvas, login);
    BuildCancelGameDialog(canvas, cancel);
    BuildRateDialog(canvas, rate, ui);
    BuildStorageFullDialog(canvas, storageFull);
    BuildSaveNoticeDialog(canvas, saveNotice);
}

}  // namespace quibb
