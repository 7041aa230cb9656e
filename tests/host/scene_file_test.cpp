/*
 * Feeds scene text to parseScene and checks either the messages it collects or the objects it
 * builds. Broken text mostly goes through Fixture::errorsOf, which parses in a fresh host and
 * keeps just the errors; good text is moved into a host with enter, and its buttons are then
 * driven by queued events and a frame. Tests that need files write them to a folder under the
 * system's temporary directory and remove it afterwards. The expected places are exact columns, so
 * a change to the wrapping in withObject or to the spacing of a case shifts the numbers in its
 * message.
 */
#include <gtest/gtest.h>

#include "host/loader/content_check.h"
#include "host/loader/scene_file.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The class that most scene texts name. Its fields cover different kinds of value, and its
// operations leave a trace in lastLoad, pokes and lastValue. Those three are not registered, so
// scene text cannot set them and a change in them comes from a call.
struct Sonda : host::Behaviour {
  bool b = false;
  int n = 3;
  float speed = 1.5f;
  std::string nivel;
  host::Vec3 at;
  host::ObjectRef target, label;
  std::vector<host::ObjectRef> list, bodies;
  std::vector<host::Sprite> sprites;
  host::LayerMask mask;
  std::string lastLoad;
  int pokes = 0;
  float lastValue = 0;
  void poke() { ++pokes; }
  // Registered as a sceneOp, so a binding's argument is checked against the known scenes when the
  // file is parsed, before any click.
  void CargaNivel(std::string s) { lastLoad = s; }
  void value(float v) { lastValue = v; }
};

struct Fixture {
  host::Registry registry;
  host::Assets assets;
  Fixture() {
    registry.add<Sonda>("Sonda")
        .field("b", &Sonda::b)
        .field("n", &Sonda::n)
        .field("speed", &Sonda::speed)
        .scene("nivel", &Sonda::nivel)
        .field("at", &Sonda::at)
        .field("target", &Sonda::target)
        .field("list", &Sonda::list)
        .field("label", &Sonda::label).needs(host::Part::Ui)
        .field("bodies", &Sonda::bodies).needs(host::Part::Body)
        .field("sprites", &Sonda::sprites)
        .field("mask", &Sonda::mask)
        .op("poke", &Sonda::poke)
        .op("value", &Sonda::value)
        .sceneOp("CargaNivel", &Sonda::CargaNivel);
    // The order matters: a layer's number is its place here, so 'Ground' is 1, the number the
    // layer and mask expectations use.
    assets.layers = {"Default", "Ground"};
    assets.scenes = {{"WN1", "x"}, {"inicio", "y"}};
    assets.sprites = {"hero", "key"};
  }
  std::vector<std::string> errorsOf(const std::string& text) {
    host::Host host(registry);
    std::vector<std::string> errors;
    host::parseScene(host, assets, text, "scenes/broken.json", errors);
    return errors;
  }
};

// The given object starts at column 45, after the scene's opening and a bare object '#other' for
// references to aim at. A place points to the first letter inside the quotes, so an id is at 45 +
// 8 = 53, and the key after a one-letter id at 58.
std::string withObject(const std::string& object) {
  return R"({"scene": "s", "objects": [{"id": "other"}, )" + object + "]}";
}

}  // namespace

