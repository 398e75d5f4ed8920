#pragma once
// A flat collider for Physics::Raycast: a square of 10 x 10 units at scale 1 in the node's local XY plane, centred
// on the node (scale, rotate and move the node to fit it). It is hit from either side, filtered by the node's
// physics layer, and reports texture coordinates: u from 0 at the local -x edge to 1 at +x, v from 0 at -y to 1 at
// +y, so (0, 0) is the bottom left of an upright plane, where a texture's origin would be.
#include <string>
#include <vector>

#include "platform/engine/Bounds.h"
#include "platform/engine/Node.h"

namespace quibb {

class PlaneCollider : public Node {
public:
    static constexpr float Size = 10;

    explicit PlaneCollider(std::string name = "PlaneCollider");
    ~PlaneCollider() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    // World-space box around the plane.
    quibb::Bounds GetBounds() const;

    // Every plane collider alive, for Physics.
    static const std::vector<PlaneCollider*>& All();

private:
    bool enabled_ = true;
};

}  // namespace quibb
