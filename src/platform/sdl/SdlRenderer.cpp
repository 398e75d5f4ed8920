#include "platform/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/base/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MaskTexture.h"
#include "platform/engine/Node.h"
#include "platform/engine/ParticleEmitter.h"
#include "platform/engine/ParticleRenderer.h"
#include "platform/engine/ScratchMaterial.h"
#include "platform/engine/UISystem.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SdlTextureCache.h"

namespace quibb {

namespace {

constexpr long EvictMaskedAfterFrames = 300;
constexpr int MaxMaskedWidth = 1024;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255));
}
SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Rotates target points (y down) about a centre by degrees counter-clockwise as seen on screen.
struct Rotation {
    float cx = 0, cy = 0, c = 1, s = 0;
    Rotation(float centreX, float centreY, float degrees)
        : cx(centreX), cy(centreY), c(std::cos(degrees * Mathf::Deg2Rad)), s(std::sin(degrees * Mathf::Deg2Rad)) {}
    SDL_FPoint operator()(SDL_FPoint p) const {
        const float dx = p.x - cx, dy = p.y - cy;
        return {cx + dx * c + dy * s, cy - dx * s + dy * c};
    }
};

// The vertices of an image drawn as geometry: a point of its face, from (0, 0) at the bottom left to (1, 1) at the
// top right of its box in target pixels (y down) turned by its rotation, and the point of its source part of the
// texture it samples.
struct TexturedFace {
    TexturedFace(SDL_FRect target, const DrawItem& item, const SdlTextureCache::Entry& texture)
        : box(target),
          rot(box.x + box.w / 2, box.y + box.h / 2, item.rotation),
          color(ToSdl(item.color)),
          src(item.source),
          scale(texture.scale),
          width(texture.width),
          height(texture.height) {}

    SDL_Vertex At(float pu, float pv, float tu, float tv) const {
        SDL_Vertex vx;
        vx.position = rot({box.x + pu * box.w, box.y + (1 - pv) * box.h});
        vx.color = color;
        vx.tex_coord = {(src.x + tu * src.w) * scale / width, (src.y + (1 - tv) * src.h) * scale / height};
        return vx;
    }

    SDL_FRect box;
    Rotation rot;
    SDL_Color color;
    Rect src;
    // The texture holds the drawing at `scale` texture pixels per natural pixel.
    float scale;
    int width, height;
};

// Draws textured triangles with the texture untinted (the vertices carry the colour).
void RenderTextured(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* verts, int vertCount,
                    const int* indices, int indexCount) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer, texture, verts, vertCount, indices, indexCount);
}

// The outline of a rounded rectangle, clockwise on screen from the top-left corner; the same number of points for
// any radius, so an inner and an outer outline pair up point by point.
void RoundedOutline(std::vector<SDL_FPoint>& pts, float x, float y, float w, float h, float r, int segments) {
    r = std::clamp(r, 0.0f, std::min(w, h) / 2);
    const float cxs[4] = {x + r, x + w - r, x + w - r, x + r};
    const float cys[4] = {y + r, y + r, y + h - r, y + h - r};
    pts.clear();
    for (int corner = 0; corner < 4; ++corner) {
        const float a0 = (180.0f + 90.0f * corner) * Mathf::Deg2Rad;
        for (int i = 0; i <= segments; ++i) {
            const float a = a0 + (Mathf::Pi / 2) * static_cast<float>(i) / static_cast<float>(std::max(1, segments));
            pts.push_back({cxs[corner] + r * std::cos(a), cys[corner] + r * std::sin(a)});
        }
    }
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const FontFiles& fonts)
    : renderer_(renderer), art_(std::make_unique<SdlTextureCache>(renderer)) {
#ifdef __GLIBC__
    // The pixels of drawings and cards are large blocks made and freed all the time, many on the worker thread. At a
    // fixed threshold each block of a megabyte or more is mapped and unmapped on its own, so what a screen freed
    // goes back to the system; the heap's default (a threshold that rises to the largest block freed) keeps them in
    // the heap, about 50 MB at 1080 x 1920.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    text_ = std::make_unique<SdlText>(renderer, *art_, fonts);
    art_->CountAlso([text = text_.get()] { return text->MadeMs(); });
}

