// Placeholder bodies until the real ones land; each is replaced by its own source file.
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TweenManager.h"
#include "platform/engine/UISystem.h"

namespace quibb {
}  // namespace quibb
