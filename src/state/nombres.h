#pragma once
// The scene names the game code loads by itself and the tags it compares, written once. Scene files
// must provide them: `llavero check` fails on a scene or tag here that no content declares.
#include <array>

namespace escena {

inline constexpr const char* inicio = "inicio";      ///< main menu
inline constexpr const char* indice = "indice";      ///< chapter index
inline constexpr const char* creditos = "creditos";
inline constexpr const char* options = "options";    ///< tilt sensitivity
inline constexpr const char* opciones = "opciones";  ///< the second options screen
inline constexpr const char* Test = "Test";
inline constexpr const char* RLogonim1 = "RLogonim1";  ///< chapter one's first scene; resumed on a first run
inline constexpr const char* WN1 = "WN1";              ///< chapter one from the index
inline constexpr const char* chapter2 = "chapter2";
inline constexpr const char* tuto2 = "tuto2";
inline constexpr const char* N2_1 = "N2.1";
inline constexpr const char* camino4 = "camino4";
inline constexpr const char* camino3 = "camino3";
inline constexpr const char* N2_5 = "N2.5";
inline constexpr const char* N2_6 = "N2.6";
inline constexpr const char* continuar = "continue";  ///< the continue screen
inline constexpr const char* count = "count";         ///< after a game over
inline constexpr const char* compras = "compras";
inline constexpr const char* videoF2 = "videoF2";     ///< after the ball-and-block set piece

/// Chapter two's scene for each checkpoint, 0 (the tutorial) to 5.
inline constexpr std::array<const char*, 6> porCheckpoint{tuto2, N2_1, camino4, camino3, N2_5, N2_6};

inline constexpr std::array todas{inicio, indice,  creditos, options, opciones,  Test,    RLogonim1,
                                  WN1,    chapter2, tuto2,   N2_1,    camino4,   camino3, N2_5,
                                  N2_6,   continuar, count,  compras, videoF2};

}  // namespace escena

namespace etiqueta {

inline constexpr const char* Player = "Player";    ///< the character
inline constexpr const char* Enemigo = "Enemigo";  ///< enemies and hazards
inline constexpr const char* clock = "clock";      ///< key pickups
inline constexpr const char* poder = "poder";      ///< the character's power
inline constexpr const char* piso = "piso";        ///< floors
inline constexpr const char* BF = "BF";            ///< shows the next ball of the chain
inline constexpr const char* BFF = "BFF";          ///< starts the ball chain again

inline constexpr std::array todas{Player, Enemigo, clock, poder, piso, BF, BFF};

}  // namespace etiqueta