TEST(SceneFiles, BrokenFilesAreRefusedWithAMessageNamingFileObjectBehaviourAndField) {
  struct Case {
    std::string text;
    // The place can be wider than the message: a mistake inside sprite is put at the sprite key
    // (column 58), and one in a binding at the button key. A binding that gives no class prints
    // '?' for it. In 'bodies'[1] the index counts from 0: '#a' has a body and passes, '#other' is
    // refused.
    std::string message;
  } cases[] = {
      {R"({"scene": "s", "objects": [)", "scenes/broken.json:1:28: not valid JSON: the text ends where a value should be"},
      {R"({"objects": []})", "scenes/broken.json: missing \"scene\": the scene's name as a string"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Nada"}]})"),
       "scenes/broken.json:1:83: object 'a': unknown behaviour class 'Nada'; `llavero classes` lists the known ones"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"velocidad": 1}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'velocidad': unknown field; `llavero classes` lists the fields of Sonda"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"speed": "fast"}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'speed': expected float, got a string"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"n": 2.5}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'n': expected int, got a number"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"target": "#ghost"}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'target': no object '#ghost' in this scene"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"nivel": "../WN1"}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'nivel': '../WN1' names no scene; `llavero scenes` lists them"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"mask": ["Water"]}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'mask': unknown layer \"Water\" (layers.json lists the layers)"},
      {withObject(R"({"id": "a", "ui": {"button": {"onClick": [{"target": "#other", "op": "poke"}]}}})"),
       "scenes/broken.json:1:65: object 'a': onClick -> ?.poke: '#other' has no behaviour with operation 'poke'"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda"}], "ui": {"button": {"onClick": [{"target": "#a", "class": "Sonda", "op": "CargaNivel", "arg": "Nowhere"}]}}})"),
       "scenes/broken.json:1:101: object 'a': onClick -> Sonda.CargaNivel: argument 'Nowhere' names no scene; `llavero scenes` lists them"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda"}], "ui": {"button": {"onClick": [{"target": "#a", "class": "Sonda", "op": "kick"}]}}})"),
       "scenes/broken.json:1:101: object 'a': onClick -> Sonda.kick: '#a' has no behaviour with operation 'kick' of class Sonda"},
      {withObject(R"({"id": "a", "sprite": {"name": "villain"}})"),
       "scenes/broken.json:1:58: object 'a': sprite.name: no sprite 'villain' in sprites/ (add sprites/villain.svg)"},
      {withObject(R"({"id": "a", "sprite": {"parallax": "far"}})"),
       "scenes/broken.json:1:58: object 'a': sprite.parallax: expected a number, got a string"},
      {withObject(R"({"id": "a", "sprite": {"parallax": -0.1}})"),
       "scenes/broken.json:1:58: object 'a': sprite.parallax must be a number from 0 (moves with the world) to 1 (fixed to the camera)"},
      {withObject(R"({"id": "a", "sprite": {"parallax": 1.5}})"),
       "scenes/broken.json:1:58: object 'a': sprite.parallax must be a number from 0 (moves with the world) to 1 (fixed to the camera)"},
      {withObject(R"({"id": "a", "sprite": {"size": [20, 8], "tile": [8, 8]}})"),
       "scenes/broken.json:1:58: object 'a': sprite.size must be whole tiles of sprite.tile"},
      {withObject(R"({"id": "a", "sprite": {"size": [16, 8], "tile": [0, 8]}})"),
       "scenes/broken.json:1:58: object 'a': sprite.tile must be [width, height], each above 0"},
      // Found by the scene fuzzer: a text field naming an object without a ui part passed the check
      // and crashed the load when the behaviour wrote the text (puntuaciotxt.texto).
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"label": "#other"}}]})"),
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'label': '#other' has no ui part, which this field needs"},
      {withObject(R"({"id": "a", "body": {}, "behaviours": [{"class": "Sonda", "fields": {"bodies": ["#a", "#other"]}}]})"),
       "scenes/broken.json:1:115: object 'a': behaviour Sonda: field 'bodies'[1]: '#other' has no body part, which this field needs"},
      {withObject(R"({"id": "other"})"), "scenes/broken.json:1:53: object 'other': id used twice in this scene"},
      {withObject(R"({"id": "a", "colour": 1})"), "scenes/broken.json:1:58: object 'a': unknown key 'colour'"},
  };
  for (auto& c : cases) {
    Fixture f;
    auto errors = f.errorsOf(c.text);
    // Stops the test when nothing was refused, since front() on an empty vector is undefined. Just
    // the first message is compared, so a case may bring more than one.
    ASSERT_FALSE(errors.empty()) << c.text;
    EXPECT_EQ(errors.front(), c.message) << c.text;
  }
}

