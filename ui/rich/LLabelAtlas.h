#pragma once
// A short text (typically digits) written with one atlas sprite per character: the sprite of
// character c is prefix + c. The text is taken as UTF-16 units, one sprite name each, so a
// character outside the 16-bit range (two units) has no sprite and is skipped, like any character
// without one. The images sit in a row, lineSpacing apart, left, centre or right of the label's
// pivot; the label's rect becomes the row's size. Image slots are pooled for the label's life.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SceneObject.h"
#include "engine/packs/Asset.h"
#include "engine/ui/Graphic.h"

namespace Pax {

struct LCacheElement {
  explicit LCacheElement(Engine::SceneObject& n) : node(n) {}
  bool isUse = false;
  Engine::Handle<Engine::SceneObject> node;
};

class LLabelAtlas : public Engine::Component {
 public:
  enum class TextAlign { Left = 0, Center = 1, Right = 2 };

  std::string text;
  std::string atlas;
  std::string prefix;
  std::vector<std::shared_ptr<Engine::Packs::Sprite>> sprites;
  float lineSpacing = 0;
  TextAlign align = TextAlign::Left;

  void OnStart() override { reload(); }
  // Loads the atlas's sprites named prefix... and redraws; nothing when text is empty.
  void reload();
  const std::vector<LCacheElement>& slots() const { return _cacheImg; }

 private:
  void Draw();
  Engine::SceneObject& TakeSlot();

  std::map<std::string, std::shared_ptr<Engine::Packs::Sprite>, std::less<>> _spriteMap;
  std::vector<LCacheElement> _cacheImg;
  std::vector<Engine::UI::Image*> row_;
  std::string name_;
};

}  // namespace Pax
