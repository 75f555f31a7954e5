// Arbitrary protobuf bodies through the decoder of a fixed proto set (every type, nested protos
// of both kinds, a recursive type), and what it reads back through the encoder.
#include "json/Json.h"
#include "net/codec/CodecError.h"
#include "net/codec/Protobuf.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

Json::Document ProtoSet() {
  std::ifstream file(FIGHTCORE_SOURCE_DIR "/net/tests/data/codec.json");
  std::stringstream text;
  text << file.rdbuf();
  Json::Document set = Json::Parse(text.str(), "codec.json");
  Json::Document tree = Json::Parse(R"({
      "child": {"option": "optional", "type": "Node", "tag": 1},
      "children": {"option": "repeated", "type": "Node", "tag": 2},
      "n": {"option": "repeated", "type": "int32", "tag": 3},
      "__messages": {}, "__tags": {"1": "child", "2": "children", "3": "n"}})", "tree");
  set.AddMember("tree", Json::Value(tree, set.GetAllocator()), set.GetAllocator());
  set.AddMember("message Node", Json::Value(tree, set.GetAllocator()), set.GetAllocator());
  return set;
}

const char* const kRoutes[] = {"area.playerHandler.update", "message Item", "tree"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Json::Document set = ProtoSet();
  static Networks::Protobuf protobuf(set, set);
  if (size == 0) return 0;
  const char* route = kRoutes[data[0] % 3];
  try {
    auto msg = protobuf.decode(route, std::span(data + 1, size - 1));
    if (!msg || !msg->IsObject()) __builtin_trap();
    protobuf.encode(route, *msg);
    (void)Json::Write(*msg);
  } catch (const Networks::CodecError&) {
  } catch (const Json::Error&) {  // a NaN read from the wire has no JSON text
  }
  return 0;
}