TEST(SceneFiles, FieldsPartsAndBindingsAreAppliedAndReferencesResolveAfterTheWholeScene) {
  Fixture f;
  host::Host host(f.registry);
  std::vector<std::string> errors;
  auto scene = host::parseScene(host, f.assets, R"({"scene": "s", "gravity": [0, -300], "objects": [
      {"id": "a", "layer": "Ground", "position": [1, 2], "behaviours": [{"class": "Sonda", "fields": {
        "b": true, "n": 7, "speed": 2.25, "nivel": "WN1", "at": [1, 2, 3], "target": "#late",
        "list": ["#late", null], "sprites": ["hero", "key"], "mask": ["Ground"], "label": "#a"}}],
       "ui": {"rect": [0, 0, 10, 10], "button": {"onClick": [{"target": "#a", "op": "CargaNivel", "arg": "inicio"}]},
              "slider": {"min": 0, "max": 100, "wholeNumbers": true, "onValueChanged": [{"target": "#a", "op": "value"}]}}},
      {"id": "late", "shown": false, "tag": "Player"}]})", "t.json", errors);
  // The streamed text of an assertion is evaluated just when it fails, so front() is not called on
  // an empty vector here.
  ASSERT_TRUE(errors.empty()) << errors.front();
  host.enter(std::move(scene));
  Sonda* s = host.find("a")->find<Sonda>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->b);
  EXPECT_EQ(s->n, 7);
  EXPECT_FLOAT_EQ(s->speed, 2.25f);
  EXPECT_EQ(s->nivel, "WN1");
  EXPECT_FLOAT_EQ(s->at.z, 3);
  EXPECT_EQ(s->target.get(), host.find("late"));
  EXPECT_EQ(s->label.get(), host.find("a")) << "an object with the part a field needs is taken";
  EXPECT_EQ(s->list.size(), 2u);
  // A null entry keeps its slot as an empty reference, so the list stays two long and the entries
  // keep their index.
  EXPECT_FALSE(s->list[1].alive());
  EXPECT_EQ(s->sprites[1].name, "key");
  EXPECT_TRUE(s->mask.contains(1));
  EXPECT_EQ(host.find("a")->layer, 1);
  EXPECT_FLOAT_EQ(host.physics().gravity().y, -300);

  host.queueUi({host::UiEvent::Kind::Click, host::ObjectRef(host.find("a"))});
  host.queueUi({host::UiEvent::Kind::SetSlider, host::ObjectRef(host.find("a")), 41.6f});
  host.frame(0.01f);
  EXPECT_EQ(s->lastLoad, "inicio");
  EXPECT_FLOAT_EQ(s->lastValue, 42);  // whole-number slider rounds
}

TEST(SceneFiles, ButtonsThatDoNotAcceptClicksIgnoreThemAndHiddenButtonsTooAndReleasesFollowPressesEvenWhenHidden) {
  Fixture f;
  host::Host host(f.registry);
  std::vector<std::string> errors;
  auto scene = host::parseScene(host, f.assets, R"({"scene": "s", "objects": [
      {"id": "a", "behaviours": [{"class": "Sonda"}], "ui": {"button": {
        "onPressed": [{"target": "#a", "op": "poke"}], "onReleased": [{"target": "#a", "op": "poke"}]}}}]})",
                                "t.json", errors);
  ASSERT_TRUE(errors.empty());
  host.enter(std::move(scene));
  host::SceneObject& a = *host.find("a");
  Sonda& s = *a.find<Sonda>();
  // One event a frame, so that each is handled before the test changes the button and sends the
  // next.
  auto send = [&](host::UiEvent::Kind k) {
    host.queueUi({k, host::ObjectRef(a)});
    host.frame(0.01f);
  };
  send(host::UiEvent::Kind::Release);  // a release without a press does nothing
  EXPECT_EQ(s.pokes, 0);
  send(host::UiEvent::Kind::Press);
  a.ui()->button.interactable = false;  // the release of a press already made still arrives
  send(host::UiEvent::Kind::Release);
  EXPECT_EQ(s.pokes, 2);
  // With interactable off a fresh press is ignored, although the release above was let through:
  // what counts for a release is the accepted press before it.
  send(host::UiEvent::Kind::Press);
  EXPECT_EQ(s.pokes, 2);
  a.ui()->button.interactable = true;
  a.hide();
  send(host::UiEvent::Kind::Press);
  EXPECT_EQ(s.pokes, 2);
  // Held when the pause hides it: the finger's release still lets go, or the hero walks on alone.
  a.show();
  send(host::UiEvent::Kind::Press);
  a.hide();
  send(host::UiEvent::Kind::Release);
  // The 2 from before, 1 for the press while shown and 1 for the release while hidden.
  EXPECT_EQ(s.pokes, 4);
  EXPECT_FALSE(a.ui()->button.held);
}

