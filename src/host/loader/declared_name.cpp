#include "host/loader/declared_name.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

namespace host {

namespace {

struct Reader {
  FILE* file;
  int next() { return getc_unlocked(file); }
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
  if (d != EOF) ungetc(d, r.file);
  return true;
}

}  // namespace

DeclaredName readDeclaredName(const std::string& path, std::string& name) {
  return readDeclaredName(AT_FDCWD, path, name);
}

DeclaredName readDeclaredName(int folder, const std::string& path, std::string& name) {
  // The name comes first in almost every file: a small buffer of our own (outliving the stream)
  // spares the stream's allocation and its look at the file's size, at each start for every scene.
  char buffer[512];
  int fd = openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC);
  std::unique_ptr<FILE, int (*)(FILE*)> file(fd >= 0 ? fdopen(fd, "rb") : nullptr, &std::fclose);
  if (!file) {
    if (fd >= 0) ::close(fd);
    return DeclaredName::Malformed;
  }
  std::setvbuf(file.get(), buffer, _IOFBF, sizeof buffer);
  Reader r{file.get()};
  int c = r.nonSpace();
  if (c != '{') {
    // Not an object: rare enough to parse in full, to tell other JSON from none.
    std::string text;
    for (int d = c; d != EOF; d = r.next()) text.push_back(static_cast<char>(d));
    auto j = nlohmann::json::parse(text, nullptr, false);
    return !std::ferror(file.get()) && !j.is_discarded() ? DeclaredName::Missing : DeclaredName::Malformed;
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
      auto j = nlohmann::json::parse(raw, nullptr, false);  // the escapes, decoded as the loader does
      if (j.is_discarded()) return DeclaredName::Malformed;
      name = j.get<std::string>();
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
