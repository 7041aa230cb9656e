// The player's language: which one is chosen, and the compiled catalogs it is read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <tuple>

#include "app/game_classes.h"
#include "host/loader/scene_file.h"
#include "host/texts/mo_file.h"
#include "host/registry.h"
#include "host/services.h"
#include "host/texts.h"
#include "host/texts/shown_texts.h"
#include "host/texts/text_check.h"
#include "support/files.h"
#include "support/test_host.h"

namespace {

/// A catalog as msgfmt lays it out (no hash table), in either byte order.
std::string moBytes(const std::map<std::string, std::string>& entries, bool bigEndian = false) {
  std::string out;
  auto word = [&](uint32_t v) {
    // The cast keeps the low byte of each shift, so only the shift order decides the layout: 28
    // comes out as 1c 00 00 00, or as 00 00 00 1c when bigEndian is set.
    for (int i = 0; i < 4; ++i) out += static_cast<char>(bigEndian ? v >> (24 - 8 * i) : v >> (8 * i));
  };
  // The header is seven 4-byte words, so the source table starts at byte 28. Each table row is a
  // length and an offset, 8 bytes, and the translation table follows the source one directly. With
  // two entries the tables start at 28 and 44, and the strings at 60.
  uint32_t n = static_cast<uint32_t>(entries.size()), sources = 28, translations = sources + 8 * n;
  uint32_t at = translations + 8 * n;
  // The first word goes out in the chosen byte order like the rest, which is how a reader can tell
  // the two orders apart. The two closing zeros are the size and offset of the hash table that is
  // left out.
  word(0x950412de), word(0), word(n), word(sources), word(translations), word(0), word(0);
  std::string strings;
  std::vector<std::pair<uint32_t, uint32_t>> src, dst;
  // The comma runs left to right, so the offset is taken before the string is appended and points
  // at its first byte. The length leaves out the closing NUL, though the NUL does take a byte in
  // the file. Iterating the map gives the sources in sorted order, as the format wants them.
  for (auto& [s, t] : entries) src.emplace_back(s.size(), at + strings.size()), strings += s + '\0';
  for (auto& [s, t] : entries) dst.emplace_back(t.size(), at + strings.size()), strings += t + '\0';
  for (auto& [len, off] : src) word(len), word(off);
  for (auto& [len, off] : dst) word(len), word(off);
  return out + strings;
}

TEST(Catalog, ReadsEitherByteOrderLeavingOutTheHeaderAndEmptyTranslations) {
  // The empty source is the header entry, and "Menú" has a source but no translation. Both must be
  // dropped, so two of these four entries remain.
  std::map<std::string, std::string> entries = {
      {"", "Content-Type: text/plain; charset=UTF-8\n"}, {"Jugar", "Play"}, {"¿Continuar?", "Continue?"}, {"Menú", ""}};
  for (bool big : {false, true}) {
    host::Catalog c;
    std::string error;
    ASSERT_TRUE(host::parseMo(moBytes(entries, big), c, error)) << error;
    EXPECT_EQ(c, (host::Catalog{{"Jugar", "Play"}, {"¿Continuar?", "Continue?"}}))
        << (big ? "big-endian" : "little-endian");
  }
}

TEST(Catalog, BytesThatAreNotACatalogAreRefusedWithoutReadingOutsideThem) {
  // Two entries put the tables at 28 and 44 and the strings at 60. "Jugar" sorts first, so bytes
  // 28 and 32 hold its length, 5, and its offset, 60.
  const std::string good = moBytes({{"Jugar", "Play"}, {"Menú", "Menu"}});
  // Overwrites one little-endian word of a copy, so each case breaks a single field: 4 is the
  // revision, 8 the count, 12 the offset of the source table, 28 and 32 the first row's length and
  // offset. Values near the top of uint32_t also catch a bounds check whose sum wraps around to a
  // small number.
  auto withWord = [&](size_t at, uint32_t v) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"a text file", "msgid \"Jugar\"\nmsgstr \"Play\"\n"},
      {"a later revision", withWord(4, 0x00010000)},
      {"more strings than the file holds", withWord(8, 0x10000000)},
      {"tables past the end", withWord(12, 0xfffffff0)},
      {"a string offset past the end", withWord(32, 0xffffffff)},
      {"a length past the end", withWord(28, 0xffffffff)},
      {"a string without its closing NUL", good.substr(0, good.size() - 1)},
  };
  for (const auto& c : cases) {
    // The output starts with an entry of its own, so a parser that clears or fills it before
    // finding the fault fails the size check below.
    host::Catalog out{{"kept", "as it was"}};
    std::string error;
    EXPECT_FALSE(host::parseMo(c.bytes, out, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(out.size(), 1u) << c.what << ": a refused catalog changes nothing";
  }
  // Every cut of a good catalog is refused or read, never read past (the sanitizer build sees).
  for (size_t n = 0; n < good.size(); ++n) {
    host::Catalog out;
    std::string error;
    // Even the longest cut is refused, since the last byte of the file is the NUL that closes the
    // last translation.
    EXPECT_FALSE(host::parseMo(good.substr(0, n), out, error)) << n;
  }
}

TEST(Catalog, EntriesSharingOneLongStringAreRefusedBeforeAnyCopy) {
  // Every entry names the same 4 KiB text: copied per entry that would be 128 times the file.
  constexpr uint32_t n = 64, length = 4096, sources = 28, translations = sources + 8 * n, at = translations + 8 * n;
  std::string bytes;
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
  };
  word(0x950412de), word(0), word(n), word(sources), word(translations), word(0), word(0);
  // The two tables lie back to back, so one loop of 128 equal rows fills both, sources and
  // translations alike.
  for (uint32_t i = 0; i < 2 * n; ++i) word(length), word(at);
  bytes += std::string(length, 'a') + '\0';
  host::Catalog out;
  std::string error;
  EXPECT_FALSE(host::parseMo(bytes, out, error));
  // The reason is checked as well as the refusal, so that a catalog turned down for some other
  // fault, such as its repeated sources, does not pass for this one.
  EXPECT_NE(error.find("overlap"), std::string::npos) << error;
}

