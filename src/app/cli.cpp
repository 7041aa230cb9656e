/*
 * Turns the argument list into one command and an exit status. runCli passes the list to command,
 * which picks by the first word; a word it does not know falls through to play, so flags alone
 * start the game. The commands share Options and parse, and most of them index the content folder
 * before doing their work. Bad usage is thrown as UsageError from wherever it is noticed, and
 * runCli turns it into one message and the refused status.
 */
#include "app/cli.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <thread>

#include "app/game_classes.h"
#include "app/log_sink.h"
#include "app/monkey.h"
#include "host/exit_code.h"
#include "host/headless/headless_platform.h"
#include "host/host.h"
#include "host/input/input_recorder.h"
#include "host/loader/content_check.h"
#include "host/loader/content_reload.h"
#include "host/loader/scene_file.h"
#include "host/loader/scene_inspect.h"
#include "host/texts/number_text.h"
#include "host/run/run.h"
#include "host/screen/edit_view.h"
#include "host/system/settings.h"
#include "host/system/stop_signal.h"
#include "host/texts/outside_text.h"
#include "host/texts/text_check.h"
#include "state/save_show.h"
#ifdef LLAVERO_HAVE_SDL
#include "app/desktop_module.h"
#endif

namespace fs = std::filesystem;

namespace {

using host::ExitCode;

// Not printed as it stands: command fills each {languages} with the shipped codes, joined by "|".
constexpr const char* kUsage =
    "usage:\n"
    "  llavero [--scene NAME] [--fullscreen|--windowed] [--verbose] [--assets DIR] [--data-dir DIR]\n"
    "          [--music-volume 0-100] [--effects-volume 0-100] [--reduce-flashing on|off]\n"
    "          [--script FILE] [--record FILE] [--screenshot FILE [--frames N | --screenshot-after S]]\n"
    "          [--stats FILE] [--watch] [--language {languages}]\n"
    "  llavero --headless [--scene NAME] --frames N [--dt S] [--script FILE] [--record FILE] [--data-dir DIR]\n"
    "          [--dump-state] [--dump-objects] [--assets DIR] [--verbose] [--watch]\n"
    "          [--language {languages}]\n"
    "  llavero check [--watch] | classes | scenes | unused [--assets DIR]\n"
    "  llavero save show FILE\n"
    "  llavero monkey --scene NAME|--all --frames N [--seed S] [--dt S] [--data-dir DIR] [--out DIR]\n"
    "  llavero monkey --scene NAME --script FILE     (replays a failure the monkey wrote)\n"
    "  llavero --version\n"
    "--watch follows edits to the content folder: the running scene is built again, an error is shown\n"
    "until it is fixed; F2 then shows the edit view, where dragging an object writes its new place into\n"
    "its scene file. --verbose shows the game's info lines.\n"
    "Exit status: 0 fine; 1 a failed expect, a monkey failure, unused classes or a file that is not a save;\n"
    "2 bad arguments, script or content, no window, or an output asked for that cannot be written;\n"
    "128+N stopped by signal N (130 Ctrl+C, 143 SIGTERM), in a window as headless.\n";

// An empty string here means the flag was not given, and later code tests for just that. In the
// same way run.frames below zero means no --frames, a value wholeNumber cannot return.
struct Options {
  bool headless = false, dumpState = false, dumpObjects = false, verbose = false, all = false, watch = false;
  std::string scene, assets, record, outDir;
  int seed = 1;
  /// What the flags ask of the run itself; the rest of it is worked out from the ones above.
  host::RunOptions run;
};

// Has no standard exception base, so a handler for std::exception would not catch it; runCli
// catches it by this type.
struct UsageError {
  std::string message;
};

// Moves the caller's i onto the value, so the loop in parse does not read it again as a flag. The
// value is taken whatever it looks like: in "--scene --all" the scene is named "--all".
std::string next(const std::vector<std::string>& a, size_t& i) {
  if (i + 1 >= a.size()) throw UsageError{a[i] + " needs a value"};
  return a[++i];
}

// Checks only that the text reads as a number; limits such as those of --dt are left to the
// caller.
float number(const std::string& flag, const std::string& v) {
  float f = 0;
  if (!host::readNumber(v, f))
    throw UsageError{flag + " needs a number, got '" + v + "'"};
  return f;
}

// Zero is accepted and differs from leaving the flag out: "--frames 0" gives 0, while "-5" reads
// as a number but is refused by the second test.
int wholeNumber(const std::string& flag, const std::string& v) {
  int n = 0;
  if (!host::readNumber(v, n) || n < 0)
    throw UsageError{flag + " needs a whole number from 0 to " + std::to_string(INT_MAX) + ", got '" + v + "'"};
  return n;
}

// For flags whose empty value would pass for an absent one: without this, --scene "" would quietly
// start the main menu.
std::string nonEmpty(const std::string& flag, std::string v) {
  if (v.empty()) throw UsageError{flag + " needs a value"};
  return v;
}

// Gives the code back unchanged, or refuses it with the list of codes that would do.
std::string shipped(const std::string& flag, std::string v) {
  if (host::ships(v)) return v;
  throw UsageError{flag + " needs one of " + host::languageCodes(", ") + ", got '" + v + "'"};
}

// Reads flags from index `from`, which is 1 where a command word comes first. A repeated flag
// overwrites its earlier value, except that settings are collected in order. The settings branch
// stands before --stats and those after it, so a setting given one of their names would hide that
// flag. Whether flags fit the command or each other is left to the commands.
Options parse(const std::vector<std::string>& a, size_t from) {
  Options o;
  for (size_t i = from; i < a.size(); ++i) {
    // Bound before next moves i, so messages still name the flag and not its value.
    const std::string& s = a[i];
    if (s == "--headless") o.headless = true;
    else if (s == "--dump-state") o.dumpState = true;
    else if (s == "--dump-objects") o.dumpObjects = true;
    else if (s == "--fullscreen") o.run.fullscreen = true;
    else if (s == "--windowed") o.run.fullscreen = false;
    else if (s == "--verbose") o.verbose = true;
    else if (s == "--watch") o.watch = true;
    else if (s == "--scene") o.scene = nonEmpty(s, next(a, i));
    else if (s == "--script") o.run.script = nonEmpty(s, next(a, i));
    else if (s == "--record") o.record = next(a, i);
    else if (s.starts_with("--") && host::commandLineSetting(s.substr(2))) o.run.settings.emplace_back(s.substr(2), next(a, i));
    else if (s == "--stats") o.run.stats = next(a, i);
    else if (s == "--language") o.run.language = shipped(s, next(a, i));
    else if (s == "--data-dir") o.run.dataDir = next(a, i);
    else if (s == "--assets") o.assets = next(a, i);
    else if (s == "--screenshot") o.run.screenshot = next(a, i);
    else if (s == "--screenshot-after") {
      o.run.screenshotAfter = number(s, next(a, i));
      if (o.run.screenshotAfter < 0) throw UsageError{"--screenshot-after must not be negative"};
    } else if (s == "--frames") o.run.frames = wholeNumber(s, next(a, i));
    else if (s == "--seed") o.seed = wholeNumber(s, next(a, i));
    else if (s == "--all") o.all = true;
    else if (s == "--out") o.outDir = nonEmpty(s, next(a, i));
    else if (s == "--dt") {
      o.run.dt = number(s, next(a, i));
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // too.
      if (!(o.run.dt > 0 && o.run.dt <= 0.1f)) throw UsageError{"--dt must be above 0 and at most 0.1 seconds"};
    } else {
      throw UsageError{"unknown argument '" + s + "'"};
    }
  }
  return o;
}

/// Content comes from --assets, then LLAVERO_ASSETS, then the source tree, then next to the program.
std::string findAssets(const std::string& flag) {
  // Taken as given, without looking whether the folder exists, so a mistyped --assets does not
  // fall back to another folder.
  if (!flag.empty()) return flag;
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("LLAVERO_ASSETS"); env && *env) return env;
  std::error_code ec;
  if (fs::is_directory(LLAVERO_SOURCE_ASSETS, ec)) return LLAVERO_SOURCE_ASSETS;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    // For a program at /usr/bin/llavero these are /usr/bin/assets and then
    // /usr/share/llavero/assets, the second reached through "..".
    for (fs::path p : {self.parent_path() / "assets", self.parent_path() / ".." / "share" / "llavero" / "assets"})
      if (fs::is_directory(p, ec)) return p.string();
  }
  // Relative to the working directory and not tested here.
  return "assets";
}

