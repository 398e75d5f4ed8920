// The tutorial overlay's scene: the dim, the assistant pick, the assistant, the speech box with its places, the
// arrow and the swipe hand.
#include "core/UiKit.h"
#include "meta/Tutorial.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/Label.h"
#include "platform/engine/Panel.h"
#include "platform/engine/PointerClickHandler.h"

namespace quibb {

namespace {

// The overlay's own place among the menus; stages move it.
constexpr const char* kLayer = "MainMenu";
constexpr int kOrder = 6;

// A tap on the dim.
class TutorialDimClick : public Behaviour, public PointerClickHandler {
public:
    Tutorial* tutorial = nullptr;
    void OnPointerClick(const PointerEventData&) override {
        if (tutorial) tutorial->BackgroundPointerClick();
    }
};

Node& Template(Node& root, const char* name, UiKit::Anchor anchor, Vec2 offset, Vec2 size) {
    Node& n = root.AddChild<Node>(name);
    n.SetSizeDelta(size);
    UiKit::Place(n, anchor, offset);
    n.SetActive(false);
    return n;
}

Node& Portrait(Node& pick, const char* name, const char* art, float x, Button*& trigger) {
    Node& holder = pick.AddChild<Node>(name);
    holder.SetSizeDelta({300, 520});
    UiKit::Place(holder, UiKit::Center, {x, -80});
    Panel& frame = UiKit::MakePanel(holder, std::string(name) + "Frame", {300, 520});
    UiKit::Place(frame, UiKit::Center);
    Button& b = UiKit::MakeButton(holder, std::string(name) + "Btn", UiKit::ButtonStyle::Secondary, "", {284, 504});
    UiKit::Place(b, UiKit::Center);
    Image& face = UiKit::MakeIcon(b, std::string(name) + "Art", art, {260, 390});
    UiKit::Place(face, UiKit::Center, {0, 20});
    trigger = &b;
    return holder;
}

}  // namespace

Tutorial& BuildTutorial(Node& canvas, Tutorial& t) {
    Node& root = UiKit::MakeCanvas(canvas, "TutorialOverlay", kLayer, kOrder, false);
    t.canvas = &root;
    Tutorial::_i = &t;

    // The dim starts transparent black; its rays stop UI taps under it, while touches on the play field pass (its
    // name marks it as one the pointer routing looks past).
    Panel& dim = UiKit::MakeDim(root, "TutorialDim_IGNORE", 0);
    dim.SetColor(Color{0, 0, 0, 0});
    dim.SetRaycastTarget(true);
    dim.AddComponent<TutorialDimClick>().tutorial = &t;
    t.fade = &dim;

    // The assistant pick: two portraits that slide in from the sides.
    Node& pick = root.AddChild<Node>("TutorialPickAssistant");
    UiKit::Stretch(pick);
    t.pickYourTutorialGO = &pick;
    Node& left = Portrait(pick, "TutorialPickMale", "assistant_male", -1400, t.leftTrigger);
    Node& right = Portrait(pick, "TutorialPickFemale", "assistant_female", 1400, t.rightTrigger);
    t.leftSelector = &left;
    t.rightSelector = &right;
    t.leftTrigger->OnClick().AddListener([&t] { t.PickAssistant(0); });
    t.rightTrigger->OnClick().AddListener([&t] { t.PickAssistant(1); });
    pick.SetActive(false);

    // The assistant beside the speech box: anchored at a side edge, its pivot on its far side.
    Node& avatar = root.AddChild<Node>("TutorialAssistant");
    avatar.SetSizeDelta({560, 840});
    avatar.SetAnchors({1, 0.5f}, {1, 0.5f});
    avatar.SetPivot({1, 0.5f});
    avatar.SetAnchoredPosition({843, -120});
    t.avatarRt = &avatar;
    Image& male = UiKit::MakeIcon(avatar, "TutorialAssistantMale", "assistant_male", {560, 840});
    UiKit::Stretch(male);
    Image& female = UiKit::MakeIcon(avatar, "TutorialAssistantFemale", "assistant_female", {560, 840});
    UiKit::Stretch(female);
    female.SetActive(false);
    t.maleAvatar = &male;
    t.femaleAvatar = &female;

    // The speech box's places: above the pick, under the top bar, beside the list, over the zoomed ticket, over
    // the VIP cards, over the main menu.
    t.step_1 = &Template(root, "TutorialStep1", UiKit::Top, {0, -330}, {900, 170});
    t.step_2 = &Template(root, "TutorialStep2", UiKit::Top, {-180, -290}, {660, 460});
    t.step_3 = &Template(root, "TutorialStep3", UiKit::Top, {0, -290}, {900, 330});
    t.step_4 = &Template(root, "TutorialStep4", UiKit::Top, {-180, -350}, {660, 460});
    t.step_5 = &Template(root, "TutorialStep5", UiKit::Bottom, {-180, 240}, {660, 460});
    t.step_6 = &Template(root, "TutorialStep6", UiKit::Center, {-180, 100}, {660, 460});

    // The speech box.
    Node& box = root.AddChild<Node>("TutorialDialog");
    box.SetSizeDelta({660, 460});
    box.SetLocalScale({0, 0, 0});
    GenericTutorialDialog& dialog = box.AddComponent<GenericTutorialDialog>();
    dialog.rt = &box;
    Panel& panel = UiKit::MakePanel(box, "TutorialDialogPanel", {660, 460});
    UiKit::Stretch(panel);
    panel.SetRaycastTarget(true);
    Label& text = UiKit::MakeLabel(box, "TutorialDialogText", "", 46, true);
    text.SetWordWrap(true);
    text.SetOverflow(TextOverflow::Shrink);
    text.SetAlignment(TextAlignment::Center);
    text.SetSizeDelta({560, 260});
    UiKit::Place(text, UiKit::Top, {0, -30});
    UiKit::BestFit(text);
    dialog.text = &text;
    Button& ok = UiKit::MakeButton(box, "TutorialDialogBtn", UiKit::ButtonStyle::Primary, "OK", {360, 110});
    UiKit::Place(ok, UiKit::Bottom, {0, 50});
    if (Node* label = ok.Find("Label"))
        if (auto* l = dynamic_cast<Label*>(label)) {
            UiKit::Localized(*l, "OK", true);
            dialog.btnText = l;
        }
    ok.SetActive(false);
    dialog.btn = &ok;
    t.dialog = &dialog;

    // The arrow: its art points right; turned so that at no rotation it points down at what it stands above.
    Node& arrow = root.AddChild<Node>("TutorialArrow");
    arrow.SetSizeDelta({140, 140});
    Image& arrowArt = UiKit::MakeIcon(arrow, "TutorialArrowArt", "arrow", {140, 140});
    UiKit::Place(arrowArt, UiKit::Center);
    arrowArt.SetLocalEulerAngles({0, 0, -90});
    arrow.SetLocalScale({0, 0, 0});
    arrow.SetActive(false);
    t.arrow = &arrow;

    // The swipe hint over the zoomed ticket.
    Image& hand = UiKit::MakeIcon(root, "TutorialHand", "hand", {200, 200});
    UiKit::Place(hand, UiKit::Center, {-173, -150});
    hand.SetLocalScale({0, 0, 0});
    t.handRT = &hand;
    return t;
}

}  // namespace quibb
