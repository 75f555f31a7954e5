#pragma once
// The scene singleton that pumps the scripts' TCP clients: every frame it calls update of each
// client in listTcpClient, in order; when destroyed it ends each of them (SelfDisconnect).
#include "engine/SceneSingleton.h"
#include "net/client/VellocClientTcp.h"

#include <memory>
#include <vector>

namespace Networks {

class NetUpdate : public Engine::SceneSingleton<NetUpdate> {
 public:
  void OnFrame() override;
  void OnDestroy() override;

  std::vector<std::shared_ptr<VellocClientTcp>> listTcpClient;
};

}  // namespace Networks
