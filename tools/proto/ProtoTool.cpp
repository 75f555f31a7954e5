// fc-proto: the game-server protobuf codec on the command line, for reading captured traffic.
//   fc-proto encode --protos FILE --route ROUTE   a JSON message on stdin -> protobuf bytes on stdout
//   fc-proto decode --protos FILE --route ROUTE   protobuf bytes on stdin -> the JSON message on stdout
// FILE holds one proto set: an object of routes, as one side of a handshake's "protos" holds.
// Exit status: 0 done, 2 bad usage or input, or output that cannot be written (the reason on
// standard error). Inputs are read within the input limit; FILE must be a regular file.
#include "io/ReadInput.h"
#include "json/Json.h"
#include "net/codec/Protobuf.h"
#include "tools/common/CommandLine.h"
#include "tools/common/ToolOutput.h"

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

namespace {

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
  std::string protos, route;
  tools::CommandLine cli("fc-proto", "The game server's protobuf codec, for reading captured traffic.");
  cli.app.require_subcommand(1);
  std::string mode;
  for (const char* name : {"encode", "decode"}) {
    CLI::App* sub = cli.app.add_subcommand(
        name, std::string(name) == "encode" ? "a JSON message on standard input to protobuf bytes on standard output"
                                            : "protobuf bytes on standard input to the JSON message on standard output");
    sub->add_option("--protos", protos, "one proto set: an object of routes, as one side of a handshake's \"protos\"")
        ->type_name("FILE")
        ->required();
    sub->add_option("--route", route, "the message's route")->required();
    sub->footer(tools::kExitCodes);
    sub->callback([&mode, name] { mode = name; });
  }
  if (auto code = cli.Parse(argc, argv)) return *code;
  std::ios::sync_with_stdio(false);
  try {
    return Run(mode, protos, route);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}
