/*
 * Checks the JSON reading used for content by setting it against the nlohmann library. Good texts,
 * handwritten or shipped, go through readJson and must give the same value and the same dump as
 * the library's own parse. Bad texts must be refused by the library, by readJson and by
 * readContentJson, which also reports the kind of failure, a reason and a byte offset that placeIn
 * turns into line and column. The last test edits a value after reading and checks that its
 * members stay in key order.
 */
#include <gtest/gtest.h>

#include "host/loader/content_files.h"
#include "host/loader/json_value.h"
#include "host/loader/text_place.h"

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

using host::JsonRead;
using host::JsonStore;
using host::JsonValue;

// What the JSON library makes of a text, and what the quick reader makes of it, written the same way.
void expectSameAsLibrary(const std::string& text, const std::string& what) {
  JsonStore store;
  JsonValue v;
  // A failed ASSERT returns from this helper only, so the caller's loop still goes on to its next
  // text.
  ASSERT_TRUE(host::readJson(text, host::kMaxJsonDepth, store, v)) << what << ": " << text;
  nlohmann::json lib = nlohmann::json::parse(text);
  EXPECT_EQ(v.toLibrary(), lib) << what;
  // The library counts 1 and 1.0 as equal, so the comparison above would miss an integer read as a
  // double. The dumps differ there, "1" against "1.0", and they also show the order of members.
  EXPECT_EQ(v.dump(), lib.dump()) << what;
}

TEST(JsonValue, ReadsWhatTheLibraryReadsToTheSameValue) {
  // The integer bounds are those of 64 bits: 18446744073709551615 is the largest unsigned value
  // and -9223372036854775808 the smallest signed one. One step past either, the number has to
  // become a double. For the repeated key, the result is {"a":{"c":4},"b":2}.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"scalars", R"([null, true, false, 0, -0, 7, -7, 1.5, -2.25e3, 1E-2, 0.0, "", "plain"])"},
      {"integer bounds", R"([18446744073709551615, -9223372036854775808, 9223372036854775808])"},
      {"past the integers: doubles", R"([18446744073709551616, -9223372036854775809, 1e308, 123456789012345678901234])"},
      {"escapes", R"(["\" \\ \/ \b \f \n \r \t", "\u00e9\u20AC", "\ud83d\ude00", "a\u0000b", "\u001f"])"},
      {"raw UTF-8 of each length", "[\"\xC3\xA9\", \"\xE2\x82\xAC\", \"\xF0\x9F\x98\x80\", \"\xED\x9F\xBF\", \"\xF4\x8F\xBF\xBF\"]"},
      {"keys out of order", R"({"zeta": 1, "alpha": {"b": [], "a": {}}, "mid": "x"})"},
      {"a key given twice keeps its last value", R"({"a": 1, "b": 2, "a": 3, "a": {"c": 4}})"},
      {"escaped keys", R"({"k\u00e9y": 1, "k\"": 2})"},
      {"space everywhere", " \t\r\n{ \"a\" : [ 1 , 2 ] , \"b\" :{ } } \n"},
      {"a scalar alone", "42"},
      {"many members", R"({"p":1,"o":2,"n":3,"m":4,"l":5,"k":6,"j":7,"i":8,"h":9,"g":10,"f":11,"e":12,"d":13,"c":14,"b":15,"a":16,"q":17,"r":18})"},
  };
  for (auto& [what, text] : cases) expectSameAsLibrary(text, what);
}

TEST(JsonValue, ReadsEveryShippedSceneAndPrefabAsTheLibraryDoes) {
  int files = 0;
  for (const char* folder : {"scenes", "prefabs"})
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(LLAVERO_SOURCE_ASSETS) / folder)) {
      std::string text, error;
      ASSERT_TRUE(host::readContentFile(e.path().string(), host::ContentKind::Scene, text, error)) << error;
      expectSameAsLibrary(text, e.path().filename().string());
      ++files;
    }
  // Without a minimum count, two empty folders would let the loop check nothing and still pass.
  EXPECT_GT(files, 10);
}

TEST(JsonValue, RefusesEveryTextTheLibraryRefuses) {
  // The byte cases are sequences UTF-8 forbids: overlong forms, an encoded surrogate, a value past
  // U+10FFFF, a lone continuation byte and a cut sequence. The text with a zero byte gives its
  // length, 7, because a plain literal would end at that byte.
  const std::vector<std::string> bad = {
      "", " ", "{", "[1,]", "[1 2]", "{\"a\" 1}", "{\"a\":}", "{a:1}", "{\"a\":1,}", "[01]", "[1.]", "[.5]", "[1e]",
      "[-]", "[+1]", "[tru]", "[nul]", "[True]", "\"abc", "\"a\nb\"", "\"\\x\"", "\"\\u12\"", "\"\\uZZZZ\"",
      "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\xC0\xAF\"", "\"\xE0\x80\xAF\"", "\"\xED\xA0\x80\"",
      "\"\xF4\x90\x80\x80\"", "\"\x80\"", "\"\xC3\"", "[1] x", "[1]]", "{}{}", std::string("[1,\0 2]", 7), "[NaN]",
      "[Infinity]", "// no comments\n{}", "['single']"};
  for (auto& text : bad) {
    JsonStore store;
    JsonValue v;
    // Proves the list itself: a text the library accepts does not belong here.
    EXPECT_FALSE(nlohmann::json::accept(text)) << "the library takes " << text;
    EXPECT_FALSE(host::readJson(text, host::kMaxJsonDepth, store, v)) << text;
    host::JsonError error;
    // readContentJson needs its own check, because it can hand a text to the library after the
    // quick reader declines it.
    EXPECT_EQ(host::readContentJson(text, store, v, error), JsonRead::Invalid) << text;
    EXPECT_FALSE(error.reason.empty()) << text;
  }
}

