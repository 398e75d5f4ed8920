/*
 * Asks getrandom for random bytes first and leaves only the bytes still missing to
 * std::random_device.
 */
#include "platform/store/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace quibb {

void SecureRandom::Fill(std::span<std::uint8_t> out) {
    std::size_t done = 0;
    // getrandom may deliver fewer bytes than asked for, so each pass requests just the rest.
    while (done < out.size()) {
        ssize_t n = getrandom(out.data() + done, out.size() - done, 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (done == out.size()) return;
    std::random_device device;
    for (; done < out.size(); ++done) out[done] = static_cast<std::uint8_t>(device());
}

}  // namespace quibb
