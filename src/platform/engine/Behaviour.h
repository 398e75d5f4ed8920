#pragma once
// A game component on a scene node, with the engine's life-cycle callbacks. The node owns it; the engine calls
// Awake when it is added, Start before its first Update, Update once a frame while the node is active in the
// hierarchy and the component enabled, the application events when they happen, and OnDestroy when it goes.
#include "platform/engine/Host.h"

namespace quibb {

class Node;

class Behaviour : public Host {
public:
    ~Behaviour() override = default;

    Node& GetNode() const { return *node_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Engine;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool registered_ = false;
    void MarkDestroyed();
};

}  // namespace quibb
