/*
 * Turns an errno value into a StoreResult that carries a category and a readable message.
 */
#include "platform/base/StoreResult.h"

#include <cerrno>
#include <cstring>

namespace quibb {

StoreResult StoreResult::FromErrno(int error, std::string_view what) {
    StoreResult r;
    if (error == ENOSPC || error == EDQUOT) {
        r.status = StoreStatus::DiskFull;
    } else if (error == ENOENT) {
        // ReadStoredLanguage takes this status for a first run and logs no warning.
        r.status = StoreStatus::NotFound;
    } else {
        r.status = StoreStatus::Failed;
    }
    r.message = std::string(what) + ": " + std::strerror(error);
    return r;
}

}  // namespace quibb
