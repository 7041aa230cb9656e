/*
 * Drives level::sigueHorario through a table of clocks. The steps append letters, so the resulting
 * string shows which ones ran and in what order, and the time variable shows how far the clock
 * moved.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/horario.h"

namespace {

TEST(Horario, RunsEveryReachedStepInListedOrderInEveryFrame) {
  struct Caso {
    bool enMarcha;
    float tiempo, frameTime;
    float despues;
    const char* corridos;
  };
  // With 2.5 + 0.5 the clock lands exactly on 3.0 and "acb" results: a step whose time is just
  // reached counts, and list order beats time order. At 1 + 0 the earlier steps run again.
  for (const Caso c : {Caso{false, 5, 1, 5, ""}, Caso{true, 0, 0, 0, "a"}, Caso{true, 0.9f, 0.1f, 1.0f, "ab"},
                       Caso{true, 2.5f, 0.5f, 3.0f, "acb"}, Caso{true, 1, 0, 1, "ab"}}) {
    SCOPED_TRACE("tiempo " + std::to_string(c.tiempo) + (c.enMarcha ? "" : ", idle"));
    std::string corridos;
    float tiempo = c.tiempo;
    level::sigueHorario(c.enMarcha, tiempo, c.frameTime, {
        {0.0f, [&] { corridos += 'a'; }},
        {3.0f, [&] { corridos += 'c'; }},
        {1.0f, [&] { corridos += 'b'; }},
    });
    EXPECT_EQ(tiempo, c.despues);
    EXPECT_EQ(corridos, c.corridos);
  }
}

}  // namespace
