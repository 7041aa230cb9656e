#pragma once
// Rasters and sounds are made on worker threads while the game thread draws. On a phone or a
// two-core machine those workers would take the cores the frame needs, so they run behind it.

namespace host::sdl {

/// Makes the calling thread run after normal threads when the cores are busy (where the system
/// lets a thread do that; elsewhere nothing).
void runBehindTheGame();

}  // namespace host::sdl
