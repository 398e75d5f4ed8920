#include "core/GameStatic.h"

namespace quibb {

GameStaticBase::GameStaticBase(const char* name) : name_(name) {
    GameStatics::Registry().push_back(this);
}

std::vector<GameStaticBase*>& GameStatics::Registry() {
    // Built on first use, so statics of any translation unit can register while the program starts.
    static std::vector<GameStaticBase*> registry;  // app-wide: the list of game statics itself
    return registry;
}

void GameStatics::ResetAll() {
    for (GameStaticBase* s : Registry()) s->ResetToInitial();
}

std::vector<std::string> GameStatics::NotAtInitial() {
    std::vector<std::string> out;
    for (const GameStaticBase* s : Registry()) {
        if (!s->AtInitial()) out.emplace_back(s->Name());
    }
    return out;
}

size_t GameStatics::Count() {
    return Registry().size();
}

std::vector<const void*> GameStatics::Objects() {
    std::vector<const void*> out;
    out.reserve(Registry().size());
    for (const GameStaticBase* s : Registry()) out.push_back(dynamic_cast<const void*>(s));
    return out;
}

}  // namespace quibb
