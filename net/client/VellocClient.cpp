/*
 * Holds what game-server clients share: name lookup, connection states, requests and the sorting
 * of incoming messages. State changes are queued by NetWorkChanged and reach the listeners later,
 * from update, which then drives the transporter. Outgoing requests register a callback under a
 * number, and responseMessage uses that number, or the route of a push, to find the receiver. The
 * ways to disconnect differ only in the state they report; each then runs Dispose, and
 * MakeProtocol makes the client usable again.
 */
#include "net/client/VellocClient.h"

#include "app/ErrorRecord.h"
#include "app/QVNativeCallLua.h"
#include "app/utils/QVUtils.h"
#include "battle/base/Fps.h"
#include "net/client/NetConfig.h"
#include "net/transport/NetLog.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <exception>

namespace Networks {

// One lock serves the state queues of all clients, so it is held only for short steps and not
// while listeners run.
std::mutex VellocClient::m_queueLockNetState;

namespace {

constexpr int kDnsAttempts = 10;

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Only a single digit between braces counts as a placeholder: "{1}" takes the second argument,
    // while "{10}" is copied as it stands. A number beyond the arguments yields nothing, and
    // inserted text is not searched again.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
        pattern[i + 1] <= '9') {
      std::size_t n = std::size_t(pattern[i + 1] - '0');
      if (n < args.size()) out += *(args.begin() + n);
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// One DNS lookup; literal texts of every address of the answer, in its order.
std::vector<std::string> LookUp(const std::string& host, bool& failed) {
  std::vector<std::string> addresses;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Naming one socket type keeps the resolver from listing each address once per type; the search
  // below drops duplicates that remain.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* answer = nullptr;
  failed = ::getaddrinfo(host.c_str(), nullptr, &hints, &answer) != 0;
  if (failed) return addresses;
  for (addrinfo* a = answer; a; a = a->ai_next) {
    std::array<char, NI_MAXHOST> text{};
    // NI_NUMERICHOST gives the address as digits, with no reverse lookup. An address that cannot
    // be turned into text is skipped.
    if (::getnameinfo(a->ai_addr, a->ai_addrlen, text.data(), socklen_t(text.size()), nullptr, 0, NI_NUMERICHOST) == 0 &&
        std::find(addresses.begin(), addresses.end(), text.data()) == addresses.end())
      addresses.emplace_back(text.data());
  }
  ::freeaddrinfo(answer);
  return addresses;
}

}  // namespace

std::string FormatNetText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  return Format(pattern, args);
}

std::vector<std::string> ResolveHost(const std::string& host) {
  if (EndPoint::Parse(host, 0)) return {host};
  bool failed = false;
  return LookUp(host, failed);
}

VellocClient::VellocClient() : emptyMsg(rapidjson::kObjectType) {}

VellocClient::~VellocClient() {
  // Closes the connection but keeps the protocol object, which is freed by the next line while the
  // client it refers to still exists.
  Dispose(true);
  protocol.reset();
  Game::Fps::Log("Release:VellocClient");
}

void VellocClient::AddNetWorkStateChanged(StateCallback listener) {
  if (!listener) return;
  std::lock_guard hold(listenerLock);
  // The list is copied, changed and swapped in, so a delivery that is walking the old list in
  // update is not disturbed.
  auto next = std::make_shared<Listeners>(listeners ? *listeners : Listeners());
  next->push_back(std::move(listener));
  listenerCount = next->size();
  listeners = std::move(next);
}

void VellocClient::RemoveNetWorkStateChanged(const StateCallback& listener) {
  std::lock_guard hold(listenerLock);
  if (!listeners) return;
  auto next = std::make_shared<Listeners>(*listeners);
  // Searches from the end, so the latest of equal listeners goes: from A, B, A, removing A leaves
  // A, B.
  auto it = std::find(next->rbegin(), next->rend(), listener);
  if (it == next->rend()) return;
  // The base of a reverse iterator lies one element further on, hence the step with next before
  // converting.
  next->erase(std::next(it).base());
  listenerCount = next->size();
  listeners = std::move(next);
}

