#include "net/check/HTTPServer.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <stdexcept>

#include "battle/data/FileTextLoader.h"
#include "battle/base/Fps.h"
#include "battle/data/RoleJsonDataCache.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace Networks {

namespace {

// The texts the data-file hook loaded, by name, kept for the process (main thread only).
std::map<std::string, std::string, std::less<>>& myDictionary() {
  static std::map<std::string, std::string, std::less<>> texts;
  return texts;
}

}  // namespace

HTTPServer::HTTPServer(HTTPServerSettings settings) : settings_(std::move(settings)), check_(settings_.recordsFolder) {}

HTTPServer::~HTTPServer() { Close(); }

std::string HTTPServer::LoadJsonStr(std::string_view strName) {
  auto& texts = myDictionary();
  if (auto it = texts.find(strName); it != texts.end()) return it->second;
  if (!dataRoot_) return "";
  std::string text = Game::FileTextLoader(*dataRoot_).Load(strName);
  ++loads_;
  texts.emplace(std::string(strName), text);
  return text;
}

void HTTPServer::OnStart() {
  listener_ = std::make_unique<httplib::Server>();
  httplib::Server& server = *listener_;
  // Address reuse only: the library would also ask for port sharing, which lets a second listener
  // take the same port.
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server.set_tcp_nodelay(true);  // an answer's head and body go out at once, not 40 ms apart
  server.set_payload_max_length(settings_.maxBodyBytes);
  server.set_read_timeout(settings_.readTimeoutSeconds, 0);
  server.set_write_timeout(settings_.readTimeoutSeconds, 0);
  auto handler = [this](const httplib::Request& req, httplib::Response& res) {
    auto pending = std::make_shared<Pending>();
    pending->request.method = req.method;
    if (req.has_param("path")) pending->request.queryPath = req.get_param_value("path");
    pending->request.body = req.body;
    std::unique_lock<std::mutex> hold(lock_);
    if (closing_) {
      res.status = 503;
      return;
    }
    lsContext.push_back(pending);
    answered_.wait(hold, [&] { return pending->answered || closing_; });
    if (!pending->answered) {
      res.status = 503;  // the service closed first: the request is dropped
      return;
    }
    res.status = 200;
    res.set_content(pending->answer, std::string(BattleCheck::kContentType));
  };
  const std::string any = ".*";
  server.Get(any, handler);
  server.Post(any, handler);
  server.Put(any, handler);
  server.Patch(any, handler);
  server.Delete(any, handler);
  server.Options(any, handler);

  if (settings_.port == 0) {
    port_ = server.bind_to_any_port(settings_.bindAddress);
  } else if (server.bind_to_port(settings_.bindAddress, settings_.port)) {
    port_ = settings_.port;
  }
  if (port_ <= 0) {
    listener_.reset();
    port_ = 0;
    throw std::runtime_error("HTTPServer cannot listen on " + settings_.bindAddress + ":" +
                             std::to_string(settings_.port));
  }
  listenerDone_ = false;
  thread_ = std::thread([this, &server] {
    server.listen_after_bind();
    listenerDone_ = true;
  });

  try {
    Game::Fps::ISClient = false;
    dataRoot_ = std::filesystem::canonical(settings_.dataFolder);
    Game::Fps& fps = Game::Fps::instance();
    fps.LoadStrDele = &HTTPServer::LoadJsonStr;
    fps.LogDele = [](std::string_view) {};
    fps.ErrorLogDele = [](std::string_view) {};
    Game::RoleJsonDataCache::instance().ServerDecodeBaseData();
  } catch (...) {
    Close();  // a service without its data answers nothing
    throw;
  }
  if (!sceneObject().Parent()) runtime().KeepAcrossLoads(sceneObject());
}

std::size_t HTTPServer::Queued() {
  std::lock_guard<std::mutex> hold(lock_);
  return lsContext.size();
}

void HTTPServer::OnFrame() {
  std::vector<std::shared_ptr<Pending>> queued;
  {
    std::lock_guard<std::mutex> hold(lock_);
    queued.swap(lsContext);
  }
  for (auto& pending : queued) {
    std::string answer = check_.Answer(pending->request);
    if (onAnswered) {
      std::string path = BattleCheck::RecordPath(pending->request).value_or("");
      onAnswered(pending->request.method, path, answer);
    }
    std::lock_guard<std::mutex> hold(lock_);
    pending->answer = std::move(answer);
    pending->answered = true;
  }
  if (!queued.empty()) answered_.notify_all();
}

void HTTPServer::Close() {
  if (!listener_) return;
  {
    std::lock_guard<std::mutex> hold(lock_);
    closing_ = true;
    lsContext.clear();
  }
  answered_.notify_all();
  // A stop asked before the listener's loop has begun is not seen by it: wait until the loop runs
  // (or has already returned), then stop it.
  if (thread_.joinable()) {
    while (!listener_->is_running() && !listenerDone_) std::this_thread::yield();
  }
  listener_->stop();
  if (thread_.joinable()) thread_.join();
  listener_.reset();
}

}  // namespace Networks
