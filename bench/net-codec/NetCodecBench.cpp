// The codec against libprotobuf's DynamicMessage and against the code protoc generates, all over
// the same messages and values: a relayed key frame (small) and a room answer of about 2 KB
// (nested). Our codec reads its protos at run time, so generated code is its limit, not a rival;
// the *_vs_generated figures say how far from it we are (ours over generated). Also the heap
// allocations per message through the whole path (encode, package, framer, decode), and the
// framer's throughput over random splits of a byte stream.
#include "bench/common/AllocCounter.h"
#include "bench/common/Figures.h"
#include "json/Json.h"
#include "net/codec/Encoder.h"
#include "net/codec/MessageProtocol.h"
#include "net/codec/PackageFramer.h"
#include "net/codec/PackageProtocol.h"
#include "net/codec/Protobuf.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/json_util.h>

#include "codec_bench.pb.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace pb = google::protobuf;
using Networks::PooledBuffer;

template <class T>
void Keep(T* p) {
  asm volatile("" : : "r"(p) : "memory");
}

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(std::string("cannot read ") + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The best of several rounds, in ns per call, of ours and of the baseline, their rounds taken
// in turn so that both see the same machine.
template <class F, class G>
std::pair<double, double> Race(int calls, F&& ours, G&& theirs) {
  auto time = [calls](auto& f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    std::chrono::duration<double, std::nano> took = std::chrono::steady_clock::now() - start;
    return took.count() / calls;
  };
  double best[2] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
  for (int round = 0; round < 9; ++round) {
    best[0] = std::min(best[0], time(ours));
    best[1] = std::min(best[1], time(theirs));
  }
  return {best[0], best[1]};
}

std::string KeyFrame() {
  return R"({"frame":1201,"keys":[{"id":1,"frame":2402,"key":21},{"id":2,"frame":2402,"key":1048577}]})";
}

std::string Room() {
  std::string room = R"({"roomId":88001,"name":"Evening ranked room","players":[)";
  for (int i = 0; i < 12; ++i) {
    char player[512];
    std::snprintf(player, sizeof player,
                  R"(%s{"uid":%d,"name":"Player-Name-%d","level":%d,"rating":%d.5,"ready":true,)"
                  R"("stats":{"wins":%d,"losses":%d,"ratio":0.61803398875,"streak":%d},)"
                  R"("skins":[1001,1002,1003,1004,1005,1006,1007,%d],"titles":["Champion","Veteran","Season 3"],)"
                  R"("x":%d,"y":3000})",
                  i ? "," : "", 100000 + i, i, 30 + i, 1500 + i, 200 + i, 100 - i, i - 3, 2000 + i, -12000 * i);
    room += player;
  }
  room += R"(],"rules":{"rounds":3,"seconds":99,"stage":"Dojo at dusk","handicaps":[1.0,0.875,1.125]},)";
  room += R"("seed":123456789,"notice":")" + std::string(600, 'n') + R"("})";
  return room;
}

class Baseline {
 public:
  Baseline() {
    pb::FileDescriptorSet set;
    if (!set.ParseFromString(ReadFile(NET_CODEC_DESCRIPTORS))) throw std::runtime_error("bad descriptor set");
    for (const auto& file : set.file())
      if (!pool_.BuildFile(file)) throw std::runtime_error("cannot build " + file.name());
  }
  std::unique_ptr<pb::Message> Make(const std::string& type, const std::string& json) {
    const pb::Descriptor* descriptor = pool_.FindMessageTypeByName("bench." + type);
    if (!descriptor) throw std::runtime_error("no type " + type);
    std::unique_ptr<pb::Message> message(factory_.GetPrototype(descriptor)->New());
    if (!pb::util::JsonStringToMessage(json, message.get()).ok()) throw std::runtime_error("bad JSON for " + type);
    return message;
  }

 private:
  pb::DescriptorPool pool_;
  pb::DynamicMessageFactory factory_{&pool_};
};

template <class Generated>
void CompareCodec(const char* name, const std::string& route, const std::string& type, const std::string& json,
                  int calls, Networks::Protobuf& protobuf, Baseline& baseline) {
  Json::Document msg = Json::Parse(json, name);
  std::unique_ptr<pb::Message> theirs = baseline.Make(type, json);
  // Both decoders read the standard bytes (packed fields with a byte length, as servers send).
  std::string wire = theirs->SerializeAsString();
  std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(wire.data()), wire.size());
  if (!protobuf.decode(route, bytes)) throw std::runtime_error("cannot decode " + route);
  std::vector<std::uint8_t> out(wire.size() * 2);

  auto [ourEncode, theirEncode] = Race(
      calls,
      [&] {
        auto encoded = protobuf.encode(route, msg);
        Keep(encoded->data());
      },
      [&] {
        theirs->SerializeToArray(out.data(), int(out.size()));
        Keep(out.data());
      });
  const pb::Message* prototype = theirs.get();
  auto decodeOurs = [&] {
    auto decoded = protobuf.decode(route, bytes);
    Keep(&*decoded);
  };
  auto [ourDecode, theirDecode] = Race(calls, decodeOurs, [&] {  // a new message per message, as ours makes
    std::unique_ptr<pb::Message> decoded(prototype->New());
    decoded->ParseFromArray(wire.data(), int(wire.size()));
    Keep(decoded.get());
  });
  std::unique_ptr<pb::Message> reused(prototype->New());
  auto [ourDecodeAgain, theirDecodeReused] = Race(calls, decodeOurs, [&] {
    reused->ParseFromArray(wire.data(), int(wire.size()));
    Keep(reused.get());
  });
  ourDecode = std::min(ourDecode, ourDecodeAgain);

  // Generated code, holding the same values (read from the same bytes). Both write into memory
  // they hold already: generated code into a reused array, ours into the encoder's scratch array
  // (encodeInPlace, what the message protocol calls; encode adds a copy into a pooled buffer).
  Generated generated;
  if (!generated.ParseFromString(wire) || generated.SerializeAsString() != wire)
    throw std::runtime_error("the generated " + type + " does not give the same bytes");
  auto [ourEncodeInPlace, generatedEncode] = Race(
      calls,
      [&] {
        auto encoded = protobuf.encoder.encodeInPlace(route, msg);
        Keep(encoded->data());
      },
      [&] {
        generated.SerializeToArray(out.data(), int(out.size()));
        Keep(out.data());
      });
  auto [ourDecodeThird, generatedDecode] = Race(calls, decodeOurs, [&] {  // a new message per message
    Generated decoded;
    decoded.ParseFromArray(wire.data(), int(wire.size()));
    Keep(&decoded);
  });
  ourDecode = std::min(ourDecode, ourDecodeThird);

  std::string n = std::string("net.proto_");
  bench::Figure(n + "bytes_" + name, double(wire.size()), "bytes");
  bench::Figure(n + "encode_" + name + "_ns", ourEncode, "ns/message");
  bench::Figure(n + "encode_" + name + "_baseline_ns", theirEncode, "ns/message");
  bench::Figure(n + "encode_" + name + "_ratio", ourEncode / theirEncode, "x");
  bench::Figure(n + "decode_" + name + "_ns", ourDecode, "ns/message");
  bench::Figure(n + "decode_" + name + "_baseline_ns", theirDecode, "ns/message");
  bench::Figure(n + "decode_" + name + "_ratio", ourDecode / theirDecode, "x");
  bench::Figure(n + "decode_" + name + "_reused_baseline_ns", theirDecodeReused, "ns/message");
  bench::Figure(n + "decode_" + name + "_reused_ratio", ourDecode / theirDecodeReused, "x");
  bench::Figure(n + "encode_" + name + "_generated_ns", generatedEncode, "ns/message");
  bench::Figure(n + "encode_" + name + "_in_place_ns", ourEncodeInPlace, "ns/message");
  bench::Figure(n + "encode_" + name + "_vs_generated", ourEncodeInPlace / generatedEncode, "x");
  bench::Figure(n + "decode_" + name + "_generated_ns", generatedDecode, "ns/message");
  bench::Figure(n + "decode_" + name + "_vs_generated", ourDecodeThird / generatedDecode, "x");
}

