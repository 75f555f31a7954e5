#pragma once
// The one command-line style of every tool (CLI11): "--opt value" and "--opt=value", "--help" (and
// "-h") on standard output with exit code 0, bad usage on standard error with the reason and exit
// code 2. The options that several tools share are declared here once, so that one flag means one
// thing everywhere. A tool:
//
//   tools::CommandLine cli("fc-name", "What the tool does, in one sentence.");
//   cli.app.add_option("FILE", file, "the record to read")->required();
//   tools::AddDataOption(cli.app, data);
//   if (auto code = cli.Parse(argc, argv)) return *code;
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

namespace tools {

// What the help of every tool ends with.
inline constexpr const char* kExitCodes =
    "Exit codes: 0 done; 1 what was checked does not hold; 2 bad usage or input (the reason on standard error).";

class CommandLine {
 public:
  CommandLine(std::string tool, std::string description) : app(std::move(description), std::move(tool)) {
    app.footer(kExitCodes);
    app.option_defaults()->always_capture_default();
  }

  // Parses the arguments. Nothing when the tool goes on; otherwise the exit code to end with: 0
  // after printing the help on standard output, 2 after printing "<tool>: <reason>" and a pointer
  // to the help on standard error.
  std::optional<int> Parse(int argc, const char* const* argv) {
    try {
      app.parse(argc, argv);
      return std::nullopt;
    } catch (const CLI::CallForHelp&) {
      std::cout << app.help() << std::flush;
      return std::cout ? 0 : 2;
    } catch (const CLI::ParseError& e) {
      std::cerr << app.get_name() << ": " << e.what() << "\n"
                << "run '" << app.get_name() << " --help' for the options\n";
      return 2;
    }
  }

  CLI::App app;
};

// A check for an option that takes a whole number of 0 or more, digits only (CLI11 alone would take
// "-1" for an unsigned option).
inline const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
      if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return "";
      return "needs a whole number of 0 or more, not \"" + text + "\"";
    },
    "", "whole number");

// --data DIR: the battle data folder, data/sample of the repository unless given.
inline CLI::Option* AddDataOption(CLI::App& app, std::filesystem::path& folder) {
  return app.add_option("--data", folder, "the battle data folder")->type_name("DIR");
}

// --trace OUT: one line per logic frame to OUT, "-" for standard output (before the result).
inline CLI::Option* AddTraceOption(CLI::App& app, std::optional<std::string>& out) {
  return app
      .add_option("--trace", out,
                  "write one line per logic frame to OUT (- for standard output, before the result); "
                  "the columns are listed in the README")
      ->type_name("OUT");
}

// --plot OUT.svg: a picture of the battle (life and power of both sides over the logic frames).
inline CLI::Option* AddPlotOption(CLI::App& app, std::optional<std::string>& out) {
  return app
      .add_option("--plot", out, "draw life and power of both sides over the logic frames, hits and guards marked, into an SVG file")
      ->type_name("OUT.svg");
}

}  // namespace tools