TEST(Catalog, TheBuiltCatalogsTranslateTheShippedTexts) {
  const std::string folder = host::localeFolder(LLAVERO_SOURCE_ASSETS);
  struct Case {
    const char* language;
    const char* play;
  } cases[] = {{"es", "Jugar"}, {"en", "Play"}, {"pt-BR", "Jogar"}};
  // A fresh Texts for each language keeps one catalog's entries from answering for the next.
  // Reading the two translated languages needs their compiled catalogs to be in the assets' locale
  // folder before the test runs.
  for (const auto& c : cases) {
    host::Texts texts;
    std::string error;
    ASSERT_TRUE(texts.use(c.language, folder, error)) << error;
    EXPECT_EQ(texts.language(), c.language);
    EXPECT_EQ(texts.shown("Jugar"), c.play) << c.language;
    EXPECT_EQ(texts.shown("35"), "35") << "a number set by code reads the same in " << c.language;
  }
}

TEST(Catalog, AMissingOrBrokenCatalogLeavesTheLanguageAsItWasWithOneWarning) {
  testsupport::TempDir dir;
  host::Texts texts;
  // This overload takes the entries directly. It gives the test a working language that the failed
  // changes below must leave in place.
  texts.use("en", {{"Jugar", "Play"}});
  // Content with catalogs of its own reads only those.
  std::filesystem::create_directory(dir.path() + "/locale");
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // anything reads them.
  std::ofstream(dir.path() + "/locale/pt-BR.mo") << "not a catalog";
  host::Log log;
  // The first language has a file that is not a catalog and the second has no file at all. Each
  // failure logs one line, hence two lines, with the missing one at index 1.
  for (const char* language : {"pt-BR", "en-missing"}) host::useLanguage(texts, log, dir.path(), language);
  EXPECT_EQ(texts.language(), "en");
  EXPECT_EQ(texts.shown("Jugar"), "Play");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[1].text.find("cannot read the en-missing texts"), std::string::npos)
      << "a language the game does not ship is named by its code: " << log.lines()[1].text;
  std::string error;
  // This folder holds no .mo file directly, so success shows that none was looked for. The change
  // must also drop the English entries, or "Jugar" would still read "Play".
  EXPECT_TRUE(texts.use("es", dir.path(), error)) << "Spanish needs no catalog";
  EXPECT_EQ(texts.shown("Jugar"), "Jugar");
}