TEST(SceneFiles, ContentIsIndexedByDeclaredNameAndTwoFilesWithOneNameAreAnError) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("llavero-assets-" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  auto write = [&](const std::string& file, const std::string& text) { std::ofstream(root / "scenes" / file) << text; };
  write("a.json", R"({"scene": "Menu principal", "objects": []})");
  write("b.json", R"({"scene": "Menu principal", "objects": []})");
  write("c.json", R"({"objects": [})");
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(root.string(), errors);
  // Removed before the assertions, so that a failed ASSERT, which returns at once, leaves no
  // folder behind.
  fs::remove_all(root);
  EXPECT_EQ(assets.sceneNames(), std::set<std::string>{"Menu principal"});
  // One error for each refused file, in the order of their names; a.json came first and kept the
  // scene's name. In c.json the list opens at column 13, so the brace at 14 stands where a value
  // was expected.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "scenes/b.json: scene name 'Menu principal' is already declared by a.json");
  EXPECT_EQ(errors[1], "scenes/c.json:1:14: not valid JSON: expected a value: a number, a string in double quotes, true, false, null, [ or {");
}

// Art and sounds are known by their path below their folder without the extension: nested folders
// are walked, a link is followed to a file but never into a folder, and a hidden file's leading dot
// is no extension.
TEST(SceneFiles, ArtIsIndexedByItsPathBelowItsFolder) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("llavero-art-" + std::to_string(::getpid()));
  fs::path art = root / "sprites";
  fs::create_directories(art / "ch1" / "deep");
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "elsewhere");
  std::ofstream(root / "scenes" / "a.json") << R"({"scene": "a", "objects": []})";
  // The first four names are art. '.svg' is nothing but a leading dot and its name, 'notes.txt'
  // has no art extension, and elsewhere.png goes to a folder outside sprites, to be reached
  // through the links below.
  for (const char* f : {"hero.svg", "ch1/key.png", "ch1/deep/door.svg", "a.b.svg", ".svg", "notes.txt", "elsewhere.png"})
    std::ofstream(f == std::string("elsewhere.png") ? root / "elsewhere" / f : art / f) << "x";
  fs::create_symlink(root / "elsewhere" / "elsewhere.png", art / "linked.png");
  // Were this link walked into, 'linkedfolder/elsewhere' would turn up in the set; a link back to
  // a parent folder could even keep such a walk going round.
  fs::create_directory_symlink(root / "elsewhere", art / "linkedfolder");
  fs::create_directory(art / "folder.svg");
  std::ofstream(root / "sounds.wav") << "x";
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(root.string(), errors);
  fs::remove_all(root);
  EXPECT_TRUE(errors.empty());
  // 'a.b.svg' loses just its last extension, nested files keep their folders in the name, and a
  // link goes by its own name, not its target's.
  EXPECT_EQ(assets.sprites, (std::set<std::string>{"a.b", "ch1/deep/door", "ch1/key", "hero", "linked"}));
  EXPECT_TRUE(assets.sounds.empty());  // no sounds/ folder: nothing to check against
}

TEST(ContentChecks, EveryScenePlayedAndTagComparedByTheCodeMustBeInTheContent) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("llavero-names-" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  fs::create_directories(root / "prefabs");
  auto write = [&](const fs::path& file, const std::string& text) { std::ofstream(root / file) << text; };
  write("scenes/menu.json", R"({"scene": "menu", "objects": [
      {"id": "a", "tag": "Enemigo_no", "children": [{"id": "b", "tag": "Player"}]},
      {"id": "c", "prefab": "suelo"}]})");
  write("prefabs/suelo.json", R"({"tag": "piso"})");
  std::vector<std::string> errors;
  host::Assets assets = host::Assets::open(root.string(), errors);
  ASSERT_TRUE(errors.empty());
  host::Registry registry;
  // Registers by hand the scenes the code loads and the tags it compares. The content has one of
  // the scenes and two of the tags, which leaves one error of each kind, the scene's first.
  for (const char* s : {"menu", "nivel 2"}) registry.codeScene(s);
  for (const char* t : {"Player", "piso", "Enemigo"}) registry.codeTag(t);
  errors = host::checkCodeNames(registry, assets);
  fs::remove_all(root);
  // A tag counts wherever an object carries it: nested, or from a prefab; a near miss does not.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "the game code loads scene 'nivel 2', which no file of scenes/ declares",
                        "the game code compares tag 'Enemigo', which no object of the content carries"}));
}

