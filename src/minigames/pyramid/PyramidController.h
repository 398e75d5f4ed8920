#pragma once
// The Pyramid's screen: the start menu with its bet and chest tiles, the three doors over the symbol carousel, the
// seven-row card with its scratch mask and row highlighter, the collect offer, the last-chance dialog with its
// countdown and the result. The climb itself is PyramidGame; this component runs its clock every frame, routes the
// pointer in (carousel drags, the door tap, scratching) and shows what the game holds.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "core/GameStatic.h"
#include "minigames/pyramid/PyramidGame.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Sprite.h"

namespace quibb {

class Button;
class Label;
class MenuCaseSelector;
class Panel;
class ParticleEmitter;
class PiggyBankFloatButton;
class ScratchTextureMask;
class SpriteRenderer;
class Ticket;
class Tutorial;
class VipController;
struct Ray;

// One door of the symbol pick: its two wings show the same frame. A full movement takes timeToAnimate, counting
// the wait after the last frame; a new movement stops the running one and starts from its own first frame.
class DoorAnimation {
public:
    std::vector<Sprite> doorSpritesFromOpenToClosed;
    std::array<SpriteRenderer*, 2> doorsToAnimateSR{};
    float timeToAnimate = 0.5f;

    void OpenDoors();
    void CloseDoors();
    void Step(float dt);
    // The frame the wings show (0 fully open), and whether a movement runs.
    int Frame() const { return frame_; }
    bool Moving() const { return running_; }

private:
    void Start(bool closing);
    void Show(int frame);
    int frame_ = -1, step_ = 0;
    bool running_ = false, closing_ = false;
    float wait_ = 0;
};

// The screen's scene objects.
struct PyramidUI {
    Node* canvas = nullptr;
    // The world part: the card, the doors and the carousel.
    Node* world = nullptr;
    Node* submenuRT = nullptr;
    Node *submenu_StartMenu = nullptr, *submenu_BottomStart = nullptr, *submenu_Result = nullptr,
         *submenu_BottomResult = nullptr, *submenu_GameOverDialog = nullptr;
    Panel *submenu_BgGreen = nullptr, *submenu_BgDark = nullptr;
    Label* gameOver_Timer = nullptr;
    Button *gameOver_LastChanceVideo = nullptr, *gameOver_EndGame = nullptr;
    std::array<Button*, 2> betMinusPlus{};
    std::array<Label*, 2> betText{};
    std::array<Label*, 2> pyramidBetGemsText{};
    Button *playButton = nullptr, *backButton = nullptr, *backButtonResult = nullptr, *retryButton = nullptr,
           *menuPyramidButton = nullptr;
    std::array<MenuCaseSelector*, 4> caseSelectors{};
    Node* collectHolder = nullptr;
    Button* collectButton = nullptr;
    std::array<Label*, 2> collectTexts{};
    Label* lockedLevelBetText = nullptr;
    Node* lockedLevelBetGOParent = nullptr;
    // The result panel's figures.
    Label *resultTitle = nullptr, *caseText = nullptr, *xpText = nullptr, *winText = nullptr;
    Panel *caseBorderImg = nullptr, *xpBorderImg = nullptr;
    Node *winRibbonRT = nullptr, *starsImg = nullptr;
    // The floating chest rewards.
    Node* popupLayer = nullptr;
    // The doors (their colliders are named "Door", "Door (1)" and "Door (2)", left to right) and the carousel.
    std::array<DoorAnimation, 3> doorAnimation{};
    Node* doorsRoot = nullptr;
    // The row highlighter, the highlight behind the picked door and the one over the card during a collect offer.
    Node* pyramidLevelHighlighter = nullptr;
    SpriteRenderer* pyramidLevelHighlighterSR = nullptr;
    SpriteRenderer* selectHighlightSR = nullptr;
    SpriteRenderer* scratchHighlight = nullptr;
    ParticleEmitter *selectParticles = nullptr, *selectParticlesLoop = nullptr;
    Node* tutorialHand = nullptr;
    // The tile under each cell; a revealed cell with the searched symbol lights its tile.
    std::vector<SpriteRenderer*> cellTiles, cellGlows;
};

class PyramidController : public Behaviour, public PyramidHost {
public:
    // Layer masks of the card's hit plane and of the doors.
    static constexpr uint32_t kCardMask = 256, kDoorMask = 4096;
    // The carousel: items 2.91 local units apart; item 12 stands for item 3 and item 1 for item 10.
    static constexpr int kCarouselItems = 14, kFirstCarouselPosition = 2;
    static constexpr float kItemSpacing = 2.91f, kSwipe = 0.55f, kTap = 0.11f, kCarouselMove = 0.25f;
    static constexpr std::array<float, PyramidRules::kRows> pyramidLevelHighlighterPosY{-3.843f, -2.44f, -1.02f, 0.38f,
                                                                                        1.8f,    3.2f,   4.58f};
    static constexpr std::array<float, PyramidRules::kRows> pyramidLevelHighlighterWidth{10.58f, 9.2f,  7.71f, 6.41f,
                                                                                         4.99f,  3.65f, 2.75f};
    static constexpr const char* kAtlasPath = "Graphics/Pyramid";
    static constexpr const char* kAtlasTag = "PyramidAtlas";