TEST(Language, TheFlagThenTheSettingThenTheSystemsFirstShippedLanguageThenSpanish) {
  // The encoding, the modifier and letter case do not matter, and a region the game does not ship
  // falls to the same language: "pt-PT" gives "pt-BR". The system's list is walked in order past
  // unknown languages, so fr, de, en-US gives "en". When nothing matches, as with "C" or German
  // alone, the answer is Spanish.
  struct Case {
    const char* flag;
    const char* setting;
    std::vector<std::string> system;
    const char* want;
  } cases[] = {
      {"", "", {}, "es"},
      {"", "", {"C"}, "es"},
      {"", "", {"POSIX"}, "es"},
      {"", "", {"C.UTF-8"}, "es"},
      {"", "", {"de_DE.UTF-8"}, "es"},
      {"", "", {"en_GB.UTF-8"}, "en"},
      {"", "", {"pt_BR.UTF-8@euro"}, "pt-BR"},
      {"", "", {"pt-PT"}, "pt-BR"},
      {"", "", {"PT-br"}, "pt-BR"},
      {"", "", {"es-MX"}, "es"},
      {"", "", {"fr", "de", "en-US"}, "en"},
      {"", "", {"fr", "es", "en"}, "es"},
      {"", "en", {"pt_BR"}, "en"},
      {"pt-BR", "en", {"es"}, "pt-BR"},
      {"es", "en", {"en"}, "es"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(host::chooseLanguage(c.flag, c.setting, c.system), c.want)
        << "flag '" << c.flag << "' setting '" << c.setting << "' system " << testing::PrintToString(c.system);
}

TEST(Language, TheLocaleIsTheFirstOfLanguageLcAllLcMessagesAndLangThatIsSet) {
  // The values come back as written, with encoding and region, which chooseLanguage accepts. Only
  // LANGUAGE is a list: it is split at colons and its empty pieces are dropped, so "fr:en_GB::de"
  // gives three. A variable that is set but empty counts as not set, and the search goes on to the
  // next.
  struct Case {
    std::map<std::string, std::string> env;
    std::vector<std::string> want;
  } cases[] = {
      {{}, {}},
      {{{"LANG", "pt_BR.UTF-8"}}, {"pt_BR.UTF-8"}},
      {{{"LANG", "pt_BR.UTF-8"}, {"LC_MESSAGES", "en_US"}}, {"en_US"}},
      {{{"LANG", "pt_BR"}, {"LC_MESSAGES", "en_US"}, {"LC_ALL", "C"}}, {"C"}},
      {{{"LANG", "pt_BR"}, {"LC_ALL", "es_ES"}, {"LANGUAGE", "fr:en_GB::de"}}, {"fr", "en_GB", "de"}},
      {{{"LANGUAGE", ""}, {"LANG", "en"}}, {"en"}},
  };
  for (const auto& c : cases) {
    // Answers as getenv does, with null for a name that is not set, which differs from a name set
    // to an empty text. The pointers belong to the strings in c.env and stay good while the case
    // is alive.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(host::localeLanguages(env), c.want) << testing::PrintToString(c.env);
  }
}

TEST(Language, ANumberIsFilledIntoItsTranslatedSentence) {
  EXPECT_EQ(host::filled("Recompensa en {} s", "5"), "Recompensa en 5 s");
  EXPECT_EQ(host::filled("{} s left", "12"), "12 s left");
  // A sentence without a "{}" comes back as it was, and the number is dropped.
  EXPECT_EQ(host::filled("no place", "3"), "no place");
}

TEST(Language, APromptNamesThePlayersKeysInTheLanguageShown) {
  host::Texts t;
  t.use("en", {{"Pulsa {fire} ya", "Press {fire} now"}, {"Espacio", "Space"}});
  // The sentence is looked up with its placeholder still in it, and the words go in afterwards.
  // Each word is translated by itself: "Espacio" becomes "Space", while "X" has no entry and
  // stays. Several words for one name are joined with " / ".
  t.setWords({{"fire", {"Espacio", "X"}}});
  EXPECT_EQ(t.shown("Pulsa {fire} ya"), "Press Space / X now");
  // "{}" is left for host::filled, and a name with no words or a brace that never closes is shown
  // as written.
  EXPECT_EQ(t.shown("Quedan {} s, {nada} {fire"), "Quedan {} s, {nada} {fire") << "only the words given";
  t.setWords({{"fire", {"Q"}}});
  EXPECT_EQ(t.shown("Pulsa {fire} ya"), "Press Q now") << "a key rebound reads at once";
  // Changing the language replaces the catalog but keeps the words, so the key set above still
  // fills the Spanish sentence.
  t.use("es", {});
  EXPECT_EQ(t.shown("Pulsa {fire} ya"), "Pulsa Q ya");
}

}  // namespace

namespace {

/// A measure that fits texts up to a number of bytes a pixel of width, and lacks one character.
struct FakeMeasure : host::TextMeasure {
  // Size and height play no part here. Bytes are counted, not letters, so an accented letter takes
  // two pixels: "Menú" is 5 wide.
  bool fits(const std::string& text, float, float width, float) override { return text.size() <= width; }
  // Only "õ" is lacking. Of the texts in these tests, just the Portuguese "Opções" has it.
  std::vector<char32_t> missingCharacters(const std::string& text) override {
    if (text.find("õ") != std::string::npos) return {U'õ'};
    return {};
  }
  float width(const std::string& text, float) override { return static_cast<float>(text.size()); }
};

TEST(TextCheck, NamesEachMissingTranslationOverflowAndLackingCharacterOnce) {
  testsupport::TempDir locale;
  // checkTexts is given the folder of the catalogs itself, so the files go straight into it.
  // English lacks "Salir" and "Opciones", while Portuguese has all four texts.
  std::ofstream(locale.path() + "/en.mo") << moBytes({{"Jugar", "Play"}, {"Menú", "The main menu, where you start"}});
  std::ofstream(locale.path() + "/pt-BR.mo")
      << moBytes({{"Jugar", "Jogar"}, {"Menú", "Menu"}, {"Salir", "Sair"}, {"Opciones", "Opções"}});
  std::vector<host::ShownText> texts = {
      {"a: object 'jugar'", "Jugar", 30, 10, 40},
      {"a: object 'menu'", "Menú", 30, 10, 40},
      {"b: object 'salir'", "Salir", 30, 10, 40},
      {"b: object 'opciones'", "Opciones", 30, 10, 40},
  };
  FakeMeasure measure;
  // The whole list is compared, so its order counts too: the English problems in the order of the
  // texts, then the Portuguese one. The English "Menú" is 30 bytes in a box 10 wide. "Opções"
  // takes 8 and fits, so only its character is reported.
  EXPECT_EQ(host::checkTexts(texts, locale.path(), &measure),
            (std::vector<std::string>{
                "a: object 'menu': 'The main menu, where you start' (English) overflows its 10x40 box at size 30",
                "b: object 'salir': 'Salir' has no English translation",
                "b: object 'opciones': 'Opciones' has no English translation",
                "the font lacks U+00F5, used in b: object 'opciones': 'Opções' (Português)",
            }));
  // Without a font only the translations are looked up; a catalog that cannot be read is named.
  std::filesystem::remove(locale.path() + "/pt-BR.mo");
  // The overflow and the lacking character are gone without a measure. That leaves the two missing
  // English texts, followed by the one error for the catalog just removed.
  auto errors = host::checkTexts(texts, locale.path(), nullptr);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[2].find("cannot read the Português texts"), std::string::npos) << errors[2];
}

// A "{}" takes the room of its widest value, and a "{word}" that of the widest key and pad button.
TEST(TextCheck, AFilledInTextIsMeasuredAtItsWidestRealValue) {
  testsupport::TempDir locale;
  for (const char* lang : {"en", "pt-BR"}) std::ofstream(locale.path() + "/" + lang + ".mo") << moBytes({{"Ir", "Go"}});
  std::vector<host::ShownText> texts = {{"a: object 'n'", "{}", 30, 9, 40}, {"b: object 'k'", "{fire}", 30, 200, 40}};
  // These are the values code may put in the "{}". "corto" takes 5 bytes and would fit in 9, but
  // "larguísimo" takes 11, so the wider one must be the one reported.
  texts[0].fills = {{"corto", "larguísimo"}};
  FakeMeasure measure;
  auto errors = host::checkTexts(texts, locale.path(), &measure);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0], "a: object 'n': 'larguísimo' (Español) overflows its 9x40 box at size 30");
  // The raw "{fire}" is 6 bytes and would fit in 12. An overflow therefore shows that the key and
  // pad names, joined by " / ", were measured in its place.
  texts = {{"b: object 'k'", "{fire}", 30, 12, 40}};
  errors = host::checkTexts(texts, locale.path(), &measure);
  ASSERT_EQ(errors.size(), 3u) << "each language";
  EXPECT_NE(errors[0].find(" / "), std::string::npos) << errors[0];
  EXPECT_EQ(errors[0].find("{fire}"), std::string::npos) << errors[0];
}