// A request sent, its response and a key-frame push received, through every layer.
void Allocations(const Json::Value& protos, const std::string& keyFrameWire) {
  Json::Document dict = Json::Parse(R"({"onFrameRolesKeyData": 1, "room.info": 2})", "dict");
  Networks::MessageProtocol protocol(dict, protos, protos);
  Json::Document frame = Json::Parse(KeyFrame(), "frame");

  std::vector<std::uint8_t> received;
  received.reserve(256);
  std::uint64_t decodedMessageAllocations = 0;
  int messages = 0;
  Networks::PackageFramer framer([&](PooledBuffer bytes) {
    Networks::Package package = Networks::PackageProtocol::decode(bytes.span());
    auto message = protocol.decode(package.body.span(), std::size_t(package.length));
    if (!message) throw std::runtime_error("message dropped");
    ++messages;
    // What any message with a route and data costs by itself: its route text and its document
    // (the allocator object, its base allocator; the document's memory is one malloc, uncounted).
    bench::AllocScope floor;
    Networks::Message same{message->type, message->route, message->id, Json::Document(rapidjson::kObjectType)};
    same.data.AddMember("frame", 1, same.data.GetAllocator());
    decodedMessageAllocations += floor.Count();
  });
  auto receive = [&](std::uint8_t flag, std::uint32_t id) {
    received.assign({0, 0, 0, 0, flag});
    if (id != 0) {
      std::uint8_t varint[5];
      received.insert(received.end(), varint, varint + Networks::Encoder::writeVarint(varint, id));
    } else {
      received.insert(received.end(), {0x00, 0x01});  // the route code
    }
    received.insert(received.end(), keyFrameWire.begin(), keyFrameWire.end());
    std::size_t body = received.size() - 4;
    received[0] = std::uint8_t(Networks::PackageType::PKG_DATA);
    received[1] = std::uint8_t(body >> 16);
    received[2] = std::uint8_t(body >> 8);
    received[3] = std::uint8_t(body);
    framer.processBytes(std::span(received).first(3));  // as a read would split it
    framer.processBytes(std::span(received).subspan(3));
  };
  std::uint32_t id = 20000;  // three-byte ids all along: the warm-up meets every array size
  auto round = [&] {
    ++id;
    PooledBuffer request = protocol.encode("onFrameRolesKeyData", id, frame);
    PooledBuffer package = Networks::PackageProtocol::encode(Networks::PackageType::PKG_DATA, request.span());
    Keep(package.data());
    receive(0x04, id);  // the response
    receive(0x07, 0);   // a push
  };
  for (int i = 0; i < 1000; ++i) round();  // warm the pool
  messages = 0;
  decodedMessageAllocations = 0;
  const int rounds = 20000;
  bench::AllocScope all;
  for (int i = 0; i < rounds; ++i) round();
  double total = double(all.Count() - decodedMessageAllocations);
  double floor = double(decodedMessageAllocations);
  bench::Figure("net.allocs_decoded_message", floor / messages, "allocations/message");
  bench::Figure("net.allocs_per_message", (total - floor) / (rounds + messages), "allocations/message");
}

