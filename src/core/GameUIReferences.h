#pragma once
// The scene references of the game's shell: the bottom panel and its buttons and indicators, the top bar's
// counters, the XP bar, the particle bursts, the backgrounds, the loading overlay and the full-screen block layer.
// Plain record; the main scene fills it when it builds the shell.

namespace quibb {

class Node;
class Button;
class Label;
class Image;
class ParticleEmitter;

// Shell geometry that the scene builder and the game controller both read, in reference-canvas units.
inline constexpr float kXpBarWidth = 267;
inline constexpr float kXpBarHeight = 57;
inline constexpr float kBottomPanelHeight = 180;
inline constexpr float kTopBarHeight = 200;
// The main camera shows this many world units above and below the screen's centre (the ticket cards' framings are
// made for it).
inline constexpr float kCameraHalfHeight = 2.5f;
// The bottom panel's anchored y when slid out of view (shown at 0).
inline constexpr float kBottomPanelHiddenY = -kBottomPanelHeight;

struct GameUIReferences {
    // Bottom panel buttons.
    Button* buyTicketBtn = nullptr;
    Button* buyTicketBtn_Narrow = nullptr;
    Button* getBonusBtn_Narrow = nullptr;
    Button* getBonusBtn = nullptr;
    Button* freeTicketBtn_Bottom = nullptr;
    Button* checkWinBtn = nullptr;
    Button* backBtn = nullptr;
    Button* bottomMenuBtn = nullptr;
    // Bottom indicators, shown beside the back button.
    Node* settingsIndicator_Bottom = nullptr;
    Node* dailyMissionsIndicator_Bottom = nullptr;
    Node* ticketListAutobuy_Bottom = nullptr;
    Node* piggyBankIndicator_Bottom = nullptr;
    Node* statisticsIndicator_Bottom = nullptr;
    Node* vipPopupIndicator_Bottom = nullptr;
    Node* profileAvatarSelector_Bottom = nullptr;
    Node* slotMachine_Bottom = nullptr;
    Node* multiplayerPlayBtn_Bottom = nullptr;
    Node* multiplayerResultBtn_Bottom = nullptr;
    // The panel (its rect is slid) and the node that carries its canvas.
    Node* bottomBtnPanel = nullptr;
    Node* bottomBtnPanelCanvas = nullptr;
    // Top bar.
    Label* coinsText = nullptr;
    Label* diamondsText = nullptr;
    Label* currentLevel = nullptr;
    Label* playerName = nullptr;
    Image* playerAvatar = nullptr;
    Button* settingsBtn = nullptr;
    Node* internetStatus = nullptr;
    // Particle bursts.
    ParticleEmitter* moneyAddParticle = nullptr;
    ParticleEmitter* diamondAddParticle = nullptr;
    ParticleEmitter* levelUpParticles = nullptr;
    Button* rateDialogBackBtn = nullptr;
    Button* rateDialogYesBtn = nullptr;
    // XP bar: the fill rect and the striped image.
    Node* xpProgressBar_Mask = nullptr;
    Image* xpProgressLoadingBars = nullptr;
    // Canvas shown while an ad loads.
    Node* adLoader = nullptr;
    Button* dailyMissionsTag_Btn = nullptr;
    // The loading spinner; its canvas is the loading overlay.
    Node* menuLoader = nullptr;
    Node* mainBG = nullptr;
    Node* pyramidBG = nullptr;
    // The full-screen canvas that swallows every UI tap while enabled.
    Node* fullBlockUI = nullptr;

    Node* menuToGameLoading() const { return menuLoader; }
};

}  // namespace quibb