SdlRenderer::~SdlRenderer() {
    for (auto& [node, m] : masked_) Release(m);
}

SdlRenderer::Box SdlRenderer::ToTarget(const Rect& r) const {
    return {r.x, static_cast<float>(screenHeight_) - r.y - r.h, r.w, r.h};
}

void SdlRenderer::Draw(const DrawList& list, int screenHeight, Color clear, const Camera& camera) {
    screenHeight_ = screenHeight;
    // The art kept is sized from the screen it is drawn for.
    const Rect area = camera.PixelRect();
    art_->SetBudget(SdlTextureCache::BudgetFor(static_cast<int>(area.w), static_cast<int>(area.h)));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderFillRect(renderer_, nullptr);
    // Untextured geometry (panels, dims, particles) blends with the draw blend mode: translucent fills must blend.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const DrawItem& item : list.items) {
        if (item.clipped) {
            Box b = ToTarget(item.clip);
            SDL_Rect r{static_cast<int>(std::floor(b.x)), static_cast<int>(std::floor(b.y)),
                       static_cast<int>(std::ceil(b.w)), static_cast<int>(std::ceil(b.h))};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(renderer_, &r);
        }
        switch (item.kind) {
            case DrawKind::Panel:
                DrawPanel(item);
                break;
            case DrawKind::Image:
                if (item.radialFill)
                    DrawRadial(item);
                else if (item.material && item.node)
                    // An interface image with a scratch mask (a VIP card's cover) draws as a masked sprite does;
                    // without a mask that is the plain image.
                    DrawWorldSprite(item);
                else
                    DrawImage(item);
                break;
            case DrawKind::NineSlice:
                DrawNineSlice(item);
                break;
            case DrawKind::Text:
                DrawText(item);
                break;
            case DrawKind::WorldSprite:
                DrawWorldSprite(item);
                break;
            case DrawKind::Particles:
                DrawParticles(item, camera);
                break;
        }
        if (item.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlRenderer::EndFrame() {
    frameWork_.artMs = art_->MadeMs();
    frameWork_.artMade = art_->Made();
    frameWork_.textMs = text_->MadeMs();
    frameWork_.uploadMs = art_->UploadMs();
    lastFrame_ = frameWork_;
    frameWork_ = {};
    ++frame_;
    // A masked card keeps its textures (so a card bought again takes them back) until the art and the cards kept
    // pass the budget; then those not drawn for a while go, the longest unused first, before any drawing's size.
    size_t masked = MaskedBytes();
    if (art_->Bytes() + masked > art_->Budget()) {
        std::vector<std::pair<long, const Node*>> old;
        for (const auto& [node, m] : masked_)
            if (frame_ - m.lastUsed > EvictMaskedAfterFrames) old.emplace_back(m.lastUsed, node);
        std::sort(old.begin(), old.end());
        for (const auto& [lastUsed, node] : old) {
            if (art_->Bytes() + masked <= art_->Budget()) break;
            auto it = masked_.find(node);
            masked -= BytesOf(it->second);
            Release(it->second);
            masked_.erase(it);
        }
    }
    art_->EndFrame(masked);
    text_->EndFrame();
}

void SdlRenderer::DrawPanel(const DrawItem& item) {
    if (item.rect.w <= 0 || item.rect.h <= 0) return;
    const Box b = ToTarget(item.rect);
    const float r = std::clamp(item.cornerRadius, 0.0f, std::min(b.w, b.h) / 2);
    const int segments = r < 0.5f ? 0 : std::clamp(static_cast<int>(r / 3), 3, 16);
    const Rotation rot(b.x + b.w / 2, b.y + b.h / 2, item.rotation);
    const Color top = item.color;
    const Color bottom = item.gradient ? item.gradientBottom : item.color;
    auto colourAt = [&](float y) { return ToSdl(Mathf::Lerp(top, bottom, Mathf::Clamp01((y - b.y) / b.h))); };
    auto vertex = [&](SDL_FPoint p, SDL_Color c) {
        SDL_Vertex v;
        v.position = rot(p);
        v.color = c;
        v.tex_coord = {0, 0};
        return v;
    };

    const float bw = std::clamp(item.borderWidth, 0.0f, std::min(b.w, b.h) / 2);
    const bool border = bw > 0 && item.borderColor.a > 0;
    // The buffers are the renderer's, kept from item to item, so a frame allocates nothing.
    std::vector<SDL_FPoint>& outer = outline_;
    std::vector<SDL_FPoint>& inner = border ? innerOutline_ : outline_;
    RoundedOutline(outer, b.x, b.y, b.w, b.h, r, segments);
    if (border) RoundedOutline(inner, b.x + bw, b.y + bw, b.w - 2 * bw, b.h - 2 * bw, std::max(0.0f, r - bw), segments);
    std::vector<SDL_Vertex>& verts = verts_;
    std::vector<int>& idx = indices_;
    verts.clear();
    idx.clear();
    // The fill: a fan over the inner outline, coloured by height for the gradient.
    if (top.a > 0 || bottom.a > 0) {
        verts.push_back(vertex({b.x + b.w / 2, b.y + b.h / 2}, colourAt(b.y + b.h / 2)));
        for (const SDL_FPoint& p : inner) verts.push_back(vertex(p, colourAt(p.y)));
        const int n = static_cast<int>(inner.size());
        for (int i = 0; i < n; ++i) {
            idx.push_back(0);
            idx.push_back(1 + i);
            idx.push_back(1 + (i + 1) % n);
        }
    }
    if (border) {
        const int base = static_cast<int>(verts.size());
        const SDL_Color bc = ToSdl(item.borderColor);
        const int n = static_cast<int>(outer.size());
        for (int i = 0; i < n; ++i) {
            verts.push_back(vertex(outer[i], bc));
            verts.push_back(vertex(inner[i], bc));
        }
        for (int i = 0; i < n; ++i) {
            const int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
            idx.insert(idx.end(), {o0, o1, i1, o0, i1, i0});
        }
    }
    if (!idx.empty())
        SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
}

void SdlRenderer::DrawImage(const DrawItem& item) {
    if (!item.sprite || item.rect.w <= 0 || item.rect.h <= 0 || item.source.w <= 0 || item.source.h <= 0) return;
    const float scale = std::max(item.rect.w / item.source.w, item.rect.h / item.source.h);
    const auto* e = art_->Get(item.sprite->texture, scale);
    if (!e) return;
    if (item.material) {
        auto wrapped = [](float shift) {
            const float offset = shift - std::floor(shift);
            return std::isfinite(offset) && offset > 0 && offset < 1 ? offset : 0.0f;
        };
        const float x = wrapped(item.material->GetFloat("_UvOffsetX"));
        const float y = wrapped(item.material->GetFloat("_UvOffsetY"));
        if (x > 0 || y > 0) {
            DrawScrolled(item, *e, x, y);
            return;
        }
    }
    const Box b = ToTarget(item.rect);
    SDL_Rect src{static_cast<int>(std::lround(item.source.x * e->scale)),
                 static_cast<int>(std::lround(item.source.y * e->scale)),
                 std::max(1, static_cast<int>(std::lround(item.source.w * e->scale))),
                 std::max(1, static_cast<int>(std::lround(item.source.h * e->scale)))};
    SDL_FRect dst{b.x, b.y, b.w, b.h};
    SDL_SetTextureColorMod(e->texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(e->texture, Byte(item.color.a));
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, e->texture, &src, &dst, -item.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawScrolled(const DrawItem& item, const SdlTextureCache::Entry& e, float offsetX, float offsetY) {
    const Box b = ToTarget(item.rect);
    const TexturedFace face({b.x, b.y, b.w, b.h}, item, e);
    // One span of the face and the stretch of the texture it shows.
    struct Span {
        float face0, face1, tex0, tex1;
    };
    // Along an axis shifted by `offset`, the face from 0 to 1 - offset shows the texture from offset to 1 and the
    // rest the texture from 0 to offset.
    auto spans = [](float offset, Span out[2]) {
        if (offset <= 0) {
            out[0] = {0, 1, 0, 1};
            return 1;
        }
        const float cut = 1 - offset;
        out[0] = {0, cut, offset, 1};
        out[1] = {cut, 1, 0, offset};
        return 2;
    };
    Span across[2], up[2];
    const int nu = spans(offsetX, across), nv = spans(offsetY, up);
    // u and v across the image's own face (before a mirror), tu and tv where it samples the texture.
    auto vertexAt = [&](float u, float v, float tu, float tv) {
        return face.At(item.flipX ? 1 - u : u, item.flipY ? 1 - v : v, tu, tv);
    };
    SDL_Vertex verts[16];
    int idx[24];
    int nVerts = 0, nIdx = 0;
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const Span& a = across[i];
            const Span& c = up[j];
            const int base = nVerts;
            verts[nVerts++] = vertexAt(a.face0, c.face0, a.tex0, c.tex0);
            verts[nVerts++] = vertexAt(a.face1, c.face0, a.tex1, c.tex0);
            verts[nVerts++] = vertexAt(a.face1, c.face1, a.tex1, c.tex1);
            verts[nVerts++] = vertexAt(a.face0, c.face1, a.tex0, c.tex1);
            for (int k : {0, 1, 2, 0, 2, 3}) idx[nIdx++] = base + k;
        }
    RenderTextured(renderer_, e.texture, verts, nVerts, idx, nIdx);
}

void SdlRenderer::DrawNineSlice(const DrawItem& item) {
    if (!item.sprite || item.rect.w <= 0 || item.rect.h <= 0) return;
    const Sprite& sp = *item.sprite;
    const Rect src = item.source.w > 0 ? item.source
                                       : Rect{static_cast<float>(sp.rect.x), static_cast<float>(sp.rect.y),
                                              static_cast<float>(sp.rect.w), static_cast<float>(sp.rect.h)};
    const float scale = std::max(item.sliceBorder.left / std::max(1.0f, sp.border.left),
                                 item.sliceBorder.top / std::max(1.0f, sp.border.top));
    const auto* e = art_->Get(sp.texture, std::max(scale, 0.25f));
    if (!e) return;
    const Box b = ToTarget(item.rect);
    // Columns and rows, source (texture, top first) and target (y down, top first).
    const float sx[4] = {src.x, src.x + sp.border.left, src.x + src.w - sp.border.right, src.x + src.w};
    const float sy[4] = {src.y, src.y + sp.border.top, src.y + src.h - sp.border.bottom, src.y + src.h};
    const float l = std::min(item.sliceBorder.left, b.w / 2), rgt = std::min(item.sliceBorder.right, b.w / 2);
    const float t = std::min(item.sliceBorder.top, b.h / 2), btm = std::min(item.sliceBorder.bottom, b.h / 2);
    const float dx[4] = {b.x, b.x + l, b.x + b.w - rgt, b.x + b.w};
    const float dy[4] = {b.y, b.y + t, b.y + b.h - btm, b.y + b.h};
    SDL_SetTextureColorMod(e->texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(e->texture, Byte(item.color.a));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect s{static_cast<int>(std::lround(sx[col] * e->scale)),
                       static_cast<int>(std::lround(sy[row] * e->scale)),
                       static_cast<int>(std::lround((sx[col + 1] - sx[col]) * e->scale)),
                       static_cast<int>(std::lround((sy[row + 1] - sy[row]) * e->scale))};
            SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            SDL_RenderCopyF(renderer_, e->texture, &s, &d);
        }
}

void SdlRenderer::DrawRadial(const DrawItem& item) {
    if (!item.sprite || item.fillAmount <= 0 || item.rect.w <= 0 || item.rect.h <= 0) return;
    if (item.fillAmount >= 1) {
        DrawImage(item);
        return;
    }
    const Rect src = item.source;
    const float scale = std::max(item.rect.w / std::max(1.0f, src.w), item.rect.h / std::max(1.0f, src.h));
    const auto* e = art_->Get(item.sprite->texture, scale);
    if (!e) return;
    // Work in the unit square of the image (u right, v up): the pivot of the sweep, its start angle and span.
    float pu = 0.5f, pv = 0.5f, start = 0, span = 360;
    const int o = item.fillOrigin & 3;
    switch (item.fillMethod) {
        case FillMethod::Radial90: {
            static constexpr float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0}, starts[4] = {90, 0, -90, 180};
            pu = us[o], pv = vs[o], start = starts[o], span = 90;
            break;
        }
        case FillMethod::Radial180: {
            static constexpr float us[4] = {0.5f, 0, 0.5f, 1}, vs[4] = {0, 0.5f, 1, 0.5f},
                                   starts[4] = {180, 90, 0, -90};
            pu = us[o], pv = vs[o], start = starts[o], span = 180;
            break;
        }
        default: {
            static constexpr float starts[4] = {-90, 0, 90, 180};
            start = starts[o];
            span = 360;
            break;
        }
    }
    // Clockwise sweeps turn towards smaller angles; the other way starts from the far end of the span.
    float a0 = start, a1 = start - span * item.fillAmount;
    if (!item.fillClockwise) a0 = start - span, a1 = a0 + span * item.fillAmount;
    const Box b = ToTarget(item.rect);
    const TexturedFace face({b.x, b.y, b.w, b.h}, item, *e);
    // The face is drawn as it stands; a mirror mirrors where it samples the texture.
    auto vertexAt = [&](float u, float v) { return face.At(u, v, item.flipX ? 1 - u : u, item.flipY ? 1 - v : v); };
    std::vector<SDL_Vertex>& verts = verts_;
    verts.assign(1, vertexAt(pu, pv));
    const int steps = std::max(2, static_cast<int>(std::ceil(std::fabs(a1 - a0) / 4)));
    for (int i = 0; i <= steps; ++i) {
        const float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        const float du = std::cos(a), dv = std::sin(a);
        // Walk from the pivot to the edge of the unit square.
        float t = 1e9f;
        if (du > 1e-6f) t = std::min(t, (1 - pu) / du);
        if (du < -1e-6f) t = std::min(t, -pu / du);
        if (dv > 1e-6f) t = std::min(t, (1 - pv) / dv);
        if (dv < -1e-6f) t = std::min(t, -pv / dv);
        verts.push_back(vertexAt(pu + du * t, pv + dv * t));
    }
    std::vector<int>& idx = indices_;
    idx.clear();
    for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    RenderTextured(renderer_, e->texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                   static_cast<int>(idx.size()));
}

const SdlText::Style& SdlRenderer::StyleOf(const DrawItem& item) {
    // One style kept by the renderer, so its sprite asset's name is copied into the capacity it has.
    SdlText::Style& st = textStyle_;
    st.size = item.fontSize;
    st.minSize = item.minFontSize;
    st.bold = item.bold;
    st.color = item.color;
    st.outlineWidth = item.outlineWidth;
    st.outlineColor = item.outlineColor;
    st.alignment = item.alignment;
    st.overflow = item.overflow;
    st.wordWrap = item.wordWrap;
    st.richText = item.richText;
    st.caret = item.caret;
    if (item.spriteAsset)
        st.spriteAsset = *item.spriteAsset;
    else
        st.spriteAsset.clear();
    return st;
}

void SdlRenderer::DrawText(const DrawItem& item) {
    if (!item.text) return;
    const Box b = ToTarget(item.rect);
    text_->Draw(*item.text, SDL_FRect{b.x, b.y, b.w, b.h}, StyleOf(item), item.node);
}

bool SdlRenderer::PrepareItem(const DrawItem& item) {
    switch (item.kind) {
        case DrawKind::Panel:
            return true;
        case DrawKind::Image:
        case DrawKind::WorldSprite:
            // A masked card's plain art is what it shows while its foreground is being made (DrawWorldSprite).
            if (!item.sprite || item.rect.w <= 0 || item.rect.h <= 0 || item.source.w <= 0 || item.source.h <= 0)
                return true;
            return art_->Prepare(item.sprite->texture,
                                 std::max(item.rect.w / item.source.w, item.rect.h / item.source.h));
        case DrawKind::NineSlice: {
            if (!item.sprite || item.rect.w <= 0 || item.rect.h <= 0) return true;
            const Sprite& sp = *item.sprite;
            const float scale = std::max(item.sliceBorder.left / std::max(1.0f, sp.border.left),
                                         item.sliceBorder.top / std::max(1.0f, sp.border.top));
            return art_->Prepare(sp.texture, std::max(scale, 0.25f));
        }
        case DrawKind::Text: {
            if (!item.text) return true;
            const Box b = ToTarget(item.rect);
            return text_->Prepare(*item.text, SDL_FRect{b.x, b.y, b.w, b.h}, StyleOf(item), item.node);
        }
        case DrawKind::Particles: {
            const auto* renderer = dynamic_cast<const ParticleRenderer*>(item.node);
            return art_->Prepare(renderer ? std::string_view(renderer->Art()) : std::string_view("sparkle"), 0.5f);
        }
    }
    return true;
}

bool SdlRenderer::Prepare(const DrawList& list) {
    bool ready = true;
    for (const DrawItem& item : list.items) ready = PrepareItem(item) && ready;
    return ready;
}

void SdlRenderer::PrepareRequested(UISystem& ui) {
    auto& requests = ui.PreparationRequests();
    for (size_t i = 0; i < requests.size();) {
        Node* root = requests[i].Get();
        bool ready = true;
        if (root) {
            ui.BuildPreparationList(*root, preparing_);
            ready = Prepare(preparing_);
        }
        if (ready)
            requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

namespace {

// The card's foreground: the part `source` (natural pixels) of the drawing, rasterised and scaled to width x height
// RGBA pixels, top row first; empty when the file cannot be read. Touches nothing but its own surfaces, so it runs
// on the worker as well as in the frame.
std::vector<uint8_t> RasteriseForeground(const SdlTextureCache::FileInfo& info, Rect source, int width, int height) {
    std::vector<uint8_t> rgba;
    SDL_Surface* raw = SdlTextureCache::Rasterise(info, width / source.w);
    if (!raw) return rgba;
    SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!full) {
        SDL_FreeSurface(raw);
        return rgba;
    }
    const float kx = static_cast<float>(raw->w) / info.naturalWidth,
                ky = static_cast<float>(raw->h) / info.naturalHeight;
    SDL_Rect from{static_cast<int>(source.x * kx), static_cast<int>(source.y * ky), static_cast<int>(source.w * kx),
                  static_cast<int>(source.h * ky)};
    SDL_SetSurfaceBlendMode(raw, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(raw, &from, full, nullptr);
    SDL_FreeSurface(raw);
    rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<uint8_t*>(full->pixels) + static_cast<size_t>(y) * full->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_FreeSurface(full);
    return rgba;
}

}  // namespace

void SdlRenderer::Finish() {
    art_->Finish();
    text_->Finish();
}

bool SdlRenderer::InstallForeground(Masked& m, const std::string& art, int width, int height,
                                    const std::vector<uint8_t>& rgba) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) {
        Log::Warning(std::string("Renderer: cannot make a scratch texture: ") + SDL_GetError());
        return false;
    }
    ++maskedBuilds_;
    // The resolution it had stays as the previous one, for the same drawing.
    SDL_DestroyTexture(m.previous.texture);
    m.previous = {};
    if (m.art == art && m.material) {
        m.previous.material = std::move(m.material);
        m.previous.texture = m.texture;
        m.previous.width = m.width;
        m.previous.height = m.height;
        m.previous.mask = m.mask;
    } else {
        SDL_DestroyTexture(m.texture);
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m.texture = texture;
    m.material = std::make_unique<ScratchMaterial>();
    m.material->SetForeground(width, height, rgba);
    m.mask = nullptr;
    m.art = art;
    m.width = width;
    m.height = height;
    return true;
}

void SdlRenderer::PostForeground(PendingForeground& p, const SdlTextureCache::FileInfo& info, const std::string& art,
                                 Rect source, int width, int height) {
    p = {};
    p.rgba = std::make_shared<std::vector<uint8_t>>();
    p.width = width;
    p.height = height;
    p.art = art;
    p.ticket = art_->Worker().Post(
        [info, source, width, height, out = p.rgba] { *out = RasteriseForeground(info, source, width, height); });
}

size_t SdlRenderer::BytesOf(const Masked& m) {
    // A texture and the material's foreground and output, four bytes a pixel each, at both resolutions.
    auto bytes = [](const MaskedTexture& t) { return t.material ? static_cast<size_t>(t.width) * t.height * 12 : 0; };
    return bytes(m) + bytes(m.previous);
}

size_t SdlRenderer::MaskedBytes() const {
    size_t bytes = 0;
    for (const auto& [node, m] : masked_) bytes += BytesOf(m);
    return bytes;
}

void SdlRenderer::Release(Masked& m) {
    SDL_DestroyTexture(m.texture);
    SDL_DestroyTexture(m.previous.texture);
    m.texture = m.previous.texture = nullptr;
}

void SdlRenderer::DrawWorldSprite(const DrawItem& item) {
    std::shared_ptr<MaskTexture> mask;
    if (item.material)
        for (const auto& [name, tex] : item.material->Textures())
            if (tex.mask) mask = tex.mask;
    if (!mask || !item.sprite || !item.node) {
        DrawImage(item);
        return;
    }
    if (item.rect.w <= 0 || item.rect.h <= 0 || item.source.w <= 0 || item.source.h <= 0) return;
    // The foreground is rasterised at about the mask's width (at least what the screen shows, within a cap) and
    // composited with the mask on the CPU; only the changed rectangles are streamed. While the card's size on
    // screen changes (a zoom), the texture it has is scaled; once the size holds still for a frame the foreground
    // for the new size is rasterised on the worker, and the kept texture is drawn scaled until it is ready, so a
    // frame never rasterises a card it has already shown.
    Masked& m = masked_[item.node];
    m.lastUsed = frame_;
    const bool resting = item.rect.w == m.shownWidth && item.rect.h == m.shownHeight;
    m.shownWidth = item.rect.w;
    m.shownHeight = item.rect.h;
    const int width = std::clamp(static_cast<int>(std::max<float>(mask->Width(), item.rect.w)), 16, MaxMaskedWidth);
    const int height = std::max(1, static_cast<int>(std::lround(width * item.source.h / item.source.w)));
    const std::string& art = item.sprite->texture;
    // A foreground made on the worker counts against the frame's upload time, with its first composite.
    Uint64 uploadStart = 0;
    PendingForeground& p = m.pending;
    if (!m.material || m.art != art) {
        // A card appearing (or showing other art).
        const SdlTextureCache::FileInfo* info = art_->Info(art);
        if (!info) return;
        const bool asked = p.ticket && p.art == art && p.width == width && p.height == height;
        if (!oneShot_ && mask->NoneClear()) {
            // Its mask hides none of it, so it shows just its art: that is drawn while the foreground is made on
            // the worker, and the composite takes over once it is ready (at the size it was asked for, while a
            // zoom goes on; the kept texture then stands in as for any card).
            if (!asked && (!p.ticket || p.art != art || resting))
                PostForeground(p, *info, art, item.source, width, height);
            if (!p.ticket->done.load(std::memory_order_acquire) || p.rgba->empty() || !art_->MayUpload()) {
                DrawImage(item);
                return;
            }
            const PendingForeground done = std::move(p);
            p = {};
            uploadStart = SDL_GetPerformanceCounter();
            if (!InstallForeground(m, art, done.width, done.height, *done.rgba)) return;
        } else {
            // A card already scratched (or a single picture) is made now; one being made on the worker is waited
            // for.
            const Uint64 start = SDL_GetPerformanceCounter();
            std::vector<uint8_t> rgba;
            if (asked) {
                art_->Worker().Wait(*p.ticket);
                rgba = std::move(*p.rgba);
            }
            p = {};
            if (rgba.empty()) rgba = RasteriseForeground(*info, item.source, width, height);
            const bool made = !rgba.empty() && InstallForeground(m, art, width, height, rgba);
            frameWork_.cardMs += MsSince(start);
            ++frameWork_.cardsMade;
            if (!made) return;
        }
    } else if (resting && m.previous.material && m.previous.width == width && m.previous.height == height) {
        // Back at the resolution it had before: the two swap, and the mask's changes meanwhile are composited.
        std::swap(static_cast<MaskedTexture&>(m), m.previous);
        p = {};
    } else if (m.width != width || m.height != height) {
        if (p.ticket && (p.width != width || p.height != height) && resting) p = {};
        if (!p.ticket && resting) {
            if (const SdlTextureCache::FileInfo* info = art_->Info(art))
                PostForeground(p, *info, art, item.source, width, height);
        } else if (p.ticket && p.ticket->done.load(std::memory_order_acquire) && p.width == width &&
                   p.height == height && !p.rgba->empty() && art_->MayUpload()) {
            // (A foreground that could not be made stays pending, so it is not asked for again every frame; the
            // kept texture goes on standing in.)
            const PendingForeground done = std::move(p);
            p = {};
            uploadStart = SDL_GetPerformanceCounter();
            InstallForeground(m, art, width, height, *done.rgba);
        }
    }
    if (m.mask != mask.get()) {
        m.material->SetMask(mask);
        m.mask = mask.get();
    }
    if (m.material->Composite()) {
        for (const IntRect& r : m.material->OutputDirtyRects()) {
            SDL_Rect sr{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(m.texture, &sr,
                              m.material->Output() + static_cast<size_t>(r.y) * m.material->Pitch() + r.x * 4,
                              static_cast<int>(m.material->Pitch()));
        }
        m.material->ClearOutputDirty();
    }
    if (uploadStart != 0) art_->SpendUpload(MsSince(uploadStart));
    const Box b = ToTarget(item.rect);
    SDL_FRect dst{b.x, b.y, b.w, b.h};
    SDL_SetTextureColorMod(m.texture, Byte(item.color.r), Byte(item.color.g), Byte(item.color.b));
    SDL_SetTextureAlphaMod(m.texture, Byte(item.color.a));
    const int flip = (item.flipX ? SDL_FLIP_HORIZONTAL : 0) | (item.flipY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, m.texture, nullptr, &dst, -item.rotation, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawParticles(const DrawItem& item, const Camera& camera) {
    if (!item.node) return;
    const ParticleEmitter* emitter = item.node->GetComponent<ParticleEmitter>();
    if (!emitter || emitter->Particles().empty()) return;
    // World positions go through the camera; positions in the node's own units (a canvas node, or local
    // simulation) through the item's local-to-screen transform.
    const bool world = emitter->UsesWorldSpace();
    const float sizeScale = world ? camera.PixelsPerUnit() : item.toScreen.MultiplyVector({1, 0, 0}).Length();
    // Every particle is the renderer's art, tinted by its colour.
    const auto* renderer = dynamic_cast<const ParticleRenderer*>(item.node);
    const auto* e = art_->Get(renderer ? std::string_view(renderer->Art()) : std::string_view("sparkle"), 0.5f);
    if (!e) return;
    for (const Particle& p : emitter->Particles()) {
        const Vec3 screen = world ? camera.WorldToScreenPoint(p.position) : item.toScreen.MultiplyPoint(p.position);
        const float px = p.size * sizeScale;
        if (px < 0.5f || p.color.a <= 0) continue;
        SDL_FRect dst{screen.x - px / 2, static_cast<float>(screenHeight_) - screen.y - px / 2, px, px};
        const Color c = p.color * item.color;
        SDL_SetTextureColorMod(e->texture, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(e->texture, Byte(c.a));
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    }
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e->texture, 255);
}

}  // namespace quibb
