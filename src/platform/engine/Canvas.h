#pragma once
// Attachments of a UI node: a canvas (draw grouping and sorting) and a canvas group (alpha and interaction for a
// whole subtree). Their settings change through setters, which note the change (Node::SceneVersion).
#include <string>

#include "platform/engine/CanvasScaler.h"
#include "platform/engine/Node.h"

namespace quibb {

class Canvas {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { Node::Assign(enabled_, on); }
    // Named sorting layer; see SortingLayers.
    const std::string& SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(const std::string& layer) { Node::Assign(sortingLayer_, layer); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { Node::Assign(sortingOrder_, order); }
    // A nested canvas uses its own layer and order only when this is set; otherwise it sorts with its parent.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { Node::Assign(overrideSorting_, on); }
    // Whether UI rays stop at this canvas's graphics (a "raycaster" on the canvas).
    bool ReceivesRays() const { return receivesRays_; }
    void SetReceivesRays(bool on) { Node::Assign(receivesRays_, on); }
    // Used by a root canvas (one with no canvas above it): it covers the main camera's viewport and is laid out
    // in the scaler's reference units.
    const CanvasScaler& Scaler() const { return scaler_; }
    void SetScaler(const CanvasScaler& scaler) { Node::Assign(scaler_, scaler); }
    void SetMatchWidthOrHeight(float match) { Node::Assign(scaler_.matchWidthOrHeight, match); }

private:
    bool enabled_ = true;
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    bool receivesRays_ = true;
    CanvasScaler scaler_;
};

class CanvasGroup {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float a) { Node::Assign(alpha_, a); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { Node::Assign(interactable_, on); }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { Node::Assign(blocksRaycasts_, on); }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace quibb
