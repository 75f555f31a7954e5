#include "net/client/NetUpdate.h"

#include "engine/Runtime.h"

namespace Networks {

void NetUpdate::OnFrame() {
  const float delta = float(runtime().time().DeltaTime());
  // A client's update may add or remove clients: the list is walked by index over a copy.
  std::vector<std::shared_ptr<VellocClientTcp>> clients = listTcpClient;
  for (const auto& client : clients)
    if (client) client->update(delta);
}

void NetUpdate::OnDestroy() {
  for (const auto& client : listTcpClient)
    if (client) client->SelfDisconnect();
}

}  // namespace Networks
