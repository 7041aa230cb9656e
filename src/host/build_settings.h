#pragma once
// Values chosen when the game is built (CMake cache variables), so that no service identifier is
// written into the game's code.

#ifndef LLAVERO_AD_GAME_ID
#error "LLAVERO_AD_GAME_ID comes from the build (the LLAVERO_AD_GAME_ID cache variable)"
#endif
#ifndef LLAVERO_AD_TEST_MODE
#error "LLAVERO_AD_TEST_MODE comes from the build (the LLAVERO_AD_TEST_MODE cache variable)"
#endif

namespace host::build {

/// The game's identifier at the rewarded-video service.
inline constexpr const char* kAdGameId = LLAVERO_AD_GAME_ID;
/// Whether the rewarded-video service runs in test mode.
inline constexpr bool kAdTestMode = LLAVERO_AD_TEST_MODE != 0;

}  // namespace host::build
