// fc-serve-check: runs the local battle-check service headless until SIGINT or SIGTERM.
//   fc-serve-check [--port N] [--records DIR] [--data DIR] [--bind ADDR]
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
#include "tools/common/RecordTool.h"

namespace {

volatile std::sig_atomic_t stopAsked = 0;

void AskStop(int) { stopAsked = 1; }

int Usage(const std::string& why) {
  std::cerr << "fc-serve-check: " << why << "\n"
            << "usage: fc-serve-check [--port N] [--records DIR] [--data DIR] [--bind ADDR]\n";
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
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << "usage: fc-serve-check [--port N] [--records DIR] [--data DIR] [--bind ADDR]\n"
                   "Answers battle checks over HTTP (POST {\"filePath\": F} or GET ?path=F, F inside the\n"
                   "records folder) until SIGINT or SIGTERM. Defaults: port 3002, bind 127.0.0.1,\n"
                   "data data/sample, records data/sample/records. Port 0 picks a free one.\n";
      return 0;
    }
    if (i + 1 >= argc) return Usage(arg.starts_with("--") ? arg + " needs a value" : "unexpected " + arg);
    std::string value = argv[++i];
    if (arg == "--port") {
      try {
        std::size_t used = 0;
        int port = std::stoi(value, &used);
        if (used != value.size() || port < 0 || port > 65535) throw std::invalid_argument(value);
        settings.port = port;
      } catch (const std::exception&) {
        return Usage("--port needs a port number, not \"" + value + "\"");
      }
    } else if (arg == "--records") {
      settings.recordsFolder = value;
    } else if (arg == "--data") {
      settings.dataFolder = value;
    } else if (arg == "--bind") {
      settings.bindAddress = value;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  std::error_code error;
  if (!std::filesystem::is_directory(settings.recordsFolder, error)) {
    return Usage("records folder " + settings.recordsFolder.string() + " does not exist");
  }
  if (!std::filesystem::is_directory(settings.dataFolder, error)) {
    return Usage("data folder " + settings.dataFolder.string() + " does not exist");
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
