#include "platform/sdk/TessalyHelper.h"

#include "engine/Log.h"

namespace GameChannel {

std::string TessalyHelper::GetSupportedLoginJson() {
  std::string answer;
  Engine::Log::Info("GetSupportedLoginJson:" + answer);
  return answer;
}

}  // namespace GameChannel
