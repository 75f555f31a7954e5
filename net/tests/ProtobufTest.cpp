// The protobuf codec: the wire dialect, packed fields, bounds, round trips and primitives.
#include "net/codec/Decoder.h"
#include "net/codec/Encoder.h"
#include "net/codec/Protobuf.h"
#include "net/codec/Util.h"

#include "net/tests/NetTestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

using namespace Networks;
using NetTest::Bytes;
using NetTest::Doc;
using NetTest::ErrorOf;
using NetTest::Of;

constexpr const char* kRoute = "area.playerHandler.update";

// A small message with one field of each shape.
constexpr const char* kSmallSet = R"({"r": {
  "a": {"option": "optional", "type": "int32", "tag": 1},
  "b": {"option": "optional", "type": "uInt32", "tag": 2},
  "c": {"option": "repeated", "type": "float", "tag": 3},
  "s": {"option": "repeated", "type": "string", "tag": 4},
  "t": {"option": "optional", "type": "bool", "tag": 5},
  "__messages": {}, "__tags": {"1": "a", "2": "b", "3": "c", "4": "s", "5": "t"}}})";

Json::Document FixtureSet() { return Doc(NetTest::SourceFile("net/tests/data/codec.json")); }

std::optional<Bytes> Encode(const char* set, const char* route, const char* msg) {
  auto protos = Doc(set);
  MsgEncoder encoder(protos);
  auto bytes = encoder.encode(route, Doc(msg));
  if (!bytes) return std::nullopt;
  return Of(bytes->span());
}

std::string Decode(const Json::Value& set, const char* route, const Bytes& bytes) {
  MsgDecoder decoder(set);
  auto doc = decoder.decode(route, bytes);
  return doc ? Json::Write(*doc) : "null";
}

TEST(Protobuf, WritesTheDialect) {
  const std::pair<const char*, Bytes> cases[] = {
      {R"({"a":-1})", {0x08, 0x01}},  // "int32" is zigzagged
      {R"({"a":1})", {0x08, 0x02}},
      {R"({"b":300})", {0x10, 0xAC, 0x02}},
      {R"({"c":[1,2,3]})", {0x1D, 0x03, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40}},  // a count
      {R"({"s":["x","yz"]})", {0x22, 0x01, 'x', 0x22, 0x02, 'y', 'z'}},
      {R"({"t":true})", {0x28, 0x01}},
      {R"({"zz":5,"b":1})", {0x10, 0x01}},          // not in the proto: not written
      {R"({"b":1,"a":-1})", {0x10, 0x01, 0x08, 0x01}},  // the message's own order
      {R"({"c":[],"s":[]})", {}},
  };
  for (const auto& [msg, bytes] : cases) EXPECT_EQ(Encode(kSmallSet, "r", msg), bytes) << msg;
  EXPECT_EQ(Encode(kSmallSet, "other", "{}"), std::nullopt);
}

TEST(Protobuf, ReadsPackedFieldsByByteLength) {
  auto set = Doc(kSmallSet);
  const Bytes floats = {0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0x40, 0x40};
  EXPECT_EQ(Decode(set, "r", NetTest::Cat({0x1D, 0x0C}, floats)), R"({"c":[1.0,2.0,3.0]})");
  // The count the encoder writes is not what the decoder reads: 3 bytes cut the first float.
  EXPECT_NE(ErrorOf([&] { Decode(set, "r", NetTest::Cat({0x1D, 0x03}, floats)); }), "no error");
}

TEST(Protobuf, RefusesAMessageLackingARequiredField) {
  auto set = FixtureSet();
  const char* refused[] = {
      R"({"hp":1})",                                  // uid
      R"({"uid":1,"pos":{"x":1}})",                   // pos.y, in a present optional message
      R"({"uid":1,"items":[{"id":1},{"count":2}]})",  // items[1].id
  };
  MsgEncoder encoder(set);
  for (const char* msg : refused) EXPECT_EQ(encoder.encode(kRoute, Doc(msg)), std::nullopt) << msg;
  EXPECT_TRUE(encoder.encode(kRoute, Doc(R"({"uid":1,"items":[{"id":1}]})")));
}

