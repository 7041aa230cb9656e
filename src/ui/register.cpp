#include "ui/register.h"

void registerUiClasses(host::Registry& /*registry*/) {}
