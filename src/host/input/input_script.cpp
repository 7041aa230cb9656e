#include "host/input/input_script.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "host/compat.h"
#include "host/input/key_names.h"
#include "host/input/scripted_ads.h"
#include "host/loader/scene_inspect.h"
#include "host/texts/number_text.h"
#include "host/texts/outside_text.h"

namespace host {

namespace {

struct Verb {
  const char* name;
  size_t minArgs, maxArgs;
  const char* usage;
};

// Each verb takes at least one argument, which is why later code reads args[0] without a test. The
// key verbs allow two because a name such as Left Shift is split at its space.
constexpr Verb kVerbs[] = {
    {"press", 1, 2, "press KEY"},         {"release", 1, 2, "release KEY|OBJECT"},
    {"tap", 1, 2, "tap KEY"},             {"click", 1, 1, "click OBJECT"},
    {"hold", 1, 1, "hold OBJECT"},        {"tilt", 1, 3, "tilt X [Y [Z]]"},
    {"ad", 1, 1, "ad finished|skipped|failed"}, {"touch", 2, 2, "touch OBJECT TAG"},
    {"expect", 2, 2, "expect FIELD VALUE"},     {"slider", 2, 2, "slider OBJECT VALUE"},
    {"await", 2, 3, "await FIELD VALUE [SECONDS]"},
};

bool parseDouble(const std::string& s, double& out) { return readNumber(s, out); }

// What reaches the game is a float: a number past its range is refused, not turned into infinity.
bool parseFloat(const std::string& s, float& out) { return readNumber(s, out); }

float floatArg(const std::string& s) {
  float f = 0;
  parseFloat(s, f);  // checked when the script was read
  return f;
}

/// Longest time a script may name, in seconds: a day of play, far past any scripted run.
constexpr double kLongestScript = 86400;

bool positionField(const std::string& what) {
  auto dot = what.rfind('.');
  return dot != std::string::npos && (what.substr(dot + 1) == "x" || what.substr(dot + 1) == "y");
}

/// A key as the window names it, spelled as the list spells it (so an object "right" is no key).
bool isKey(const std::string& s) {
  std::string spelled;
  return keyNamed(s, spelled) && spelled == s;
}

constexpr std::string_view kPad = "pad:";

/// A pad button as "pad:NAME", NAME as SDL names it ("pad:a", "pad:dpdown", "pad:start").
bool isPad(const std::string& s) {
  std::string spelled;
  return s.starts_with(kPad) && padButtonNamed(s.substr(kPad.size()), spelled) && spelled == s.substr(kPad.size());
}

/// A key line's key as an edge: a pad button ("pad:a") or a key.
InputEdge keyEdge(const std::string& key, bool down) {
  InputEdge e;
  e.down = down;
  if (key.starts_with(kPad)) {
    e.kind = InputEdge::Kind::PadButton;
    e.name = key.substr(kPad.size());
  } else {
    e.name = key;
  }
  return e;
}

bool keyVerb(const std::string& verb) { return verb == "press" || verb == "release" || verb == "tap"; }

// The checks of a line give what is wrong with it, or nothing.

std::vector<std::string> wordsOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

/// The line's time: a number of seconds within a script's length that does not go back.
std::string readTime(const std::string& word, double& last, std::string& lastText, double& time) {
  if (!parseDouble(word, time) || time < 0) return "expected a time in seconds first, got '" + outsideText(word) + "'";
  if (time > kLongestScript) return "time " + outsideText(word) + " is past the longest script (86400 s)";
  if (time < last) return "times must not go back (" + outsideText(word) + " after " + outsideText(lastText) + ")";
  last = time;
  lastText = word;
  return "";
}

std::string checkVerb(const ScriptEvent& e) {
  const Verb* verb = nullptr;
  for (auto& v : kVerbs)
    if (e.verb == v.name) verb = &v;
  if (!verb)
    return "unknown event '" + outsideText(e.verb) + "' (press, release, tap, click, hold, tilt, ad, touch, slider, expect, await)";
  if (e.args.size() < verb->minArgs || e.args.size() > verb->maxArgs) return std::string("usage: TIME ") + verb->usage;
  return "";
}

/// Spells a key line's key or pad button as the lists do.
std::string readKey(ScriptEvent& e) {
  // Some key names are two words ("Left Shift", "Keypad 8"). A key is named in any case, as in
  // settings.ini, and kept as the list spells it; a release of any other name is an object's.
  if (keyVerb(e.verb) && e.args.size() == 2) e.args = {e.args[0] + " " + e.args[1]};
  if (std::string spelled; keyVerb(e.verb) && keyNamed(e.args[0], spelled)) e.args[0] = spelled;
  std::string button;
  if (keyVerb(e.verb) && e.args[0].starts_with(kPad) && padButtonNamed(e.args[0].substr(kPad.size()), button))
    e.args[0] = std::string(kPad) + button;
  if (keyVerb(e.verb) && e.args[0].starts_with(kPad) && !isPad(e.args[0]))
    return "unknown pad button '" + outsideText(e.args[0]) +
           "' (a button as SDL names it: pad:a, pad:b, pad:start, pad:dpdown, ...)";
  if ((e.verb == "press" || e.verb == "tap" || e.args[0].find(' ') != std::string::npos) && !isKey(e.args[0]) &&
      !isPad(e.args[0]))
    return "unknown key '" + outsideText(e.args[0]) +
           "' (a key as the window names it: A, Space, Left, Left Shift, Keypad 8, ...)";
  return "";
}

/// The values the other verbs take.
std::string checkValues(const ScriptEvent& e) {
  if (e.verb == "ad" && e.args[0] != "finished" && e.args[0] != "skipped" && e.args[0] != "failed")
    return "ad result must be finished, skipped or failed";
  double d;
  if (e.verb == "await" && e.args.size() > 2 && (!parseDouble(e.args[2], d) || d <= 0 || d > kLongestScript))
    return "await needs a number of seconds above 0 and at most 86400, got '" + outsideText(e.args[2]) + "'";
  if (e.verb == "tilt" || e.verb == "slider") {
    float f;
    for (size_t i = e.verb == "slider" ? 1 : 0; i < e.args.size(); ++i)
      if (!parseFloat(e.args[i], f)) return "expected a finite number, got '" + outsideText(e.args[i]) + "'";
  }
  if ((e.verb == "expect" || e.verb == "await") && positionField(e.args[0]) && !parseDouble(e.args[1], d))
    return "position checks need a finite number, got '" + outsideText(e.args[1]) + "'";
  return "";
}

/// Reads one line's words into `e`.
std::string readLine(const std::vector<std::string>& w, double& last, std::string& lastText, ScriptEvent& e) {
  if (std::string wrong = readTime(w[0], last, lastText, e.time); !wrong.empty()) return wrong;
  if (w.size() < 2) return "missing event after the time";
  e.verb = w[1];
  e.args.assign(w.begin() + 2, w.end());
  if (std::string wrong = checkVerb(e); !wrong.empty()) return wrong;
  if (std::string wrong = readKey(e); !wrong.empty()) return wrong;
  return checkValues(e);
}

}  // namespace

bool parseScript(const std::string& text, std::vector<ScriptEvent>& out, ScriptError& error) {
  std::istringstream in(text);
  std::string line;
  int n = 0;
  double last = 0;
  std::string lastText = "0";
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> w = wordsOf(line);
    if (w.empty() || w[0][0] == '#') continue;
    ScriptEvent e;
    e.line = n;
    if (std::string wrong = readLine(w, last, lastText, e); !wrong.empty()) {
      error = {n, wrong};
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool readScriptFile(const std::string& path, std::vector<ScriptEvent>& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script '" + path + "'";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  ScriptError e;
  if (parseScript(text.str(), out, e)) return true;
  error = path + ":" + std::to_string(e.line) + ": " + e.message;
  return false;
}

SceneObject* ScriptRunner::target(const ScriptEvent& e, const std::string& id) {
  SceneObject* o = host_.find(id);
  if (!o) failure_ = "line " + std::to_string(e.line) + ": no object '" + outsideText(id) + "' in scene '" + host_.scenes().current() + "'";
  return o;
}

bool ScriptRunner::apply(const ScriptEvent& e) {
  const std::string& a0 = e.args[0];
  if (keyVerb(e.verb) && (isKey(a0) || isPad(a0))) {
    edge_(keyEdge(a0, e.verb != "release"));
    if (e.verb == "tap") tapped_.push_back(a0);
  } else if (e.verb == "release") {
    SceneObject* o = target(e, a0);
    if (!o) return false;
    host_.queueUi({UiEvent::Kind::Release, ObjectRef(*o)});
  } else if (e.verb == "hold") {
    SceneObject* o = target(e, a0);
    if (!o) return false;
    host_.queueUi({UiEvent::Kind::Press, ObjectRef(*o)});
  } else if (e.verb == "click") {
    SceneObject* o = target(e, a0);
    if (!o) return false;
    // A held button is only lifted over: it is not pressed a second time.
    if (!(o->ui() && o->ui()->button.held)) host_.queueUi({UiEvent::Kind::Press, ObjectRef(*o)});
    host_.queueUi({UiEvent::Kind::Release, ObjectRef(*o)});
    host_.queueUi({UiEvent::Kind::Click, ObjectRef(*o)});
  } else if (e.verb == "slider") {
    SceneObject* o = target(e, a0);
    if (!o) return false;
    host_.queueUi({UiEvent::Kind::SetSlider, ObjectRef(*o), floatArg(e.args[1])});
  } else if (e.verb == "tilt") {
    tilt_ = {floatArg(a0), e.args.size() > 1 ? floatArg(e.args[1]) : 0.0f, e.args.size() > 2 ? floatArg(e.args[2]) : 0.0f};
    tilted_ = true;
  } else if (e.verb == "ad") {
    auto* ads = dynamic_cast<ScriptedAds*>(&host_.ads());
    if (!ads) {
      failure_ = "line " + std::to_string(e.line) +
                 ": ad results can only be scripted by the scripted ad service (a headless run, or a window given --script)";
      return false;
    }
    ads->scriptResult(a0 == "finished" ? ShowResult::Finished : a0 == "skipped" ? ShowResult::Skipped : ShowResult::Failed);
  } else if (e.verb == "touch") {
    SceneObject* o = target(e, a0);
    if (!o) return false;
    // A transient object carrying only the tag stands for the collider that entered.
    auto probe = std::make_shared<SceneObject>(host_, "(touch)");
    probe->tag = e.args[1];
    host_.dispatchTrigger(*o, *probe);
  } else if (e.verb == "expect") {
    return expect(e);
  }
  return true;
}

bool ScriptRunner::matches(const ScriptEvent& e, std::string& why) {
  const std::string& what = e.args[0];
  const std::string& want = e.args[1];
  const std::string line = "line " + std::to_string(e.line) + ": ";
  Reading actual;
  if (!readProperty(host_, what, actual, why)) {
    why = line + why;
    return false;
  }
  double a, w;
  if (actual.coordinate) {
    parseDouble(want, w);  // checked when the script was read
    // Positions come from physics; a tenth of a unit is the tolerance a level designer means.
    if (std::fabs(*actual.coordinate - w) > 0.1) {
      why = line + "expected " + outsideText(what) + " " + outsideText(want) + ", got " + outsideText(actual.text);
      return false;
    }
    return true;
  }
  bool equal = actual.text == want || (!actual.exact && parseDouble(actual.text, a) && parseDouble(want, w) && a == w);
  if (!equal) {
    why = line + "expected " + outsideText(what) + " " + outsideText(want) + ", got " + outsideText(actual.text);
    return false;
  }
  return true;
}

bool ScriptRunner::expect(const ScriptEvent& e) { return matches(e, failure_); }

// Called again each frame while the condition does not hold, so the reason stays in a local and
// reaches failure_ only on a timeout.
bool ScriptRunner::awaited(const ScriptEvent& e, bool& done) {
  std::string why;
  done = matches(e, why);
  if (done) {
    // Later lines count from the moment the condition held.
    offset_ = elapsed_ - e.time;
    return true;
  }
  double timeout = 60;
  if (e.args.size() > 2) parseDouble(e.args[2], timeout);
  // The wait is counted from when the line fell due, not from the start of the run: due at 9.0
  // with the default 60, it fails once elapsed_ passes 69.
  if (elapsed_ - (e.time + offset_) > timeout) {
    failure_ = why + " after waiting " + (e.args.size() > 2 ? e.args[2] : std::string("60")) + " s";
    return false;
  }
  return true;
}

bool ScriptRunner::tilt(Vec3& out) const {
  if (tilted_) out = tilt_;
  return tilted_;
}

bool ScriptRunner::applyDue() {
  for (const std::string& k : tapped_) edge_(keyEdge(k, false));
  tapped_.clear();
  while (next_ < events_.size() && events_[next_].time + offset_ <= elapsed_ + 1e-9) {
    const ScriptEvent& e = events_[next_];
    if (e.verb == "await") {
      bool done = false;
      if (!awaited(e, done)) return false;
      if (!done) break;  // the frames go on; the lines after it wait
      ++next_;
      continue;
    }
    if (!apply(events_[next_++])) return false;
  }
  return true;
}

}  // namespace host
