#pragma once
// The engine: owns the clock, the scene roots, the component registry and the per-frame services, and runs one
// frame at a time. One engine is current at a time (tests make their own); game code reaches it through Get().
//
// One frame (Step):
//   input snapshot -> component Start/Update -> scheduler (delays, tasks) -> tweens -> scene loads -> free the
//   nodes destroyed this frame. Drawing is the backend's and reads the scene after the step.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Time.h"

namespace quibb {

class Node;
class Behaviour;
class Scheduler;
class TweenManager;
class Input;
class SceneManager;
class UISystem;
class Camera;
class Screen;

class Engine {
public:
    Engine();
    // An engine whose tween pool starts with room for the given numbers instead of the defaults.
    Engine(int tweenCapacity, int sequenceCapacity);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* TryGet();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Scheduler& GetScheduler() { return *scheduler_; }
    TweenManager& Tweens() { return *tweens_; }
    Input& GetInput() { return *input_; }
    SceneManager& Scenes() { return *scenes_; }
    UISystem& UI() { return *ui_; }
    Camera& MainCamera() { return *camera_; }
    // The window's size and safe area, set by the backend.
    Screen& GetScreen() { return *screen_; }

    // Root of the active scene; replaced when another scene is activated.
    Node& SceneRoot() { return *sceneRoot_; }
    // Root of nodes that survive scene changes.
    Node& PersistentRoot() { return *persistentRoot_; }
    // Moves a node (with its subtree) under the persistent root.
    void DontDestroyOnLoad(Node& node);
    // Destroys the active scene's nodes and makes newRoot the active scene.
    void ReplaceScene(std::unique_ptr<Node> newRoot);

    // Runs one frame that advances game time by dt seconds (cut to maximumDeltaTime).
    void Step(float dt);
    // True while Step runs (between frames it is false).
    bool InFrame() const { return inFrame_; }
    // Runs the action once when this frame's Step ends, after the nodes destroyed in it are freed (between frames,
    // when the next Step ends). Actions added by an action run in the same pass.
    void AtFrameEnd(std::function<void()> action);

    // Life-cycle events, delivered to every active and enabled component.
    void SendFocus(bool focused);
    void SendPause(bool paused);
    void SendQuit();
    // The shutdown path shared by closing the window and the end of a headless run: focus loss, then quit.
    void Shutdown();

    // Set by game code that wants the application to end (the loop ends after the current frame).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // While a scene is being built, Awake of new components waits until the build ends, so a component can rely
    // on every other object of its scene existing.
    void BeginSceneBuild();
    void EndSceneBuild();
    // A scene built ahead of its activation (a background load, while the scene before it still runs): the
    // components added between the two calls are held aside, neither awake nor updated, until ActivateHeld makes
    // the held root the active scene and wakes them in the order they were added, as a build followed by its
    // activation does. DropHeld ends a held scene that is never activated; its components never wake and get no
    // OnDestroy. One scene is held at a time (SceneManager's).
    void BeginHeldBuild();
    void EndHeldBuild();
    void ActivateHeld(std::unique_ptr<Node> root);
    void DropHeld(std::unique_ptr<Node> root);

    // Called by Node; not for game code.
    void RegisterComponent(Behaviour& b);
    void ScheduleFree(Node& n);
    void ComponentDestroyed() { componentsDestroyed_ = true; }
    // A destroyed node freed by its owner before the frame ends.
    void ForgetNode(Node& n);
    void ForgetComponent(Behaviour& b);

private:
    void RunComponents();
    void FreeDestroyed();

    Time time_;
    // First: the camera and the UI system read it.
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<Node> persistentRoot_;
    std::unique_ptr<Node> sceneRoot_;
    std::vector<Behaviour*> components_;
    std::vector<Behaviour*> pendingAwake_;
    // The components of the held scene, and whether its build is running.
    std::vector<Behaviour*> held_;
    bool holding_ = false;
    std::vector<Node*> toFree_;
    std::vector<std::function<void()>> frameEndActions_;
    std::vector<std::unique_ptr<Node>> orphans_;
    int sceneBuildDepth_ = 0;
    // Set when a component is destroyed: the frame's end then drops the destroyed ones from the registry.
    bool componentsDestroyed_ = false;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
};

}  // namespace quibb
