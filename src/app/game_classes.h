#pragma once
#include "host/registry.h"

/// Every game class, registered once for scene files, scripts and `llavero classes`.
void registerGameClasses(host::Registry& registry);
