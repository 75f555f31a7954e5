#pragma once
// The core's general toolbox for the scripts, the launch, the hot update and the settings.
//
// Outside input is handled safely here: XOR needs a key, CopyDataFromIntptr reads only buffers
// issued by NativeBuffers, and the relative texture writers stay inside the persistent pack
// folder. Parse-based operations (GetVerNum, StringToColor, a malformed channel id) raise
// ParseError to the caller. Main thread, except GetTimeStamp and the date conversions.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/utils/PngWriter.h"
#include "app/utils/UtilityCore.h"
#include "engine/SceneObject.h"

namespace Engine {
class Animator;
class WebRequest;
}
namespace Engine::Packs {
class Sprite;
class Texture2D;
}

namespace App {

// The pixels of a pack texture as the writers take them.
TextureView TextureViewOf(const Engine::Packs::Texture2D& texture);

class QVUtils : public UtilityCore {
 public:
  static bool isEditor() { return false; }
  static bool IsEditorMode() { return false; }

  // dtStart plus timpStamp seconds, with a custom date-time pattern ("yyyy-MM-dd").
  static std::string NormalizeTimpstamp0(std::int64_t timpStamp, std::string_view formate);
  static std::string NormalizeTimpstamp(std::int64_t timpStamp, std::string_view strFormate);

  // An 11-digit mobile number with one of the listed prefixes, optionally after a 0 (ASCII digits).
  static bool IsPhoneNumber(std::string_view str_handset);
  // The text without the characters outside the basic plane (emoji and the like).
  static std::string ReplaceEmoji(std::string_view str_handset);
  static std::string Translation(std::string_view strContent) { return std::string(strContent); }
  static std::string ConvertJsonString(std::string_view str) { return std::string(str); }
  // The canonical lower-case 8-4-4-4-12 text of the GUID in the input (32 digits, hyphenated, or
  // in braces or parentheses); the all-zero GUID's text when it does not parse.
  static std::string ParseGuid(std::string_view input);

  // Sum of int(part i) * 10^(n-1-i): "1.2.3" -> 123, "1.10.0" -> 200 (the same as "2.0.0").
  static double GetVerNum(std::string_view strVer);

  // On Android with the package "TapTap", the manifest's "CHANNEL_LABEL"; else the package name.
  static std::string GetChannelName();
  // The channel service's id; while it is -1, looked up (by channel name, then by package name)
  // in "jsondata/interface/channels_id.json" and stored once found. std::runtime_error when the
  // table is missing or is no JSON object.
  static std::int64_t getChannelID();
  // The id of strCh in the table (read on every call), else the service's current id.
  static std::int64_t getChannelID(std::string_view strCh);

  // True when the request is missing, failed at network level or got an HTTP error status.
  static bool IsHttpError(const Engine::WebRequest* www, bool isLog = false);

  static std::vector<std::uint8_t>& XOREncrypt(std::vector<std::uint8_t>& data, std::span<const std::uint8_t> keys);
  static std::vector<std::uint8_t>& XOREncrypt1(std::vector<std::uint8_t>& data, std::span<const std::uint8_t> keys) {
    return XOREncrypt(data, keys);
  }
  // len bytes of a native buffer issued by NativeBuffers; std::invalid_argument for any other
  // handle or a length beyond the buffer.
  static std::vector<std::uint8_t> CopyDataFromIntptr(std::uintptr_t buf, int len);

  // The name of the folder holding the path's last element; with deepth, the last deepth+1 folder
  // names above it, outermost first, joined by "/". std::invalid_argument when there are fewer.
  static std::string getFileParentDir(std::string_view strFilePath);
  static std::string getFileParentDir(std::string_view strFilePath, int deepth);
  // Appends the folder's files, then walks each sub-folder, in name order; links to folders are
  // never followed, and a folder that cannot be read is passed over. An empty folder text does nothing.
  static void GetAllFiles(std::string_view strDic, std::vector<std::string>& lsFiles);

  // The rectangle of the texture written to the path as PNG (its folder made); false when it could
  // not be written (logged). The relative forms take the path inside the persistent pack folder
  // ("<persistent>/AssetBundles") and refuse a path that would leave it.
  static bool WriteTextureToFileFullPath(const TextureView& texture, const PixelRect& textureRect,
                                         const std::filesystem::path& path);
  static bool WriteTextureToFile(const TextureView& texture, const PixelRect& textureRect, std::string_view path);
  // The same for the sprite's rectangle within its texture (false, logged, without a texture).
  static bool WriteSpriteToFileFullPath(const Engine::Packs::Sprite& sprite, const std::filesystem::path& path);
  static bool WriteSpriteToFile(const Engine::Packs::Sprite& sprite, std::string_view path);

  // The component T of the object, added first when it has none.
  template <class T>
  static T& AddSingleComponent(Engine::SceneObject& go) {
    if (T* found = go.GetComponent<T>()) return *found;
    return go.AddComponent<T>();
  }
  // The layer of the object and of every active descendant.
  static void ResetLayer(Engine::SceneObject& go, int nLayer);
  // The names from the topmost ancestor below cutTransform (or from the root) down to the object,
  // joined by "/"; empty when the object is cutTransform.
  static std::string GetSceneObjectPath(const Engine::SceneObject& transform, const Engine::SceneObject* cutTransform);
  // Sends the object a pointer click of the current UI event system, as a tap would.
  static void InvokeButton(Engine::SceneObject& go);
  // The length in seconds of the first clip of that name of the animator's controller; 0 when
  // there is none (or no animator or controller).
  static float GetAnimatorTime(const Engine::Animator* animator, std::string_view name);
  // The length of the controller's first clip; 0 without clips.
  static float GetAnimatorFirstAniTime(const Engine::Animator* animator);
  // False without an animator or controller; else whether a clip of that name exists.
  static bool IsHaveAnimation(const Engine::Animator* anitor, std::string_view strName);
  // The model's skinned mesh renderer (on it or below it) takes the material that the asset cache
  // already holds under matPath (Hooks().cachedMaterial; no load is started); else nothing.
  static void SetModelMaterial(Engine::SceneObject& model, std::string_view matPath);

  static void CopyTextToClipboard(std::string_view input);
  static std::string GetTextFromClipboard();

  // Asks for the camera permission; granted without a camera, toasts "找不到相机". A capture is
  // not started: nothing here would take its pictures.
  static void OpenCamera() { StartOpenCamera(); }
  static void StartOpenCamera();
  // Storage and camera permissions: logs the granted ones, requests the others (not awaited).
  static void PermissionCheck();
  static void RequestUserPermission(std::string_view strPermission);
  static bool HasUserAuthorizedPermission(std::string_view strPermission);

  static void UmengStartLevel(std::string_view) {}
  static void UmengFinishLevel(std::string_view) {}
  static void UmengFailLevel(std::string_view) {}
};

// Native memory handed to the scripts by handle: only issued handles can be read.
class NativeBuffers {
 public:
  static std::uintptr_t Issue(std::vector<std::uint8_t> bytes);
  static void Release(std::uintptr_t handle);
  // The buffer of an issued handle; null otherwise.
  static const std::vector<std::uint8_t>* Find(std::uintptr_t handle);
};

}  // namespace App
