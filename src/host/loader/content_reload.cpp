#include "host/loader/content_reload.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "host/loader/content_check.h"

namespace host {

namespace fs = std::filesystem;

namespace {

/// Where each object stands, by id; an id that repeats is left out, as nothing tells its objects apart.
std::map<std::string, Vec3> positions(const Scene& scene) {
  std::map<std::string, Vec3> out;
  std::set<std::string> repeated;
  for (auto& o : scene.objects())
    if (!o->destroyed() && !out.emplace(o->name(), o->position()).second) repeated.insert(o->name());
  for (auto& id : repeated) out.erase(id);
  return out;
}

/// "sprites/ch1/hero.svg" -> "ch1/hero" for the folder "sprites/"; "" when it is not under it.
std::string assetName(const std::string& file, const std::string& folder) {
  if (file.rfind(folder, 0) != 0) return "";
  return fs::path(file.substr(folder.size())).replace_extension().generic_string();
}

template <class T>
std::function<void()> keeper(void* field) {
  return [field, value = *static_cast<T*>(field)] { *static_cast<T*>(field) = value; };
}

/// Puts the game state's values back as they are now (a level's start hooks reset some of them).
std::vector<std::function<void()>> keepValues(Behaviour* state) {
  std::vector<std::function<void()>> out;
  if (!state || !state->classInfo()) return out;
  for (const FieldInfo& f : state->classInfo()->fields) {
    void* p = f.address(*state);
    switch (f.type) {
      case FieldType::Bool: out.push_back(keeper<bool>(p)); break;
      case FieldType::Int: out.push_back(keeper<int>(p)); break;
      case FieldType::Float: out.push_back(keeper<float>(p)); break;
      case FieldType::String:
      case FieldType::SceneName: out.push_back(keeper<std::string>(p)); break;
      case FieldType::Point: out.push_back(keeper<Vec3>(p)); break;
      case FieldType::FloatList: out.push_back(keeper<std::vector<float>>(p)); break;
      default: break;  // references and art: the game state holds none
    }
  }
  return out;
}

/// Content rather than an editor's temporary or backup file.
bool contentFile(const std::string& file) {
  static const std::set<std::string> kKinds{".json", ".svg", ".png", ".wav", ".ogg", ".mp4", ".webm", ".mkv", ".ogv"};
  return kKinds.count(fs::path(file).extension().string()) > 0;
}

}  // namespace

void runningSceneFirst(std::vector<std::string>& errors, const std::string& sceneFile, const std::set<std::string>& files) {
  // An error starts with its file and its place ("scenes/X.json:3:4: ..."); a prefab's names the
  // scene that brought it in ("(instance 'hud' in scenes/X.json)").
  auto fileOf = [](const std::string& e) { return e.substr(0, e.find_first_of(": ")); };
  auto rank = [&](const std::string& e) {
    if (fileOf(e) == sceneFile || e.find(" in " + sceneFile + ")") != std::string::npos) return 0;
    return files.count(fileOf(e)) ? 1 : 2;
  };
  std::stable_sort(errors.begin(), errors.end(), [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
}

ContentReload::ContentReload(Host& host, const Assets& assets, ContentWatch::Backend backend)
    : host_(host), assets_(assets), watch_(assets.root, backend) {
  useSource();
  host_.log().info("watching " + assets_.root + (watch_.native() ? "" : " (polling)"));
  check(Assets(assets_), {});
}

void ContentReload::useSource() {
  host_.scenes().setSource(
      [this, source = sceneSource(assets_)](Host& h, const std::string& name, std::string& error) {
        auto scene = source(h, name, error);
        if (scene) placed_ = positions(*scene);
        return scene;
      },
      assets_.sceneNames());
}

bool ContentReload::update(ContentChanges& changes) {
  std::set<std::string> changed = watch_.changes();
  for (const std::string& notice : watch_.notices()) host_.log().warning(notice);
  std::erase_if(changed, [](const std::string& f) { return !contentFile(f); });
  if (changed.empty() && told_) return false;
  told_ = true;
  changes = {};
  changes.errors = errors_;
  if (changed.empty()) return true;  // the first call: the errors the content started with
  for (auto& file : changed) {
    if (std::string s = assetName(file, "sprites/"); !s.empty()) changes.sprites.push_back(s);
    if (std::string s = assetName(file, "sounds/"); !s.empty()) changes.sounds.push_back(s);
  }
  std::vector<std::string> problems;
  Assets fresh = Assets::open(assets_.root, problems);
  // An index with problems (broken layers, a name declared twice, no scene left) is not taken: the
  // game goes on with the last good one.
  if (problems.empty()) {
    assets_ = fresh;
    useSource();
  }
  check(std::move(fresh), std::move(problems));
  changes.errors = errors_;

  std::set<std::string> uses;
  if (auto file = assets_.scenes.find(host_.scenes().current()); file != assets_.scenes.end())
    uses = filesOf(assets_, file->second);
  bool used = std::any_of(changed.begin(), changed.end(), [&](const std::string& f) { return uses.count(f) > 0; });
  bool rebuilt = used && rebuild();
  for (auto& file : changed) {
    bool art = file.rfind("sprites/", 0) == 0 || file.rfind("sounds/", 0) == 0;
    host_.log().info(art || (rebuilt && uses.count(file)) ? "reloaded " + file : file + " changed");
  }
  return true;
}

void ContentReload::check(Assets fresh, std::vector<std::string> errors) {
  if (!fresh.scenes.empty()) {
    auto checked = checkAll(host_.registry(), fresh);
    errors.insert(errors.end(), checked.begin(), checked.end());
  }
  if (auto file = fresh.scenes.find(host_.scenes().current()); file != fresh.scenes.end())
    runningSceneFirst(errors, "scenes/" + std::filesystem::path(file->second).filename().string(),
                      filesOf(fresh, file->second));
  for (auto& e : errors)
    if (std::find(errors_.begin(), errors_.end(), e) == errors_.end()) host_.log().error(e);
  if (errors.empty() && !errors_.empty()) host_.log().info("content ok again");
  errors_ = std::move(errors);
}

bool ContentReload::rebuild() {
  Scene* running = host_.scene();
  auto file = assets_.scenes.find(running->name());  // update() found it
  std::vector<std::string> errors;                   // the check has named them already
  auto scene = loadSceneFile(host_, assets_, file->second, errors, true);
  if (!scene) return false;
  std::map<std::string, Vec3> placed = positions(*scene), kept;
  for (auto& [id, at] : positions(*running)) {
    auto before = placed_.find(id), after = placed.find(id);
    if (before != placed_.end() && after != placed.end() && before->second == after->second) kept.emplace(id, at);
  }
  placed_ = std::move(placed);
  auto values = keepValues(host_.gameState());
  host_.enter(std::move(scene));
  // Start hooks place things (the character at its entry point) and reset game-state values, so they
  // run before both are put back; parents come before their children, so a child lands where it was.
  host_.runPendingStarts();
  for (auto& o : host_.scene()->objects())
    if (auto it = kept.find(o->name()); it != kept.end() && !o->destroyed()) o->setPosition(it->second);
  for (auto& put : values) put();
  return true;
}

}  // namespace host
