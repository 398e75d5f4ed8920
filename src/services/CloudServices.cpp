/*
 * Answers the cloud-service calls on the machine itself, with the configuration read from a local
 * JSON file. SignInAnonymously fails unless Initialize came first, while FetchConfigs depends on
 * neither. The first two run their callback inside the call; FetchConfigs answers a frame later
 * through the scheduler, with an empty object and origin default when ReadLocalConfig returns
 * false.
 */
#include "services/CloudServices.h"

#include <array>

#include "core/Prefs.h"
#include "platform/base/Files.h"
#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scheduler.h"
#include "platform/store/SecureRandom.h"
#include "services/JsonValues.h"

namespace quibb {

namespace {
constexpr std::size_t kMaxConfigBytes = 256 * 1024;
constexpr int kMaxDepth = 16;

void NextFrame(const Host& host, std::function<void()> action) {
    Engine::Get().GetScheduler().AfterFrames(host, 1, std::move(action));
}

// Each of the 16 random bytes becomes two hex digits, high half first, giving 32 characters: the
// byte 0x3f becomes "3f".
std::string NewInstallId() {
    std::array<uint8_t, 16> bytes{};
    SecureRandom::Fill(bytes);
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (uint8_t b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}
}  // namespace

void LocalCloudServices::Initialize(const std::string& /*environment*/, Done done) {
    if (state_ == CoreState::Initialized) {
        if (done) done(true, "");
        return;
    }
    // Nothing on the machine to wait for: initialised at once.
    state_ = CoreState::Initialized;
    if (done) done(true, "");
}

void LocalCloudServices::SignInAnonymously(Done done) {
    // Signed in at once, as the start-up walk waits for nothing else here.
    if (state_ != CoreState::Initialized) {
        if (done) done(false, "the cloud services are not initialised");
        return;
    }
    // The install id stands for the anonymous player; it stays in the store and never reaches the log.
    if (Prefs::IsOpen()) {
        // An id already in the store is kept, so later sign-ins reuse it. With the store closed no
        // id is made, and the sign-in still succeeds.
        PreferenceStore& store = Prefs::Plain();
        // Written with the next save of the store.
        if (store.GetString(kInstallIdKey, "").empty()) store.SetString(kInstallIdKey, NewInstallId());
    }
    signedIn_ = true;
    if (done) done(true, "");
}

bool LocalCloudServices::ReadLocalConfig(nlohmann::json& out) {
    std::filesystem::path file = Settings::Shared().GetString("services.remoteConfigFile", "");
    // Remembers whether the settings chose the file. A named file that is missing gets a warning
    // below, while the data-folder file is optional and its absence is silent.
    const bool named = !file.empty();
    if (!named) {
        if (!Paths::HasDataDir()) return false;
        file = Paths::DataFile(kDataFolderFile);
    }
    FileReadResult read = ReadFile(file, kMaxConfigBytes);
    if (read.status.status == StoreStatus::NotFound && !named) return false;
    if (!read.status.Ok()) {
        Log::Warning("[ZORVManager]: Remote config file cannot be read: " + read.status.message);
        return false;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    std::optional<nlohmann::json> j = ParseJsonObject(text, kMaxDepth);
    if (!j) {
        // Depth is tested first so that text nested more than 16 levels gets its own reason;
        // JsonObjectProblem explains the other failures.
        const std::string why =
            JsonNestingDepth(text, kMaxDepth) > kMaxDepth ? "it is nested too deep" : JsonObjectProblem(text);
        Log::Warning("[ZORVManager]: Remote config file " + file.filename().string() + " is not used: " + why);
        return false;
    }
    // Written only on success, so after a false return the caller's object is as it was;
    // FetchConfigs relies on this for its empty default.
    out = std::move(*j);
    return true;
}

void LocalCloudServices::FetchConfigs(ConfigAnswer answer) {
    // The answer is moved into the closure because it runs after this call has returned. The file
    // is read at that point, on each fetch, so an edited file is picked up by the next one.
    NextFrame(*this, [answer = std::move(answer)] {
        nlohmann::json config = nlohmann::json::object();
        const bool remote = ReadLocalConfig(config);
        if (answer) answer(remote ? ConfigOrigin::Remote : ConfigOrigin::Default, config);
    });
}

}  // namespace quibb
