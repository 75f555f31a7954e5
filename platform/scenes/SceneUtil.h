#pragma once
// Small things the scene movers share: playing an animation state (a state already playing goes
// on rather than restarting), turning a body to face a ground direction, and the "Jump" button.
#include <string_view>

#include "engine/Quaternion.h"
#include "engine/SceneObject.h"
#include "engine/Vector3.h"
#include "engine/input/Input.h"
#include "engine/present/Animator.h"

namespace Pax::Scenes {

void Play(Engine::Animator* animator, std::string_view state);
// The rotation that looks along `direction` (its y ignored); none for a zero direction.
bool FacingOf(Engine::Vector3 direction, Engine::Quaternion& rotation);
void Face(Engine::SceneObject& body, Engine::Vector3 direction);
// The scenes' "Jump" button (the space key), defined on first use when the input has none.
bool JumpHeld(Engine::Input& input);
// The scene's main camera: the object tagged "MainCamera", or none.
Engine::SceneObject* MainCamera();

}  // namespace Pax::Scenes