TEST(Protobuf, RoundTripsKeepingOrderAndNumberKinds) {
  // Packed number fields do not round-trip by design: written with a count, read by byte length.
  auto set = FixtureSet();
  Protobuf protobuf(set, set);
  const char* msg =
      R"({"name":"Ryū","uid":4000000000,"hp":-2147483648,"delta":2147483647,"speed":2.0,"ratio":0.1,)"
      R"("alive":false,"pos":{"y":-3,"x":4},"tags":["a",""],"flags":[true,false],)"
      R"("items":[{"id":1,"label":"sword"},{"id":2,"count":3}],"far":7})";
  auto bytes = protobuf.encode(kRoute, Doc(msg));
  ASSERT_TRUE(bytes);
  auto back = protobuf.decode(kRoute, bytes->span());
  ASSERT_TRUE(back);
  EXPECT_EQ(Json::Write(*back), Json::Write(Doc(msg)));
  EXPECT_TRUE((*back)["uid"].IsUint());
  EXPECT_TRUE((*back)["hp"].IsInt());
  EXPECT_TRUE((*back)["speed"].IsDouble());  // 2.0 stays a float

  // A float field holds the float nearest to the number given.
  bytes = protobuf.encode(kRoute, Doc(R"({"uid":1,"speed":0.001})"));
  EXPECT_EQ(Json::Write(*protobuf.decode(kRoute, bytes->span())), R"({"uid":1,"speed":0.0010000000474974514})");
}

TEST(Protobuf, DecodingIsBoundedAndSkipsWhatItDoesNotKnow) {
  auto set = FixtureSet();
  struct Case {
    const char* what;
    Bytes bytes;
    const char* result;  // the decoded JSON, or "error"
  };
  const Case cases[] = {
      {"a packed field of no elements reads none", {0x60, 0x00, 0x08, 0x07}, R"({"scores":[],"uid":7})"},
      {"unknown varint", {0x90, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x08, 0x07},
       R"({"uid":7})"},
      {"unknown 64-bit", {0x91, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 0x08, 0x07}, R"({"uid":7})"},
      {"unknown length-delimited", {0x92, 0x03, 0x02, 0x08, 0x09, 0x08, 0x07}, R"({"uid":7})"},
      {"unknown 32-bit", {0x95, 0x03, 1, 2, 3, 4, 0x08, 0x07}, R"({"uid":7})"},
      {"a type without a reader (int64)", {0x80, 0x01, 0x96, 0x01, 0x08, 0x07}, R"({"uid":7})"},
      {"a group", {0x93, 0x03, 0x08, 0x07}, "error"},
      {"a varint cut", {0x08}, "error"},
      {"an unknown value cut", {0x91, 0x03, 1, 2}, "error"},
      {"a string past the end", {0x3A, 0x05, 'a', 'b'}, "error"},
      {"a message past the end", {0x42, 0x03, 0x08, 0x02}, "error"},
      {"a field past its message", {0x42, 0x01, 0x08, 0x02}, "error"},
      {"a float cut", {0x25, 0x00, 0x00}, "error"},
      {"a packed field past the end", {0x60, 0x05, 0x01, 0x02}, "error"},
      {"a field twice", {0x08, 0x01, 0x08, 0x02}, "error"},
      {"a varint beyond 32 bits", {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, "error"},
      {"nothing", {}, "{}"},
  };
  for (const Case& c : cases) {
    std::string result = ErrorOf([&] { return Decode(set, kRoute, c.bytes); });
    if (std::string(c.result) == "error") {
      EXPECT_TRUE(result.starts_with("Protobuf body of area.playerHandler.update: ")) << c.what << ": " << result;
    } else {
      EXPECT_EQ(result, "no error") << c.what;
      EXPECT_EQ(Decode(set, kRoute, c.bytes), c.result) << c.what;
    }
  }
}

// The encoder checks and writes in one pass where it can; what it gives must be what checking
// the whole message first and then writing it gives.
TEST(Protobuf, CheckingWhileWritingGivesWhatCheckingFirstGives) {
  const char* set = R"({"r": {
    "id": {"option": "required", "type": "uInt32", "tag": 1},
    "req": {"option": "required", "type": "P", "tag": 2},
    "opt": {"option": "optional", "type": "P", "tag": 3},
    "x": {"option": "optional", "type": "uInt32", "tag": 4},
    "x": {"option": "optional", "type": "uInt32", "tag": 5},
    "__messages": {"P": {"y": {"option": "required", "type": "uInt32", "tag": 1}, "__messages": {},
                         "__tags": {"1": "y"}}},
    "__tags": {"1": "id", "2": "req", "3": "opt", "5": "x"}}})";
  const std::pair<const char*, std::optional<Bytes>> cases[] = {
      // Inside a required nested message nothing is checked: written without its "y".
      {R"({"id":1,"req":{}})", Bytes{0x08, 0x01, 0x12, 0x00}},
      // Inside an optional one it is: refused.
      {R"({"id":1,"req":{"y":1},"opt":{}})", std::nullopt},
      // A missing required field refuses the message even where a later value is bad.
      {R"({"x":-1,"req":{"y":1}})", std::nullopt},
      // Of two fields of one name the later one is written (tag 5), also for a member that comes
      // at the earlier one's place.
      {R"({"id":1,"req":{"y":2},"opt":{"y":3},"x":7})",
       Bytes{0x08, 0x01, 0x12, 0x02, 0x08, 0x02, 0x1A, 0x02, 0x08, 0x03, 0x28, 0x07}},
  };
  for (const auto& [msg, bytes] : cases) EXPECT_EQ(Encode(set, "r", msg), bytes) << msg;
  // With every required field there, the bad value is the error.
  EXPECT_EQ(ErrorOf([&] { Encode(set, "r", R"({"id":1,"req":{},"x":-1})"); }),
            "r.x (uInt32): expected an unsigned 32-bit integer, found -1");
}

