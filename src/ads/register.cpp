#include "ads/register.h"

void registerAdsClasses(host::Registry& /*registry*/) {}
