#pragma once
// The framework facade: initialise (timer manager, main thread, handle-closing reactive), start
// the main thread's loop, and end every framework thread.
#include <cstdint>

namespace FWK {

// Tick time and maximum timeouts of 0 become 100. The arguments are not used. Answers true.
bool init(int argc, char** argv, std::int32_t tickMs, std::uint32_t maxTimeouts, bool realTime);
// Runs the main thread's loop: in the calling thread (fork false, returns when the main thread
// ends) or on a new thread (fork true, returns at once).
void start(bool fork);
// Ends every framework thread, waiting at most about a second for each, and destroys the timer
// manager.
void end();

} // namespace FWK
