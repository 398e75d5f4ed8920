#pragma once
// Lays out the game's modal dialogs in the main scene and wires them to their components: the consent, cancel-game,
// rating, storage-full and save-notice dialogs, each on its own canvas of the top layer (under the UI block), off
// until shown.
// Every one is a dim and a panel with a title bar (the primary colour, or the danger colour for the dialogs that
// warn), the body text and a row of buttons.

namespace quibb {

class CancelGameDialog;
class LoginDialog;
class RateDialog;
class SaveNoticeDialog;
class StorageFullDialog;
struct GameUIReferences;
class Node;

class DialogLayouts {
public:
    // Builds the dialogs under the main canvas and sets the references of the game controller's dialog components
    // (and of the rating dialog's two buttons in its UI references).
    static void Build(Node& canvas, LoginDialog& login, CancelGameDialog& cancel, RateDialog& rate,
                      StorageFullDialog& storageFull, SaveNoticeDialog& saveNotice, GameUIReferences& ui);
};

}  // namespace quibb
