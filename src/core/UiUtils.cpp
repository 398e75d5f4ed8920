/*
 * Small setters over engine objects, plus the mapping from world to canvas and the translation
 * lookup. They keep no state of their own; the mapping reads the game shell's camera and canvas
 * size, and falls back to the engine's main camera and 1080 by 1920 while these are not set.
 */
#include "core/UiUtils.h"

#include "core/GameShell.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/text/Localization.h"

namespace quibb {

void UiUtils::OnClick(Button& button, std::function<void()> action) {
    // The cast gives null for a missing graphic or one that is no Image, and such buttons skip the
    // threshold.
    if (auto* image = dynamic_cast<Image*>(button.TargetGraphic()); image && image->GetSprite())
        image->SetAlphaHitTestMinimumThreshold(0.7f);
    // Clearing first lets a screen bind the same button repeatedly without the action running
    // several times per click.
    button.OnClick().RemoveAllListeners();
    if (action) button.OnClick().AddListener(std::move(action));
}

void UiUtils::SetAlpha(Graphic& graphic, float value) {
    if (graphic.Alpha() != value) graphic.SetAlpha(Mathf::Clamp01(value));
}

void UiUtils::SetColor(SpriteRenderer& renderer, Color color) {
    renderer.SetColor(color);
}

void RectTransformUtils::SetAnchoredPositionY(Node& node, float y) {
    node.SetAnchoredPosition({node.AnchoredPosition().x, y});
}

Node& RectTransformUtils::SetWorldPositionX(Node& node, float x) {
    Vec3 p = node.WorldPosition();
    node.SetWorldPosition({x, p.y, p.z});
    return node;
}

void RectTransformUtils::SetLocalScale(Node& node, float scale) {
    node.SetLocalScale({scale, scale, scale});
}

Vec2 CanvasUtils::WorldToCanvas(Vec3 world) {
    const Camera& cam = GameShell::cam ? *GameShell::cam : Engine::Get().MainCamera();
    const Vec2 canvas = GameShell::current ? GameShell::current->CanvasSize() : Vec2{1080, 1920};
    const float size = cam.OrthographicSize();
    const float aspect = cam.Aspect();
    // A camera of no size sees nothing: every point sits at the centre rather than dividing by zero.
    if (!(size > 0) || !(aspect > 0)) return {0, 0};
    const Vec3 c = cam.Position();
    // An orthographic view is 2 * size high and 2 * size * aspect wide. With size 5, aspect 0.5625
    // and a 1080 by 1920 canvas, one world unit is 192 canvas units both ways. Depth and camera
    // rotation play no part.
    return {canvas.x / (2 * size * aspect) * (world.x - c.x), canvas.y / (2 * size) * (world.y - c.y)};
}

std::string Localized::GetCached(std::string_view key) {
    return Localization::Shared().Translate(key);
}

}  // namespace quibb
