#pragma once
// Story cards stay until read: a card's timed loader waits, past its own delay, for as long as the
// card's texts take to read, unless the player asks to go on.
#include <vector>

#include "host/ref.h"

namespace host {
class Texts;
}

namespace level {

/// When a card's scene change is due: the loader's own `demora`, or later while the texts of `leer`
/// (their longer wording, in the player's language) are still being read, at 0.3 s a word and never
/// under 2.5 s; only `demora` once the player asked to go on (`sigue`).
float esperaDeTarjeta(const host::Texts& texts, const std::vector<host::ObjectRef>& leer, bool sigue, float demora);

}  // namespace level
