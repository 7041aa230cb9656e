#pragma once
#include "host/behaviour.h"
#include "host/ref.h"

/// At level start, lights one fire for each numbered key already taken; part1 covers keys 1 to 3,
/// part2 keys 4 to 6.
class prende_fuego : public host::Behaviour {
 public:
  host::ObjectRef fuego1, fuego2, fuego3, fuego4, fuego5, fuego6;
  bool part1 = false;
  bool part2 = false;

  void onStart() override;
};
