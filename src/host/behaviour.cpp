#include "host/behaviour.h"

#include "host/host.h"
#include "host/registry.h"
#include "host/scene_object.h"

namespace host {

Host& Behaviour::host() const { return object_->host(); }
float Behaviour::frameTime() const { return object_->host().time().frameTime(); }

const std::string& Behaviour::className() const {
  static const std::string kUnregistered;
  return info_ ? info_->name : kUnregistered;
}

}  // namespace host