void VellocClient::NetWorkChanged(NetWorkState state) {
  std::lock_guard hold(m_queueLockNetState);
  netWorkState = state;
  // Without a listener the state is stored but not queued, so a listener added later does not hear
  // of it.
  if (HasStateListener()) lsNetState.push_back(state);
}

void VellocClient::initClient(const std::string& host, int port, bool isTcpEncrypt, ActionCallback) {
  mHost = host;
  this->port = port;
  mIsTcpEncpry = isTcpEncrypt;
  hostEntry.clear();
  if (EndPoint::Parse(host, 0)) {
    hostEntry.push_back(host);
    return;
  }
  // Tries follow one another without a pause; the first that yields an address ends the loop, and
  // ten empty ones report ERROR.
  for (int attempt = 0; attempt < kDnsAttempts; ++attempt) {
    hostEntry = LookUpHost(host);
    if (!hostEntry.empty()) return;
  }
  NetWorkChanged(NetWorkState::ERROR);
}

void VellocClient::update(float) {
  if (HasStateListener()) {
    {
      std::lock_guard hold(m_queueLockNetState);
      // The swap empties the queue under the lock. Listeners then run without it, so they may call
      // SelfDisconnect, which takes the same lock through NetWorkChanged.
      if (!lsNetState.empty()) delivering.swap(lsNetState);
    }
    std::size_t i = 0;
    for (; i < delivering.size(); ++i) {
      NetWorkState state = delivering[i];
      std::shared_ptr<const Listeners> current;
      {
        std::lock_guard hold(listenerLock);
        // Holding this pointer keeps the list alive even if a listener adds or removes one; such a
        // change counts from the next state on.
        current = listeners;
      }
      if (current)
        for (const StateCallback& listener : *current) listener(state);
      NetLog::Console("NetWorkState:" + std::string(NetWorkStateName(state)));
      // A final state is the last one delivered. If CONNECTED, DISCONNECTED and ERROR are waiting,
      // the first two are passed on, ERROR is dropped, and all listeners are removed.
      if (IsFinal(state)) {
        std::lock_guard hold(listenerLock);
        listeners.reset();
        listenerCount = 0;
        break;
      }
    }
    delivering.clear();
  }
  if (protocol) protocol->transporter->Update();
}

bool VellocClient::connect() { return connect(nullptr, nullptr); }
bool VellocClient::connect(const Json::Value& user) { return connect(&user, nullptr); }
bool VellocClient::connect(ActionCallback callback) {
  // Adapts a callback without arguments by dropping the handshake data; an empty one is tolerated.
  return connect(nullptr, [callback](const Json::Value&) {
    if (callback) callback();
  });
}

bool VellocClient::connect(const Json::Value* user, HandshakeCallback callback) {
  try {
    // Thrown into the handler below, so a missing protocol ends like a failed start: logged,
    // recorded and answered with false.
    if (!protocol) throw std::runtime_error("no connection to start");
    protocol->start(user, std::move(callback));
    return true;
  } catch (const std::exception& e) {
    NetLog::Console(e.what());
    App::RecordError(App::ErrorType::Network, false,
                     Format("Exception:{0}\n{1}, host:{2}, port{3}", {e.what(), "", mHost, std::to_string(port)}));
    return false;
  }
}

void VellocClient::request(std::string_view route, const Json::Value& msg, JsonCallback callback) {
  reqId += 1;
  // Registered before sending, so that the callback is in place however soon the answer arrives.
  eventManager.AddCallBack(reqId, std::move(callback));
  if (protocol) protocol->send(route, reqId, msg);
}

void VellocClient::request(std::string_view route, JsonCallback callback) { request(route, emptyMsg, std::move(callback)); }

void VellocClient::notify(std::string_view route, const Json::Value& msg) {
  // Number 0 marks a message with no callback; request raises its counter before use.
  if (protocol) protocol->send(route, 0, msg);
}

std::vector<std::string> VellocClient::LookUpHost(const std::string& host) {
  bool failed = false;
  return LookUp(host, failed);
}

void VellocClient::WriteBattleLog(std::string_view line) const { Game::Fps::Log(line); }

