/*
 * Marks itself started before calling done, so a callback that asks IsInitialized sees true;
 * ActivateApp does not check that flag and records either way.
 */
#include "platform/outside/SocialSdk.h"

#include <nlohmann/json.hpp>

#include "platform/outside/AnalyticsSink.h"

namespace quibb {

void LocalSocialSdk::Initialize(std::function<void()> done, std::function<void(bool)> /*onGameHidden*/) {
    // Nothing here ever hides the game.
    initialized_ = true;
    if (done) done();
}

void LocalSocialSdk::ActivateApp() {
    nlohmann::ordered_json record;
    record["type"] = "activate_app";
    AnalyticsSink::Shared().Append("social", record);
}

}  // namespace quibb
