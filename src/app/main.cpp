// Placeholder entry point until the app layer lands.
#include "platform/engine/Engine.h"

int main() {
    quibb::Engine engine;
    engine.Step(1.0f / 60);
    engine.Shutdown();
    return 0;
}
