// Start-up of the network helper object.
#include "net/Helper.h"

#include "engine/Clock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

namespace {

using namespace Networks;

TEST(Helper, StartupMakesOneHelperObjectKeptAcrossSceneLoads) {
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  Engine::Runtime runtime(std::move(options));
  runtime.AddScene("Battle");

  Helper::Startup();
  Helper::Startup();
  Engine::SceneObject* boot = runtime.Find("Boot");
  ASSERT_NE(boot, nullptr);
  ASSERT_EQ(boot->ChildCount(), 1);
  Engine::Handle<HelperObject> helper = HelperObject::Instance();
  EXPECT_EQ(helper->sceneObject().Parent(), boot);
  EXPECT_EQ(runtime.SceneLoaded().HandlerCount(), 1u);  // subscribed while enabled

  runtime.LoadScene("Battle");
  runtime.RunFrame();
  EXPECT_TRUE(helper);
  EXPECT_EQ(&HelperObject::Instance(), helper.Get());

  helper->SetEnabled(false);
  EXPECT_EQ(runtime.SceneLoaded().HandlerCount(), 0u);
  helper->SetEnabled(true);
  EXPECT_EQ(runtime.SceneLoaded().HandlerCount(), 1u);
}

}  // namespace
