// The network module as the scripts see it: the buffer pool's counts and clearing
// (Networks.StreamBufferPool); the game-server clients (Networks.VellocClientTcp, ...Kcp, ...Udp)
// with messages as JSON text both ways, connection states as numbers (NetWorkState); the route
// table (Networks.NetConfig); the TCP transport with its own length framing (Networks.NxTcpNetwork).
#include "net/buffer/StreamBufferPool.h"
#include "net/client/NetConfig.h"
#include "net/client/VellocClientKcp.h"
#include "net/client/VellocClientTcp.h"
#include "net/client/VellocClientUdp.h"
#include "net/transport/NxTcpNetwork.h"
#include "script/bindings/Bindings.h"
#include "script/lua/LuaClass.h"

namespace Script {

namespace {

using Networks::StreamBufferPool;

// The byte count is turned into a signed 64-bit integer, the form Lua's integers take.
std::int64_t BufferBytes() { return static_cast<std::int64_t>(StreamBufferPool::BufferBytes()); }

using Networks::VellocClient;
using TextCallback = std::function<void(std::string)>;

// Adapts a script's text callback to the client's JSON one by writing each message back to text.
// The result is a filled callback even when the script gave none, so the emptiness test has to be
// inside, at the time of the call.
Networks::JsonCallback ToJson(TextCallback callback) {
  return [callback](const Json::Value& data) {
    if (callback) callback(Json::Write(data));
  };
}

void InitClient(VellocClient& client, std::string host, int port, bool tls, std::function<void()> callback) {
  // Here a missing callback stays empty on its way to the client, in contrast to ToJson.
  client.initClient(host, port, tls, callback ? Networks::ActionCallback(callback) : Networks::ActionCallback());
}
void Request(VellocClient& client, std::string route, std::string json, TextCallback callback) {
  // Parsing comes before the client is touched: if it throws on malformed text, no request has
  // been started.
  Json::Document msg = Json::Parse(json, "request");
  client.request(route, msg, ToJson(std::move(callback)));
}
void Notify(VellocClient& client, std::string route, std::string json) {
  Json::Document msg = Json::Parse(json, "notify");
  client.notify(route, msg);
}
void AddEvent(VellocClient& client, std::string route, TextCallback callback) {
  client.addEvent(std::move(route), ToJson(std::move(callback)));
}
// The state is cast to a number in the same way as in State, so a listener's argument and the
// netWorkState property can be compared directly.
void AddStateListener(VellocClient& client, std::function<void(int)> listener) {
  client.AddNetWorkStateChanged([listener](Networks::NetWorkState state) {
    if (listener) listener(int(state));
  });
}
void Update(VellocClient& client, double deltaTime) { client.update(float(deltaTime)); }
void Disconnect(VellocClient& client) { client.disconnect(); }
void SelfDisconnect(VellocClient& client) { client.SelfDisconnect(); }
void DisconnectByKick(VellocClient& client) { client.DisconnectByKick(); }
void DisposeClient(VellocClient& client) { client.Dispose(); }
int State(VellocClient& client) { return int(client.state()); }
std::string Host(VellocClient& client) { return client.host(); }
bool IsIpv6Only(VellocClient& client) { return client.IsIpv6Only(); }
std::string GetInterface(std::string key) { return Networks::NetConfig::instance().GetInterface(key); }

using Networks::NxTcpNetwork;
// Connect itself takes no address, so the host and port have to be set before it is called.
void NxConnect(NxTcpNetwork& network, std::string host, int port) {
  network.SetHostPort(std::move(host), port);
  network.Connect();
}
void NxSend(NxTcpNetwork& network, std::string bytes) {
  // A Lua string may hold any bytes, zeros included, so the span uses its size and not a
  // terminator: a, zero, b is sent as three bytes. The deep copy is needed because the string ends
  // with this function while the message is handed over to the network.
  network.SendMessage(StreamBufferPool::DeepCopy(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
}
void NxUpdate(NxTcpNetwork& network) { network.UpdateNetwork(); }
void NxOnPackage(NxTcpNetwork& network, std::function<void(std::string)> handler) {
  // The package is only a view of the transport's memory, so it is copied into a string that the
  // script can keep. Setting a handler again replaces the earlier one.
  network.ReceivePkgHandle = [handler](std::span<const std::uint8_t> package) {
    if (handler) handler(std::string(package.begin(), package.end()));
  };
}
void NxOnEvent(NxTcpNetwork& network, std::function<void(int, std::string)> handler) {
  // The network argument is dropped; the script sees only the result number and the message.
  network.OnConnect = [handler](Networks::NxNetworkBase&, int result, const std::string& msg) {
    if (handler) handler(result, msg);
  };
  // Closing uses a copy of the same function, so one script handler serves both events and has to
  // go by the result and the message. It must follow the assignment to OnConnect, or the previous
  // handler would be copied.
  network.OnClosed = network.OnConnect;
}
void NxDispose(NxTcpNetwork& network) { network.Dispose(); }

}  // namespace

void BindNet(lua_State* L) {
  LuaClass<StreamBufferPool>(L, "Networks.StreamBufferPool")
      .Static("BufferCount", Function<&StreamBufferPool::BufferCount>)
      .Static("BufferBytes", Function<&BufferBytes>)
      .Static("StreamCount", Function<&StreamBufferPool::StreamCount>)
      .Static("GetCapacity", Function<&StreamBufferPool::GetCapacity>)
      .Static("Clear", Function<&StreamBufferPool::Clear>);

  LuaClass<Networks::NetConfig>(L, "Networks.NetConfig").Static("GetInterface", Function<&GetInterface>);
  // Registered before the Tcp, Kcp and Udp classes, which name it as their base and share its
  // methods. It has no constructor, so scripts create one of those three. mIsTcpEncpry can only be
  // read, while isMessageInMainThread can also be set.
  LuaClass<VellocClient>(L, "Networks.VellocClient")
      .Method("initClient", Function<&InitClient>)
      .Method("request", Function<&Request>)
      .Method("notify", Function<&Notify>)
      .Method("addEvent", Function<&AddEvent>)
      .Method("AddNetWorkStateChanged", Function<&AddStateListener>)
      .Method("update", Function<&Update>)
      .Method("disconnect", Function<&Disconnect>)
      .Method("SelfDisconnect", Function<&SelfDisconnect>)
      .Method("DisconnectByKick", Function<&DisconnectByKick>)
      .Method("Dispose", Function<&DisposeClient>)
      .Method("IsIpv6Only", Function<&IsIpv6Only>)
      .Property("netWorkState", Function<&State>)
      .Property("host", Function<&Host>)
      .Property("mIsTcpEncpry", Getter<&VellocClient::mIsTcpEncpry>)
      .Property("isMessageInMainThread", Getter<&VellocClient::isMessageInMainThread>,
                Setter<&VellocClient::isMessageInMainThread>);
  LuaClass<Networks::VellocClientTcp, VellocClient>(L, "Networks.VellocClientTcp").Constructor<>();
  // Adds its own settings and a separate kcpUpdate to the shared client methods.
  LuaClass<Networks::VellocClientKcp, VellocClient>(L, "Networks.VellocClientKcp")
      .Constructor<>()
      .Property("nKcpConv", Getter<&Networks::VellocClientKcp::nKcpConv>, Setter<&Networks::VellocClientKcp::nKcpConv>)
      .Property("nUserID", Getter<&Networks::VellocClientKcp::nUserID>, Setter<&Networks::VellocClientKcp::nUserID>)
      .Method("kcpUpdate", Function<&Networks::VellocClientKcp::kcpUpdate>)
      .Method("reConnect", Function<&Networks::VellocClientKcp::reConnect>);
  LuaClass<Networks::VellocClientUdp, VellocClient>(L, "Networks.VellocClientUdp").Constructor<>();
  // Stands apart from the VellocClient family: it carries raw byte strings, not JSON. The script's
  // Connect takes a host and port, unlike the C++ method of that name.
  LuaClass<NxTcpNetwork>(L, "Networks.NxTcpNetwork")
      .Constructor<int, int, bool>()
      .Method("Connect", Function<&NxConnect>)
      .Method("SendMessage", Function<&NxSend>)
      .Method("UpdateNetwork", Function<&NxUpdate>)
      .Method("SetReceivePkgHandle", Function<&NxOnPackage>)
      .Method("SetEventHandle", Function<&NxOnEvent>)
      .Method("Dispose", Function<&NxDispose>);
}

}  // namespace Script
