/*
 * Sets up the repair button and carries out a repair: a press deletes the persistent data folder,
 * then a routine awaits the pack manager's cleanup and asks the launch object to start again. The
 * routine finds that object by name, so the restart is skipped when the object or its GameLaunch
 * component is absent.
 */
#include "launch/AppRepair.h"

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/GameUtility.h"
#include "engine/Runtime.h"
#include "engine/Store.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "launch/GameLaunch.h"

namespace Launch {

const char* AppRepair::RepairLabel(const std::string& language) {
  if (language == "ChineseTraditional") return "修復";
  if (language == "Chinese") return "修复";
  return "Repair";
}

void AppRepair::OnStart() {
  // "0" means that no language was stored, so the system's language decides the label.
  std::string language = runtime().store().GetString("LANGUAGE_SELECT", "0");
  if (language == "0") language = runtime().application().SystemLanguage();
  if (Engine::SceneObject* label = sceneObject().FindChild("Button_Repair/Text")) {
    if (auto* text = label->GetComponent<Engine::UI::Text>()) text->SetText(RepairLabel(language));
  }
  if (Engine::SceneObject* object = sceneObject().FindChild("Button_Repair")) {
    if (auto* button = object->GetComponent<Engine::UI::Button>()) {
      // The callback captures this; the subscription is held in click_, which OnDisable resets.
      click_ = button->onClick.Subscribe([this] { onClickRepair(); });
      button->SetInteractable(false);
    }
  }
}

void AppRepair::onClickRepair() {
  Game::GameUtility::SafeDeleteDir(Game::AssetBundleUtility::GetPersistentDataPath());
  StartRoutine(ReStartGame());
}

Engine::Routine AppRepair::ReStartGame() {
  co_await Game::AssetBundleManager::Instance().Cleanup();
  if (Engine::SceneObject* object = runtime().Find(GameLaunch::kObjectName)) {
    if (auto* launch = object->GetComponent<GameLaunch>()) launch->RestartForRepair();
  }
}

}  // namespace Launch
