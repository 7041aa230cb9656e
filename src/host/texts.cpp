/*
 * Picks the player's language and turns Spanish source texts into what is shown. chooseLanguage
 * settles a code, useLanguage loads its catalog through readCatalog into a Texts, and shown then
 * looks a text up by its Spanish source and fills in its "{word}" marks. Filled texts are cached;
 * both use and setWords empty that cache, since its entries depend on the catalog and the words.
 */
#include "host/texts.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "host/loader/content_files.h"
#include "host/services.h"
#include "host/texts/mo_file.h"

namespace fs = std::filesystem;

namespace host {

bool ships(const std::string& code) {
  auto all = shippedLanguages();
  return std::any_of(all.begin(), all.end(), [&](const Language& l) { return code == l.code; });
}

std::string languageCodes(const std::string& between) {
  std::string codes;
  for (const Language& l : shippedLanguages()) codes += (codes.empty() ? "" : between) + l.code;
  return codes;
}

std::string languageName(const std::string& code) {
  for (const Language& l : shippedLanguages())
    if (code == l.code) return l.name;
  return code;
}

// Matches the bare language or a code starting with it and a dash: "PT_br" becomes "pt" and takes
// "pt-BR". The dash keeps "e" from taking "es".
std::string shippedLanguage(const std::string& name) {
  // "pt_BR.UTF-8@euro": the language is what comes before the region, encoding and modifier.
  std::string lang = name.substr(0, name.find_first_of("_-.@"));
  std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return std::tolower(c); });
  // A region the game lacks takes the language's shipped one: Portuguese readers of any region read
  // the Brazilian texts more easily than the Spanish ones.
  for (const Language& l : shippedLanguages())
    if (std::string code = l.code; code == lang || code.rfind(lang + "-", 0) == 0) return code;
  return "";
}

std::vector<std::string> languageList(const std::string& list) {
  std::vector<std::string> out;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ':');)
    if (!item.empty()) out.push_back(item);
  return out;
}

std::vector<std::string> localeLanguages(const std::function<const char*(const char*)>& env) {
  // An empty variable counts as unset. The first one with a value decides alone: LANGUAGE="fr"
  // hides LANG="en" even when no French ships.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* v = env(var); v && *v) return languageList(v);
  return {};
}

std::string chooseLanguage(const std::string& flag, const std::string& setting,
                           const std::vector<std::string>& system) {
  // The flag and the setting come back as given, unchecked; only the system's names are matched
  // against the shipped languages.
  if (!flag.empty()) return flag;
  if (!setting.empty()) return setting;
  for (const std::string& s : system)
    if (std::string lang = shippedLanguage(s); !lang.empty()) return lang;
  return kSourceLanguage;
}

std::string localeFolder(const std::string& assetsRoot) {
  fs::path own = fs::path(assetsRoot) / "locale";
  std::error_code ec;
  // With `ec`, a folder that cannot be examined counts as absent instead of throwing.
  if (fs::is_directory(own, ec) || std::string(LLAVERO_BUILD_LOCALE).empty()) return own.string();
  return LLAVERO_BUILD_LOCALE;
}

// On a miss the result is `source` itself, so it lives only as long as the caller's string.
const std::string& Texts::translated(const std::string& source) const {
  auto it = catalog_.find(source);
  return it == catalog_.end() ? source : it->second;
}

const std::string& Texts::shown(const std::string& source) const {
  const std::string& text = translated(source);
  if (words_.empty() || text.find('{') == std::string::npos) return text;
  auto [at, fresh] = withWords_.try_emplace(source);
  // A new entry starts empty and is filled once; later calls for the same source reuse it.
  if (fresh) at->second = withWords(text);
  return at->second;
}

std::string Texts::withWords(const std::string& text) const {
  std::map<std::string, std::string> shownWords;
  for (auto& [word, parts] : words_) {
    std::string& joined = shownWords[word];
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? " / " : "") + translated(parts[i]);
  }
  return host::withWords(text, shownWords);
}

std::string withWords(const std::string& text, const std::map<std::string, std::string>& words) {
  std::string out;
  size_t from = 0;
  for (size_t open; (open = text.find('{', from)) != std::string::npos;) {
    size_t close = text.find('}', open);
    if (close == std::string::npos) break;
    auto word = words.find(text.substr(open + 1, close - open - 1));
    // Copies up to the brace for a known word, or through the closing brace for an unknown one.
    // With fire as "X", "Pulsa {fire}" copies 0 to 6, adds "X" and goes on from 12. Inserted
    // values are not scanned again.
    out.append(text, from, (word == words.end() ? close + 1 : open) - from);
    if (word != words.end()) out += word->second;
    from = close + 1;
  }
  return out.append(text, from);
}

void Texts::setWords(std::map<std::string, std::vector<std::string>> words) {
  words_ = std::move(words);
  withWords_.clear();
}

bool Texts::use(const std::string& language, const std::string& folder, std::string& error) {
  Catalog catalog;
  // Reads into a local catalog, so a failure leaves the current texts and cache alone. Spanish
  // keeps it empty: each lookup misses and gives the source.
  if (language != kSourceLanguage && !readCatalog(folder, language, catalog, error)) return false;
  use(language, std::move(catalog));
  return true;
}

void Texts::use(const std::string& language, Catalog catalog) {
  language_ = language;
  catalog_ = std::move(catalog);
  withWords_.clear();
}

void useLanguage(Texts& texts, Log& log, const std::string& assetsRoot, const std::string& language) {
  std::string error;
  if (!texts.use(language, localeFolder(assetsRoot), error))
    log.warning(error + "; the texts stay in " + languageName(texts.language()));
}

std::string filled(const std::string& text, const std::string& value) {
  std::string out = text;
  // One mark per call, so several values take nested calls in order: "{}: {}" with "W", then
  // "Saltar", gives "W: Saltar".
  if (auto at = out.find("{}"); at != std::string::npos) out.replace(at, 2, value);
  return out;
}

bool readCatalog(const std::string& folder, const std::string& language, Catalog& out, std::string& error) {
  std::string path = (fs::path(folder) / (language + ".mo")).string();
  std::string bytes, why;
  if (!readContentFile(path, ContentKind::Catalog, bytes, why)) {
    error = "cannot read the " + languageName(language) + " texts: '" + path + "' " + why;
    return false;
  }
  // parseMo assigns `out` only on success, so a bad catalog leaves it as it was.
  if (!parseMo(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace host
