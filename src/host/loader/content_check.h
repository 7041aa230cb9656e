#pragma once
// Checks over the whole content folder, for `llavero check`, `llavero unused` and a watched folder.
#include <set>
#include <string>
#include <vector>

#include "host/loader/scene_file.h"

namespace host {

/// Validates every scene of the content; returns every error.
std::vector<std::string> checkContent(const Registry& registry, const Assets& assets);
/// The scenes the game code loads and the tags it compares that the content lacks, one error each.
std::vector<std::string> checkCodeNames(const Registry& registry, const Assets& assets);
/// Both checks above, as `llavero check` runs them.
/// Nothing when the layers file could not be read (its error is the index's, and every layer a scene
/// names would be unknown).
std::vector<std::string> checkAll(const Registry& registry, const Assets& assets);
/// The files a scene is built from, by their path under the content root: its own file, the
/// layers and every prefab it uses (those inside prefabs too), whether they exist or not.
std::set<std::string> filesOf(const Assets& assets, const std::string& scenePath);
/// Classes that no scene of the content uses.
std::vector<std::string> unusedClasses(const Registry& registry, const Assets& assets);

}  // namespace host
