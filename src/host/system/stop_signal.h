#pragma once
// SIGINT and SIGTERM end the main loop at its next frame instead of killing the process, so the saves
// still on their way are written before it exits. A second signal kills as usual.

namespace host {

void installStopSignals();
/// The stop signal received so far, or 0.
int stopSignal();

}  // namespace host