/// Content errors, one a line; the run is refused when there are any.
ExitCode listErrors(const std::vector<std::string>& errors, std::ostream& err) {
  for (auto& e : errors) err << host::outsideText(e, host::kMostShown) << "\n";
  // An empty list gives ok, so a caller can end with this call whether or not there were errors.
  return errors.empty() ? ExitCode::ok : ExitCode::refused;
}

/// A script must be a file we can read: a folder or a missing file is refused, not run as empty.
void checkScript(const std::string& path) {
  std::error_code ec;
  // Both tests are needed: on Linux a folder can be opened as a stream without error, and a
  // regular file may still be unreadable. A pipe is refused as well, since it is not a regular
  // file.
  if (!fs::is_regular_file(path, ec) || !std::ifstream(path)) throw UsageError{"cannot read script '" + path + "'"};
}

/// A headless run: the frames or the script asked for, then what the run left, as asked.
ExitCode headless(const Options& o, host::Host& host, const host::Assets& assets, const host::RunOptions& run,
                  std::ostream& out, std::ostream& err) {
  // These three refusals come before the platform exists, so no frame runs with a flag that cannot
  // be honoured. They look at the flags in `o`; `run` is the copy that play completed with the
  // start scene, recorder and languages.
  if (!o.run.settings.empty()) throw UsageError{"--" + o.run.settings[0].first + " is a setting of the window, not of headless runs"};
  if (!o.run.stats.empty()) throw UsageError{"--stats times the frames of the window; a headless run has none"};
  if (o.run.frames < 0 && o.run.script.empty()) throw UsageError{"--headless needs --frames N or --script FILE"};
  host::headless::HeadlessPlatform platform(o.run.frames);
  const ExitCode code = *host::runGame(host, assets.root, run, platform, err);
  // A refused or stopped run prints no dumps. A run that failed an expect goes on, so its state
  // and objects can still be looked at.
  if (code == ExitCode::refused || host::stopped(code)) return code;
  if (o.dumpState) out << host::stateJson(host) << "\n";
  if (o.dumpObjects) out << host::objectsJson(host) << "\n";
  return code;
}

