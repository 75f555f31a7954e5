#pragma once
// The launch layer's repair button: its label follows the language ("修復", "修复", "Repair"), and
// a press deletes the downloaded packs, cleans the pack manager and runs the launch again (the
// running one is stopped first). The component makes the button non-interactable when it starts;
// what makes it interactable again belongs to the scene.
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace Launch {

class AppRepair : public Engine::Component {
 public:
  void OnStart() override;
  void OnDisable() override { click_ = {}; }
  void onClickRepair();
  // The label for a language name ("0": the device's).
  static const char* RepairLabel(const std::string& language);

 private:
  Engine::Routine ReStartGame();
  Engine::Subscription click_;
};

}  // namespace Launch