namespace {

/// A content folder on disk, for files that bring in prefabs.
struct Content {
  // The path is the same for each Content in this process, so two must not be alive at once: the
  // first to go would remove the other's files.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("llavero-broken-" + std::to_string(::getpid()));
  // Keys are prefab names and values the text of their files: 'hud' becomes prefabs/hud.json. The
  // folder is made for an empty map too, so a case without prefabs still has a root.
  explicit Content(const std::map<std::string, std::string>& prefabs) {
    std::filesystem::create_directories(root / "prefabs");
    for (auto& [name, text] : prefabs) std::ofstream(root / "prefabs" / (name + ".json")) << text;
  }
  ~Content() { std::filesystem::remove_all(root); }
};

// Wraps inner in depth objects n0, n1 and so on, each the one child of the object before it; depth
// 0 gives inner alone. Each object adds two levels of JSON, itself and its children list. The text
// is built in loops, so a depth of 100000 needs no recursion here.
std::string nested(int depth, const std::string& inner) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += R"({"id": "n)" + std::to_string(i) + R"(", "children": [)";
  s += inner;
  for (int i = 0; i < depth; ++i) s += "]}";
  return s;
}

}  // namespace

// Hostile and careless files: each is refused with its error, never with a crash.
TEST(SceneFiles, HostileFilesAreRefusedNamingWhereAndNeverCrash) {
  // Two limits bound the nesting. 100000 objects break the JSON limit of 100, reported without
  // line or column. 40 objects make 2 + 80 + 1 = 83 levels of JSON and pass it, but n32 lies 32
  // levels below n0 and is refused. Its column is that of the id of its parent n31: 45 + 10 * 26 +
  // 21 * 27 + 8 = 880.
  struct Case {
    std::string text;
    std::map<std::string, std::string> prefabs;
    // For a mistake inside a prefab the place is in the prefab's file, followed by the chain of
    // instances that led there. Object names join the ids along that chain with dots, the
    // instance's id taking the place of the prefab's own: 'p.again', not 'pause.again'.
    std::string message;
  } cases[] = {
      {withObject(nested(100000, R"({"id": "leaf"})")), {},
       "scenes/broken.json: lists and objects nest deeper than 100 levels"},
      {withObject(nested(40, R"({"id": "leaf"})")), {},
       "scenes/broken.json:1:880: object 'n32': objects nest deeper than 32 levels of \"children\""},
      {withObject(R"({"id": "p", "prefab": "pause"})"),
       {{"pause", R"({"id": "pause", "children": [{"id": "again", "prefab": "pause"}]})"}},
       "prefabs/pause.json:1:38 (instance 'p' in scenes/broken.json): object 'p.again': prefab cycle: pause \u2192 pause"},
      {withObject(R"({"id": "p", "prefab": "a"})"),
       {{"a", R"({"id": "a", "children": [{"id": "x", "prefab": "b"}]})"},
        {"b", R"({"id": "b", "children": [{"id": "y", "prefab": "a"}]})"}},
       "prefabs/b.json:1:34 (instance 'p.x' in prefabs/a.json (instance 'p' in scenes/broken.json)): object 'p.x.y': "
       "prefab cycle: a \u2192 b \u2192 a"},
      {withObject(R"({"id": "p", "prefab": "hud"})"), {{"hud", R"({"id": "hud", "children": [{"id": "c", "colour": 1}]})"}},
       "prefabs/hud.json:1:41 (instance 'p' in scenes/broken.json): object 'p.c': unknown key 'colour'"},
      {withObject(R"({"id": "p", "prefab": "hud"})"),
       {{"hud", R"({"id": "hud", "behaviours": [{"class": "Sonda", "fields": {"target": "#ghost"}}]})"}},
       "prefabs/hud.json:1:61 (instance 'p' in scenes/broken.json): object 'p': behaviour Sonda: field 'target': no object '#ghost' in this scene"},
      {withObject(R"({"id": "p", "prefab": "../scenes/x"})"), {},
       "scenes/broken.json:1:53: object 'p': prefab name '../scenes/x' must be a plain name"},
      {withObject(R"({"id": "p", "prefab": "hud", "overrides": {"Sonda.n": 2}})"), {{"hud", R"({"id": "hud", "behaviours": [3]})"}},
       "scenes/broken.json:1:53: object 'p': override 'Sonda.n' names no behaviour of prefab 'hud'"},
      {withObject(R"({"id": "a", "ui": {"button": {"onClick": [{"target": "#other", "class": {"x": 1}, "op": "poke"}]}}})"), {},
       "scenes/broken.json:1:65: object 'a': onClick: \"class\" must be a class name, got an object"},
      // Found by the scene fuzzer: a number past a double's range.
      {withObject(R"({"id": "a", "camera": {"background": [0.1, 0.179999999991e3089, 0.25]}})"), {},
       "scenes/broken.json: not valid JSON (a number too large for any use)"},
      {withObject(R"({"id": "a", "position": [1e308, 0]})"), {},
       "scenes/broken.json:1:53: object 'a': \"position\" must be [x, y] or [x, y, z], each within 1000000 either way"},
      {withObject(R"({"id": "a", "sprite": {"order": 1e308}})"), {},
       "scenes/broken.json:1:58: object 'a': sprite.order: 1e+308 is out of range (at most 1000000 either way)"},
      {withObject(R"({"id": "a", "colliders": [{"box": [1, 1e9]}]})"), {},
       "scenes/broken.json:1:58: object 'a': collider box must be [width, height]"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"n": 3000000000}}]})"), {},
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'n': 3000000000 is out of range for int"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"speed": 1e39}}]})"), {},
       "scenes/broken.json:1:103: object 'a': behaviour Sonda: field 'speed': 1e+39 is out of range for float"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda"}], "ui": {"button": {"onClick": [{"target": "#a", "op": "value", "arg": -1e300}]}}})"), {},
       "scenes/broken.json:1:101: object 'a': onClick -> ?.value: operation 'value': -1e+300 is out of range for float"},
  };
  // The large numbers are refused at different stages: 0.179999999991e3089 fits no double and
  // fails as JSON, with no place; 1e308 fits one but breaks the limit of 1000000; 3000000000 is
  // past an int's 2147483647, and 1e39 past a float's 3.4e38.
  for (auto& c : cases) {
    Fixture f;
    Content content(c.prefabs);
    // Prefabs are looked up below this root, so the files and the path must be in place before the
    // text is parsed.
    f.assets.root = content.root.string();
    auto errors = f.errorsOf(c.text);
    ASSERT_FALSE(errors.empty()) << c.message;
    EXPECT_EQ(errors.front(), c.message);
  }
}