/// A recording takes the place of its file only after a run that ended well or was stopped (a player
/// may end a session with Ctrl+C): a refused or failed run leaves the file as it was.
ExitCode finishRecording(ExitCode code, host::InputRecorder* recorder, std::ostream& err) {
  std::string error;
  // The order of the tests matters: finish is called only after a good or stopped run and with a
  // recorder present. When it succeeds the run's own status is kept, so Ctrl+C still gives 130;
  // when it fails, refused replaces that status.
  if (!(code == ExitCode::ok || host::stopped(code)) || !recorder || recorder->finish(error)) return code;
  err << "llavero: " << error << "\n";
  return ExitCode::refused;
}

// Prepares everything a run needs, then hands over to headless or the window module. The locals
// are destroyed in reverse order, and later ones hold pointers or references to earlier ones, so
// moving a declaration can leave one dangling.
ExitCode play(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o = parse(args, 0);
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> problems;
  // Shared with the host's scene source, not copied into it.
  auto shared = std::make_shared<const host::Assets>(host::Assets::open(findAssets(o.assets), problems));
  const host::Assets& assets = *shared;
  if (!problems.empty()) return listErrors(problems, err);
  if (!o.run.script.empty()) checkScript(o.run.script);
  std::unique_ptr<host::InputRecorder> recorder;  // outlives the host that writes to it
  host::Host host(registry);
  host::useAssets(host, shared);
  logTo(host, o.verbose, err);
  std::unique_ptr<host::ContentReload> reload;  // the host's scene source from here on
  if (o.watch) reload = std::make_unique<host::ContentReload>(host, assets);
  std::string scene = o.scene.empty() ? registry.mainMenu() : o.scene;
  // Asked of the host and not of `assets`, so it must come after the scene source has been set.
  if (!host.scenes().known(scene)) throw UsageError{"unknown scene '" + scene + "'; `llavero scenes` lists them"};
  if (!o.run.dataDir.empty()) {
    std::error_code ec;
    fs::create_directories(o.run.dataDir, ec);
    // The error of create_directories is not looked at, because what counts is whether a folder is
    // there afterwards.
    if (!fs::is_directory(o.run.dataDir)) throw UsageError{"cannot use data directory '" + o.run.dataDir + "'"};
    host.storage().setDataDirectory(o.run.dataDir);
  }
  // Made after the scene and data folder are accepted, and given the resolved scene name, which is
  // the main menu when --scene is absent.
  if (!o.record.empty()) recorder = std::make_unique<host::InputRecorder>(o.record, scene);
  host::installStopSignals();
  // A copy, so `o` keeps what the user typed while the worked-out parts are filled in here.
  host::RunOptions run = o.run;
  run.startScene = scene;
  run.fixedFrames = !o.record.empty();
  std::optional<host::EditView> edit;
  if (reload) {
    // Both callbacks hold `reload` by reference, which is sound because it lives until play
    // returns, after the run.
    run.watch = [&reload](host::ContentChanges& changes) { return reload->update(changes); };
    // Gives the file of a scene by name, or an empty string for an unknown one. It asks `reload`
    // on each call instead of using `assets`, which stays the index made at the start.
    edit.emplace([&reload](const std::string& name) {
      const auto& scenes = reload->assets().scenes;
      auto file = scenes.find(name);
      return file == scenes.end() ? std::string() : file->second;
    });
    run.edit = &*edit;
  }
  // Lent, not handed over: play keeps ownership, and the pointer is null without --record.
  run.recorder = recorder.get();
  run.systemLanguages = host::localeLanguages(std::getenv);
  // The run is an argument of finishRecording, so it has ended before the recording is settled.
  if (o.headless) return finishRecording(headless(o, host, assets, run, out, err), recorder.get(), err);
#ifdef LLAVERO_HAVE_SDL
  return finishRecording(runDesktopModule(host, assets, run, err), recorder.get(), err);
#else
  err << "llavero: this build has no window; run with --headless (see --help)\n";
  return ExitCode::refused;
#endif
}

