// fc-proto: the game-server protobuf codec on the command line, for reading captured traffic.
//   fc-proto encode --protos FILE --route ROUTE   a JSON message on stdin -> protobuf bytes on stdout
//   fc-proto decode --protos FILE --route ROUTE   protobuf bytes on stdin -> the JSON message on stdout
// FILE holds one proto set: an object of routes, as one side of a handshake's "protos" holds.
// Exit status: 0 done, 2 bad usage or input, or output that cannot be written (the reason on
// standard error). Inputs are read within the input limit; FILE must be a regular file.
#include "io/ReadInput.h"
#include "json/Json.h"
#include "net/codec/Protobuf.h"
#include "tools/common/ToolOutput.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: fc-proto encode|decode --protos FILE --route ROUTE\n";

int Fail(const std::string& reason) {
  std::cerr << "fc-proto: " << reason << "\n";
  return 2;
}

int Run(std::string_view mode, const std::string& protosPath, const std::string& route) {
  Json::Document protos = Json::Parse(io::ReadFile(protosPath), protosPath);
  if (!protos.IsObject()) return Fail(protosPath + ": expected an object of routes");
  Networks::Protobuf protobuf(protos, protos);
  if (!protobuf.encoder.hasRoute(route)) return Fail("route " + route + " is not in " + protosPath);

  std::string input = io::ReadDescriptor(0, "standard input");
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
  return tools::Finish("fc-proto", 0);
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