// A behaviour cannot work without a required reference: the content check names each one left
// unset, while a game that loads the scene still runs it.
TEST(SceneFiles, TheContentCheckNamesEveryRequiredReferenceLeftUnset) {
  struct Pieza : host::Behaviour {
    host::ObjectRef a, b, optional;
  };
  host::Registry registry;
  registry.add<Pieza>("Pieza")
      .field("a", &Pieza::a).required()
      .field("b", &Pieza::b).required()
      .field("optional", &Pieza::optional);
  host::Host host(registry);
  host::Assets assets;
  // 'x' leaves out 'a' and gives null for 'b', and the check treats both as unset. 'y' sets both
  // and is accepted, so the two messages come from 'x'; 'optional' is set by neither and brings
  // none.
  const std::string text = R"({"scene": "s", "objects": [{"id": "x", "behaviours": [{"class": "Pieza", "fields": {"b": null}}]},
      {"id": "y", "behaviours": [{"class": "Pieza", "fields": {"a": "#x", "b": "#x"}}]}]})";
  std::vector<std::string> checked, loaded;
  EXPECT_EQ(host::parseScene(host, assets, text, "scenes/s.json", checked, true), nullptr);
  // A field left out has no text to point at; both messages give the place of the class name,
  // column 66.
  EXPECT_EQ(checked, (std::vector<std::string>{
                         "scenes/s.json:1:66: object 'x': behaviour Pieza: field 'a': required, but left unset",
                         "scenes/s.json:1:66: object 'x': behaviour Pieza: field 'b': required, but left unset"}));
  EXPECT_NE(host::parseScene(host, assets, text, "scenes/s.json", loaded), nullptr);
  EXPECT_TRUE(loaded.empty());
}

