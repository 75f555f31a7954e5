// fc-serve-check: runs the local battle-check service headless until SIGINT or SIGTERM.
//   fc-serve-check [--port N] [--records DIR] [--data DIR] [--bind ADDR]   (--help for the options)
// Prints "listening on ADDR:PORT" once it listens, then one line per answered request:
// the method, the record path ("-" for none) and "code 0", or "code 1: " and the reason.
// Exit 0 after a clean stop; 2 for bad usage or a service that cannot start, with the reason on
// standard error.
#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "json/Json.h"
#include "net/check/HTTPServer.h"
#include "tools/common/CommandLine.h"
#include "tools/common/RecordTool.h"

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void AskStop(int) { stopAsked = 1; }

int Fail(const std::string& why) {
  std::cerr << "fc-serve-check: " << why << "\n";
  return 2;
}

std::string Summary(std::string_view answer) {
  try {
    Json::Document doc = Json::Parse(answer, "answer");
    if (doc["code"].GetInt() == 0) return "code 0";
    return "code 1: " + std::string(doc["errMsg"].GetString());
  } catch (const std::exception&) {
    return std::string(answer);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Networks::HTTPServerSettings settings;
  settings.dataFolder = tools::DefaultDataFolder();
  settings.recordsFolder = settings.dataFolder / "records";
  tools::CommandLine cli("fc-serve-check",
                         "Answers battle checks over HTTP (POST {\"filePath\": F} or GET ?path=F, F inside the records "
                         "folder) until SIGINT or SIGTERM.");
  cli.app.add_option("--port", settings.port, "the port to listen on (0 picks a free one)")
      ->type_name("N")
      ->check(tools::kWholeNumber)
      ->check(CLI::Range(0, 65535));
  cli.app.add_option("--records", settings.recordsFolder, "the folder the checked records must lie in")->type_name("DIR");
  tools::AddDataOption(cli.app, settings.dataFolder);
  cli.app.add_option("--bind", settings.bindAddress, "the address to listen on")->type_name("ADDR");
  if (auto code = cli.Parse(argc, argv)) return *code;
  std::error_code error;
  if (!std::filesystem::is_directory(settings.recordsFolder, error)) {
    return Fail("records folder " + settings.recordsFolder.string() + " does not exist");
  }
  if (!std::filesystem::is_directory(settings.dataFolder, error)) {
    return Fail("data folder " + settings.dataFolder.string() + " does not exist");
  }

  struct sigaction action {};
  action.sa_handler = AskStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);

  Engine::Runtime runtime;
  runtime.time().SetTargetFrameRate(1000);  // nothing is drawn: answer as soon as a request is whole
  auto& server = runtime.CreateObject("HTTPServer").AddComponent<Networks::HTTPServer>(settings);
  server.onAnswered = [](std::string_view method, std::string_view path, std::string_view answer) {
    std::cout << method << " " << (path.empty() ? std::string("-") : std::string(path)) << " " << Summary(answer)
              << std::endl;
  };
  runtime.RunFrame();
  if (!server.Listening()) {
    std::cerr << "fc-serve-check: the service did not start (see above)\n";
    return 2;
  }
  std::cout << "listening on " << settings.bindAddress << ":" << server.Port() << std::endl;
  while (!stopAsked) runtime.RunFrame();
  runtime.Quit();
  std::cerr << "fc-serve-check: stopped\n";
  return 0;
}
