// The ticket view's scene objects.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameUIReferences.h"
#include "core/InputManager.h"
#include "core/UiKit.h"
#include "platform/base/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/SpriteAnimation.h"
#include "platform/engine/SpriteRenderer.h"
#include "tickets/ScratchTextureMask.h"
#include "tickets/Ticket.h"
#include "tickets/TicketCardBuilder.h"
#include "tickets/TicketCatalog.h"
#include "tickets/TicketsMenu.h"
#include "tickets/TicketsZoomer.h"

namespace quibb {

namespace {

// The scratching-hand hint over the card being scratched: a hand whose fingertip is at the node's position, in three
// sprite animations that the ticket round plays one after another: the hand growing in, pressing down to scratch,
// and shrinking away. Its position is in world units (the scratch framing's card spans about 2.3 by 3.7 of them).
void BuildHandHint(Node& root, InputManager& input) {
    Node& hand = root.AddChild<Node>("HandHint");
    hand.SetActive(false);
    auto animation = [&hand](std::string_view name, std::vector<float> sizes, float framesPerSecond) {
        SpriteRenderer& r = hand.AddChild<SpriteRenderer>(std::string(name));
        r.SetSortingOrder(30);  // over the card's parts and the scratch burst
        std::vector<Sprite> frames;
        for (float size : sizes) {
            Sprite s = TicketCardBuilder::SpriteSized("hand", size);
            s.pivot = {0.254f, 0.843f};  // the fingertip of hand.svg
            frames.push_back(std::move(s));
        }
        SpriteAnimation& a = r.AddComponent<SpriteAnimation>();
        a.sprites.assign(frames.size(), "hand");
        a.framesPerSecond = framesPerSecond;
        a.loop = false;
        a.playOnAwake = false;
        a.onFrame = [&r, &a, frames = std::move(frames)](const std::string&) {
            r.SetSprite(
                frames[static_cast<size_t>(std::clamp<int>(a.CurrentFrame(), 0, static_cast<int>(frames.size()) - 1))]);
        };
        r.SetActive(false);
    };
    animation(InputManager::kHandIncoming, {0.3f, 0.45f, 0.6f, 0.72f, 0.82f, 0.9f}, 15);
    animation(InputManager::kHandScratching, {0.9f, 0.86f, 0.82f, 0.8f}, 12);
    animation(InputManager::kHandHiding, {0.8f, 0.66f, 0.5f, 0.34f, 0.2f}, 15);
    input.handParent = &hand;
}

}  // namespace

// The ticket view. The cards live in world space under two transforms the view zoom drives (one scaled, one moved),
// then the list's root and the follower that the list's scroll view moves; the scroll view itself, the price labels
// and the unlock buttons under the cards live in a canvas of their own. Canvas and world line up: the camera shows
// kCameraHalfHeight world units above and below the centre of the 1920-unit reference canvas.
void BuildTicketsView(Node& root, Node& canvas, TicketsMenu& menu, TicketsZoomer& zoomer, InputManager& input,
                      ScratchTextureMask& stm) {
    constexpr float perUnit = 1920.0f / (2 * kCameraHalfHeight);  // canvas units per world unit
    TicketsMenuUI& ui = menu.ui;

    Node& scaleOnly = root.AddChild<Node>("TicketsZoomScale");
    Node& moved = scaleOnly.AddChild<Node>("TicketsZoomPosition");
    Node& list = moved.AddChild<Node>("TicketsList");
    list.SetLocalPosition({0, 0, -0.5f});
    list.SetActive(false);
    Node& follower = list.AddChild<Node>("MenuScrollFollower");
    ui.ticketsListGO = &list;
    ui.menuScrollFollower = &follower;
    zoomer._tPos = &moved;
    zoomer._tScaleOnly = &scaleOnly;

    // The list's canvas: a scroll view between the top bar and the bottom panel. Its viewport and content say
    // IGNORE, so a press on a card passes through them to the game while their drags still scroll the list.
    Node& listCanvas = UiKit::MakeCanvas(canvas, "TicketsListCanvas", "Default", 10, false);
    ui.canvas_ScrollMenu = {&listCanvas};
    ui.canvasGroup_ScrollMenu = &listCanvas;
    ScrollView& scroll = listCanvas.AddChild<ScrollView>("TicketsScroll_IGNORE");
    UiKit::Stretch(scroll);
    scroll.SetSizeDelta({0, -(kTopBarHeight + kBottomPanelHeight)});
    scroll.SetAnchoredPosition({0, (kBottomPanelHeight - kTopBarHeight) / 2});
    scroll.SetHorizontal(false);
    scroll.SetMovement(ScrollView::MovementType::Elastic);
    if (Node* viewport = scroll.Viewport()) viewport->SetName("Viewport_IGNORE");
    Node& content = *scroll.Content();
    content.SetName("Content_IGNORE");
    ui.scrollRect = &scroll;

    const TicketCatalog catalogue = TicketCatalog::Load(TicketCatalog::DefaultPath());
    if (!catalogue.Ok()) {
        Log::Error("Ticket list: the catalogue cannot be used; the list stays empty");
        return;
    }
    // Three columns; the free tickets fill the first row, the paid ones follow in list order. Positions in canvas
    // units from the screen's centre (the content's top is the viewport's top, kTopBarHeight below the screen's).
    constexpr float columnX[3] = {-345, 0, 345};
    constexpr float firstRowY = 960 - kTopBarHeight - 40 - 230, rowPitch = 640;
    const float cardHalfHeight = TicketCardBuilder::CardHeight * TicketsMenu::kListCardScale * perUnit / 2;
    auto rowY = [&](int row) { return firstRowY - rowPitch * static_cast<float>(row); };
    auto worldAt = [&](float x, float y) { return Vec3{x / perUnit, y / perUnit, 0}; };
    // Canvas y from the top of the content.
    auto contentY = [](float screenY) { return screenY - (960 - kTopBarHeight); };

    int paid = 0;
    int rows = 1;
    for (const TicketEntry& e : catalogue.tickets) {
        Ticket& t = TicketCardBuilder::Build(follower, e);
        t.SetLocalScale(Vec3{1, 1, 1} * TicketsMenu::kListCardScale);
        // The tap target of the list: a plane over the whole card on the cards' layer.
        PlaneCollider& hit = t.AddChild<PlaneCollider>("CardCollider");
        hit.SetLocalScale({TicketCardBuilder::CardWidth / PlaneCollider::Size,
                           TicketCardBuilder::CardHeight / PlaneCollider::Size, 1});
        hit.SetLayer(9);
        menu.tickets.push_back(&t);
        if (e.data.IsFree()) continue;
        const int row = 1 + paid / 3, column = paid % 3;
        rows = std::max(rows, row + 1);
        t.SetLocalPosition(worldAt(columnX[column], rowY(row)));
        const float labelY = contentY(rowY(row) - cardHalfHeight - 12);
        Label& price =
            UiKit::MakeLabel(content, "Price_" + std::to_string(e.data.ID), "", UiKit::Small, true, UiKit::Gold);
        price.SetSizeDelta({330, 56});
        UiKit::Place(price, UiKit::Top, {columnX[column], labelY});
        ui.menuTicketPrices.push_back(&price);
        Button& unlock = UiKit::MakeButton(content, "TapToUnlock_" + std::to_string(e.data.ID),
                                           UiKit::ButtonStyle::Primary, "", {300, 80});
        UiKit::Place(unlock, UiKit::Top, {columnX[column], labelY - 60});
        if (Label* caption = dynamic_cast<Label*>(unlock.Find("Label")))
            UiKit::Localized(*caption, "TapToUnlock", true);
        unlock.SetActive(false);
        ui.menuTicketTapUnlockBtns.push_back(&unlock);
        ++paid;
    }
    menu.leftSlotPos = worldAt(columnX[0], rowY(0));
    menu.centerSlotPos = worldAt(columnX[1], rowY(0));
    menu.rightSlotPos = worldAt(columnX[2], rowY(0));
    menu.ticketsToChooseRandom = {99, 100, 103, 101};
    menu.secondTicket = menu.GetTicketByID(3);
    for (size_t s = 0; s < ui.freeTicketsBtns.size(); ++s) {
        Button& free =
            UiKit::MakeButton(content, "FreeTicketBtn_" + std::to_string(s), UiKit::ButtonStyle::AdPaid, "", {300, 80});
        UiKit::Place(free, UiKit::Top, {columnX[s], contentY(rowY(0) - cardHalfHeight - 14)});
        if (Label* caption = dynamic_cast<Label*>(free.Find("Label"))) {
            UiKit::Localized(*caption, "Free", true);
            ui.freeTicketsNormalCaptions[s] = caption;
        }
        // With autobuy on the button starts the free ticket at once, and says so.
        Label& autobuyCaption = UiKit::MakeLabel(free, "AutobuyLabel", "", UiKit::Small);
        UiKit::Stretch(autobuyCaption, 8);
        UiKit::BestFit(autobuyCaption);
        UiKit::Localized(autobuyCaption, "AUTOBUY", true);
        autobuyCaption.SetActive(false);
        ui.freeTicketsAutobuyCaptions[s] = &autobuyCaption;
        ui.freeTicketsBtns[s] = &free;
    }
    content.SetSizeDelta({0, -contentY(rowY(rows - 1) - cardHalfHeight - 160)});

    // The free-tickets flag: out of sight at the right edge while the free row shows, in when the list is scrolled.
    Button& flag = UiKit::MakeButton(listCanvas, "FreeTicketsFlag", UiKit::ButtonStyle::AdPaid, "", {240, 90});
    UiKit::Place(flag, UiKit::TopRight, {197, -(kTopBarHeight + 20)});
    flag.SetPivot({0, 1});  // the flag's left end is what shows when it slides in
    if (Label* caption = dynamic_cast<Label*>(flag.Find("Label"))) UiKit::Localized(*caption, "Free", true);
    ui.freeTicketsFlag = &flag;
    ui.freeTicketsFlag_Btn = &flag;

    // The zoom carousel: five slots a little more than a side card apart around the selected card, in the list's
    // space so that the view zoom frames them with it, and the pool of four look-alike copies parked off to the
    // left.
    Node& rotator = follower.AddChild<Node>("TicketRotatorParent");
    menu.ticketRotatorParent = &rotator;
    constexpr float slotPitch = 0.70f;
    for (int i = 0; i < 5; ++i) {
        Node& slot = rotator.AddChild<Node>("TicketRotatorPosition" + std::to_string(i));
        slot.SetLocalPosition({slotPitch * static_cast<float>(i - 2), 0, 0});
        menu.ticketRotatorPositions.push_back(&slot);
    }
    for (int i = 0; i < 4; ++i) {
        Ticket& copy = TicketCardBuilder::BuildLightweight(follower, "LightweightTicket" + std::to_string(i));
        copy.SetLocalPosition({-40, 0, 0});
        copy.SetLocalScale({0, 0, 0});
        menu.lightWeightTickets.push_back(&copy);
    }
    // The zoom view's canvas: the call to choose a ticket above the card and the random pick above the panel.
    Node& zoomCanvas = UiKit::MakeCanvas(canvas, "TicketsZoomCanvas", "Default", 11, false);
    ui.canvas_ZoomMenu = {&zoomCanvas};
    // Between the VIP strip and the card's top.
    Label& choose = UiKit::MakeLabel(zoomCanvas, "ChooseYourTicketTxt", "", UiKit::Body, true, UiKit::Gold);
    choose.SetSizeDelta({960, 80});
    UiKit::BestFit(choose);
    UiKit::Place(choose, UiKit::Top, {0, -(kTopBarHeight + 162)});
    UiKit::Localized(choose, "CHOOSE_YOUR_TICKET", true);
    choose.SetLocalScale({0, 0, 0});
    ui.chooseYourTicketText = &choose;
    Button& randomPick =
        UiKit::MakeButton(zoomCanvas, "RandomTicketBtn", UiKit::ButtonStyle::Secondary, "", {520, 110});
    UiKit::Place(randomPick, UiKit::Bottom, {0, kBottomPanelHeight + 30});
    if (Label* caption = dynamic_cast<Label*>(randomPick.Find("Label"))) {
        UiKit::BestFit(*caption);
        UiKit::Localized(*caption, "RANDOM_TICKET", true);
    }
    randomPick.SetLocalScale({0, 0, 0});
    ui.randomTicketBtnRT = &randomPick;
    ui.randomTicketBtn = &randomPick;

    // The scratch hit plane, fitted over the card to scratch; and the mask's brush and burst.
    PlaneCollider& hitPlane = root.AddChild<PlaneCollider>("ScratchHitPlane");
    hitPlane.SetLayer(8);
    input.hitPlane = &hitPlane;
    menu.stm = &stm;
    stm.brushTexture = ScratchTextureMask::MakeRoundBrush(64);
    ParticleRenderer& burst = root.AddChild<ParticleRenderer>("ScratchParticles");
    burst.SetSortingOrder(20);
    ParticleEmitter& emitter = burst.AddComponent<ParticleEmitter>();
    emitter.playOnAwake = false;
    emitter.rateOverTime = 0;
    emitter.maxParticles = 120;
    emitter.startLifetimeMin = 0.25f;
    emitter.startLifetimeMax = 0.5f;
    emitter.startSpeedMin = 0.4f;
    emitter.startSpeedMax = 1.2f;
    emitter.startSizeMin = 0.04f;
    emitter.startSizeMax = 0.09f;
    emitter.coneHalfAngleDegrees = 180;
    emitter.gravity = {0, -3, 0};
    emitter.sizeAtEnd = 0.4f;
    emitter.colorAtEnd = Color::White().WithAlpha(0);
    stm.scratchParticles = &emitter;

    BuildHandHint(root, input);
}

}  // namespace quibb