TEST(SceneFiles, ANearMissNamesTheNearestValidName) {
  Fixture f;
  // With a tag known to the code, 'player' can be told as a near miss. Sounds need an entry as
  // well, since an empty set means there is nothing to check against.
  f.registry.codeTag("Player");
  f.assets.sounds = {"salto"};
  // Each row gives a text and the end of its message. For a class, field, operation or scene the
  // guess replaces the hint to a listing command; for a layer or sprite the hint stays and the
  // guess follows it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {withObject(R"({"id": "a", "behaviours": [{"class": "Snoda"}]})"), "unknown behaviour class 'Snoda'; did you mean 'Sonda'?"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"sped": 1}}]})"),
       "field 'sped': unknown field; did you mean 'speed'?"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda"}], "ui": {"rect": [0, 0, 1, 1], "button": {"onClick": [{"target": "#a", "op": "poek"}]}}})"),
       "'#a' has no behaviour with operation 'poek'; did you mean 'poke'?"},
      {withObject(R"({"id": "a", "layer": "ground"})"), "unknown layer \"ground\" (layers.json lists the layers); did you mean 'Ground'?"},
      {withObject(R"({"id": "a", "sprite": {"name": "heor"}})"), "no sprite 'heor' in sprites/ (add sprites/heor.svg); did you mean 'hero'?"},
      {withObject(R"({"id": "a", "audio": {"clip": "salt"}})"), "no sound 'salt' in sounds/; did you mean 'salto'?"},
      {withObject(R"({"id": "a", "behaviours": [{"class": "Sonda", "fields": {"nivel": "WN2"}}]})"),
       "'WN2' names no scene; did you mean 'WN1'?"},
      {withObject(R"({"id": "a", "tag": "player"})"), "tag 'player' is compared by no code; did you mean 'Player'?"},
      {withObject(R"({"id": "a", "postion": [0, 0]})"), "unknown key 'postion'; did you mean 'position'?"},
      // Far from every name: no guess, the list to look in.
      {withObject(R"({"id": "a", "behaviours": [{"class": "Zapato"}]})"),
       "unknown behaviour class 'Zapato'; `llavero classes` lists the known ones"},
  };
  for (auto& [text, said] : cases) {
    auto errors = f.errorsOf(text);
    ASSERT_EQ(errors.size(), 1u) << text;
    // Compares the last said.size() characters. The min keeps the start from wrapping below zero
    // when the message is shorter than expected; the whole message is then compared, and the test
    // fails in the ordinary way.
    EXPECT_EQ(errors[0].substr(errors[0].size() - std::min(errors[0].size(), said.size())), said) << errors[0];
  }
  // A tag the code does not compare and that is near none of its tags is the scene's own.
  EXPECT_TRUE(f.errorsOf(withObject(R"({"id": "a", "tag": "farola"})")).empty());
}

TEST(SceneFiles, AnErrorPointsAtTheLineAndColumnOfWhatIsWrong) {
  Fixture f;
  const std::string text =
      "{\"scene\": \"s\", \"objects\": [\n"
      "  {\"id\": \"a\",\n"
      "   \"behaviours\": [{\"class\": \"Sonda\",\n"
      "                   \"fields\": {\"b\": true, \"speed\": \"fast\"}}]},\n"
      "  {\"id\": \"b\", \"sprite\": {\"name\": \"nadie\"}},\n"
      "  {\"id\": \"c\", \"behaviours\": [{\"class\": \"Sonda\", \"fields\": {\"target\": \"#zzz\"}}]}\n"
      "]}\n";
  EXPECT_EQ(f.errorsOf(text), (std::vector<std::string>{
                                  "scenes/broken.json:4:43: object 'a': behaviour Sonda: field 'speed': expected float, got a string",
                                  "scenes/broken.json:5:16: object 'b': sprite.name: no sprite 'nadie' in sprites/ (add sprites/nadie.svg)",
                                  "scenes/broken.json:6:61: object 'c': behaviour Sonda: field 'target': no object '#zzz' in this scene"}));
}

