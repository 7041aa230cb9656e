/*
 * Loads the main menu, or sets the time scale to 0.
 */
#include "ui/menu_botones.h"

#include "host/host.h"
#include "state/nombres.h"

void REturM::menu() { host().scenes().load(escena::inicio); }
void REturM::Menu() { menu(); }

void para::p() { host().time().setTimeScale(0); }