TEST(TextCheck, TheShownTextsAreTheContentsWordsWithTheirBoxesAndTheCodes) {
  host::Registry registry;
  registerGameClasses(registry);
  std::vector<std::string> problems;
  host::Assets assets = host::Assets::open(LLAVERO_SOURCE_ASSETS, problems);
  auto texts = host::shownTexts(registry, assets);
  // Finds the first entry with exactly this text. The iterators it returns point into texts, which
  // must not change while they are in use.
  auto find = [&](const std::string& text) {
    return std::find_if(texts.begin(), texts.end(), [&](const host::ShownText& t) { return t.text == text; });
  };
  auto play = find("Jugar");
  ASSERT_NE(play, texts.end());
  EXPECT_EQ(play->where, "scenes/inicio.json: object 'jugar'");
  EXPECT_EQ(std::tie(play->size, play->width, play->height), std::make_tuple(52.0f, 340.0f, 100.0f));
  EXPECT_NE(find("Salta y, en el aire, usa {steer_left} y {steer_right} o el stick"), texts.end()) << "a keys wording is shown too";
  EXPECT_NE(find("Seguir"), texts.end()) << "a prefab's texts";
  // The same prefab text is reached from many scenes, so a list without merging would name it once
  // for each of them.
  EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const host::ShownText& t) { return t.text == "Seguir"; }), 1)
      << "the pause panel of every level, once";
  EXPECT_NE(find(host::shown::kAdSkip.text), texts.end()) << "the code's texts";
  EXPECT_EQ(find("35"), texts.end()) << "a number set by code is not a text to translate";
  // What the code writes into an object is measured in that object's box.
  auto notice = find(host::shown::kControlsUnchanged.text);
  ASSERT_NE(notice, texts.end());
  EXPECT_EQ(notice->where, "scenes/controles.json: object 'controles_aviso' (written by the game's code)");
  EXPECT_EQ(std::tie(notice->size, notice->width, notice->height), std::make_tuple(24.0f, 980.0f, 44.0f));
  auto space = find("Espacio");
  ASSERT_NE(space, texts.end());
  EXPECT_EQ(std::tie(space->width, space->height), std::make_tuple(160.0f, 50.0f));
  EXPECT_EQ(find("←"), texts.end()) << "an arrow reads the same in every language";
}

TEST(TextCheck, ATextToTranslateHasALatinLetter) {
  // "×" and "÷" sit among the accented letters in Latin-1, so a plain range test from "À" to "ÿ"
  // would wrongly take them for letters. "Ñ" alone shows that a letter outside ASCII is enough.
  struct Case {
    const char* text;
    bool words;
  } cases[] = {{"Jugar", true}, {"¿Sí?", true}, {"Ñ", true},   {"ção", true}, {"35", false},
               {"←", false},    {"— …", false}, {"×2", false}, {"÷", false},  {"", false}};
  for (const auto& c : cases) EXPECT_EQ(host::wordsToTranslate(c.text), c.words) << c.text;
}

}  // namespace