// The codecs keep the proto of the last route: a change of route, a route that begins another and
// a copied codec each find their own.
TEST(Protobuf, EveryRouteFindsItsOwnProto) {
  auto set = Doc(R"({"r": {"a": {"option": "optional", "type": "uInt32", "tag": 1}, "__messages": {},
                           "__tags": {"1": "a"}},
                     "rr": {"a": {"option": "optional", "type": "uInt32", "tag": 2}, "__messages": {},
                            "__tags": {"2": "a"}}})");
  auto msg = Doc(R"({"a":7})");
  Protobuf protobuf(set, set);
  for (const char* route : {"r", "rr", "r", "x", "rr"}) {
    auto bytes = protobuf.encode(route, msg);
    if (std::string_view(route) == "x") {
      EXPECT_FALSE(bytes);
      continue;
    }
    ASSERT_TRUE(bytes) << route;
    const Bytes expected = {std::uint8_t(std::string_view(route) == "r" ? 0x08 : 0x10), 0x07};
    EXPECT_EQ(Of(bytes->span()), expected) << route;
    EXPECT_EQ(Json::Write(*protobuf.decode(route, bytes->span())), R"({"a":7})") << route;
  }
  auto first = std::make_unique<MsgEncoder>(set);
  ASSERT_TRUE(first->encode("r", msg));  // the first keeps the proto of "r"
  MsgEncoder second(*first);
  first.reset();  // what it kept is gone with it
  EXPECT_EQ(Of(second.encode("r", msg)->span()), (Bytes{0x08, 0x07}));
}

TEST(Protobuf, EncodingRefusesWhatItCannotWrite) {
  auto set = FixtureSet();
  MsgEncoder encoder(set);
  const std::pair<const char*, const char*> cases[] = {
      {R"({"uid":-1})", "area.playerHandler.update.uid (uInt32): expected an unsigned 32-bit integer, found -1"},
      {R"({"uid":1.5})", "area.playerHandler.update.uid (uInt32): expected an unsigned 32-bit integer, found 1.5"},
      {R"({"uid":"7"})", "area.playerHandler.update.uid (uInt32): expected an unsigned 32-bit integer, found \"7\""},
      {R"({"uid":1,"hp":3000000000})",
       "area.playerHandler.update.hp (int32): expected a signed 32-bit integer, found 3000000000"},
      {R"({"uid":1,"speed":1e39})",
       "area.playerHandler.update.speed (float): expected a number in the range of a 32-bit float, found 1e39"},
      {R"({"uid":1,"alive":256})",
       "area.playerHandler.update.alive (bool): expected true, false or an integer from 0 to 255, found 256"},
      {R"({"uid":1,"name":5})", "area.playerHandler.update.name (string): expected a text, found 5"},
      {R"({"uid":1,"pos":[]})", "area.playerHandler.update.__messages.Pos: expected an object, found []"},
      {R"({"uid":1,"tags":"x"})", "area.playerHandler.update.tags (string): expected a list, found \"x\""},
      {R"({"uid":1,"items":[5]})", "message Item: expected an object, found 5"},
      {R"({"uid":1,"stamp":5})", "area.playerHandler.update.stamp: type \"int64\" is not supported"},
      {R"({"uid":1,"name":"x","tags":["a"],"scores":[1]})", "no error"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { encoder.encode(kRoute, Doc(c.first)); }), c.second);

  const char* noType = R"({"r": {"m": {"option": "optional", "type": "Missing", "tag": 1}, "__messages": {}}})";
  EXPECT_EQ(ErrorOf([&] { Encode(noType, "r", R"({"m":{}})"); }), "r.m: no message type \"Missing\"");
  const char* noMessages = R"({"r": {"m": {"option": "optional", "type": "T", "tag": 1}}, "message T": {}})";
  EXPECT_EQ(ErrorOf([&] { Encode(noMessages, "r", R"({"m":{}})"); }),
            "r.m: the proto has no \"__messages\" object for the type \"T\"");
}

