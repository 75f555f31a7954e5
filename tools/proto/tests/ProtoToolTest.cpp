// fc-proto from the outside: bytes through encode and back through decode, and its exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "engine/tests/Shell.h"

namespace {

struct Result {
  int status;
  std::string out;
};

Result Proto(const std::string& args, const std::string& input) {
  std::string in = std::string(FIGHTCORE_BINARY_DIR) + "/proto-tool-input-" + std::to_string(::getpid());
  std::ofstream(in, std::ios::binary) << input;
  std::string command = FIGHTCORE_BINARY_DIR "/bin/fc-proto " + args + " <" + in + " 2>/dev/null";
  EngineTests::ShellRun run = EngineTests::RunShellCommand(command);
  std::remove(in.c_str());
  return {run.status, std::move(run.out)};
}

const std::string kSet = "--protos " FIGHTCORE_SOURCE_DIR "/net/tests/data/codec.json --route area.playerHandler.update";

TEST(ProtoTool, EncodesAndDecodes) {
  Result encoded = Proto("encode " + kSet, R"({"uid":300,"hp":-1,"name":"k"})");
  ASSERT_EQ(encoded.status, 0);
  EXPECT_EQ(encoded.out, std::string("\x08\xAC\x02\x10\x01\x3A\x01k", 8));
  Result decoded = Proto("decode " + kSet, encoded.out);
  EXPECT_EQ(decoded.status, 0);
  EXPECT_EQ(decoded.out, "{\"uid\":300,\"hp\":-1,\"name\":\"k\"}\n");
}

TEST(ProtoTool, BadInputExitsWith2) {
  const std::pair<std::string, std::string> cases[] = {
      {"encode " + kSet, R"({"hp":1})"},     // a required field missing
      {"encode " + kSet, R"({"uid":-1})"},   // a value of the wrong kind
      {"encode " + kSet, "[1]"},             // not an object
      {"decode " + kSet, "\x08"},            // cut bytes
      {"decode --protos /nonexistent --route r", ""},
      {"decode --protos " FIGHTCORE_SOURCE_DIR "/net/tests/data/codec.json --route nope", ""},
      {"transcode " + kSet, ""},
      {"encode --route r", "{}"},
  };
  for (const auto& [args, input] : cases) EXPECT_EQ(Proto(args, input).status, 2) << args << " < " << input;
}

}  // namespace
