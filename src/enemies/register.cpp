#include "enemies/register.h"

void registerEnemyClasses(host::Registry& /*registry*/) {}
