#include "level/register.h"

void registerLevelClasses(host::Registry& /*registry*/) {}
