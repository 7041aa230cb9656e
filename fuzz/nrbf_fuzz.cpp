// libFuzzer target of the save-file reader. Any input must be refused with a reason or decoded; a decoded
// record must survive a write and a second read bit for bit, and print as JSON.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/nrbf.h"
#include "state/save_show.h"

namespace {

bool same(const DatosAGuardar& a, const DatosAGuardar& b) {
  for (const auto& m : state::saveMembers()) {
    switch (m.type) {
      case state::MemberType::Int32: if (a.*m.i != b.*m.i) return false; break;
      case state::MemberType::Boolean: if (a.*m.b != b.*m.b) return false; break;
      case state::MemberType::Single:
        if (std::bit_cast<uint32_t>(a.*m.f) != std::bit_cast<uint32_t>(b.*m.f)) return false;
        break;
      case state::MemberType::String: if (a.*m.s != b.*m.s) return false; break;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  DatosAGuardar d;
  std::string error;
  if (!state::decode(bytes, d, &error)) {
    if (error.empty() || error.find('\n') != std::string::npos) std::abort();  // a one-line reason
    return 0;
  }
  DatosAGuardar again;
  if (!state::decode(state::encode(d), again, &error) || !same(d, again)) std::abort();
  if (saveJson(d).empty()) std::abort();
  return 0;
}