namespace {

// numero decides whether junto may stay unset: the test registers the reference as required while
// numero is 1 to 3.
struct Llave : host::Behaviour {
  int numero = 0;
  host::ObjectRef junto;
};

}  // namespace

// What a class needs of its object is refused by the check (and a watched folder), naming the need
// and why; the game itself still plays such a scene.
TEST(SceneFiles, TheCheckRefusesAnObjectWithoutWhatItsClassNeeds) {
  Fixture f;
  f.assets.layers = {"Default", "Pickup"};
  // Each need is given with the reason that ends its message, so the words here and in the cases
  // below must change together.
  f.registry.add<Llave>("Llave")
      .tagged("clock", "counted by its tag")
      .onLayer("Pickup", "found on its layer")
      .carries(host::Part::Trigger, "taken by walking in")
      .carries(host::Part::Animator, "shown by its flags")
      .field("numero", &Llave::numero)
      .field("junto", &Llave::junto).requiredWhile("numero", 1, 3);
  const std::string good =
      R"("tag": "clock", "layer": "Pickup", "colliders": [{"circle": 1, "trigger": true}], "animator": {"clips": []})";
  // keys must hold at least one key, since a comma follows it in the text; fields is what goes
  // between the braces and may be empty.
  auto errorsOf = [&](const std::string& keys, const std::string& fields, bool check) {
    host::Host host(f.registry);
    std::vector<std::string> errors;
    host::parseScene(host, f.assets,
                     withObject(R"({"id": "k", )" + keys + R"(, "behaviours": [{"class": "Llave", "fields": {)" + fields + "}}]}"),
                     "scenes/broken.json", errors, check);
    // Cuts up to the first colon followed by a space. The colons inside the place have no space
    // after them, so 'scenes/broken.json:1:83: object' is cut right before 'object'.
    for (auto& e : errors) e = e.substr(e.find(": ") + 2);  // the place is another test's
    return errors;
  };
  const std::string need = "object 'k': behaviour Llave needs ";
  // Object keys, field values and the one message expected, empty for none. The rows that break a
  // need of the object use numero 4, outside 1 to 3, so that an unset junto adds no second
  // message. The row about the trigger still has a collider, which shows that the trigger flag is
  // what counts.
  const std::vector<std::array<std::string, 3>> cases = {
      {good, R"("numero": 4)", ""},
      {good, R"("numero": 2, "junto": "#other")", ""},
      {good, R"("numero": 2)", "object 'k': behaviour Llave: field 'junto': required while 'numero' is 1 to 3, but left unset"},
      {R"("tag": "piso", "layer": "Pickup", "colliders": [{"circle": 1, "trigger": true}], "animator": {"clips": []})",
       R"("numero": 4)", need + "tag 'clock' on its object: counted by its tag"},
      {R"("tag": "clock", "colliders": [{"circle": 1, "trigger": true}], "animator": {"clips": []})", R"("numero": 4)",
       need + "layer 'Pickup' on its object: found on its layer"},
      {R"("tag": "clock", "layer": "Pickup", "colliders": [{"circle": 1}], "animator": {"clips": []})", R"("numero": 4)",
       need + "a trigger collider on its object: taken by walking in"},
      {R"("tag": "clock", "layer": "Pickup", "colliders": [{"circle": 1, "trigger": true}])", R"("numero": 4)",
       need + "an animator on its object: shown by its flags"},
  };
  for (auto& [keys, fields, said] : cases) {
    // An empty expectation becomes an empty list, not a list of one empty string, so such a row
    // demands no errors at all.
    EXPECT_EQ(errorsOf(keys, fields, true), said.empty() ? std::vector<std::string>{} : std::vector<std::string>{said})
        << keys << " " << fields;
    EXPECT_TRUE(errorsOf(keys, fields, false).empty()) << "the game plays it: " << keys;
  }
}
