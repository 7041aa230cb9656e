#pragma once
// Tiny button behaviours of the screens.
#include "host/behaviour.h"

/// Back to the main menu; two names for the same button.
class REturM : public host::Behaviour {
 public:
  void menu();
  void Menu();
};

/// Freezes game time.
class para : public host::Behaviour {
 public:
  void p();
};

/// Marks the closing screen; it has no work of its own.
class C_Final : public host::Behaviour {};
