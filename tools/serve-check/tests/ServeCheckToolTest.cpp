/*
 * Starts the real service on a free port, sends it requests with curl and checks both the answers
 * and the log lines it prints. The port is known only from the line printed at startup, so a test
 * waits for readiness before it builds a URL or tries the port again. Bad usage and a taken port
 * are run as plain commands and judged by exit code and output.
 */
#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <string>

#include "engine/web/tests/TestPeer.h"
#include "tools/common/tests/ToolRun.h"

namespace {

using EngineTests::TestPeer;
using ::testing::HasSubstr;

const std::string kTool = FIGHTCORE_BINARY_DIR "/bin/fc-serve-check";

// Reads the number after the last colon, so a line ending in ":8080" gives 8080.
int PortOf(const std::string& line) { return std::stoi(line.substr(line.rfind(':') + 1)); }

TEST(ServeCheckTool, AnswersLogsAndStopsCleanly) {
  // Stopping ends the process, so each signal gets a fresh one.
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    TestPeer tool(kTool + " --port 0", "listening on 127.0.0.1:");
    ASSERT_TRUE(tool.ready());
    std::string url = "http://127.0.0.1:" + std::to_string(PortOf(tool.readyLine())) + "/";
    std::string answer = EngineTests::RunShell("curl -s --max-time 20 --data '{\"filePath\":\"guard.json\"}' " + url);
    std::string expected = tools::testing::ReadFile(FIGHTCORE_SOURCE_DIR "/data/sample/records/guard.result");
    // The result file ends in a newline that the JSON answer does not contain.
    expected.pop_back();
    EXPECT_EQ(answer, "{\"code\":0,\"checkResult\":" + expected + "}");
    EXPECT_EQ(tool.Line("POST"), "POST guard.json code 0");
    EngineTests::RunShell("curl -s --max-time 20 '" + url + "?path=../README.md'");
    // A missing log line becomes an empty text, which fails the match.
    EXPECT_THAT(tool.Line("GET").value_or(""), HasSubstr("GET ../README.md code 1: path \"../README.md\" refused"));
    EngineTests::RunShell("curl -s --max-time 20 -X DELETE " + url);
    EXPECT_EQ(tool.Line("DELETE"), "DELETE - code 1: Param filePath is null");
    EXPECT_EQ(tool.Stop(signal), 0);
  }
}

TEST(ServeCheckTool, BadUsageAndAPortInUse) {
  // Must live until the end of the test, since it holds the port that a later run has to find
  // taken.
  TestPeer first(kTool + " --port 0", "listening on ");
  ASSERT_TRUE(first.ready());
  std::string taken = std::to_string(PortOf(first.readyLine()));
  // The value x fails the whole-number check, while 70000 passes it and fails the range check.
  const tools::testing::ToolCase cases[] = {
      {"--port x", 2, "", "--port: needs a whole number of 0 or more, not \"x\""},
      {"--port 70000", 2, "", "--port: Value 70000 not in range 0 to 65535"},
      {"--records /nonexistent/records", 2, "", "records folder /nonexistent/records does not exist"},
      {"--bind", 2, "", "--bind: 1 required ADDR missing"},
      {"--frobnicate 1", 2, "", "The following arguments were not expected: 1 --frobnicate"},
  };
  tools::testing::ExpectToolRuns("fc-serve-check", cases);
  auto inUse = tools::testing::RunTool("fc-serve-check", "--port " + taken);
  EXPECT_EQ(inUse.status, 2);
  EXPECT_THAT(inUse.err, HasSubstr("cannot listen on 127.0.0.1:" + taken));
  auto help = tools::testing::RunTool("fc-serve-check", "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("Usage: fc-serve-check"));
}

}  // namespace
