// fc-proto: the game-server protobuf codec on the command line, for reading captured traffic.
//   fc-proto encode --protos FILE --route ROUTE   a JSON message on stdin -> protobuf bytes on stdout
//   fc-proto decode --protos FILE --route ROUTE   protobuf bytes on stdin -> the JSON message on stdout
// FILE holds one proto set: an object of routes, as one side of a handshake's "protos" holds.
// Exit status: 0 done, 2 bad usage or input (the reason on standard error).
#include "json/Json.h"
#include "net/codec/Protobuf.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: fc-proto encode|decode --protos FILE --route ROUTE\n";

int Fail(const std::string& reason) {
  std::cerr << "fc-proto: " << reason << "\n";
  return 2;
}

std::string ReadAll(std::istream& in) {
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Run(std::string_view mode, const std::string& protosPath, const std::string& route) {
  std::ifstream file(protosPath, std::ios::binary);
  if (!file) return Fail("cannot read " + protosPath);
  Json::Document protos = Json::Parse(ReadAll(file), protosPath);
  if (!protos.IsObject()) return Fail(protosPath + ": expected an object of routes");
  Networks::Protobuf protobuf(protos, protos);
  if (!protobuf.encoder.hasRoute(route)) return Fail("route " + route + " is not in " + protosPath);

  std::string input = ReadAll(std::cin);
  if (mode == "encode") {
    Json::Document msg = Json::Parse(input, "standard input");
    if (!msg.IsObject()) return Fail("standard input: expected a JSON object");
    auto bytes = protobuf.encode(route, msg);
    if (!bytes) return Fail("the message lacks a required field of " + route);
    std::cout.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
  } else {
    auto msg = protobuf.decode(route, std::span(reinterpret_cast<const std::uint8_t*>(input.data()), input.size()));
    std::cout << Json::Write(*msg) << "\n";
  }
  std::cout.flush();
  return std::cout ? 0 : Fail("cannot write standard output");
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty() || (args[0] != "encode" && args[0] != "decode")) return Fail(std::string("bad usage\n") + kUsage);
  std::string protos, route;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return Fail(std::string("missing value of ") + std::string(args[i]) + "\n" + kUsage);
    if (args[i] == "--protos")
      protos = args[i + 1];
    else if (args[i] == "--route")
      route = args[i + 1];
    else
      return Fail("unknown option " + std::string(args[i]) + "\n" + kUsage);
  }
  if (protos.empty() || route.empty()) return Fail(std::string("--protos and --route are needed\n") + kUsage);
  std::ios::sync_with_stdio(false);
  try {
    return Run(args[0], protos, route);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
