#pragma once
// What a pack hands out: assets of a few kinds, each with its object name (the file stem).
//
// Assets are shared: a pack, the asset caches and the callers hold them by std::shared_ptr.
// Closing a pack together with its loaded assets marks them destroyed (Destroyed()); their data
// stays readable by whoever still holds them, as a destroyed engine object would read as missing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Packs {

// The kind an asset is asked for with. Any takes the entry's own kind.
enum class AssetType {
  Any,
  Text,                // TextAsset
  Template,            // TemplateAsset
  Texture,             // Texture2D
  Sprite,              // Sprite
  Atlas,               // SpriteAtlas
  AudioClip,           // AudioClip
  AnimatorController,  // AnimatorController
  Font,                // Font
  Manifest,            // AssetBundleManifest
};
std::string_view AssetTypeName(AssetType type);

class Asset {
 public:
  virtual ~Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  const std::string& name() const { return name_; }
  AssetType type() const { return type_; }
  bool Destroyed() const { return destroyed_; }
  void MarkDestroyed() { destroyed_ = true; }

 protected:
  Asset(std::string name, AssetType type) : name_(std::move(name)), type_(type) {}

 private:
  std::string name_;
  AssetType type_;
  bool destroyed_ = false;
};

using AssetPtr = std::shared_ptr<Asset>;

// Bytes, and the same bytes as UTF-8 text (scripts, JSON tables, path maps, GIF files).
class TextAsset final : public Asset {
 public:
  TextAsset(std::string name, std::string bytes) : Asset(std::move(name), AssetType::Text), bytes_(std::move(bytes)) {}
  const std::string& text() const { return bytes_; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// An image decoded to 8-bit RGBA, rows top to bottom.
class Texture2D final : public Asset {
 public:
  Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
      : Asset(std::move(name), AssetType::Texture), width_(width), height_(height), rgba_(std::move(rgba)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return rgba_; }

 private:
  int width_, height_;
  std::vector<std::uint8_t> rgba_;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

// A named rectangle of a texture.
class Sprite final : public Asset {
 public:
  Sprite(std::string name, std::shared_ptr<const Texture2D> texture, Rect rect)
      : Asset(std::move(name), AssetType::Sprite), texture_(std::move(texture)), rect_(rect) {}
  const std::shared_ptr<const Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }

 private:
  std::shared_ptr<const Texture2D> texture_;
  Rect rect_;
};

// One texture cut into named sprites, in the order of the atlas table.
class SpriteAtlas final : public Asset {
 public:
  SpriteAtlas(std::string name, std::shared_ptr<const Texture2D> texture, std::vector<std::shared_ptr<Sprite>> sprites)
      : Asset(std::move(name), AssetType::Atlas), texture_(std::move(texture)), sprites_(std::move(sprites)) {}
  const std::shared_ptr<const Texture2D>& texture() const { return texture_; }
  const std::vector<std::shared_ptr<Sprite>>& sprites() const { return sprites_; }
  std::shared_ptr<Sprite> GetSprite(std::string_view name) const;

 private:
  std::shared_ptr<const Texture2D> texture_;
  std::vector<std::shared_ptr<Sprite>> sprites_;
};

// A sound's facts; no samples are kept (nothing here plays sound).
class AudioClip final : public Asset {
 public:
  AudioClip(std::string name, double length, int channels, int frequency, std::int64_t samples)
      : Asset(std::move(name), AssetType::AudioClip), length_(length), channels_(channels), frequency_(frequency), samples_(samples) {}
  double length() const { return length_; }  // seconds
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // samples per second
  std::int64_t samples() const { return samples_; }

 private:
  double length_;
  int channels_, frequency_;
  std::int64_t samples_;
};

// Animation states, each playing one clip.
class AnimatorController final : public Asset {
 public:
  struct State {
    std::string name;
    std::string clip;
    double length = 0;  // seconds
    bool loop = false;
  };
  AnimatorController(std::string name, std::vector<State> states)
      : Asset(std::move(name), AssetType::AnimatorController), states_(std::move(states)) {}
  const std::vector<State>& states() const { return states_; }
  const State* FindState(std::string_view name) const;

 private:
  std::vector<State> states_;
};

// A TrueType or OpenType font face: its names and glyph count, and its file's bytes.
class Font final : public Asset {
 public:
  Font(std::string name, std::string family, std::string style, int glyphs, std::string bytes)
      : Asset(std::move(name), AssetType::Font), family_(std::move(family)), style_(std::move(style)), glyphs_(glyphs), bytes_(std::move(bytes)) {}
  const std::string& family() const { return family_; }
  const std::string& style() const { return style_; }
  int glyphCount() const { return glyphs_; }
  std::string_view bytes() const { return bytes_; }

 private:
  std::string family_, style_;
  int glyphs_;
  std::string bytes_;
};

// A 128-bit content hash, shown as 32 lowercase hexadecimal digits.
struct Hash128 {
  std::array<std::uint8_t, 16> bytes{};
  bool operator==(const Hash128&) const = default;
  bool IsValid() const;  // not all zero
  std::string ToString() const;
  static bool Parse(std::string_view hex, Hash128& out);  // false for anything but 32 hex digits
};

// The manifest object of the manifest pack ("AssetBundleManifest"): every pack name in a stable
// order, each with its content hash and its direct and all dependencies.
class AssetBundleManifest final : public Asset {
 public:
  struct Bundle {
    std::string name;
    Hash128 hash;
    std::vector<std::string> dependencies;     // direct
    std::vector<std::string> allDependencies;  // direct and indirect
  };
  AssetBundleManifest(std::string name, std::vector<Bundle> bundles);

  std::vector<std::string> GetAllAssetBundles() const;
  std::vector<std::string> GetAllAssetBundlesWithVariant() const { return {}; }
  std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
  std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
  Hash128 GetAssetBundleHash(std::string_view bundle) const;  // the empty hash for an unknown pack
  const std::vector<Bundle>& bundles() const { return bundles_; }

  // The manifest as JSON text, and back; ParseJson raises PackError on a malformed manifest.
  std::string ToJson() const;
  static std::shared_ptr<AssetBundleManifest> ParseJson(std::string_view text, std::string name = "AssetBundleManifest");

 private:
  const Bundle* Find(std::string_view bundle) const;
  std::vector<Bundle> bundles_;
};

}  // namespace Engine::Packs
