#include "player/register.h"

void registerPlayerClasses(host::Registry& /*registry*/) {}