/// `llavero check`'s report on indexed content, given the problems of indexing it.
ExitCode reportCheck(const host::Registry& registry, const host::Assets& assets, std::vector<std::string> problems,
                std::ostream& out, std::ostream& err) {
  if (assets.scenes.empty()) return listErrors(problems, err);  // nothing to check against
  auto errors = host::checkAll(registry, assets);
  // Indexing problems and check errors go into one list, so a single run reports both kinds.
  problems.insert(problems.end(), errors.begin(), errors.end());
  // The texts are measured with the window's font; without the window module only their
  // translations are looked up, and a build that has the module fails the check without it.
  bool measured = false;
#ifdef LLAVERO_HAVE_SDL
  std::string why;
  // False means the module or its entry point could not be had, with the reason in `why`; text
  // errors it finds are added to `problems` and still count as measured.
  measured = checkTextsWithFont(registry, assets, problems, why);
  if (!measured) problems.push_back("cannot measure the texts: " + why);
#endif
  // Also reached in a build with the module when it would not open; the problem added above then
  // already ensures that the check fails.
  if (!measured) {
    auto texts = host::checkTexts(host::shownTexts(registry, assets), host::localeFolder(assets.root), nullptr);
    problems.insert(problems.end(), texts.begin(), texts.end());
  }
  if (problems.empty()) out << "content ok: " << assets.scenes.size() << " scenes\n";
  return listErrors(problems, err);
}

