#pragma once
#include "host/registry.h"

/// Registers the game classes of this folder for scene files.
void registerAdsClasses(host::Registry& registry);
