#include "app/monkey.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <vector>

#include "host/compat.h"
#include "host/headless/headless_platform.h"
#include "host/headless/headless_services.h"
#include "host/host.h"
#include "host/input/input_script.h"
#include "host/input/key_map.h"
#include "state/nrbf.h"
#include "state/save_file.h"

namespace fs = std::filesystem;

namespace {

/// Game-state fields and the values the game may give them.
struct Range {
  const char* field;
  double lo, hi;
};
constexpr Range kRanges[] = {
    {"vidas", 0, 7},         {"clock", 0, 7},           {"fuerza", 0, INT_MAX},      {"poss", 0, 5},
    {"punto", 0, 5},         {"cont", 0, INT_MAX},      {"VelV", 0, 100},            {"pn", 0, 2},
    {"video", 0, 1e9},       {"nm", 0, 1e9},            {"puntuacion1", 0, 1e9},     {"puntuacion2", 0, 1e9},
};
/// The error line the rewarded-video button writes for a failed ad.
constexpr const char* kAdFailedLine = "Video failed to show";

/// The random stream of a run: one seed gives every start scene a stream of its own, so that runs
/// from different scenes do not fall into step once they reach the same screen.
uint64_t streamOf(const MonkeyRun& run) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a over the scene name
  for (unsigned char c : run.scene) h = (h ^ c) * 1099511628211ull;
  return run.seed ^ h;
}

/// The keys a player starts with, one list with the window's: every action's default keys.
std::vector<std::string> defaultKeys() {
  const host::KeyMap map;
  std::vector<std::string> keys;
  for (int a = 0; a < host::kActionCount; ++a)
    for (const std::string& k : map[static_cast<host::Action>(a)].keys) keys.push_back(k);
  return keys;
}

/// An id a script line can name: one word that finds this very object.
bool nameable(host::Host& h, host::SceneObject& o) {
  const std::string& id = o.name();
  if (id.empty() || id[0] == '#') return false;
  for (char c : id)
    if (std::isspace(static_cast<unsigned char>(c))) return false;
  return h.find(id) == &o;
}

class Monkey {
 public:
  Monkey(host::Host& h, const host::Assets& assets, const MonkeyRun& run, std::vector<host::ScriptEvent> events)
      : host_(h), run_(run), failedAds_(std::count_if(events.begin(), events.end(), [](const auto& e) {
          return e.verb == "ad" && e.args[0] == "failed";
        })), runner_(h, std::move(events)), rng_(streamOf(run)), scenes_(assets.sceneNames()),
        save_(h.storage().dataDirectory() + "/datos.dat") {
    h.log().setSink([this](const host::Log::Line& l) {
      if (l.level != host::LogLevel::Error) return;
      // A failed ad is reported with an error line by design; only one the monkey asked for is fine.
      if (l.text == kAdFailedLine && failedAds_ > 0) {
        --failedAds_;
        return;
      }
      if (error_.empty()) error_ = l.text;
    });
  }

  /// Plays frames: random input, or the script it was given until its last line. False at a failure.
  bool play(bool random) {
    std::string scene = host_.scenes().current();
    for (frame_ = 0; random ? frame_ < run_.frames : !runner_.done() || frame_ == 0; ++frame_) {
      if (random) input(runner_.elapsed());
      if (!runner_.run(1, run_.dt)) return fail(runner_.failure());
      if (host_.scenes().current() != scene) {
        scene = host_.scenes().current();
        ++loads_;
      }
      if (std::string why = broken(); !why.empty()) return fail(why);
    }
    return true;
  }

  long frame() const { return frame_; }
  long loads() const { return loads_; }
  size_t events() const { return lines_.size(); }
  const std::string& failure() const { return failure_; }

  /// The script that replays this run up to the failing frame; its last line holds the run there.
  std::string script() const {
    std::string s = "# monkey soak: scene " + run_.scene + ", seed " + std::to_string(run_.seed) + ", dt " +
                    host::shortestText(run_.dt) + ", failed after frame " + std::to_string(frame_) + ": " + failure_ +
                    "\n";
    for (auto& l : lines_) s += l + "\n";
    return s + host::shortestText(runner_.elapsed()) + " expect scene " + host_.scenes().current() + "\n";
  }

 private:
  uint64_t below(uint64_t n) { return rng_() % n; }
  double between(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(rng_() % 10001) / 10000.0; }

  void input(double now) {
    uint64_t r = below(1000);
    std::string t = host::shortestText(now) + " ";
    if (r < 60) {
      const std::string& k = keys_[below(keys_.size())];
      if (heldKeys_.erase(k)) add(t + "release " + k);
      else if (below(2)) add(t + "tap " + k);
      else {
        heldKeys_.insert(k);
        add(t + "press " + k);
      }
    } else if (r < 100) {
      if (auto* o = pick([](host::UiControl& u) { return u.hasButton && u.button.interactable; })) add(t + "click " + o->name());
    } else if (r < 115) {
      if (auto* o = pick([](host::UiControl& u) { return u.hasButton && u.button.interactable; })) {
        heldObjects_.insert(o->name());
        add(t + "hold " + o->name());
      }
    } else if (r < 135) {
      // A held object may have gone with its scene; only one that is still there can be let go.
      for (auto it = heldObjects_.begin(); it != heldObjects_.end();) {
        if (host_.find(*it)) {
          add(t + "release " + *it);
        }
        it = heldObjects_.erase(it);
        break;
      }
    } else if (r < 145) {
      if (auto* o = pick([](host::UiControl& u) { return u.hasSlider; })) {
        auto& s = o->ui()->slider;
        add(t + "slider " + o->name() + " " + host::shortestText(static_cast<float>(between(s.min, s.max))));
      }
    } else if (r < 165) {
      add(t + "tilt " + host::shortestText(static_cast<float>(between(-1, 1))) + " " +
          host::shortestText(static_cast<float>(between(-1, 1))));
    } else if (r < 170) {
      constexpr const char* results[] = {"finished", "skipped", "failed"};
      uint64_t which = below(3);
      if (which == 2) ++failedAds_;
      add(t + "ad " + results[which]);
    }
  }

