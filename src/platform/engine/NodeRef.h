#pragma once
// A reference to a node that never dangles: it reads as null once the node is destroyed (or freed). Widgets use it
// for the nodes they point at (a button's target graphic, a scroll view's content, the pressed button, ...).
#include <memory>

namespace quibb {

template <class T>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(T* node) : node_(node), life_(node ? node->Life() : std::weak_ptr<void>{}) {}  // NOLINT: implicit

    T* Get() const { return node_ && !life_.expired() ? node_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = NodeRef{}; }

private:
    T* node_ = nullptr;
    std::weak_ptr<void> life_;
};

}  // namespace quibb
