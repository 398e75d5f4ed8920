/*
 * Keeps the latest stop signal in one variable, written by the handler and polled through
 * Requested and Last.
 */
#include "platform/base/StopSignal.h"

#include <csignal>
#include <initializer_list>

namespace quibb::StopSignal {

namespace {
volatile std::sig_atomic_t last = 0;

extern "C" void OnStopSignal(int signal) {
    last = signal;
}
}  // namespace

void Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Lets interrupted system calls such as read resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool Requested() {
    return last != 0;
}

int Last() {
    return last;
}

void Clear() {
    last = 0;
}

}  // namespace quibb::StopSignal