void VellocClient::responseMessage(std::optional<Message> msg) {
  if (!msg) return;
  App::QVNativeCallLua& lua = App::QVNativeCallLua::instance();
  // Script notices come before the callback and apply to pushes as well as responses.
  if (lua.isInit && lua.RemoveNetWait) lua.RemoveNetWait(msg->route);
  if (lua.isInit && lua.ToastError && msg->data.IsObject() && msg->data.HasMember("errMsg"))
    lua.ToastError(Json::Write(msg->data));
  if (msg->type == MessageType::MSG_RESPONSE) {
    if (LogsMessages()) {
      NetConfig& config = NetConfig::instance();
      bool quiet = false;
      // These names go through the route table because the message carries the mapped route, not
      // the name. They are left out of the log but still reach their callbacks.
      for (const char* key : {"ping", "updateLoadingState", "getLatestChatMsgId", "sendCityPos"})
        quiet = quiet || msg->route == config.GetInterface(key);
      if (!quiet)
        WriteBattleLog("#### RESPONSE ID:" + msg->route + " \nJson:" + App::QVUtils::ConvertJsonString(Json::Write(msg->data)));
    }
    eventManager.InvokeCallBack(msg->id, msg->data);
  } else if (msg->type == MessageType::MSG_PUSH) {
    if (LogsMessages() && msg->route != "onFrameRolesKeyData" && msg->route != "onCityPos")
      WriteBattleLog("#### PUSH ID:" + msg->route + " \nJson:" + App::QVUtils::ConvertJsonString(Json::Write(msg->data)));
    eventManager.InvokeOnEvent(msg->route, msg->data);
  }
}

void VellocClient::disconnect() {
  // A client neither connecting nor connected is left alone, so a second call in a row queues no
  // further state.
  NetWorkState now = state();
  if (now != NetWorkState::CONNECTING && now != NetWorkState::CONNECTED) return;
  NetWorkChanged(NetWorkState::DISCONNECTED);
  Dispose();
}

void VellocClient::SelfDisconnect() {
  NetWorkState now = state();
  if (now != NetWorkState::CONNECTING && now != NetWorkState::CONNECTED) return;
  NetWorkChanged(NetWorkState::DISCONNECTED_BYSELF);
  Dispose();
}

void VellocClient::DisconnectByKick() {
  NetWorkState now = state();
  if (now != NetWorkState::CONNECTING && now != NetWorkState::CONNECTED) return;
  NetWorkChanged(NetWorkState::DISCONNECTED_BY_KICK);
  Dispose();
}

void VellocClient::Dispose() { Dispose(true); }

void VellocClient::Dispose(bool) {
  // Makes repeated calls harmless, for instance a disconnect followed by the destructor.
  if (disposed) return;
  disposed = true;
  if (protocol) {
    // Closing the protocol shuts the socket down, ends its threads and closes it. The protocol
    // object itself lives on (closed) until the next connection: this may run inside its update.
    try {
      // An exception is swallowed so that the events are still cleared, and because one leaving
      // the destructor would end the program.
      protocol->close();
    } catch (...) {
    }
  }
  eventManager.ClearAllEvent();
  WriteBattleLog(std::string(ClassName()) + " Dispose host:" + mHost + " port:" + std::to_string(port));
}

void VellocClient::MakeProtocol(Socket socket, bool isTcp, std::optional<EndPoint> endPoint, Kcp* kcp) {
  // The old protocol goes before the new one is built, so this must not be called from inside the
  // old one's update.
  protocol.reset();
  protocol = std::make_unique<Protocol>(*this, std::move(socket), isTcp, endPoint, kcp);
  // Lets Dispose work again for the new connection.
  disposed = false;
}

bool VellocClient::IsIpv6Only() {
  // The flag only turns from true to false here: once an IPv4 address of this machine is found,
  // later calls skip the lookup.
  if (!isIpv6Only) return false;
  std::array<char, 256> name{};
  // The last byte is held back because a cut name may come without its ending zero. If the name
  // cannot be read, the answer stays true.
  if (::gethostname(name.data(), name.size() - 1) != 0) return true;
  bool failed = false;
  for (const std::string& address : LookUp(name.data(), failed)) {
    auto end = EndPoint::Parse(address, 0);
    if (end && end->family() == AF_INET) {
      NetLog::Console(address + "===" + name.data());
      isIpv6Only = false;
      return false;
    }
  }
  return true;
}

}  // namespace Networks
