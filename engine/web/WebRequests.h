#pragma once
// The runtime's web service: runs every sent WebRequest on one libcurl multi handle, moved on by
// the frame pump (Pump, once a frame before the routines); never a thread per request and never a
// blocking call. Its settings: the CA file that HTTPS servers are checked against, and the
// folders that file addresses may read from (the application's four folders).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace Engine {

class Application;
class WebRequest;

class WebRequests {
 public:
  explicit WebRequests(const Application& application);
  ~WebRequests();  // requests still running end as network errors ("aborted")
  WebRequests(const WebRequests&) = delete;
  WebRequests& operator=(const WebRequests&) = delete;

  // A PEM file of the CAs to trust; empty: the system's store. For requests sent afterwards.
  void SetCaFile(std::filesystem::path file) { caFile_ = std::move(file); }
  const std::filesystem::path& CaFile() const { return caFile_; }

  // Moves every running request on as far as it can without waiting (with a read-ahead request
  // running, reading what keeps arriving for a few milliseconds at most), and completes those
  // that finished. Main thread.
  void Pump();
  // Waits at most `milliseconds` for network activity of a running request (for loops that have
  // nothing else to do between frames); at once when none runs.
  void Wait(int milliseconds);
  std::size_t Running() const { return running_.size(); }

 private:
  friend class WebRequest;
  struct Multi;
  void Start(WebRequest& request);
  void Abort(WebRequest& request);
  std::vector<std::filesystem::path> FileRoots() const;

  const Application& application_;
  std::filesystem::path caFile_;
  std::unique_ptr<Multi> multi_;
  std::vector<WebRequest*> running_;
  std::uint64_t received_ = 0;  // body bytes of all requests, to tell when a Pump made progress
};

}  // namespace Engine
