#pragma once
// UI object trees written as JSON, for pictures of layouts and tools:
//
//   {"name": "Panel", "size": [400, 200], "position": [0, 0], "anchorMin": [0.5, 0.5],
//    "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5], "active": true,
//    "components": [{"type": "Image", "color": [1, 1, 1, 1]},
//                   {"type": "Text", "text": "Hi", "fontSize": 20, "alignment": "MiddleCenter",
//                    "style": "Bold", "color": [0, 0, 0, 1]},
//                   {"type": "HorizontalLayoutGroup", "spacing": 4, "padding": [l, r, t, b],
//                    "childAlignment": "UpperLeft", "controlWidth": true, "expandWidth": false},
//                   {"type": "VerticalLayoutGroup", ...}, {"type": "GridLayoutGroup",
//                    "cellSize": [w, h], "spacing": [x, y], "constraint": "FixedColumnCount",
//                    "constraintCount": 2}, {"type": "ContentSizeFitter", "horizontal": "PreferredSize"},
//                   {"type": "LayoutElement", "preferredWidth": 50, "flexibleWidth": 1},
//                   {"type": "RectMask2D"}, {"type": "CanvasGroup", "alpha": 0.5}],
//    "children": [ ...objects... ]}
//
// Every member is optional. A member of the wrong type, an unknown component type or alignment,
// or text that is not JSON raises Json::Error naming the place; nothing is built then.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "json/Json.h"

namespace Engine::UI {

// A component type of a module above the UI layer (a widget), by name: `build` adds it to the
// object from its member of "components" (raising Json::Error for bad members). Installed by the
// program that builds trees; replaces an earlier one of the same name.
using ObjectTreeComponent = std::function<void(SceneObject& object, const Json::Node& component)>;
void RegisterObjectTreeComponent(std::string type, ObjectTreeComponent build);

// Builds the tree under `parent` and returns its root.
SceneObject& BuildObjectTree(Runtime& runtime, std::string_view json, std::string_view source, SceneObject& parent);

}  // namespace Engine::UI
