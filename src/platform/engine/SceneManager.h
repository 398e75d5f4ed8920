#pragma once
// Scenes by build index. A scene is a builder function that creates the scene's nodes under a fresh root; loading
// it replaces the active scene (the persistent root stays). A background load reports its progress, holds at 0.9
// while its activation is held back, and activates at the end of the frame once it is allowed to. A load held
// back builds its scene when it reaches 0.9, in that frame, and keeps it aside (its components neither awake nor
// updated, its nodes not drawn) until the activation, which then only lets it in and wakes it: the work of
// building is done while the scene before it still shows, not in the frame that changes scenes.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quibb {

class Node;

// The handle of a background scene load.
struct AsyncOperation {
    // 0..1; stops at 0.9 until the scene is activated, 1 once it is.
    float progress = 0;
    // While false, a load that has finished loading waits at 0.9.
    bool allowSceneActivation = true;
    // Set when the scene has been activated.
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Node& root)>;
    // Loading progress (0..1) as a function of the seconds of game time since the load began.
    using ProgressModel = std::function<float(double secondsSinceStart)>;

    SceneManager();

    // Registers (or replaces) the scene with a build index.
    void Register(int buildIndex, std::string name, Builder builder);
    bool Has(int buildIndex) const;

    // Builds the scene now and makes it the active scene. Throws std::invalid_argument for an unknown index.
    void LoadScene(int buildIndex);
    // Starts a background load; it activates in a later frame (see AsyncOperation). Throws for an unknown index.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    // How long background loads take. The default finishes loading on the first frame after the load began.
    void SetProgressModel(ProgressModel model);
    // A load that takes the given seconds of game time, advancing evenly.
    static ProgressModel Linear(double seconds);

    // The active scene; -1 and "" before any scene was loaded.
    int ActiveBuildIndex() const { return activeIndex_; }
    const std::string& ActiveSceneName() const;

    // Advances background loads and activates those allowed to.
    void Tick();
    // Ends a scene built ahead and not yet let in (the engine's end).
    void DropHeld();

private:
    struct Entry {
        int buildIndex;
        std::string name;
        Builder builder;
    };
    struct Load {
        int buildIndex;
        double startTime;
        std::shared_ptr<AsyncOperation> op;
    };
    const Entry& Require(int buildIndex) const;
    void Activate(const Entry& entry);
    // Builds the load's scene into the held root.
    void Hold(const Entry& entry);

    std::vector<Entry> entries_;
    std::deque<Load> loads_;
    ProgressModel model_;
    int activeIndex_ = -1;
    std::string activeName_;
    // The scene built ahead for the first load, and its build index (-1: none).
    std::unique_ptr<Node> held_;
    int heldIndex_ = -1;
};

}  // namespace quibb
