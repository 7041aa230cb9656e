/*
 * Checks the order in which sprites are painted: lower sortingOrder first, and equal orders as
 * they stand in the shown list. One DrawOrder is asked again after each change to the list or to a
 * sprite, so an answer kept from an earlier step would show up as a wrong order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/sdl/draw_order.h"
#include "support/test_host.h"

namespace {

std::vector<std::string> ids(const std::vector<host::SceneObject*>& objects) {
  std::vector<std::string> out;
  for (host::SceneObject* o : objects) out.push_back(o->name());
  return out;
}

TEST(SdlDrawOrder, PaintsByOrderThenAsShownAndFollowsEveryChangeOfTheSetOrAnOrder) {
  testsupport::TestWorld w;
  auto sprite = [&](const std::string& id, int order) {
    auto& o = w.object(id);
    o.addSprite().sortingOrder = order;
    return &o;
  };
  host::SceneObject *a = sprite("a", 2), *b = sprite("b", 1), *c = sprite("c", 2), *d = sprite("d", 0);
  auto& panel = w.object("panel");
  // It has a control but no sprite, so it stands in the shown list and must not appear among the
  // painted.
  panel.addUi();
  host::SceneObject* ui = &panel;
  std::vector<host::SceneObject*> shown{a, b, ui, c, d};
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> painted;
  };
  // Steps build on each other and cannot be reordered. By the swap the list is d, a, b, panel, c;
  // exchanging places 1 and 4 puts c ahead of a, and as both have order 2 they are painted c, a.
  const Step steps[] = {
      {"first", [] {}, {"d", "b", "a", "c"}},
      {"nothing changed", [] {}, {"d", "b", "a", "c"}},
      {"an order in the middle", [&] { b->sprite()->sortingOrder = 3; }, {"d", "a", "c", "b"}},
      {"the last one gone", [&] { shown.pop_back(); }, {"a", "c", "b"}},
      {"one shown again at the front", [&] { shown.insert(shown.begin(), d); }, {"d", "a", "c", "b"}},
      {"two of one order swapped", [&] { std::swap(shown[1], shown[4]); }, {"d", "c", "a", "b"}},
      {"all gone", [&] { shown = {ui}; }, {}},
  };
  host::sdl::DrawOrder order;
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(ids(order.of(shown)), step.painted) << step.what;
  }
}

}  // namespace
