#pragma once
// A list of listeners that a widget calls (a button's click, a toggle's or a scroll view's value change, ...).
// A listener may add, remove or replace listeners, or destroy the widget, while it runs: Invoke calls the listeners
// that were there when it started, and changes apply from the next Invoke.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quibb {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener; an empty listener is ignored (id 0).
    int AddListener(Listener listener) {
        if (!listener) return 0;
        listeners_.emplace_back(++lastId_, std::make_shared<Listener>(std::move(listener)));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    // Every listener is replaced by this one (none when it is empty). Returns its id.
    int ReplaceListeners(Listener listener) {
        listeners_.clear();
        return AddListener(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        if (listeners_.empty()) return;
        // The shared pointers keep each listener (and its captures) alive even if it replaces the list.
        std::vector<std::shared_ptr<Listener>> running;
        running.reserve(listeners_.size());
        for (auto& l : listeners_) running.push_back(l.second);
        for (auto& l : running) (*l)(args...);
    }

private:
    std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
    int lastId_ = 0;
};

}  // namespace quibb
