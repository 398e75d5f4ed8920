#include "core/InputManager.h"

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/PlaneCollider.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Tweens.h"
#include "platform/engine/UISystem.h"

namespace quibb {

namespace {

Input& In() {
    return Engine::Get().GetInput();
}

bool TouchBegan() {
    return In().TouchCount() > 0 && In().GetTouch(0).phase == TouchPhase::Began;
}

// The UI layer and the layer of interface objects that also swallow presses.
constexpr int kUiLayer = 5;
constexpr int kInterfaceLayer = 9;

}  // namespace

void InputManager::Init() {
    registeredKeysWithAction.clear();
    wasInit = true;
    EventSystem = &Engine::Get().UI();
    HideHandParent();
    if (handParentUnlocked) handParentUnlocked->SetActive(false);
}

void InputManager::UpdateInputs() {
    FitHitPlane();
    const Vec2 pointer = In().PointerPosition();
    currentMousePosition = Vec3{pointer.x, pointer.y, 0};

    // A release is delivered before the gates, so a held finger always ends, blocked or not.
    if (KeyLeftMouse_Up() && bMouseLeftDown) {
        bMouseLeftDown = false;
        if (onLeftMouseUp) onLeftMouseUp(currentMousePosition);
    }
    if (!wasInit) return;
    const bool blocked = BLOCK_INPUT;
    if (blocked && !(keysPassTheBlock && keysPassTheBlock())) return;

    // Keys: run from a copy, so an action may register or clear keys; the copy is made only in a frame where a
    // registered key went down, so a frame without one allocates nothing.
    bool anyDown = false;
    for (const auto& entry : registeredKeysWithAction) anyDown = anyDown || In().GetKeyDown(entry.first);
    if (anyDown) {
        const std::map<Key, std::function<void()>> keys = registeredKeysWithAction;
        for (const auto& [key, action] : keys)
            if (In().GetKeyDown(key) && action) action();
    }
    if (blocked) return;

    if (KeyLeftMouse_Down() && !bMouseLeftDown && !IsPointerOverInterface()) {
        bMouseLeftDown = true;
        lastClickedPosition = pointer;
        if (onLeftMouseDown) onLeftMouseDown(currentMousePosition);
        if (handParent && handParent->ActiveSelf()) {
            Tweens::KillTweensOf(*handParent);
            handParent->SetActive(false);
        }
    }
    if (In().TouchCount() > 0 && bMouseLeftDown && onLeftMouse) onLeftMouse(currentMousePosition);

    if (onMoveRight) {
        if (KeyLeft())
            onMoveRight(-1);
        else if (KeyRight())
            onMoveRight(1);
    }
    previousMousePosition = currentMousePosition;
}

void InputManager::RegisterKey(Key key, std::function<void()> action) {
    if (registeredKeysWithAction.contains(key))
        throw std::logic_error("InputManager: key " + std::to_string(static_cast<int>(key)) + " is already registered");
    registeredKeysWithAction.emplace(key, std::move(action));
}

void InputManager::RegisterKeys(const std::vector<Key>& keys, const std::vector<std::function<void()>>& actions) {
    // Checked before anything is registered; a duplicate key met in the loop still throws with the
    // earlier pairs already in the table.
    if (keys.size() != actions.size()) throw std::invalid_argument("InputManager: keys and actions differ in number");
    for (size_t i = 0; i < keys.size(); ++i) RegisterKey(keys[i], actions[i]);
}

bool InputManager::IsPointerOverInterface() {
    UISystem* ui = EventSystem ? EventSystem.Get() : &Engine::Get().UI();
    // The pointer and touch 0's finger, cast against one collection of the scene.
    const bool touched = In().TouchCount() > 0;
    const Vec2 points[2] = {In().PointerPosition(), touched ? In().GetTouch(0).position : In().PointerPosition()};
    std::vector<UIHit> hits[2];
    ui->RaycastAll(std::span<const Vec2>(points, touched ? 2 : 1), std::span<std::vector<UIHit>>(hits, 2));
    const std::vector<UIHit>& atFinger = touched ? hits[1] : hits[0];
    const bool over = !hits[0].empty() || (TouchBegan() && !atFinger.empty());
    if (!over) return false;
    int remaining = 0;
    bool anyNotIgnored = false;
    for (const UIHit& hit : atFinger) {
        if (hit.layer != kUiLayer && hit.layer != kInterfaceLayer) continue;
        ++remaining;
        if (hit.name.find("IGNORE") == std::string::npos) anyNotIgnored = true;
    }
    // Two layer 5 hits both named IGNORE give remaining 2 and let the press through; a third makes
    // it 3 and swallows it, as does a single hit without IGNORE in its name.
    return remaining > 2 || anyNotIgnored;
}

void InputManager::PrepareInputForTicket(const SpriteRenderer* foreground) {
    hitPlaneTarget_ = foreground;
    FitHitPlane();
}

void InputManager::FitHitPlane() {
    const SpriteRenderer* foreground = hitPlaneTarget_.Get();
    if (!hitPlane || !foreground) return;
    const Bounds b = foreground->GetBounds();
    // The plane lies in its local XY plane, PlaneCollider::Size units across at scale 1.
    const Vec3 size = b.extents * 2.0f;
    const Vec3 scale{size.x / PlaneCollider::Size, size.y / PlaneCollider::Size, 1.0f};
    // Written only when the card moved: a still card costs no change to the scene.
    if (hitPlane->WorldPosition() != b.center) hitPlane->SetWorldPosition(b.center);
    if (hitPlane->LocalScale() != scale) hitPlane->SetLocalScale(scale);
}

void InputManager::HideHandParent() {
    if (!handParent) return;
    Tweens::KillTweensOf(*handParent);
    handParent->SetActive(false);
}

bool InputManager::KeyLeftMouse_Down() {
    return TouchBegan();
}

bool InputManager::KeyLeftMouse_Up() {
    // A release is read from the phase of a touch that is still listed, so an empty list reports
    // none.
    if (In().TouchCount() == 0) return false;
    const TouchPhase p = In().GetTouch(0).phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

bool InputManager::KeyLeftMouse() {
    return In().TouchCount() > 0;
}
bool InputManager::KeyLeft() {
    return In().GetKey(Key::A) || In().GetKey(Key::Left);
}
bool InputManager::KeyRight() {
    return In().GetKey(Key::D) || In().GetKey(Key::Right);
}
bool InputManager::KeyLeft_Down() {
    return In().GetKeyDown(Key::A) || In().GetKeyDown(Key::Left);
}
bool InputManager::KeyRight_Down() {
    return In().GetKeyDown(Key::D) || In().GetKeyDown(Key::Right);
}

}  // namespace quibb
