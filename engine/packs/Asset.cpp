/*
 * Looks things up in decoded assets, converts hashes to and from text, and reads and writes the
 * JSON of manifests and animator controllers. Text enters through ParseJson or DecodeController,
 * which fill plain structs, check them and hand the finished vector to a new shared asset; the
 * lookups then scan that vector in stored order. ToJson writes the member names that ParseJson
 * requires, so the two must change together. Both readers turn JSON errors into PackError, which
 * the pack loader catches.
 */
#include "engine/packs/Asset.h"

#include "engine/packs/Decoders.h"
#include "engine/packs/PackFormat.h"
#include "json/Json.h"

namespace Engine::Packs {

namespace {

std::vector<std::string> Strings(const Json::Node& array) {
  std::vector<std::string> out;
  array.ForEachElement([&](std::size_t, const Json::Node& item) { out.emplace_back(item.String()); });
  return out;
}

// Copies the text into the document's allocator, because ToJson also passes the temporary from
// Hash128::ToString, which is gone before the document is written. The explicit length keeps text
// with an embedded zero byte whole.
rapidjson::Value StringValue(const std::string& s, Json::Document::AllocatorType& a) {
  return rapidjson::Value(s.c_str(), rapidjson::SizeType(s.size()), a);
}

}  // namespace

std::string_view AssetTypeName(AssetType type) {
  // Indexed by the enumerator's value, so the order must follow AssetType: Font is 8 and picks the
  // ninth name. A new enumerator needs its name at the same position.
  static constexpr std::string_view names[] = {"Any", "TextAsset", "TemplateAsset", "Texture2D", "Sprite",
                                               "SpriteAtlas", "AudioClip", "AnimatorController", "Font",
                                               "AssetBundleManifest"};
  return names[static_cast<int>(type)];
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  for (const auto& s : sprites_) {
    if (s->name() == name) return s;
  }
  return nullptr;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  for (const auto& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

bool Hash128::IsValid() const {
  for (auto b : bytes) {
    if (b) return true;
  }
  return false;
}

std::string Hash128::ToString() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (auto b : bytes) {
    // High half first: byte 0x3f gives '3' then 'f', and 0x05 gives "05", so leading zeros stay
    // and the text is 32 characters long.
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

bool Hash128::Parse(std::string_view hex, Hash128& out) {
  EncryptKey raw;  // the same 16 bytes of hexadecimal
  if (!ParseEncryptKey(hex, raw)) return false;
  out.bytes = raw;
  return true;
}

AssetBundleManifest::AssetBundleManifest(std::string name, std::vector<Bundle> bundles)
    : Asset(std::move(name), AssetType::Manifest), bundles_(std::move(bundles)) {}

const AssetBundleManifest::Bundle* AssetBundleManifest::Find(std::string_view bundle) const {
  // Exact, case-sensitive match. The pointer aims into bundles_, which no method changes after
  // construction, so it holds as long as the manifest lives.
  for (const auto& b : bundles_) {
    if (b.name == bundle) return &b;
  }
  return nullptr;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  out.reserve(bundles_.size());
  for (const auto& b : bundles_) out.push_back(b.name);
  return out;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
  const Bundle* b = Find(bundle);
  return b ? b->dependencies : std::vector<std::string>{};
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
  const Bundle* b = Find(bundle);
  // Indirect dependencies come ready-made from the manifest; no graph is walked here. An unknown
  // pack gives the same empty list as one without dependencies.
  return b ? b->allDependencies : std::vector<std::string>{};
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view bundle) const {
  const Bundle* b = Find(bundle);
  return b ? b->hash : Hash128{};
}

std::string AssetBundleManifest::ToJson() const {
  Json::Document doc(rapidjson::kObjectType);
  auto& a = doc.GetAllocator();
  rapidjson::Value list(rapidjson::kArrayType);
  for (const auto& b : bundles_) {
    rapidjson::Value item(rapidjson::kObjectType);
    item.AddMember("name", StringValue(b.name, a), a);
    item.AddMember("hash", StringValue(b.hash.ToString(), a), a);
    rapidjson::Value direct(rapidjson::kArrayType), all(rapidjson::kArrayType);
    for (const auto& d : b.dependencies) direct.PushBack(StringValue(d, a), a);
    for (const auto& d : b.allDependencies) all.PushBack(StringValue(d, a), a);
    // RapidJSON moves the value passed in and leaves it null, so both arrays are filled before
    // they are added.
    item.AddMember("dependencies", direct, a);
    item.AddMember("allDependencies", all, a);
    list.PushBack(item, a);
  }
  doc.AddMember("bundles", list, a);
  return Json::Write(doc);
}

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::ParseJson(std::string_view text, std::string name) {
  try {
    const auto doc = Json::Parse(text, kManifestEntry);
    Json::Node root(doc, kManifestEntry);
    std::vector<Bundle> bundles;
    root.Require("bundles").ForEachElement([&](std::size_t, const Json::Node& item) {
      Bundle b;
      b.name = std::string(item.RequireString("name"));
      if (b.name.empty()) item.FailMember("name", "empty pack name");
      if (!Hash128::Parse(item.RequireString("hash"), b.hash)) item.FailMember("hash", "expected 32 hexadecimal digits");
      b.dependencies = Strings(item.Require("dependencies"));
      b.allDependencies = Strings(item.Require("allDependencies"));
      bundles.push_back(std::move(b));
    });
    return std::make_shared<AssetBundleManifest>(std::move(name), std::move(bundles));
  } catch (const Json::Error& e) {
    throw PackError(e.what());
  }
}

std::shared_ptr<AnimatorController> DecodeController(std::string name, std::string_view json) {
  try {
    const auto doc = Json::Parse(json, name);
    Json::Node root(doc, name);
    std::vector<AnimatorController::State> states;
    root.Require("states").ForEachElement([&](std::size_t, const Json::Node& item) {
      AnimatorController::State s;
      s.name = std::string(item.RequireString("name"));
      // A state without a clip takes its own name, so "run" alone yields clip "run"; the name must
      // therefore be read first.
      s.clip = std::string(item.StringOr("clip", s.name));
      s.length = item.Require("length").Number();
      // Written as a negation so that NaN, which fails every such comparison, is refused along
      // with negative lengths; 0 passes.
      if (!(s.length >= 0)) item.FailMember("length", "expected a length of 0 or more");
      s.loop = item.BoolIf("loop").value_or(false);
      states.push_back(std::move(s));
    });
    return std::make_shared<AnimatorController>(std::move(name), std::move(states));
  } catch (const Json::Error& e) {
    throw PackError(e.what());
  }
}

}  // namespace Engine::Packs
