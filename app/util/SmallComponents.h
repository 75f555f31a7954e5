#pragma once
// Three tiny scene components and two markers for the scene editor.
//  - KDontDestroyOnLoad: on its first frame its (root) object is kept across scene loads. The
//    analytics switches it turns off at creation do not exist here (no analytics on this machine).
//  - KScreenOrientation: landscape-left at creation, automatic rotation on its first frame. The
//    engine's screen has no per-orientation rotation switches, so the landscape-only restriction
//    is not expressed.
//  - ReloadLayoutOnExitGame: no behaviour.
#include <string>

#include "engine/Component.h"

namespace App {

class KDontDestroyOnLoad : public Engine::Component {
 public:
  void OnStart() override;
};

class KScreenOrientation : public Engine::Component {
 public:
  void OnCreate() override;
  void OnStart() override;
};

class ReloadLayoutOnExitGame : public Engine::Component {};

// Editor markers: they change nothing at run time.
struct ReadOnlyAttribute {};
struct LabelAttribute {
  explicit LabelAttribute(std::string name = "") : Name(std::move(name)) {}
  std::string Name;
};

}  // namespace App
