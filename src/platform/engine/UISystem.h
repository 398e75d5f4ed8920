#pragma once
// The UI event system: pointer routing to widgets, pointer-over and raycast-all queries. (Filled in by the UI work.)

namespace quibb {

class Input;

class UISystem {
public:
    // Routes this frame's pointer events to the widgets under the pointer.
    void Process(Input& input);
};

}  // namespace quibb
