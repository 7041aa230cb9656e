#pragma once
// Reading a running game from outside: the object and state dumps, the input scripts' checks and the
// class reference all read through here, so a property means the same wherever it is named.
#include <optional>
#include <string>

#include "host/host.h"

namespace host {

/// Text of a field's current value (numbers in shortest round-trip form, references as "#id").
std::string fieldText(const FieldInfo& field, Behaviour& b);

struct Reading {
  std::string text;                   ///< the value as a script compares it
  std::optional<double> coordinate;   ///< set for OBJECT.x and OBJECT.y, compared within a tolerance
  bool exact = false;                 ///< a shown text: "3.000000" on screen must not pass for "3"
};
/// Reads what a script names: "scene", a game-state field, or OBJECT.property where property is one
/// of objectsJson's keys, x, y, Class.field or an animator flag. False, with the reason, when nothing
/// answers to the name.
bool readProperty(Host& host, const std::string& what, Reading& out, std::string& why);

/// The live game state's registered fields as a JSON object, or "null".
std::string stateJson(Host& host);
/// Every object of the running scene and the kept ones, with parts and behaviour fields, as JSON.
std::string objectsJson(Host& host);
/// The level designer's reference: every class, its fields with type and default, its operations.
std::string classesText(const Registry& registry);

}  // namespace host
