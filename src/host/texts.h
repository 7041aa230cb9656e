#pragma once
// The words the player sees, in the player's language. Content and code are written in Spanish; a
// catalog per other language (`locale/<code>.mo`, compiled from `po/`) gives each Spanish text its
// translation. A text without one is shown as written, so numbers set by code pass through.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace host {

/// A language's translations, by their Spanish source.
using Catalog = std::map<std::string, std::string>;

constexpr const char* kSourceLanguage = "es";

struct Language {
  const char* code;  ///< as settings.ini and `--language` take it
  const char* name;  ///< in its own words
};

/// The languages the game ships: the source language, the fallback, then one for each catalog in
/// po/LINGUAS, named as its catalog's header names it (the build writes the list).
std::span<const Language> shippedLanguages();
/// Whether the game ships the language of `code`.
bool ships(const std::string& code);
/// The shipped languages' codes, joined by `between` ("es|en|pt-BR").
std::string languageCodes(const std::string& between);
/// A shipped language named in its own words; any other code as it is.
std::string languageName(const std::string& code);

/// The shipped language a locale or browser name means ("pt_BR.UTF-8", "en-GB", "es"; a region the
/// game lacks takes the language's shipped one); "" for none (C, POSIX and languages the game does
/// not ship).
std::string shippedLanguage(const std::string& name);

/// The items of a colon-separated list ("pt_BR:en"), empty ones left out.
std::vector<std::string> languageList(const std::string& list);

/// The languages the system asks for, best first: on the desktop the first of LANGUAGE (a
/// colon-separated list), LC_ALL, LC_MESSAGES and LANG that is set.
std::vector<std::string> localeLanguages(const std::function<const char*(const char*)>& env);

/// The language to show: the command line's, else the setting's, else the first of the system's
/// that the game ships, else Spanish.
std::string chooseLanguage(const std::string& flag, const std::string& setting, const std::vector<std::string>& system);

/// Where the compiled catalogs are: `locale/` in the content, else the build's own.
std::string localeFolder(const std::string& assetsRoot);

class Log;

class Texts {
 public:
  const std::string& language() const { return language_; }
  /// How `source` reads in the current language.
  const std::string& shown(const std::string& source) const;
  /// Switches to `language`, reading its catalog from `folder`; Spanish needs none. False with
  /// `error` set (and the language unchanged) when the catalog cannot be read.
  bool use(const std::string& language, const std::string& folder, std::string& error);
  /// Switches to a language whose catalog is already read (tests, the check).
  void use(const std::string& language, Catalog catalog);
  /// What a "{word}" in a text stands for (an action by its settings name: "{fire}", "{steer_left}"):
  /// Spanish parts, each shown in the current language, joined by " / ". A word not given, and the
  /// "{}" code fills in, stay as written.
  void setWords(std::map<std::string, std::vector<std::string>> words);

 private:
  const std::string& translated(const std::string& source) const;
  std::string withWords(const std::string& text) const;

  std::string language_ = kSourceLanguage;
  Catalog catalog_;
  std::map<std::string, std::vector<std::string>> words_;
  /// The texts with words, filled in once per language and set of words, by source; a map keeps
  /// each where it is, so what `shown` handed out stays valid until they change.
  mutable std::map<std::string, std::string> withWords_;
};

/// Switches `texts` to `language` from the catalogs of the content at `assetsRoot`; a catalog that
/// cannot be read leaves the texts as they were, with one warning.
void useLanguage(Texts& texts, Log& log, const std::string& assetsRoot, const std::string& language);

/// `text` with each "{word}" that `words` holds replaced by its value; "{}" and other words stay.
std::string withWords(const std::string& text, const std::map<std::string, std::string>& words);

/// `text` with its first "{}" replaced by `value` (a number in a translated sentence).
std::string filled(const std::string& text, const std::string& value);

/// The catalog of `language` in `folder`, read from its .mo file.
bool readCatalog(const std::string& folder, const std::string& language, Catalog& out, std::string& error);

}  // namespace host
