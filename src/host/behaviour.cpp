/*
 * Reads what bind stored: frameTime needs a bound host, while className also works without class
 * information.
 */
#include "host/behaviour.h"

#include "host/host.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace host {

float Behaviour::frameTime() const { return host_->time().frameTime(); }

const std::string& Behaviour::className() const {
  // Static, because the returned reference has to outlive the call.
  static const std::string kUnregistered;
  return info_ ? info_->name : kUnregistered;
}

}  // namespace host
