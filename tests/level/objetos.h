#pragma once
// The level tests' objects as scene-file JSON, and a check of which are shown.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "support/test_host.h"

namespace testsupport {

/// A plain object: `{"id":"x"}` or, hidden, `{"id":"x","shown":false}`.
inline std::string objeto(const std::string& id, bool shown = true) {
  return "{\"id\":\"" + id + "\"" + (shown ? "" : ",\"shown\":false") + "}";
}

/// An object carrying one behaviour with the given JSON fields.
inline std::string con(const std::string& id, const std::string& clase, const std::string& campos, bool shown = true) {
  return "{\"id\":\"" + id + "\"" + (shown ? "" : ",\"shown\":false") + ",\"behaviours\":[{\"class\":\"" + clase +
         "\",\"fields\":{" + campos + "}}]}";
}

/// Plain objects from a list of ids, a leading '-' marking one hidden: "cam1 -cam2".
inline std::string objetos(const std::string& lista) {
  std::string s, id;
  std::istringstream in(lista);
  while (in >> id) s += (s.empty() ? "" : ",") + (id[0] == '-' ? objeto(id.substr(1), false) : objeto(id));
  return s;
}

/// Checks visibility written as for objetos(): "cam1 -cam2" means cam1 shown and cam2 hidden.
inline void esperaVisibles(TestWorld& w, const std::string& lista) {
  std::istringstream in(lista);
  std::string id;
  while (in >> id) {
    const bool oculto = id[0] == '-';
    if (oculto) id = id.substr(1);
    EXPECT_EQ(w.shown(id), !oculto) << id;
  }
}

/// Objects joined into one text, for a table of scenes.
inline std::string junta(std::initializer_list<std::string> partes) {
  std::string s;
  for (const auto& p : partes) s += (s.empty() ? "" : ",") + p;
  return s;
}

}  // namespace testsupport