TEST(Protobuf, ScratchSpaceIsSizedByNeed) {
  auto set = FixtureSet();
  Protobuf protobuf(set, set);
  // Nested lengths of one, two and three varint bytes move the nested bytes along.
  for (std::size_t label : {100u, 200u, 7000u}) {
    std::string msg = R"({"uid":1,"items":[{"id":1,"label":")" + std::string(label, 'x') + R"("}],"far":2})";
    auto bytes = protobuf.encode(kRoute, Doc(msg));
    ASSERT_TRUE(bytes) << label;
    EXPECT_EQ(Json::Write(*protobuf.decode(kRoute, bytes->span())), msg);
  }
  // A nested message that encodes far longer than its JSON text.
  const char* dense = R"({"r": {"m": {"option": "optional", "type": "D", "tag": 1}, "__messages": {
      "D": {"d": {"option": "repeated", "type": "double", "tag": 1}, "__messages": {}, "__tags": {"1": "d"}}},
      "__tags": {"1": "m"}}})";
  std::string zeros = R"({"m":{"d":[0)";
  for (int i = 1; i < 900; ++i) zeros += ",0";
  zeros += "]}}";
  auto bytes = Encode(dense, "r", zeros.c_str());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), 2 + 2 + 2 + 900 * 8u);

  // A key written into the last bytes of the scratch array, fewer than its five: 8192 bytes.
  const char* tail = R"({"r": {"s": {"option": "optional", "type": "string", "tag": 1},
      "n": {"option": "optional", "type": "uInt32", "tag": 2}, "__messages": {}, "__tags": {"1": "s", "2": "n"}}})";
  std::string full = R"({"s":")" + std::string(MsgEncoder::BUFFER_SIZE - 5, 'x') + R"(","n":7})";
  auto exact = Encode(tail, "r", full.c_str());
  ASSERT_TRUE(exact);
  ASSERT_EQ(exact->size(), MsgEncoder::BUFFER_SIZE);
  EXPECT_EQ(Bytes(exact->end() - 2, exact->end()), (Bytes{0x10, 0x07}));

  std::string tooLong = R"({"uid":1,"name":")" + std::string(MsgEncoder::BUFFER_SIZE, 'x') + R"("})";
  EXPECT_EQ(ErrorOf([&] { protobuf.encode(kRoute, Doc(tooLong)); }), "Protobuf encoding is longer than 8192 bytes");
}

TEST(Protobuf, MembersFindTheirFieldByTheWholeName) {
  // Names of every length up to 24 (the comparison works by words of 2, 4 and 8 bytes, and by
  // memcmp beyond 16): each member finds its own field, and a member whose name differs from a
  // field's in one byte only (the first, a middle or the last) is passed over.
  const std::string letters = "abcdefghijklmnopqrstuvwx";
  for (std::size_t n = 1; n <= letters.size(); ++n) {
    const std::string name = letters.substr(0, n);
    auto set = Doc(R"({"r": {")" + name + R"(": {"option": "optional", "type": "uInt32", "tag": 1},
                           "__messages": {}, "__tags": {"1": ")" + name + R"("}}})");
    MsgEncoder encoder(set);
    EXPECT_EQ(Of(encoder.encode("r", Doc(R"({")" + name + R"(":5})"))->span()), (Bytes{0x08, 0x05})) << name;
    for (std::size_t at : {std::size_t(0), n / 2, n - 1}) {
      std::string near = name;
      near[at] = 'Z';
      EXPECT_TRUE(Of(encoder.encode("r", Doc(R"({")" + near + R"(":5})"))->span()).empty()) << near;
    }
    for (const std::string& other : {name + "a", name.substr(1)})
      EXPECT_TRUE(Of(encoder.encode("r", Doc(R"({")" + other + R"(":5})"))->span()).empty()) << other;
  }
}