void Framing() {
  std::mt19937 random(11);
  std::vector<std::uint8_t> stream;
  for (int i = 0; i < 4000; ++i) {
    std::vector<std::uint8_t> body(random() % 2000);
    for (auto& b : body) b = std::uint8_t(random());
    PooledBuffer package = Networks::PackageProtocol::encode(Networks::PackageType::PKG_DATA, body);
    stream.insert(stream.end(), package.begin(), package.end());
  }
  std::vector<std::size_t> splits;
  for (std::size_t at = 0; at < stream.size();) {
    std::size_t n = std::min<std::size_t>(1 + random() % 8192, stream.size() - at);
    splits.push_back(n);
    at += n;
  }
  std::size_t packages = 0;
  Networks::PackageFramer framer([&](PooledBuffer package) {
    Keep(package.data());
    ++packages;
  });
  auto feed = [&] {
    std::size_t at = 0;
    for (std::size_t n : splits) {
      framer.processBytes(std::span(stream).subspan(at, n));
      at += n;
    }
  };
  auto copy = [&] {  // the baseline: the same bytes through memcpy into one reused buffer
    static std::vector<std::uint8_t> into(8192);
    std::size_t at = 0;
    for (std::size_t n : splits) {
      std::memcpy(into.data(), stream.data() + at, n);
      Keep(into.data());
      at += n;
    }
  };
  auto [ns, copyNs] = Race(3, feed, copy);
  bench::Figure("net.framing_mb_per_s", double(stream.size()) / ns * 1e3, "MB/s");
  bench::Figure("net.framing_memcpy_mb_per_s", double(stream.size()) / copyNs * 1e3, "MB/s");
  bench::Figure("net.framing_memcpy_ratio", ns / copyNs, "x");
}

}  // namespace

int main() {
  try {
    Json::Document protos = Json::Parse(ReadFile(NET_CODEC_PROTOS), NET_CODEC_PROTOS);
    Networks::Protobuf protobuf(protos, protos);
    Baseline baseline;
    CompareCodec<bench::FrameRolesKeyData>("small", "onFrameRolesKeyData", "FrameRolesKeyData", KeyFrame(), 200000,
                                           protobuf, baseline);
    CompareCodec<bench::RoomInfo>("nested", "room.info", "RoomInfo", Room(), 5000, protobuf, baseline);
    Allocations(protos, baseline.Make("FrameRolesKeyData", KeyFrame())->SerializeAsString());
    Framing();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench-net-codec: %s\n", e.what());
    return 1;
  }
  return 0;
}
