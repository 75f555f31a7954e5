/*
 * Lets an object-tree description create an LRichText: registration ties the type name to Build,
 * which copies JSON members into the component and then parses the markup. Pictures listed under
 * "sprites" are first decoded and put into the asset manager's cache, under the paths that the
 * markup uses. Failures caught here are reported through FailMember with the name of the member
 * concerned.
 */
#include "ui/rich/RichObjectTree.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "assets/AssetBundleManager.h"
#include "assets/AssetsPathMapping.h"
#include "engine/packs/Decoders.h"
#include "engine/packs/PackFormat.h"
#include "engine/ui/ObjectTree.h"
#include "ui/rich/LRichText.h"

namespace Pax {
namespace {

constexpr std::size_t kMaxPictureBytes = 16u << 20;

void AddSprite(const Json::Node& c, const std::string& packagePath, const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) c.FailMember("sprites", "cannot read " + file);
  std::string bytes;
  // One byte more than the limit is asked for: a file that fills all 16777217 bytes is too large,
  // and the rest of it need not be read. A smaller file ends the read early, so gcount gives the
  // true size.
  bytes.resize(kMaxPictureBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (bytes.size() > kMaxPictureBytes) c.FailMember("sprites", file + " is larger than 16 MiB");
  std::shared_ptr<Engine::Packs::Texture2D> texture;
  try {
    texture = Engine::Packs::DecodeImage(file, bytes);
  } catch (const Engine::Packs::PackError& e) {
    c.FailMember("sprites", e.what());
  }
  auto sprite = std::make_shared<Engine::Packs::Sprite>(
      packagePath, texture, Engine::Packs::Rect{0, 0, texture->width(), texture->height()});
  // The mapping is built anew for each sprite, replacing the one before. The text is static and
  // keeps growing so that paths added earlier, also by other rich texts, are still in it.
  static std::string map;
  map += "ui-shot.assetbundle," + packagePath + "\n";
  auto& manager = Game::AssetBundleManager::Instance();
  manager.assetsPathMapping = std::make_unique<Game::AssetsPathMapping>();
  manager.assetsPathMapping->Initialize(map);
  manager.AddAssetCache(packagePath, sprite);
}

// An absent member gives the fallback. Names must match exactly, including case: "Bottom" is
// known, "BOTTOM" is an error.
template <class E>
E Named(const Json::Node& c, std::string_view member, std::initializer_list<std::pair<const char*, E>> names, E fallback) {
  auto text = c.StringIf(member);
  if (!text) return fallback;
  for (const auto& [name, value] : names) {
    if (*text == name) return value;
  }
  c.FailMember(member, "unknown value \"" + std::string(*text) + "\"");
}

void Build(Engine::SceneObject& o, const Json::Node& c) {
  // Done before the markup is parsed at the end, so that its images find their paths.
  if (auto sprites = c.ObjectIf("sprites")) {
    sprites->ForEachMember([&](std::string_view path, const Json::Node& file) {
      AddSprite(c, std::string(path), std::string(file.String()));
    });
  }
  auto& rich = o.AddComponent<LRichText>();
  // Members left out keep the value that the new component already has.
  rich.maxLineWidth = c.IntOr("maxLineWidth", rich.maxLineWidth);
  rich.verticalSpace = c.IntOr("verticalSpace", rich.verticalSpace);
  rich.defaultLabSize = c.IntOr("fontSize", rich.defaultLabSize);
  if (auto fit = c.BoolIf("isFitMaxLineWidth")) rich.isFitMaxLineWidth = *fit;
  if (auto hits = c.BoolIf("raycastTarget")) rich.raycastTarget = *hits;
  rich.alignType = Named(c, "alignType",
                         {{"CENTER", RichAlignType::CENTER}, {"LEFT", RichAlignType::LEFT}, {"RIGHT", RichAlignType::RIGHT}},
                         rich.alignType);
  rich.verAlignType = Named(c, "verAlignType",
                            {{"CENTER", RichVerAlignType::CENTER}, {"Bottom", RichVerAlignType::Bottom}}, rich.verAlignType);
  if (auto colour = c.ArrayIf("color")) {
    // This check also guards the array below, which has room for four values and is written by
    // element index.
    if (colour->Size() != 4) c.FailMember("color", "expected an array of 4 numbers");
    float v[4] = {0, 0, 0, 1};
    colour->ForEachElement([&](std::size_t i, const Json::Node& n) { v[i] = static_cast<float>(n.Number()); });
    rich.color = {v[0], v[1], v[2], v[3]};
  }
  // Parsed last, once the fields above are set. The markup error is turned into an error of the
  // "markup" member.
  try {
    rich.parseRichDefaultString(std::string(c.StringOr("markup", "")));
  } catch (const RichMarkupError& e) {
    c.FailMember("markup", e.what());
  }
}

}  // namespace

void RegisterRichObjectTree() { Engine::UI::RegisterObjectTreeComponent("LRichText", Build); }

}  // namespace Pax
