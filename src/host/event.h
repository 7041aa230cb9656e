#pragma once
// A list of handlers, as bound by scene files to buttons and sliders or added by code.
#include <functional>
#include <vector>

namespace host {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  void add(Handler handler) { handlers_.push_back(std::move(handler)); }
  void clear() { handlers_.clear(); }
  bool empty() const { return handlers_.empty(); }
  void invoke(Args... args) const {
    // A handler may load a scene or add handlers; iterate over a copy.
    auto snapshot = handlers_;
    for (auto& h : snapshot) h(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace host
