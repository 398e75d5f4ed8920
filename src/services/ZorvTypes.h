#pragma once
// Small types the service kit's parts share.

namespace quibb {

enum class ZorvMode { Test = 0, Production = 1 };

// What the system says about the network path of a connectivity result.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

struct InternetState {
    bool IsConneceted = false;
    NetworkReachability networkReachability = NetworkReachability::NotReachable;
};

}  // namespace quibb
