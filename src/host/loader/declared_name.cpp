#include "host/loader/declared_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "host/loader/content_files.h"
#include "host/loader/json_value.h"

namespace host {

namespace {

/// Reads the open file `fd` through a small buffer of its own: the name comes first in almost every
/// file, so one read usually holds it, at each start for every scene.
struct Reader {
  explicit Reader(int file) : fd(file) {}
  ~Reader() { ::close(fd); }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  int fd;
  char buffer[512];
  size_t at = 0, have = 0;
  bool failed = false;
  int next() {
    if (at == have) {
      ssize_t got = -1;
      if (!failed) do got = ::read(fd, buffer, sizeof buffer);
        while (got < 0 && errno == EINTR);
      if (got <= 0) {
        failed = failed || got < 0;
        return EOF;
      }
      at = 0;
      have = static_cast<size_t>(got);
    }
    return static_cast<unsigned char>(buffer[at++]);
  }
  void unget() { --at; }
  int nonSpace() {
    int c;
    do c = next();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');
    return c;
  }
};

/// After an opening quote: reads to the closing one, appending the raw text to `raw` when given.
bool readString(Reader& r, std::string* raw) {
  for (;;) {
    int c = r.next();
    if (c == EOF || (c >= 0 && c < 0x20)) return false;
    if (raw) raw->push_back(static_cast<char>(c));
    if (c == '"') return true;
    if (c == '\\') {
      int e = r.next();
      if (e == EOF) return false;
      if (raw) raw->push_back(static_cast<char>(e));
    }
  }
}

/// Skips one value that starts with `c`, checking only that its brackets and strings are whole.
bool skipValue(Reader& r, int c) {
  if (c == '"') return readString(r, nullptr);
  if (c == '{' || c == '[') {
    std::string closers(1, c == '{' ? '}' : ']');
    while (!closers.empty()) {
      int d = r.next();
      if (d == EOF) return false;
      if (d == '"') {
        if (!readString(r, nullptr)) return false;
      } else if (d == '{' || d == '[') {
        closers.push_back(d == '{' ? '}' : ']');
      } else if (d == '}' || d == ']') {
        if (d != closers.back()) return false;
        closers.pop_back();
      }
    }
    return true;
  }
  if (c != '-' && !std::isalnum(c)) return false;  // a number, true, false or null
  int d;
  while ((d = r.next()) != EOF && (std::isalnum(d) || d == '.' || d == '+' || d == '-')) {
  }
  if (d != EOF) r.unget();
  return true;
}

}  // namespace

DeclaredName readDeclaredName(const std::string& path, std::string& name) {
  return readDeclaredName(AT_FDCWD, path, name);
}

DeclaredName readDeclaredName(int folder, const std::string& path, std::string& name) {
  int fd = openContentFile(folder, path, ContentKind::Scene, name);
  if (fd < 0) return DeclaredName::Unreadable;
  Reader r(fd);
  int c = r.nonSpace();
  if (c != '{') {
    // Not an object: rare enough to parse in full, to tell other JSON from none.
    std::string text;
    for (int d = c; d != EOF; d = r.next()) text.push_back(static_cast<char>(d));
    auto j = nlohmann::json::parse(text, nullptr, false);
    return !r.failed && !j.is_discarded() ? DeclaredName::Missing : DeclaredName::Malformed;
  }
  c = r.nonSpace();
  if (c == '}') return DeclaredName::Missing;
  for (;;) {
    std::string key = "\"";
    if (c != '"' || !readString(r, &key) || r.nonSpace() != ':') return DeclaredName::Malformed;
    int v = r.nonSpace();
    if (key == "\"scene\"" && v == '"') {
      std::string raw = "\"";
      if (!readString(r, &raw)) return DeclaredName::Malformed;
      // The escapes, decoded as the loader decodes them.
      JsonStore store;
      JsonValue decoded;
      if (!readJson(raw, 1, store, decoded)) return DeclaredName::Malformed;
      name = decoded.get<std::string>();
      return DeclaredName::Found;
    }
    if (!skipValue(r, v)) return DeclaredName::Malformed;
    if (key == "\"scene\"") return DeclaredName::Missing;  // a name that is not a string
    c = r.nonSpace();
    if (c == '}') return DeclaredName::Missing;
    if (c != ',') return DeclaredName::Malformed;
    c = r.nonSpace();
  }
}

}  // namespace host
