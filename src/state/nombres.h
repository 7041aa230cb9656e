#pragma once
// The scene names the game code loads by itself and the tags it compares, written once: each line of
// a table below gives the name the code uses and the text, and both the named constant and the list
// `llavero check` reads (`todas`) expand it, so a new scene or tag is one line. Scene files must
// provide them: the check fails on a scene or tag here that no content declares.
#include <array>

// clang-format off
#define LLAVERO_ESCENAS(X) \
  X(inicio, "inicio")        /* main menu */ \
  X(indice, "indice")        /* chapter index */ \
  X(creditos, "creditos") \
  X(options, "options")      /* tilt sensitivity */ \
  X(opciones, "opciones")    /* the second options screen */ \
  X(Test, "Test") \
  X(RLogonim1, "RLogonim1")  /* chapter one's first scene; resumed on a first run */ \
  X(WN1, "WN1")              /* chapter one from the index */ \
  X(chapter2, "chapter2") \
  X(tuto2, "tuto2") \
  X(N2_1, "N2.1") \
  X(camino4, "camino4") \
  X(camino3, "camino3") \
  X(N2_5, "N2.5") \
  X(N2_6, "N2.6") \
  X(continuar, "continue")   /* the continue screen */ \
  X(count, "count")          /* after a game over */ \
  X(compras, "compras") \
  X(videoF2, "videoF2")      /* after the ball-and-block set piece */

#define LLAVERO_ETIQUETAS(X) \
  X(Player, "Player")        /* the character */ \
  X(Enemigo, "Enemigo")      /* enemies and hazards */ \
  X(clock, "clock")          /* key pickups */ \
  X(poder, "poder")          /* the character's power */ \
  X(piso, "piso")            /* floors */ \
  X(BF, "BF")                /* shows the next ball of the chain */ \
  X(BFF, "BFF")              /* starts the ball chain again */
// clang-format on

#define LLAVERO_NOMBRE(nombre, texto) inline constexpr const char* nombre = texto;
#define LLAVERO_TEXTO(nombre, texto) texto,

namespace escena {

LLAVERO_ESCENAS(LLAVERO_NOMBRE)
inline constexpr std::array todas{LLAVERO_ESCENAS(LLAVERO_TEXTO)};

/// Chapter two's scene for each checkpoint, 0 (the tutorial) to 5.
inline constexpr std::array<const char*, 6> porCheckpoint{tuto2, N2_1, camino4, camino3, N2_5, N2_6};

}  // namespace escena

namespace etiqueta {

LLAVERO_ETIQUETAS(LLAVERO_NOMBRE)
inline constexpr std::array todas{LLAVERO_ETIQUETAS(LLAVERO_TEXTO)};

}  // namespace etiqueta

#undef LLAVERO_NOMBRE
#undef LLAVERO_TEXTO
