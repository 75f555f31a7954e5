#pragma once
// The focusable parts of UI object trees (engine/ui/ObjectTree.h), for pictures of focus
// navigation:
//
//   {"type": "Button", "interactable": true}
//   {"type": "ScrollRect", "content": "Content", "viewport": "Viewport", "horizontal": false,
//    "vertical": true, "movementType": "Clamped"}
//
// A scroll view's "content" (required) and "viewport" (its own rect when absent) name objects
// below it; they are found by `FinishFocusObjectTree` once the whole tree is built. Bad members
// raise Json::Error.
#include <stdexcept>
#include <string_view>

#include "engine/SceneObject.h"

namespace Game {

void RegisterFocusObjectTree();

// Links the scroll views built since the last call to their content and viewport; a name found
// nowhere below the scroll view raises std::invalid_argument naming it.
void FinishFocusObjectTree();

// The first object named `name` below `top` (depth first, children in order), or null.
Engine::SceneObject* FindBelow(Engine::SceneObject& top, std::string_view name);

}  // namespace Game
