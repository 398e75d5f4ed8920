#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/UISystem.h"

namespace quibb {

SceneManager::SceneManager() : model_([](double t) { return t > 0 ? 1.0f : 0.0f; }) {}

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
    if (!builder) throw std::invalid_argument("SceneManager: scene " + std::to_string(buildIndex) + " has no builder");
    for (Entry& e : entries_)
        if (e.buildIndex == buildIndex) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    entries_.push_back({buildIndex, std::move(name), std::move(builder)});
}

bool SceneManager::Has(int buildIndex) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.buildIndex == buildIndex; });
}

const SceneManager::Entry& SceneManager::Require(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return e;
    throw std::invalid_argument("SceneManager: no scene with build index " + std::to_string(buildIndex));
}

void SceneManager::LoadScene(int buildIndex) {
    Activate(Require(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    Require(buildIndex);
    auto op = std::make_shared<AsyncOperation>();
    loads_.push_back({buildIndex, Engine::Get().GetTime().time, op});
    return op;
}

void SceneManager::SetProgressModel(ProgressModel model) {
    if (model) model_ = std::move(model);
}

SceneManager::ProgressModel SceneManager::Linear(double seconds) {
    return [seconds](double t) -> float {
        // Game time adds up single-precision frame steps; a hair of tolerance keeps "0.3 s" from taking a frame more.
        if (seconds <= 0 || t >= seconds - 1e-6) return 1.0f;
        return t <= 0 ? 0.0f : static_cast<float>(t / seconds);
    };
}

const std::string& SceneManager::ActiveSceneName() const {
    return activeName_;
}

void SceneManager::Tick() {
    if (loads_.empty()) return;
    const double now = Engine::Get().GetTime().time;
    // Loads activate in the order they began; one held back at 0.9 holds back those after it.
    bool blocked = false;
    for (size_t i = 0; i < loads_.size();) {
        Load& load = loads_[i];
        const float loaded = std::clamp(model_(now - load.startTime), 0.0f, 1.0f);
        load.op->progress = std::max(load.op->progress, 0.9f * loaded);
        if (!blocked && loaded >= 1.0f && !load.op->allowSceneActivation && !held_) Hold(Require(load.buildIndex));
        if (!blocked && loaded >= 1.0f && load.op->allowSceneActivation) {
            Load done = std::move(load);
            loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
            if (held_ && heldIndex_ == done.buildIndex) {
                Engine& engine = Engine::Get();
                activeIndex_ = heldIndex_;
                activeName_ = Require(heldIndex_).name;
                heldIndex_ = -1;
                engine.ActivateHeld(std::move(held_));
            } else {
                Activate(Require(done.buildIndex));
            }
            done.op->progress = 1;
            done.op->isDone = true;
            continue;
        }
        blocked = true;
        ++i;
    }
}

void SceneManager::Hold(const Entry& entry) {
    Engine& engine = Engine::Get();
    const Builder builder = entry.builder;
    auto root = std::make_unique<Node>(entry.name);
    const int index = entry.buildIndex;
    engine.BeginHeldBuild();
    try {
        builder(*root);
    } catch (...) {
        engine.DropHeld(std::move(root));
        throw;
    }
    engine.EndHeldBuild();
    held_ = std::move(root);
    heldIndex_ = index;
    // Its drawings are made while it waits, so its first frame draws what is ready.
    engine.UI().PrepareDrawings(*held_);
}

void SceneManager::DropHeld() {
    if (!held_) return;
    heldIndex_ = -1;
    Engine::Get().DropHeld(std::move(held_));
}

void SceneManager::Activate(const Entry& entry) {
    Engine& engine = Engine::Get();
    // Copies: the builder may register scenes, which can move the entry.
    const std::string name = entry.name;
    const Builder builder = entry.builder;
    const int index = entry.buildIndex;

    auto root = std::make_unique<Node>(name);
    engine.BeginSceneBuild();
    try {
        builder(*root);
    } catch (...) {
        root.reset();  // its components must not wake
        engine.EndSceneBuild();
        throw;
    }
    engine.ReplaceScene(std::move(root));
    activeIndex_ = index;
    activeName_ = name;
    // Awake runs once the new scene is the active one, so its components find their scene through the engine.
    engine.EndSceneBuild();
}

}  // namespace quibb