    PyramidController();
    ~PyramidController() override;

    static inline GameStatic<float> LAST_CHANCE_PROBABILITY{0.4f, "PyramidController::LAST_CHANCE_PROBABILITY"};
    // The start, result or game-over panel is up; the back key reads it.
    static inline GameStatic<bool> submenuVisible{false, "PyramidController::submenuVisible"};
    // The Pyramid's drawings, loaded once.
    static inline GameStatic<std::vector<Sprite>> atlas{{}, "PyramidController::atlas"};
    static inline GameStatic<bool> _atlasRequestRegistered{false, "PyramidController::_atlasRequestRegistered"};

    // Opens the Pyramid from the main menu; onComplete runs once the screen is up.
    void Init(std::function<void()> onComplete);
    void Hide();
    bool GameOverDialogShown() const {
        return game.submenu() == PyramidGame::Submenu::GameOverDialog && game.PanelVisible();
    }
    void PrepareInputForTicket();
    void OnLeftMouseDown(const Ray& ray, Vec3 position, GameState state);
    void OnLeftMouse(const Ray& ray, Vec3 position, GameState state);
    void OnLeftMouseUp(const Ray& ray, GameState state);
    void Update() override;
    // Wires the screen's buttons (the view calls it once built).
    void Bind();
    void RefreshTexts();

    // The atlas: LoadSprites reads the drawings under kAtlasPath; RequestAtlas answers a request for kAtlasTag with
    // them and any other tag with nothing (false).
    static void LoadSprites();
    static void RegisterAtlasRequest();
    static bool RequestAtlas(const std::string& tag, const std::function<void(const std::vector<Sprite>&)>& callback);
    // One of the atlas' drawings by art name; an empty sprite when missing.
    static Sprite AtlasSprite(const std::string& name);

    // The carousel and the tutorial hand.
    void MoveToSymbol(int symbolID, bool removeLock);
    void StartHandAnim();
    void StopTutorialAnim();
    int CarouselPosition() const;
    // The door a collider belongs to by its name: "(1)" the middle one, "(2)" the right one, any other the left.
    static int DoorOfCollider(const std::string& name);

    Node* pickSymbolText = nullptr;
    PyramidUI ui;
    PyramidGame game{*this};
    Ticket* ticket = nullptr;
    ScratchTextureMask* stm = nullptr;
    VipController* vip = nullptr;
    PiggyBankFloatButton* piggyBank = nullptr;
    Tutorial* tutorial = nullptr;
    // The horizontal drag: the last pointer x in world units and the drag since the press.
    float prevWorldX = 0, deltaSum = 0;

    // PyramidHost.
    void AddXP(int32_t xp) override;
    void RefreshCounters() override;
    void Notice(const char* term, bool upperCase) override;
    void AddVipPoints(uint64_t points) override;
    void ClearVipWait() override;
    void TutorialStage(int stage) override;
    void SetState(GameState state) override;
    void SetBlock(bool blocked) override;
    void PlaySound(Sound sound) override;
    void PlayRowSound(int level) override;
    bool ShowRewardedAd(const char* placement, std::function<void()> onReward) override;
    void RequestInterstitial(const char* placement) override;
    void AddLostToPiggyBank(uint64_t coins, uint64_t diamonds) override;
    void ReportAchievement(int which) override;
    int32_t PyramidTutorial() override;
    PyramidLayout& Layout() override;
    void LayOutCard(int pickedPosition, int chests, int chestOption) override;
    void RegenerateFromRow(int row, int chests) override;
    void FadeInRow(int row) override;
    void ResetCellFade(int cell) override;
    void ChestPopup(int cell, const CaseReward& reward, const std::string& text) override;
    void FreshMask() override;
    void ClearMaskLevel(int row) override;
    void CoverMaskLevel(int row) override;
    void CloseInfo() override;
    void OpenDoors() override;
    void DoorPicked(int door) override;
    void HighlighterTo(int row) override;
    void HideHighlighter(bool instant) override;

private:
    void Sync(float dt);
    void SyncWorld(float dt);
    void SyncPopups(float dt);
    void SelectChestTile(int k, bool instant);
    // Tiles of rows fromRow and up back to their plain look.
    void ResetTiles(int fromRow);
    float WorldX(Vec3 screen) const;
    void OnDoorTap(const Ray& ray);

    PyramidLayout spareLayout_;
    RaycastHit hits_[1]{};
    // The carousel's move.
    float carouselFrom_ = 0, carouselTo_ = 0, carouselT_ = 1;
    bool carouselUnlock_ = false;
    // The highlighter: its row, the wait before it jumps there, its alpha and width animations.
    int highlightRow_ = -1;
    float highlightWait_ = -1, highlightAge_ = -1, highlightAlpha_ = 0, highlightFadeOut_ = -1, highlightWidth_ = 0,
          highlightWidthFrom_ = 0;
    float selectAlpha_ = 0, selectTarget_ = 0, selectX_ = 0, scratchAlpha_ = 0, pickedOrderWait_ = -1;
    int pickedItem_ = -1;
    bool handShown_ = false;
    float handAge_ = 0, handHide_ = -1;
    struct Popup {
        Label* label = nullptr;
        float age = 0;
        float startY = 0;
    };
    std::vector<Popup> popups_;
};

}  // namespace quibb