TEST(JsonValue, TheLibraryTakesTheRareTextsTheQuickReaderLeavesToIt) {
  // A byte-order mark, and numbers a double cannot hold exactly as the library rounds them.
  for (std::string text : {std::string("\xEF\xBB\xBF{\"a\": 1}"), std::string("[1e-400, 4e-320]")}) {
    JsonStore store;
    JsonValue v;
    host::JsonError error;
    ASSERT_EQ(host::readContentJson(text, store, v, error), JsonRead::Ok) << text;
    EXPECT_EQ(v.toLibrary(), nlohmann::json::parse(text)) << text;
  }
}

TEST(JsonValue, ContentReadingWordsEachFailureAsBefore) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  struct Case {
    std::string text;
    JsonRead read;
  };
  // The depth limit is inclusive: exactly kMaxJsonDepth brackets pass and one more is TooDeep. The
  // 100000 open brackets are never closed either, yet depth is the failure reported. 1e999 is
  // well-formed JSON but overflows a double, so it is not Invalid.
  const std::vector<Case> cases = {
      {nested(host::kMaxJsonDepth), JsonRead::Ok},
      {nested(host::kMaxJsonDepth + 1), JsonRead::TooDeep},
      {std::string(100000, '['), JsonRead::TooDeep},  // refused before anything recurses
      {"{\"a\": tru}", JsonRead::Invalid},
      {"[1, 2,\n  oops]", JsonRead::Invalid},
      {"[1e999]", JsonRead::NumberTooLarge},
  };
  for (auto& c : cases) {
    JsonStore store;
    JsonValue v;
    host::JsonError error;
    EXPECT_EQ(host::readContentJson(c.text, store, v, error), c.read) << c.text.substr(0, 20);
  }
}

// Where a broken text stops being JSON, as an editor counts lines and columns, and why.
TEST(JsonValue, ABrokenTextSaysWhereAndWhy) {
  // Lines and columns start at 1, and columns count characters, not bytes: in the case with two
  // accented letters, "tru" starts at byte 10 but column 8. The last text opens with a byte-order
  // mark, so its reason comes in the library's words.
  const std::vector<std::array<std::string, 3>> cases = {
      {"{\"a\": 1\n \"b\": 2}", "2:2", "expected ',' or '}' after a member"},
      {"[1, 2\n  3]", "2:3", "expected ',' or ']' after an item"},
      {"{\"a\" 1}", "1:6", "expected ':' after a member's name"},
      {"{\"a\": 1, }", "1:10", "expected a member's name in double quotes"},
      {"{\"\xC3\xA9\xC3\xA9\": tru}", "1:8", "expected a value: a number, a string in double quotes, true, false, null, [ or {"},
      {"[\"open\n\"]", "1:7", "a string is not closed on its line"},
      {"[1.]", "1:4", "a number needs a digit after its point"},
      {"{\"a\": [1, 2]", "1:13", "the text ends before '}' closes an object"},
      {"[1, ", "1:5", "the text ends where a value should be"},
      {"{} {}", "1:4", "more text after the end of the document"},
      {"\xEF\xBB\xBF{\"a\" 1}", "1:7", "syntax error while parsing object separator - unexpected number literal; expected ':'"},
  };
  for (auto& [text, place, reason] : cases) {
    JsonStore store;
    JsonValue v;
    host::JsonError error;
    ASSERT_EQ(host::readContentJson(text, store, v, error), JsonRead::Invalid) << text;
    EXPECT_EQ(host::placeIn(text, error.byte), place) << text;
    EXPECT_EQ(error.reason, reason) << text;
  }
}

TEST(JsonValue, MembersAddedByKeyStaySortedAndFindable) {
  JsonStore store;
  JsonValue v;
  ASSERT_TRUE(host::readJson(R"({"m": 1})", host::kMaxJsonDepth, store, v));
  v["z"] = JsonValue::string("last");
  v["a"]["nested"] = JsonValue::string("made");  // a missing member becomes an object
  // Assigning to a member that exists replaces its value, so the dump below shows "m" once.
  v["m"] = JsonValue::string("replaced");
  EXPECT_EQ(v.dump(), R"({"a":{"nested":"made"},"m":"replaced","z":"last"})");
  std::vector<std::string_view> keys;
  for (auto& [k, value] : v.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"a", "m", "z"}));
  // The const reference selects the reading form of the index, which gives null for a missing key.
  // Indexing v itself would add the member, and the contains check below would then fail.
  const JsonValue& read = v;
  EXPECT_TRUE(read["absent"].is_null());
  EXPECT_FALSE(read.contains("absent"));
  EXPECT_TRUE(read["z"] == "last");
}

}  // namespace
