#pragma once
// What the launch tests read beside the code under test: files whole ("" when missing), and the
// control requests of the pack server (tests/pack_server.py) pumped through the runtime's web
// layer, answered within 5 s.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebRequests.h"

namespace LaunchTests {

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The body of the server's answer to a GET of url, or to a PUT of *put: what of it came within 5 s.
inline std::string CallServer(Engine::Runtime& runtime, const std::string& url, const std::string* put = nullptr) {
  auto r = put ? Engine::WebRequest::Put(url, std::vector<std::uint8_t>(put->begin(), put->end()))
               : Engine::WebRequest::Get(url);
  r->Send();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!r->IsDone() && std::chrono::steady_clock::now() < end) {
    runtime.web().Wait(5);
    runtime.web().Pump();
  }
  return std::string(r->Text());
}

}  // namespace LaunchTests
