#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/UISystem.h"

namespace quibb {

namespace {
Engine* current = nullptr;
}

Engine::Engine() : Engine(TweenManager::kDefaultTweenCapacity, TweenManager::kDefaultSequenceCapacity) {}

Engine::Engine(int tweenCapacity, int sequenceCapacity)
    : screen_(std::make_unique<Screen>()),
      scheduler_(std::make_unique<Scheduler>()),
      tweens_(std::make_unique<TweenManager>(tweenCapacity, sequenceCapacity)),
      input_(std::make_unique<Input>()),
      scenes_(std::make_unique<SceneManager>()),
      ui_(std::make_unique<UISystem>(*this)),
      camera_(std::make_unique<Camera>(*screen_)) {
    if (current) throw std::logic_error("Engine: another engine is current");
    current = this;
    persistentRoot_ = std::make_unique<Node>("DontDestroyOnLoad");
    sceneRoot_ = std::make_unique<Node>("Scene");
}

Engine::~Engine() {
    // A scene built ahead and never let in goes first: its components never woke.
    scenes_->DropHeld();
    // Components see their OnDestroy while the engine and its services still exist.
    if (sceneRoot_) sceneRoot_->Destroy();
    if (persistentRoot_) persistentRoot_->Destroy();
    for (Behaviour* b : components_) b->registered_ = false;
    components_.clear();
    toFree_.clear();
    sceneRoot_.reset();
    persistentRoot_.reset();
    orphans_.clear();
    pendingAwake_.clear();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("Engine: no engine is current");
    return *current;
}

Engine* Engine::TryGet() {
    return current;
}

void Engine::DontDestroyOnLoad(Node& node) {
    node.SetParent(*persistentRoot_);
}

void Engine::ReplaceScene(std::unique_ptr<Node> newRoot) {
    sceneRoot_->Destroy();
    // The old root is freed with the other destroyed nodes at the end of the frame; it has no parent, so it is
    // kept here until then.
    Node* old = sceneRoot_.release();
    toFree_.erase(std::remove(toFree_.begin(), toFree_.end(), old), toFree_.end());
    orphans_.emplace_back(old);
    sceneRoot_ = std::move(newRoot);
    Node::NoteSceneChange();
}

void Engine::Step(float dt) {
    inFrame_ = true;
    struct FrameEnd {
        bool& flag;
        ~FrameEnd() { flag = false; }
    } frameEnd{inFrame_};
    if (!(dt >= 0)) dt = 0;  // also catches NaN
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime);
    time_.time += time_.deltaTime;

    input_->BeginFrame(time_);
    ui_->Process(*input_);
    RunComponents();
    scheduler_->Tick(time_);
    tweens_->Tick(time_.deltaTime);
    scenes_->Tick();
    FreeDestroyed();
    // Index loop: an action may add another.
    for (size_t i = 0; i < frameEndActions_.size(); ++i) {
        auto action = std::move(frameEndActions_[i]);
        if (action) action();
    }
    frameEndActions_.clear();
    ++time_.frameCount;
}

void Engine::AtFrameEnd(std::function<void()> action) {
    if (action) frameEndActions_.push_back(std::move(action));
}

void Engine::RunComponents() {
    // Index loop: components added during the pass are reached in the same pass.
    for (size_t i = 0; i < components_.size(); ++i) {
        Behaviour* b = components_[i];
        if (b->destroyed_ || !b->IsActiveAndEnabled()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            if (b->destroyed_ || !b->IsActiveAndEnabled()) continue;
        }
        b->Update();
    }
}

template <class F>
static void ForEachActive(std::vector<Behaviour*>& list, F f) {
    for (size_t i = 0; i < list.size(); ++i) {
        Behaviour* b = list[i];
        if (!b->IsAlive() || !b->IsActiveAndEnabled()) continue;
        f(*b);
    }
}

