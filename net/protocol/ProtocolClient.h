#pragma once
// What the game-server protocol needs of the client that owns it (VellocClient): its host,
// where decoded messages go, and the three ways to end the connection. Main thread.
#include "net/codec/Message.h"

#include <optional>
#include <string>

namespace Networks {

class ProtocolClient {
 public:
  virtual ~ProtocolClient() = default;
  virtual const std::string& host() const = 0;
  virtual bool isTcpEncrypt() const = 0;
  // One decoded message, or nullopt for one the message layer dropped.
  virtual void responseMessage(std::optional<Message> msg) = 0;
  virtual void disconnect() = 0;
  virtual void SelfDisconnect() = 0;
  virtual void DisconnectByKick() = 0;
};

}  // namespace Networks
