#include "host/texts/mo_file.h"

#include <cstdint>
#include <vector>

namespace host {

namespace {

constexpr uint32_t kMagic = 0x950412de;

class Reader {
 public:
  explicit Reader(const std::string& bytes) : b_(bytes) {}

  bool word(size_t at, uint32_t& out) const {
    if (at > b_.size() || b_.size() - at < 4) return false;
    auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b_[at + i])); };
    out = swapped_ ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                   : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    return true;
  }
  bool magic() {
    uint32_t m = 0;
    if (!word(0, m)) return false;
    if (m == kMagic) return true;
    swapped_ = true;
    word(0, m);
    return m == kMagic;
  }
  /// Entry `i` of the string table at `table`: where its text starts and how long it is, the text
  /// ending in a NUL inside the bytes.
  bool place(uint32_t table, uint32_t i, uint32_t& offset, uint32_t& length) const {
    size_t at = static_cast<size_t>(table) + static_cast<size_t>(i) * 8;
    if (!word(at, length) || !word(at + 4, offset)) return false;
    return offset <= b_.size() && b_.size() - offset > length && b_[offset + length] == '\0';
  }

 private:
  const std::string& b_;
  bool swapped_ = false;
};

}  // namespace

bool parseMo(const std::string& bytes, Catalog& out, std::string& error) {
  Reader r(bytes);
  uint32_t revision = 0, count = 0, sources = 0, translations = 0;
  if (!r.magic() || !r.word(4, revision) || !r.word(8, count) || !r.word(12, sources) || !r.word(16, translations)) {
    error = "not a compiled catalog";
    return false;
  }
  if (revision >> 16 != 0) {
    error = "catalog revision " + std::to_string(revision >> 16) + " is not one this game reads";
    return false;
  }
  // Each entry takes 16 bytes of tables, so a count the file cannot hold fails before any string.
  if (count > bytes.size() / 16) {
    error = "catalog lists more strings than it holds";
    return false;
  }
  // msgfmt writes each string once, so a catalog's strings with their NULs fit in its bytes. Strings
  // that overlap would be copied again for every entry naming them (a quarter-megabyte file taking
  // gigabytes), so a catalog whose strings add up to more than its size is refused before any copy.
  struct Entry {
    uint32_t source, sourceLength, translation, translationLength;
  };
  std::vector<Entry> entries(count);
  uint64_t total = 0;
  for (uint32_t i = 0; i < count; ++i) {
    Entry& e = entries[i];
    if (!r.place(sources, i, e.source, e.sourceLength) || !r.place(translations, i, e.translation, e.translationLength)) {
      error = "catalog string " + std::to_string(i) + " lies outside the file";
      return false;
    }
    total += uint64_t{e.sourceLength} + e.translationLength + 2;
  }
  if (total > bytes.size()) {
    error = "catalog strings overlap: " + std::to_string(total) + " bytes of strings in a file of " +
            std::to_string(bytes.size());
    return false;
  }
  Catalog read;
  for (const Entry& e : entries)
    if (e.sourceLength && e.translationLength)
      read.emplace(bytes.substr(e.source, e.sourceLength), bytes.substr(e.translation, e.translationLength));
  out = std::move(read);
  return true;
}

}  // namespace host
