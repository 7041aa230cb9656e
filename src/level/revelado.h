#pragma once
// The four-object reveal that two story scenes share.
#include "host/ref.h"

namespace level {

/// Applies what is due at `tiempo`: the second camera from 0.5 s, the four objects one a second from
/// 1 s, and the play camera back from 4.2 s.
void revelaCuatro(float tiempo, const host::ObjectRef& camara1, const host::ObjectRef& camara2,
                  const host::ObjectRef& aparece1, const host::ObjectRef& aparece2, const host::ObjectRef& aparece3,
                  const host::ObjectRef& aparece4);

}  // namespace level