TEST(Protobuf, NestingDepthIsBounded) {
  auto set = Doc(R"({"r": {"c": {"option": "optional", "type": "N", "tag": 1}, "__messages": {}, "__tags": {"1": "c"}},
      "message N": {"c": {"option": "optional", "type": "N", "tag": 1}, "__messages": {}, "__tags": {"1": "c"}}})");
  Bytes bytes;
  std::string msg = "{}";
  for (int depth = 0; depth < 200; ++depth) {
    Bytes outer = {0x0A};
    outer.push_back(0);  // length patched below, kept below 128 by the depth
    bytes = NetTest::Cat(outer, bytes);
    msg = R"({"c":)" + msg + "}";
  }
  // Lengths: each level holds the rest of the bytes after it.
  for (std::size_t i = 0; i < bytes.size(); i += 2) bytes[i + 1] = std::uint8_t(std::min<std::size_t>(bytes.size() - i - 2, 127));
  EXPECT_NE(ErrorOf([&] { Decode(set, "r", bytes); }), "no error");
  MsgEncoder encoder(set);
  EXPECT_EQ(ErrorOf([&] { encoder.encode("r", Doc(msg)); }), "message N: messages nested more than 64 deep");
}

TEST(Protobuf, Primitives) {
  const std::pair<std::int32_t, std::uint32_t> zigzag[] = {
      {0, 0}, {-1, 1}, {1, 2}, {-2, 3}, {INT_MAX, 4294967294u}, {INT_MIN, 4294967295u}};
  for (auto [n, u] : zigzag) {
    EXPECT_EQ(Encoder::zigzag(n), u);
    EXPECT_EQ(Decoder::unzigzag(u), n);
  }
  EXPECT_EQ(Encoder::encodeUInt32(0u), Bytes({0x00}));
  EXPECT_EQ(Encoder::encodeUInt32(UINT_MAX), Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}));
  EXPECT_EQ(Encoder::encodeUInt32("300"), Bytes({0xAC, 0x02}));
  EXPECT_EQ(Encoder::encodeSInt32("-1"), Bytes({0x01}));
  for (const char* bad : {"", "x", "-1", "4294967296", "1.5", "7 "})
    EXPECT_NE(ErrorOf([&] { Encoder::encodeUInt32(std::string_view(bad)); }), "no error") << bad;
  EXPECT_EQ(Encoder::encodeFloat(1.5f), (std::array<std::uint8_t, 4>{0, 0, 0xC0, 0x3F}));
  EXPECT_EQ(Encoder::encodeBool(Json::Value(true)), 1);
  EXPECT_EQ(Encoder::encodeBool(Json::Value(false)), 0);

  int length = -1;
  EXPECT_EQ(Decoder::decodeUInt32(1, Bytes({0x05, 0xAC, 0x02, 0x07}), length), 300u);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(Decoder::decodeUInt32(4, Bytes({1, 2, 3, 4}), length), 0u);
  EXPECT_EQ(length, 0);
  EXPECT_EQ(Decoder::decodeSInt32(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})), INT_MIN);
  EXPECT_EQ(ErrorOf([] { Decoder::decodeUInt32(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x10})); }),
            "Varint does not fit in 32 bits");

  EXPECT_EQ(Util::wireType("sInt32"), WireType::Varint);
  EXPECT_EQ(Util::wireType("sfixed64"), WireType::Fixed64);
  EXPECT_EQ(Util::wireType("float"), WireType::Fixed32);
  EXPECT_EQ(Util::wireType("Pos"), WireType::LengthDelimited);
  EXPECT_TRUE(Util::isPacked("int64"));
  EXPECT_FALSE(Util::isPacked("bool"));
}

}  // namespace
