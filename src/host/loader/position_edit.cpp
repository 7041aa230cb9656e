#include "host/loader/position_edit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "host/compat.h"
#include "host/files/file_replace.h"
#include "host/loader/content_files.h"
#include "host/loader/json_value.h"
#include "host/scene_object.h"

namespace host {

namespace {

/// The first object of `objects` (and their children, in file order) whose id is `id`, counting
/// every one that has it into `count`.
void findId(const JsonValue& objects, const std::string& id, const JsonValue*& first, int& count) {
  for (const JsonValue& o : objects) {
    if (const JsonValue* own = o.find("id"); own && *own == id && count++ == 0) first = &o;
    if (const JsonValue* children = o.find("children"); children && children->is_array())
      findId(*children, id, first, count);
  }
}

const JsonValue* objectWithId(const JsonValue& objects, const std::string& id) {
  const JsonValue* first = nullptr;
  int count = 0;
  findId(objects, id, first, count);
  return first;
}

bool readDoc(const std::string& text, JsonStore& store, JsonValue& doc, std::string& why) {
  JsonError error;
  if (readContentJson(text, store, doc, error) != JsonRead::Ok || !doc.is_object() || !doc["objects"].is_array()) {
    why = "not a scene file";
    return false;
  }
  return true;
}

// A rename replaces a file whatever its mode, and root may write anything: a file without write
// permission is the designer's way of saying it is not to change.
bool writable(const std::string& path, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) &&
      ::access(path.c_str(), W_OK) == 0)
    return true;
  why = "the file is read-only";
  return false;
}

/// The end of the JSON value starting at `at` in `text` (a list or a number: what a position holds).
size_t valueEnd(const std::string& text, size_t at) {
  if (text[at] != '[') {
    while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && text[at] > ' ') ++at;
    return at;
  }
  int depth = 0;
  for (; at < text.size(); ++at) {
    if (text[at] == '[') ++depth;
    if (text[at] == ']' && --depth == 0) return at + 1;
  }
  return at;
}

/// Replaces the position value of `id` by `value` ("" takes the member away), putting what was
/// there into `before`.
bool replacePosition(std::string& text, const std::string& id, const std::string& value, std::string& before,
                     std::string& why) {
  JsonStore store;
  JsonValue doc;
  if (!readDoc(text, store, doc, why)) return false;
  const JsonValue* object = objectWithId(doc["objects"], id);
  if (!object) {
    why = "no object '" + id + "' in this file";
    return false;
  }
  const char* base = text.data();
  for (const JsonMember& m : object->items()) {
    if (m.key != "position") continue;
    // From the key's opening quote to the end of its value.
    size_t key = static_cast<size_t>(m.key.data() - base) - 1;
    size_t at = text.find(':', key) + 1;
    while (text[at] == ' ' || text[at] == '\n' || text[at] == '\t' || text[at] == '\r') ++at;
    size_t end = valueEnd(text, at);
    before = text.substr(at, end - at);
    if (!value.empty()) {
      text.replace(at, end - at, value);
      return true;
    }
    // Taken away: the member and the comma and space after it, as it was put in.
    size_t after = text.find_first_not_of(" \n\t\r", end);
    if (after != std::string::npos && text[after] == ',') end = text.find_first_not_of(" \n\t\r", after + 1);
    text.erase(key, end - key);
    return true;
  }
  before.clear();
  if (value.empty()) return true;
  // None yet: one after the object's opening brace, just before its id's key.
  const char* idText = object->find("id")->textAt();
  std::less<const char*> less;
  if (!idText || less(idText, base) || !less(idText, base + text.size())) {
    why = "the id of '" + id + "' is written with escapes";
    return false;
  }
  size_t idKey = text.rfind("\"id\"", static_cast<size_t>(idText - base));
  text.insert(idKey, "\"position\": " + value + ", ");
  return true;
}

std::string positionText(Vec3 at) {
  std::string v = "[" + shortestText(at.x) + ", " + shortestText(at.y);
  if (at.z != 0) v += ", " + shortestText(at.z);
  return v + "]";
}

bool replaceFile(const std::string& path, const std::string& text, std::string& why) {
  PendingFile out(path);
  FileStamp written;
  if (!out.ok() || !out.write(text) || !out.commit(written)) {
    why = out.error();
    return false;
  }
  return true;
}

bool readScene(const std::string& path, std::string& text, std::string& why) {
  return readContentFile(path, ContentKind::Scene, text, why);
}

}  // namespace

bool writePosition(std::string& text, const std::string& id, Vec3 at, std::string& before, std::string& why) {
  return replacePosition(text, id, positionText(at), before, why);
}

SceneObject* placedObject(const std::string& path, SceneObject& object, std::string& why) {
  std::string text;
  JsonStore store;
  JsonValue doc;
  if (!readScene(path, text, why) || !writable(path, why) || !readDoc(text, store, doc, why)) return nullptr;
  for (SceneObject* o = &object; o; o = o->parent()) {
    const bool own = o == &object;
    if (!own && object.name().rfind(o->name() + ".", 0) != 0) continue;  // not the instance it came from
    const JsonValue* placed = nullptr;
    int count = 0;
    findId(doc["objects"], o->name(), placed, count);
    if (count > 1) {
      why = "the file gives the id '" + o->name() + "' to " + std::to_string(count) + " objects";
      return nullptr;
    }
    if (placed && (own || placed->find("prefab"))) return o;
  }
  why = "the game's code made it; its scene file does not place it";
  return nullptr;
}

bool PositionEdits::move(const std::string& path, const std::string& id, Vec3 at, std::string& why) {
  std::string text, before;
  if (!readScene(path, text, why) || !writable(path, why) || !writePosition(text, id, at, before, why) ||
      !replaceFile(path, text, why))
    return false;
  done_.push_back({path, id, before});
  return true;
}

bool PositionEdits::undo(std::string& why) {
  if (done_.empty()) {
    why = "no move to undo";
    return false;
  }
  const Move& last = done_.back();
  std::string text, moved;
  if (!readScene(last.path, text, why) || !writable(last.path, why) ||
      !replacePosition(text, last.id, last.before, moved, why) || !replaceFile(last.path, text, why))
    return false;
  done_.pop_back();
  return true;
}

}  // namespace host
