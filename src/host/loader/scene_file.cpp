#include "host/loader/scene_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "host/files/regular_file.h"
#include "host/loader/content_files.h"
#include "host/loader/declared_name.h"
#include "host/loader/scene_builder.h"
#include "host/loader/text_place.h"

namespace host {

namespace fs = std::filesystem;

namespace {

/// What an entry of an open folder is: a link counts as what it leads to, never as a folder.
struct EntryKind {
  bool folder = false, file = false;
  std::string notFile;  ///< why anything else is no file, in words to follow its name
};
EntryKind kindOf(DIR* dir, const dirent& e) {
  if (e.d_type == DT_DIR) return {true, false, {}};
  if (e.d_type == DT_REG) return {false, true, {}};
  struct stat st {};
  if (fstatat(dirfd(dir), e.d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return {};
  if (S_ISDIR(st.st_mode)) return {true, false, {}};
  bool link = S_ISLNK(st.st_mode);
  if (link && fstatat(dirfd(dir), e.d_name, &st, 0) != 0) return {false, false, "is a link to nothing"};
  if (S_ISREG(st.st_mode)) return {false, true, {}};
  return {false, false, std::string(link ? "is a link to " : "is ") + whatIsAt(st.st_mode) + ", not a regular file"};
}

/// Where a file name's extension starts, as a path's: at the last dot, which a hidden file's leading
/// dot is not; npos when it has none.
size_t extensionAt(std::string_view name) {
  size_t dot = name.rfind('.');
  return dot == 0 ? std::string_view::npos : dot;
}

/// The extension among `exts` that `name` ends in, or null.
const char* extensionOf(std::string_view name, std::initializer_list<const char*> exts) {
  size_t dot = extensionAt(name);
  if (dot != std::string_view::npos)
    for (const char* ext : exts)
      if (name.substr(dot) == ext) return ext;
  return nullptr;
}

/// Adds to `out` the files under the folder `dir` (open as `fd`, which this closes) with one of
/// `exts`, each as its path below the top folder (`prefix` names `dir` there, as the content's path)
/// without the extension; folders are walked whatever their names. Anything else under a file's name
/// (a FIFO, a device, a link to a folder) is an error.
void addNamesIn(int fd, const std::string& prefix, std::initializer_list<const char*> exts, std::set<std::string>& out,
                std::vector<std::string>& errors) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  while (const dirent* e = readdir(dir)) {
    std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    EntryKind kind = kindOf(dir, *e);
    const char* ext = extensionOf(name, exts);
    if (kind.folder) {
      int sub = openat(dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) addNamesIn(sub, prefix + std::string(name) + "/", exts, out, errors);
    } else if (ext && kind.file) {
      out.insert(prefix.substr(prefix.find('/') + 1) + std::string(name.substr(0, name.size() - std::strlen(ext))));
    } else if (ext) {
      errors.push_back(prefix + std::string(name) + " " + kind.notFile);
    }
  }
  closedir(dir);
}

/// The names of the files under the content's folder `folder` with one of `exts`, as their paths
/// below it without the extension. Walked with the system's own calls: the content index is built at
/// every start.
std::set<std::string> namesIn(const fs::path& root, const std::string& folder, std::initializer_list<const char*> exts,
                              std::vector<std::string>& errors) {
  std::set<std::string> out;
  int fd = ::open((root / folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) addNamesIn(fd, folder + "/", exts, out, errors);
  return out;
}

/// The names ending in .json right in the folder open as `fd`, sorted.
std::vector<std::string> jsonFilesIn(int fd) {
  std::vector<std::string> out;
  int listed = dup(fd);
  DIR* dir = listed >= 0 ? fdopendir(listed) : nullptr;
  if (!dir) {
    if (listed >= 0) ::close(listed);
    return out;
  }
  while (const dirent* e = readdir(dir)) {
    std::string_view name = e->d_name;
    size_t dot = extensionAt(name);
    // Whatever else sits there under a scene's name (a FIFO, a folder) is named when it is read.
    if (dot != std::string_view::npos && name.substr(dot) == ".json") out.emplace_back(name);
  }
  closedir(dir);
  std::sort(out.begin(), out.end());
  return out;
}

/// Why the file the index could not take is not JSON, and where: read whole, which only a broken
/// file costs.
std::string notJson(const std::string& file, const std::string& path) {
  std::string text, unread;
  if (!readContentFile(path, ContentKind::Scene, text, unread)) return file + " " + unread;
  JsonStore store;
  JsonValue doc;
  JsonError error;
  if (readContentJson(text, store, doc, error) != JsonRead::Invalid) return file + ": not valid JSON";
  return file + ":" + placeIn(text, error.byte) + ": not valid JSON: " + error.reason;
}

}  // namespace

Assets Assets::open(const std::string& root, std::vector<std::string>& errors) {
  Assets a;
  a.root = root;
  fs::path base(root);
  std::error_code ec;
  if (!fs::is_directory(base, ec)) {
    errors.push_back("no content folder '" + root + "'");
    return a;
  }
  std::string text, error;
  if (readContentFile((base / "layers.json").string(), ContentKind::Layers, text, error)) {
    JsonStore store;
    JsonValue j;
    JsonError bad;
    if (readContentJson(text, store, j, bad) != JsonRead::Ok || !j.is_array() || j.size() > 32) {
      errors.push_back("layers.json: must be a list of at most 32 layer names");
      a.layersRead = false;
    } else {
      for (auto& l : j) a.layers.push_back(l.is_string() ? l.get<std::string>() : "");
    }
  } else if (error != "is missing") {
    errors.push_back("layers.json " + error);
    a.layersRead = false;
  }
  if (a.layers.empty()) a.layers.push_back("Default");
  fs::path scenes = base / "scenes";
  // Each file opened from the folder's own descriptor: no walk of the whole path per scene.
  if (int fd = ::open(scenes.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
    for (const std::string& filename : jsonFilesIn(fd)) {
      std::string file = "scenes/" + filename;
      std::string name;
      DeclaredName found = readDeclaredName(fd, filename, name);
      if (found == DeclaredName::Unreadable) {
        errors.push_back(file + " " + name);
        continue;
      }
      if (found == DeclaredName::Malformed) {
        errors.push_back(notJson(file, (scenes / filename).string()));
        continue;
      }
      if (found == DeclaredName::Missing) {
        errors.push_back(file + ": missing \"scene\": the scene's name as a string");
        continue;
      }
      if (a.scenes.count(name)) {
        errors.push_back(file + ": scene name '" + name + "' is already declared by " +
                         fs::path(a.scenes[name]).filename().string());
        continue;
      }
      a.scenes[name] = (scenes / filename).string();
    }
    ::close(fd);
  }
  if (a.scenes.empty() && errors.empty()) errors.push_back("scenes/: the content folder '" + root + "' holds no scene");
  a.sprites = namesIn(base, "sprites", {".svg", ".png"}, errors);
  a.sounds = namesIn(base, "sounds", {".wav", ".ogg"}, errors);
  a.videos = namesIn(base, "video", {".mp4", ".webm", ".mkv", ".ogv"}, errors);
  return a;
}

int Assets::layer(const std::string& name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::set<std::string> Assets::sceneNames() const {
  std::set<std::string> out;
  for (auto& [n, p] : scenes) out.insert(n);
  return out;
}

std::unique_ptr<Scene> parseScene(Host& host, const Assets& assets, const std::string& text, const std::string& file,
                                  std::vector<std::string>& errors, bool requireSet) {
  JsonStore decoded;
  JsonValue doc;
  JsonError error;
  switch (readContentJson(text, decoded, doc, error)) {
    case JsonRead::Ok: break;
    case JsonRead::TooDeep:
      errors.push_back(file + ": lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
      return nullptr;
    case JsonRead::Invalid:
      errors.push_back(file + ":" + placeIn(text, error.byte) + ": not valid JSON: " + error.reason);
      return nullptr;
    case JsonRead::NumberTooLarge:
      errors.push_back(file + ": not valid JSON (a number too large for any use)");
      return nullptr;
  }
  size_t before = errors.size();
  Builder builder(host, assets, Where{errors, file, text}, requireSet);
  auto scene = builder.build(doc);
  if (errors.size() != before) return nullptr;
  return scene;
}

std::unique_ptr<Scene> loadSceneFile(Host& host, const Assets& assets, const std::string& path,
                                     std::vector<std::string>& errors, bool requireSet) {
  std::string text, error;
  std::string file = "scenes/" + fs::path(path).filename().string();
  if (!readContentFile(path, ContentKind::Scene, text, error)) {
    errors.push_back(file + " " + error);
    return nullptr;
  }
  return parseScene(host, assets, text, file, errors, requireSet);
}

SceneSource sceneSource(std::shared_ptr<const Assets> assets) {
  return [assets = std::move(assets)](Host& h, const std::string& name, std::string& error) -> std::unique_ptr<Scene> {
    auto it = assets->scenes.find(name);
    if (it == assets->scenes.end()) {
      error = "no scene of that name";
      return nullptr;
    }
    std::vector<std::string> errors;
    auto scene = loadSceneFile(h, *assets, it->second, errors);
    for (size_t i = 0; i < errors.size(); ++i) error += (i ? "; " : "") + errors[i];
    return scene;
  };
}

SceneSource sceneSource(const Assets& assets) { return sceneSource(std::make_shared<const Assets>(assets)); }

void useAssets(Host& host, std::shared_ptr<const Assets> assets) {
  std::set<std::string> names = assets->sceneNames();
  host.scenes().setSource(sceneSource(std::move(assets)), std::move(names));
}

void useAssets(Host& host, const Assets& assets) { useAssets(host, std::make_shared<const Assets>(assets)); }

}  // namespace host
