// The codec against independent implementations of the standard protobuf format: protoc and
// python3-protobuf, over data/codec.proto (the standard equivalent of data/codec.json). Values
// are compared, not bytes. The dialect's own rules (packed fields written with a count) are
// pinned by byte fixtures in ProtobufTest instead.
#include "net/codec/Protobuf.h"

#include "net/tests/NetTestUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace Networks;
using NetTest::Bytes;
using NetTest::Doc;

namespace fs = std::filesystem;

constexpr const char* kRoute = "area.playerHandler.update";

class ProtobufPeer : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = fs::path(FIGHTCORE_BINARY_DIR) / "net-peers" / std::to_string(::getpid());
    fs::create_directories(work_);
    Run("protoc -I " + Data() + " --python_out=" + work_.string() + " " + Data() + "/codec.proto", {});
  }
  static void TearDownTestSuite() { fs::remove_all(work_); }

  static std::string Data() { return std::string(FIGHTCORE_SOURCE_DIR) + "/net/tests/data"; }

  // Runs a shell command with input on its standard input; its standard output. A failing
  // command fails the test with its standard error.
  static Bytes Run(const std::string& command, const Bytes& input) {
    fs::path in = work_ / "in", out = work_ / "out", err = work_ / "err";
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), std::streamsize(input.size()));
    int status = std::system((command + " <" + in.string() + " >" + out.string() + " 2>" + err.string()).c_str());
    std::ifstream result(out, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    if (status != 0) {
      std::ifstream errors(err);
      ADD_FAILURE() << command << " failed:\n" << std::string(std::istreambuf_iterator<char>(errors), {});
    }
    return bytes;
  }

  static Bytes Python(const std::string& type, const std::string& command, const Bytes& input) {
    return Run("/usr/bin/python3 " + std::string(FIGHTCORE_SOURCE_DIR) + "/net/tests/peers/protobuf_peer.py " +
                   work_.string() + " codec_pb2 " + type + " " + command,
               input);
  }
  static Bytes Protoc(const std::string& mode, const std::string& type, const Bytes& input) {
    return Run("protoc -I " + Data() + " --" + mode + "=fixture." + type + " " + Data() + "/codec.proto", input);
  }

  static std::string Text(const Bytes& b) { return std::string(b.begin(), b.end()); }

  Json::Document set = Doc(NetTest::SourceFile("net/tests/data/codec.json"));
  Protobuf protobuf{set, set};

  static inline fs::path work_;
};

// Equal values: objects with the same members in any order, numbers by value.
bool Same(const Json::Value& a, const Json::Value& b) {
  if (a.IsNumber() && b.IsNumber()) return a.GetDouble() == b.GetDouble();
  if (a.GetType() != b.GetType()) return false;
  if (a.IsObject()) {
    if (a.MemberCount() != b.MemberCount()) return false;
    for (auto it = a.MemberBegin(); it != a.MemberEnd(); ++it) {
      auto other = b.FindMember(it->name);
      if (other == b.MemberEnd() || !Same(it->value, other->value)) return false;
    }
    return true;
  }
  if (a.IsArray()) {
    if (a.Size() != b.Size()) return false;
    for (rapidjson::SizeType i = 0; i < a.Size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

#define EXPECT_SAME(a, b) EXPECT_TRUE(Same(a, b)) << Json::Write(a) << "\n  vs " << Json::Write(b)

// Every type, with the edges of each: the widest unsigned, negative zigzag values, UTF-8, an
// empty string, a nested proto of "__messages" and one of "message Item", a two-byte tag.
constexpr const char* kMessage =
    R"({"uid":4000000000,"hp":-5,"delta":2147483647,"speed":1.5,"ratio":0.1,"alive":true,)"
    R"("name":"Ryū ✓","pos":{"x":-100000,"y":3},"tags":["a","bc",""],"flags":[true,false,true],)"
    R"("items":[{"id":1,"label":"sword"},{"id":2,"count":300}],"far":65535})";

constexpr const char* kPacked =
    R"("scores":[0,1,300,4294967295],"weights":[1.5,-0.25],"offsets":[-1,0,70000],"ratios":[0.5,-1e300])";

TEST_F(ProtobufPeer, PeersReadWhatWeWrite) {
  auto msg = Doc(kMessage);
  auto bytes = protobuf.encode(kRoute, msg);
  ASSERT_TRUE(bytes);
  Bytes ours = NetTest::Of(bytes->span());

  EXPECT_SAME(Doc(Text(Python("Update", "decode", ours))), msg);
  Bytes text = Protoc("decode", "Update", ours);
  EXPECT_SAME(Doc(Text(Python("Update", "text2json", text))), msg);
}

TEST_F(ProtobufPeer, WeReadWhatPeersWrite) {
  std::string withPacked = std::string(kMessage);
  withPacked.insert(withPacked.size() - 1, std::string(",") + kPacked);
  auto msg = Doc(withPacked);
  Bytes json = NetTest::Of(withPacked);

  auto fromPython = protobuf.decode(kRoute, Python("Update", "encode", json));
  ASSERT_TRUE(fromPython);
  EXPECT_SAME(*fromPython, msg);

  auto fromProtoc = protobuf.decode(kRoute, Protoc("encode", "Update", Python("Update", "json2text", json)));
  ASSERT_TRUE(fromProtoc);
  EXPECT_SAME(*fromProtoc, msg);
}

TEST_F(ProtobufPeer, FieldsWeDoNotKnowArePassedOver) {
  // Unknown tags of every wire type (a 64-bit varint, fixed64, bytes, fixed32, a message, a
  // packed field) among known ones.
  const char* full =
      R"({"uid":7,"big":"-9000000000","f64":"18446744073709551615","blob":"AAEC","f32":4294967295,)"
      R"("extra":{"id":9},"many":[1,2,3],"hp":-2,"name":"n","pos":{"x":1,"y":2}})";
  Bytes bytes = Python("UpdateWithUnknowns", "encode", NetTest::Of(full));
  auto read = protobuf.decode(kRoute, bytes);
  ASSERT_TRUE(read);
  EXPECT_SAME(*read, Doc(R"({"uid":7,"hp":-2,"name":"n","pos":{"x":1,"y":2}})"));
  // A field of a type the codec cannot read ("int64") is passed over the same way.
  auto stamped = protobuf.decode(kRoute, Python("Update", "encode", NetTest::Of(R"({"uid":1,"stamp":"-3"})")));
  ASSERT_TRUE(stamped);
  EXPECT_SAME(*stamped, Doc(R"({"uid":1})"));
}

}  // namespace
