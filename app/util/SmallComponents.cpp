/*
 * Each hook is one runtime call: an object is kept across scene loads, or the screen orientation
 * is set.
 */
#include "app/util/SmallComponents.h"

#include "engine/Runtime.h"

namespace App {

void KDontDestroyOnLoad::OnStart() { runtime().KeepAcrossLoads(sceneObject()); }

void KScreenOrientation::OnCreate() { runtime().screen().SetOrientation(Engine::ScreenOrientation::LandscapeLeft); }

void KScreenOrientation::OnStart() { runtime().screen().SetOrientation(Engine::ScreenOrientation::AutoRotation); }

}  // namespace App