void Engine::SendFocus(bool focused) {
    ForEachActive(components_, [&](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::SendPause(bool paused) {
    ForEachActive(components_, [&](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendQuit() {
    ForEachActive(components_, [&](Behaviour& b) { b.OnApplicationQuit(); });
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    SendFocus(false);
    SendQuit();
}

void Engine::BeginSceneBuild() {
    ++sceneBuildDepth_;
}

void Engine::EndSceneBuild() {
    if (sceneBuildDepth_ == 0) return;
    if (--sceneBuildDepth_ > 0) return;
    // Awake in the order the components were added; one may add more, which wake at once.
    std::vector<Behaviour*> waking;
    waking.swap(pendingAwake_);
    for (Behaviour* b : waking)
        if (b->IsAlive()) b->Awake();
}

void Engine::BeginHeldBuild() {
    holding_ = true;
}

void Engine::EndHeldBuild() {
    holding_ = false;
}

void Engine::ActivateHeld(std::unique_ptr<Node> root) {
    BeginSceneBuild();
    ReplaceScene(std::move(root));
    std::vector<Behaviour*> held;
    held.swap(held_);
    for (Behaviour* b : held) {
        components_.push_back(b);
        pendingAwake_.push_back(b);
    }
    // Awake runs once the new scene is the active one, so its components find their scene through the engine.
    EndSceneBuild();
}

void Engine::DropHeld(std::unique_ptr<Node> root) {
    holding_ = false;
    for (Behaviour* b : held_) {
        b->MarkDestroyed();
        b->registered_ = false;
    }
    held_.clear();
    root.reset();
}

void Engine::RegisterComponent(Behaviour& b) {
    if (holding_) {
        held_.push_back(&b);
        b.registered_ = true;
        return;
    }
    components_.push_back(&b);
    b.registered_ = true;
    if (sceneBuildDepth_ > 0)
        pendingAwake_.push_back(&b);
    else
        b.Awake();
}

void Engine::ScheduleFree(Node& n) {
    toFree_.push_back(&n);
}

void Engine::ForgetNode(Node& n) {
    toFree_.erase(std::remove(toFree_.begin(), toFree_.end(), &n), toFree_.end());
}

void Engine::FreeDestroyed() {
    // Drop destroyed components from the registry before their memory goes; nothing to do in a frame that destroyed
    // none.
    if (componentsDestroyed_) {
        componentsDestroyed_ = false;
        components_.erase(std::remove_if(components_.begin(), components_.end(),
                                         [](Behaviour* b) {
                                             if (!b->destroyed_) return false;
                                             b->registered_ = false;
                                             return true;
                                         }),
                          components_.end());
    }
    if (!toFree_.empty()) {
        std::vector<Node*> freeing;
        freeing.swap(toFree_);
        // A node whose ancestor is freed in the same pass goes with it. Every node is judged before any is freed:
        // one destroyed later in the frame may lie below one destroyed earlier (added or moved there since). The
        // nodes being freed are marked, so each judgement is a walk up the tree.
        for (Node* n : freeing) n->freeing_ = true;
        std::vector<Node*> tops;
        for (Node* n : freeing) {
            bool ancestorFreed = false;
            for (Node* p = n->Parent(); p && !ancestorFreed; p = p->Parent()) ancestorFreed = p->freeing_;
            if (!ancestorFreed) tops.push_back(n);
        }
        // Each parent drops all its freed children (the tops, still marked) in one pass over its children.
        for (Node* n : freeing) n->freeing_ = false;
        std::vector<Node*> parents;
        for (Node* n : tops)
            if (Node* parent = n->Parent()) {
                n->freeing_ = true;
                if (!parent->dropping_) {
                    parent->dropping_ = true;
                    parents.push_back(parent);
                }
            }
        for (Node* parent : parents) {
            parent->dropping_ = false;
            parent->RemoveFreedChildren();
        }
    }
    orphans_.clear();
}

void Engine::ForgetComponent(Behaviour& b) {
    b.registered_ = false;
    components_.erase(std::remove(components_.begin(), components_.end(), &b), components_.end());
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), &b), pendingAwake_.end());
    held_.erase(std::remove(held_.begin(), held_.end(), &b), held_.end());
}

}  // namespace quibb
