// The JSON reader: member order, integers told from floats, named errors, limits.
#include "json/Json.h"
#include "json/ShortText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Turns a thrown Json::Error into its text, so that tests can compare whole messages. A call that
// throws nothing gives "no error", which matches none of the expected messages; an exception of
// another type passes through and fails the test.
std::string ErrorOf(auto&& f) {
  try {
    f();
  } catch (const Json::Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(Json, KeepsMemberOrderAndTellsIntegersFromFloats) {
  auto doc = Json::Parse(R"({"b":1,"a":2.0,"c":"x"})", "t.json");
  Json::Node root(doc, "t.json");
  // The names are joined in the order they are visited: "bac" is the order of the text, where a
  // sorted container would give "abc".
  std::string order;
  root.ForEachMember([&](std::string_view name, const Json::Node&) { order += name; });
  EXPECT_EQ(order, "bac");
  EXPECT_EQ(root.IntIf("b"), 1);
  EXPECT_EQ(root.IntIf("a"), std::nullopt);  // a float is not an integer
  EXPECT_EQ(root.NumberIf("a"), 2.0);
  EXPECT_EQ(root.IntIf("c"), std::nullopt);
  EXPECT_EQ(root.IntIf("missing"), std::nullopt);
  EXPECT_EQ(root.StringIf("c"), "x");
  // Writing keeps the two number kinds apart as well: 2.0 is not shortened to 2, which would read
  // back as an integer.
  EXPECT_EQ(Json::Write(doc), R"({"b":1,"a":2.0,"c":"x"})");
}

TEST(Json, ErrorsNameTheSourceAndTheMember) {
  auto doc = Json::Parse(R"({"aniDic":{"a1":{"frames":[{"gn":1},{"gn":"x"}]}}})", "roles/101data.json");
  Json::Node root(doc, "roles/101data.json");
  auto frames = root.Require("aniDic").Require("a1").Require("frames");
  // The first frame reads well and the second holds a text, so the index in the message must be 1,
  // counted from 0.
  EXPECT_EQ(ErrorOf([&] {
              frames.ForEachElement([](std::size_t, const Json::Node& f) { f.RequireInt("gn"); });
            }),
            "roles/101data.json: aniDic.a1.frames[1].gn: expected an integer, found a text");
  EXPECT_EQ(ErrorOf([&] { root.Require("aniDic").Require("stand"); }),
            "roles/101data.json: aniDic.stand: missing member");
  // The fallback stands in for an absent member only: "a1" is there as an object and raises, while
  // "none" is absent and gives 7.
  EXPECT_EQ(ErrorOf([&] { root.Require("aniDic").IntOr("a1", 0); }),
            "roles/101data.json: aniDic.a1: expected an integer, found an object");
  EXPECT_EQ(root.Require("aniDic").IntOr("none", 7), 7);
}

TEST(Json, WriteRefusesWhatJsonTextCannotHold) {
  Json::Document doc(rapidjson::kObjectType);
  doc.AddMember("a", 1, doc.GetAllocator());
  std::string text = "old content";
  Json::Write(doc, text);
  EXPECT_EQ(text, R"({"a":1})");
  // The DOM itself accepts a NaN; it is the writing that must refuse it.
  doc.AddMember("nan", std::nan(""), doc.GetAllocator());
  EXPECT_EQ(ErrorOf([&] { Json::Write(doc); }), "JSON text cannot hold the value NaN or infinity");
}

TEST(Json, MalformedTextNamesTheSource) {
  for (const char* text : {"", "{", "{\"a\":}", "[1,2", "{} x", "nan"}) {
    EXPECT_TRUE(ErrorOf([&] { Json::Parse(text, "bad.json"); }).starts_with("bad.json: malformed JSON at offset"))
        << text;
  }
}

TEST(Json, NothingButWhiteSpaceMayFollowTheRoot) {
  using namespace std::string_literals;
  // The expected offsets count bytes from 0: {"a":1} fills bytes 0 to 6, so a NUL right after it
  // is at 7. The s suffix keeps the bytes behind an embedded NUL, which a conversion from a plain
  // char pointer would cut off. In {"a" 1\0} the missing colon at 5 comes before the NUL at 6, so
  // the syntax error is the one reported.
  struct Case {
    std::string text, error;
  } cases[] = {
      {"{\"a\":1}\0{\"garbage\":"s, "t.json: malformed JSON at offset 7: a NUL byte"},
      {"[1]"s + std::string(4096, '\0'), "t.json: malformed JSON at offset 3: a NUL byte"},
      {"\0[1]"s, "t.json: malformed JSON at offset 0: a NUL byte"},
      {"{\"a\":\"x\0y\"}"s, "t.json: malformed JSON at offset 7: a NUL byte"},
      {"[1] \n\t\0"s, "t.json: malformed JSON at offset 6: a NUL byte"},
      {"{\"a\" 1\0}"s, "t.json: malformed JSON at offset 5: Missing a colon after a name of object member."},
      {"{\"a\":1} {\"b\":2}"s, "t.json: malformed JSON at offset 8: The document root must not be followed by other values."},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf([&] { Json::Parse(c.text, "t.json"); }), c.error) << c.text;
  EXPECT_TRUE(Json::Parse("[1] \r\n\t ", "t.json").IsArray());
}

TEST(Json, NestingIsLimited) {
  // With 513 opening brackets the first one too many is the 513th, which sits at offset 512.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth), "ok.json").IsArray());
  EXPECT_EQ(ErrorOf([&] { Json::Parse(nested(Json::kMaxDepth + 1), "deep.json"); }),
            "deep.json: malformed JSON at offset 512: nested deeper than 512 levels");
  // Brackets inside texts do not count.
  EXPECT_TRUE(Json::Parse("[\"" + std::string(1000, '[') + "\\\"\"]", "text.json").IsArray());
}

// Texts of every length up to 24 (compared by words of 2, 4 and 8 bytes, by memcmp beyond 16):
// equal only to themselves, not to a text one byte apart (first, middle or last) or one longer.
// The copies sit in larger buffers, so a comparison reading beyond a text would see the difference.
TEST(ShortText, EqualOnlyByEveryByte) {
  const std::string letters = "abcdefghijklmnopqrstuvwx";
  // The lengths cross each change of method. At n = 11, for instance, two 8-byte words cover bytes
  // 0 to 7 and 3 to 10, so the bytes in the overlap are compared twice and none is skipped.
  for (std::size_t n = 0; n <= letters.size(); ++n) {
    const std::string a = letters.substr(0, n) + "!";
    const std::string b = letters.substr(0, n) + "?";
    EXPECT_TRUE(Json::SameShortText(std::string_view(a).substr(0, n), std::string_view(b).substr(0, n))) << n;
    EXPECT_FALSE(Json::SameShortText(std::string_view(a).substr(0, n), std::string_view(b).substr(0, n + 1))) << n;
    if (n == 0) continue;
    for (std::size_t at : {std::size_t(0), n / 2, n - 1}) {
      std::string near = b;
      // A capital letter occurs nowhere in the source letters, so the byte surely changes. For n =
      // 1 the three positions are all 0.
      near[at] = 'Z';
      EXPECT_FALSE(Json::SameShortText(std::string_view(a).substr(0, n), std::string_view(near).substr(0, n))) << n << " " << at;
    }
  }
}

}  // namespace
