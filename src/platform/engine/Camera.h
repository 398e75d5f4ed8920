#pragma once
// The orthographic main camera. (Filled in by the scene work.)

namespace quibb {

class Camera {
public:
};

}  // namespace quibb