  /// A shown UI control of the running scene that passes `accepts`, chosen at random; nullptr when none.
  template <class F>
  host::SceneObject* pick(F accepts) {
    std::vector<host::SceneObject*> found;
    if (host_.scene())
      for (auto& o : host_.scene()->objects())
        if (o->ui() && o->shownInHierarchy() && accepts(*o->ui()) && nameable(host_, *o)) found.push_back(o.get());
    return found.empty() ? nullptr : found[below(found.size())];
  }

  void add(const std::string& line) {
    std::vector<host::ScriptEvent> parsed;
    host::ScriptError e{};
    if (!host::parseScript(line, parsed, e) || parsed.size() != 1) std::abort();  // we wrote it
    runner_.push(std::move(parsed[0]));
    lines_.push_back(line);
  }

  /// What is wrong after this frame, or "".
  std::string broken() {
    if (!error_.empty()) return "error line: " + error_;
    const std::string& scene = host_.scenes().current();
    if (!scenes_.count(scene)) return "the scene '" + scene + "' is not a shipped scene";
    if (host::Behaviour* s = host_.gameState())
      for (const Range& r : kRanges) {
        const host::FieldInfo* f = s->classInfo()->field(r.field);
        if (!f) continue;
        double v = f->type == host::FieldType::Int ? *static_cast<int*>(f->address(*s)) : *static_cast<float*>(f->address(*s));
        if (!(v >= r.lo && v <= r.hi))
          return std::string(r.field) + " is " + host::shortestText(v) + ", outside " + host::shortestText(r.lo) +
                 " to " + host::shortestText(r.hi);
      }
    std::string bytes, why;
    auto read = state::readSaveFile(save_, bytes, why);
    if (read == state::ReadResult::Unreadable) return "the save file cannot be read: " + why;
    if (read == state::ReadResult::TooLarge) return "the save file is too large to be a save";
    // Most frames leave the file as it was; what was read whole and decoded once stays readable.
    if (read != state::ReadResult::Ok || bytes == lastSave_) return "";
    DatosAGuardar d;
    if (!state::decode(bytes, d, &why)) return "the save file does not decode: " + why;
    lastSave_ = std::move(bytes);
    return "";
  }

  bool fail(const std::string& why) {
    failure_ = why;
    return false;
  }

  host::Host& host_;
  const MonkeyRun& run_;
  long failedAds_;  ///< "ad failed" results sent (or replayed) and not yet reported by the game
  host::headless::ScriptedPlay runner_;
  std::mt19937_64 rng_;
  const std::vector<std::string> keys_ = defaultKeys();
  std::set<std::string> scenes_;
  std::string save_, lastSave_;
  std::set<std::string> heldKeys_, heldObjects_;
  std::vector<std::string> lines_;
  std::string error_, failure_;
  long frame_ = 0, loads_ = 0;
};

/// A fresh save folder for one run, removed with it.
class RunFolder {
 public:
  explicit RunFolder(const std::string& parent) {
    fs::path base = parent.empty() ? fs::temp_directory_path() : fs::path(parent);
    std::error_code ec;
    fs::create_directories(base, ec);
    std::string pattern = (base / "llavero-monkey-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~RunFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

bool monkeyRun(const host::Registry& registry, const host::Assets& assets, const MonkeyRun& run, std::ostream& out,
               std::ostream& err) {
  std::vector<host::ScriptEvent> events;
  if (!run.replay.empty()) {
    std::string error;
    if (!host::readScriptFile(run.replay, events, error)) {
      err << "monkey: " << error << "\n";
      return false;
    }
  }
  RunFolder folder(run.dataDir);
  if (folder.path().empty()) {
    err << "monkey: cannot make a save folder under '" << (run.dataDir.empty() ? "the temporary folder" : run.dataDir) << "'\n";
    return false;
  }
  host::Host h(registry);
  host::headless::installServices(h);  // ads answered by the script, videos that end on time
  h.storage().setDataDirectory(folder.path());
  host::useAssets(h, assets);
  Monkey monkey(h, assets, run, std::move(events));
  bool ok = h.loadNow(run.scene) && monkey.play(run.replay.empty());
  std::string what = "monkey: " + run.scene + " seed " + std::to_string(run.seed) + ": ";
  if (ok) {
    out << what << monkey.frame() << " frames, " << monkey.loads() << " scene loads, " << monkey.events()
        << " input events, no failure\n";
    return true;
  }
  std::string why = monkey.failure().empty() ? "cannot load the scene" : monkey.failure();
  err << what << "failed after frame " << monkey.frame() << ": " << why << "\n";
  if (run.replay.empty()) {
    fs::path file = fs::path(run.outDir.empty() ? "." : run.outDir) / ("monkey-" + run.scene + "-" + std::to_string(run.seed) + ".txt");
    std::ofstream(file) << monkey.script();
    err << "  replay: llavero monkey --scene " << run.scene << " --script " << file.string() << "\n";
  }
  return false;
}
