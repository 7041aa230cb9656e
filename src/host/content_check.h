#pragma once
// Checks over the whole content folder, for `llavero check` and `llavero unused`.
#include <string>
#include <vector>

#include "host/scene_file.h"

namespace host {

/// Validates every scene of the content; returns every error.
std::vector<std::string> checkContent(const Registry& registry, const Assets& assets);
/// The scenes the game code loads and the tags it compares that the content lacks, one error each.
std::vector<std::string> checkCodeNames(const Registry& registry, const Assets& assets);
/// Classes that no scene of the content uses.
std::vector<std::string> unusedClasses(const Registry& registry, const Assets& assets);

}  // namespace host