/// The check again after each change to the folder, until a stop signal; returns the last one's status.
ExitCode checkWhileWatching(const host::Registry& registry, const std::string& root, std::ostream& out, std::ostream& err) {
  // Lets Ctrl+C end the wait below with the last check's status instead of killing the process.
  host::installStopSignals();
  host::ContentWatch watch(root);
  for (;;) {
    std::vector<std::string> problems;
    // Indexed afresh on each pass, so files added or removed since the last one are seen.
    host::Assets assets = host::Assets::open(root, problems);
    ExitCode code = reportCheck(registry, assets, std::move(problems), out, err);
    // The loop may now wait for a long time, and a reader on a pipe would not see the report while
    // it sat in a buffer.
    out.flush();
    err.flush();
    std::set<std::string> changed;
    for (;;) {
      changed = watch.changes();
      for (const std::string& notice : watch.notices())
        err << "warning: " << host::outsideText(notice, host::kMostShown) << "\n";
      // Changes are looked at before the stop signal: if both arrive together, the content is
      // checked once more and that newer status is returned.
      if (!changed.empty()) break;
      if (host::stopSignal()) return code;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (auto& f : changed) out << "changed: " << host::outsideText(f) << "\n";
  }
}

/// The monkey soak over one scene or all of them; failed when any run failed.
ExitCode monkey(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o = parse(args, 1);
  if (o.watch) throw UsageError{"--watch follows the content in a run or a check, not in monkey"};
  // True when both or neither are given: --all with --scene compares true with true, and neither
  // compares false with false. Exactly one passes.
  if (o.all == !o.scene.empty()) throw UsageError{"monkey needs --scene NAME or --all"};
  if (o.run.frames < 0 && o.run.script.empty()) throw UsageError{"monkey needs --frames N or --script FILE"};
  if (!o.run.script.empty()) checkScript(o.run.script);
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> problems;
  host::Assets assets = host::Assets::open(findAssets(o.assets), problems);
  if (!problems.empty()) return listErrors(problems, err);
  if (!o.all && !assets.scenes.count(o.scene)) throw UsageError{"unknown scene '" + o.scene + "'; `llavero scenes` lists them"};
  bool ok = true;
  // A single scene is wrapped in a set so that both cases share one loop.
  for (const std::string& scene : o.all ? assets.sceneNames() : std::set<std::string>{o.scene}) {
    // The cast cannot wrap, since wholeNumber refuses negative seeds. Each scene gets the same
    // seed.
    MonkeyRun run{scene, o.run.frames, static_cast<uint64_t>(o.seed), o.run.dt, o.run.dataDir, o.outDir, o.run.script};
    // monkeyRun stands on the left so that it runs even after a failure; with `ok` first, one
    // failed scene would skip all the later ones.
    ok = monkeyRun(registry, assets, run, out, err) && ok;
  }
  return ok ? ExitCode::ok : ExitCode::failed;
}

/// `llavero classes|scenes|unused|check`: what the registry and the content folder hold.
ExitCode contentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options o = parse(args, 1);
  if (o.watch && args[0] != "check") throw UsageError{"--watch follows the content in a run or a check, not in " + args[0]};
  host::Registry registry;
  registerGameClasses(registry);
  // Answered before the content folder is looked for, so it works without one.
  if (args[0] == "classes") {
    out << host::classesText(registry);
    return ExitCode::ok;
  }
  std::vector<std::string> problems;
  host::Assets assets = host::Assets::open(findAssets(o.assets), problems);
  if (args[0] == "scenes") {
    // The scenes that were found are listed even when indexing had problems; those follow on `err`
    // and make the status refused.
    for (auto& n : assets.sceneNames()) out << host::outsideText(n, host::kMostShown) << "\n";
    return listErrors(problems, err);
  }
  if (args[0] == "unused") {
    auto unused = host::unusedClasses(registry, assets);
    for (auto& c : unused) out << c << "\n";
    // Unused classes give status 1, so a script can test for them without reading the list.
    return unused.empty() ? ExitCode::ok : ExitCode::failed;
  }
  // Only the root is passed on, because the watching check builds its own index on each pass.
  if (o.watch) return checkWhileWatching(registry, assets.root, out, err);
  return reportCheck(registry, assets, problems, out, err);
}

// Only the first argument can name a command or ask for help: "--verbose check" goes to play,
// whose parse refuses "check" as an unknown argument.
ExitCode command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::string first = args.empty() ? "" : args[0];
  if (first == "--version") {
    out << "llavero " << LLAVERO_VERSION << "\n";
    return ExitCode::ok;
  }
  if (first == "--help" || first == "-h") {
    out << host::withWords(kUsage, {{"languages", host::languageCodes("|")}});
    return ExitCode::ok;
  }
  if (first == "monkey") return monkey(args, out, err);
  if (first == "save") {
    // Exactly three words are accepted, so a file name with unquoted spaces gets the usage line
    // instead of being cut short.
    if (args.size() != 3 || args[1] != "show") throw UsageError{"usage: llavero save show FILE"};
    return saveShow(args[2], out, err);
  }
  if (first == "check" || first == "classes" || first == "scenes" || first == "unused") return contentCommand(args, out, err);
  return play(args, out, err);
}

}  // namespace

// The one place where a UsageError ends. Other exceptions pass through to the caller.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  try {
    return host::exitStatus(command(args, out, err));
  } catch (const UsageError& e) {
    err << "llavero: " << host::outsideText(e.message, host::kMostShown) << "\n";
    return host::exitStatus(ExitCode::refused);
  }
}
