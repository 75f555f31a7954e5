#pragma once
// The local battle-check service: a scene component that answers battle-check requests over HTTP
// (see BattleCheck for what it answers).
//
// On its first frame it listens (by default on 127.0.0.1 only; all interfaces only when the
// settings ask for "0.0.0.0"), installs the battle's data-file hook (HTTPServer::LoadJsonStr over
// the data folder, each text loaded once and kept) and silent log hooks, decodes the base tables
// and every published role, and keeps its object across scene loads. A listener that cannot start
// (the port in use) stops that start-up: the hooks stay as they were and the error is logged.
//
// A worker thread accepts the connections and reads each request whole (the body capped at
// maxBodyBytes, the headers at the HTTP library's 8 KiB, a client silent for readTimeoutSeconds
// dropped), then queues it; the main thread answers every queued request in arrival order in the
// next frame. A slow client only ever holds a worker thread, never the main thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "net/check/BattleCheck.h"

namespace httplib {
class Server;
}

namespace Networks {

struct HTTPServerSettings {
  std::string bindAddress = "127.0.0.1";
  int port = 3002;  // 0: any free port (see HTTPServer::Port)
  std::filesystem::path recordsFolder = ".";
  std::filesystem::path dataFolder = "data/sample";
  std::size_t maxBodyBytes = 1u << 20;
  int readTimeoutSeconds = 5;
};

class HTTPServer : public Engine::Component {
 public:
  explicit HTTPServer(HTTPServerSettings settings);
  ~HTTPServer() override;

  void OnStart() override;
  void OnFrame() override;
  void OnQuit() override { Close(); }
  void OnDestroy() override { Close(); }

  bool Listening() const { return thread_.joinable(); }
  int Port() const { return port_; }  // the bound port once listening
  std::size_t Queued();                // requests waiting for the next frame
  // Called on the main thread after each answer: method, record path ("" for none), answer text.
  std::function<void(std::string_view method, std::string_view path, std::string_view answer)> onAnswered;

  // The battle's data-file hook while the service runs: the text of a data file under the data
  // folder, loaded on the first ask and kept (myDictionary) for the process.
  static std::string LoadJsonStr(std::string_view strName);
  static std::size_t LoadCount() { return loads_; }  // files read so far (not answered from the cache)

 private:
  struct Pending {
    CheckRequest request;
    std::string answer;
    bool answered = false;
  };
  void Close();

  HTTPServerSettings settings_;
  BattleCheck check_;
  std::unique_ptr<httplib::Server> listener_;
  std::thread thread_;
  std::atomic<bool> listenerDone_{false};  // the listener thread's loop has returned
  int port_ = 0;

  std::mutex lock_;  // guards lsContext and closing_
  std::condition_variable answered_;
  std::vector<std::shared_ptr<Pending>> lsContext;
  bool closing_ = false;

  static inline std::optional<std::filesystem::path> dataRoot_;
  static inline std::size_t loads_ = 0;
};

}  // namespace Networks
