#include "platform/sdk/ByteRecHelper.h"

#include "app/native/AndroidBridgeUtil.h"
#include "engine/Runtime.h"
#include "engine/platform/AndroidBridge.h"

namespace GameChannel {

namespace {
void Recorder(const char* method) {
  if (Engine::Runtime::Current().application().GetPlatform() != Engine::Platform::Android) return;
  App::AndroidBridgeUtil::Bridge().CallStatic(App::AndroidBridgeUtil::ByteRecHelper(), method, {});
}
}  // namespace

void ByteRecHelper::OpenSRSettingPage() { Recorder("OpenSRSettingPage"); }
void ByteRecHelper::OpenVideosPage() { Recorder("OpenVideosPage"); }

}  // namespace GameChannel
