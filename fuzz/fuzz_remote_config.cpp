// Feeds arbitrary bytes to the remote configuration's reading as the local configuration file gives it: the JSON
// object the cloud stand-in reads, the values the manager writes into the game's remote keys, and the records the
// glue reads from them (the free-ticket order, the win-table override). Besides never crashing, hanging or
// over-allocating: a text that is not used says why, every key keeps its type, and only a usable override counts.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/SDKPart.h"
#include "platform/base/JsonDepth.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "services/JsonValues.h"
#include "services/RemoteConfigManager.h"
#include "services/RemoteConfigObject.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quibb;
    static const bool quiet = (Log::SetConsole(false), true);
    (void)quiet;
    // As the cloud stand-in reads its file (nested no deeper than 16 levels).
    constexpr int kMaxDepth = 16;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<nlohmann::json> config = ParseJsonObject(text, kMaxDepth);
    if (!config) {
        if (JsonNestingDepth(text, kMaxDepth) <= kMaxDepth && JsonObjectProblem(text).empty()) __builtin_trap();
        return 0;
    }
    std::vector<RemoteConfigObject> objects = SDKPart::BuildRemoteConfigObjects();
    std::vector<RemoteConfigObject::Type> types;
    for (const RemoteConfigObject& o : objects) types.push_back(o.TypeOfData());
    RemoteConfigManager manager;
    manager.Bind(nullptr, &objects);
    manager.OnRemoteConfigDownloaded(CloudServices::ConfigOrigin::Remote, *config);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const RemoteConfigObject& o = objects[i];
        if (o.TypeOfData() != types[i]) __builtin_trap();
        if (o.TypeOfData() != RemoteConfigObject::Type::String) continue;
        (void)SDKPart::ReadSlots(o.GetDataString());
        if (const auto override = SDKPart::ReadProbabilityOverride(o.GetDataString());
            override && SDKPart::IsUsableOverride(*override)) {
            std::int64_t sum = 0;
            for (const std::int32_t v : override->values) sum += v;
            if (override->values.size() != 10 || sum > override->totalCount) __builtin_trap();
        }
    }
    return 0;
}
