#pragma once
// Attachments of a UI node: a canvas (draw grouping and sorting) and a canvas group (alpha and interaction for a
// whole subtree).
#include <string>

#include "platform/engine/CanvasScaler.h"

namespace quibb {

class Canvas {
public:
    bool enabled = true;
    // Named sorting layer; see SortingLayers.
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // A nested canvas uses its own layer and order only when this is set; otherwise it sorts with its parent.
    bool overrideSorting = false;
    // Whether UI rays stop at this canvas's graphics (a "raycaster" on the canvas).
    bool receivesRays = true;
    // Used by a root canvas (one with no canvas above it): it covers the main camera's viewport and is laid out
    // in the scaler's reference units.
    CanvasScaler scaler;
};

class CanvasGroup {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace quibb
