#pragma once
// Inside the loader: the right name for a misspelt one.
#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The name of `known` nearest to `word` (letters added, dropped, changed or swapped, case
/// ignored), when it is near enough to be what was meant; "" otherwise.
std::string nearestName(std::string_view word, const std::vector<std::string_view>& known);

/// "; did you mean 'NAME'?" for the nearest name of `known`, or "".
template <class Names>
std::string didYouMean(std::string_view word, const Names& known) {
  std::vector<std::string_view> names;
  for (const auto& n : known) names.emplace_back(n);
  std::string near = nearestName(word, names);
  return near.empty() ? "" : "; did you mean '" + near + "'?";
}

}  // namespace host
