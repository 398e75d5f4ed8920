#pragma once
// SIGTERM, SIGINT and SIGHUP as a request to end the run the normal way. The handler only records the signal; the
// run loops read it between frames and leave, and the app then shuts down as when the window closes (focus loss,
// quit, the save).
namespace quibb::StopSignal {

// Installs the handler for the three signals (again is harmless). The desktop installs it before SDL starts, so SDL
// leaves SIGINT and SIGTERM to it.
void Install();
// Whether one of them arrived since the start or the last Clear().
bool Requested();
// The last one that arrived; 0 for none.
int Last();
// Forgets an earlier signal (tests).
void Clear();

}  // namespace quibb::StopSignal
