#include "ui/menu_botones.h"

#include "host/host.h"

void REturM::menu() { host().scenes().load("inicio"); }
void REturM::Menu() { menu(); }

void para::p() { host().time().setTimeScale(0); }
