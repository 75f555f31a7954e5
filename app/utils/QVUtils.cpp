/*
 * Static helpers for the game's scripts: text and version parsing, channel ids, file and picture
 * writing, scene object walks, animation lookups and device permissions. Most platform questions
 * go through Hooks(), which also holds the channel id once it is found. Byte buffers for
 * native-style callers live in one shared table and are named by handles, which must be issued
 * before they can be copied from. The picture writers narrow step by step, from sprite to texture
 * to PNG bytes to file, and report failure as a logged false, not an exception.
 */
#include "app/utils/QVUtils.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <regex>

#include "app/AppHooks.h"
#include "app/format/Utf.h"
#include "app/utils/Crypto.h"
#include "app/utils/NumberParse.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/present/Animator.h"
#include "engine/present/Renderer.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/files/ConfinedPath.h"
#include "engine/files/Files.h"
#include "engine/packs/Asset.h"
#include "engine/web/WebRequest.h"
#include "json/Json.h"

namespace App {
namespace {

constexpr std::string_view kChannelTable = "jsondata/interface/channels_id.json";

// The channel-id table's entry for a name, when it has one.
std::optional<std::int64_t> LookUpChannel(const std::string& table, std::string_view name) {
  Json::Document document = Json::Parse(table, kChannelTable);
  Json::Node root(document, kChannelTable);
  if (!root.IsObject()) root.Fail("expected an object");
  std::optional<Json::Node> value = root.Get(name);
  if (!value) return std::nullopt;
  // The table may hold an id as text or as a number. Any other kind of value, such as a fraction
  // or a boolean, ends in the ParseError below.
  if (value->IsString()) return ParseInt64(value->String());
  if (value->value().IsInt64()) return value->value().GetInt64();
  if (value->value().IsUint64()) return ParseInt64(std::to_string(value->value().GetUint64()));  // out of range: raises
  throw ParseError("Input string was not in a correct format.");
}

// Loads the table text anew on each call, and raises when it is missing, since no id can be looked
// up without it.
std::string ChannelTable() {
  std::optional<std::string> text = Hooks().loadTextAsset(kChannelTable);
  if (!text) throw std::runtime_error("the channel-id table " + std::string(kChannelTable) + " is missing");
  return *text;
}

// The one table behind Issue, Find and Release, built on first use.
std::map<std::uintptr_t, std::vector<std::uint8_t>>& Issued() {
  static std::map<std::uintptr_t, std::vector<std::uint8_t>> buffers;
  return buffers;
}

}  // namespace

std::string QVUtils::NormalizeTimpstamp0(std::int64_t timpStamp, std::string_view formate) {
  return dtStart().AddSeconds(static_cast<double>(timpStamp)).ToString(formate);
}

std::string QVUtils::NormalizeTimpstamp(std::int64_t timpStamp, std::string_view strFormate) {
  return NormalizeTimpstamp0(timpStamp, strFormate);
}

// An optional leading 0, a listed three-digit prefix, then eight digits: "13812345678" and
// "013812345678" match, "12012345678" does not. The whole text must match, so blanks or a country
// code fail.
bool QVUtils::IsPhoneNumber(std::string_view text) {
  static const std::regex pattern("^0?(13[0-9]|14[5-9]|15[012356789]|166|17[0-8]|18[0-9]|19[89])[0-9]{8}$");
  return std::regex_match(text.begin(), text.end(), pattern);
}

std::string QVUtils::ReplaceEmoji(std::string_view text) {
  std::u16string units = ToUtf16(text);
  // Characters above U+FFFF take two surrogate units in UTF-16, so erasing surrogates removes them
  // whole: U+1F600 is D83D DE00. This covers most emoji and also rare ideographs, while symbols
  // below that limit, such as U+2600, stay.
  std::erase_if(units, [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF; });
  return FromUtf16(units);
}

// Accepts 32 hex digits, the hyphenated form of 36 characters, or that form in braces or
// parentheses, with blanks around it. The result is lower case with hyphens; any other input gives
// the all-zero GUID instead of an error.
std::string QVUtils::ParseGuid(std::string_view input) {
  static const std::string kZero = "00000000-0000-0000-0000-000000000000";
  std::string_view s = input;
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // 38 is the hyphenated 36 plus a matching pair of brackets, so "{...)" is not unwrapped and
  // fails by its length.
  if (s.size() == 38 && ((s.front() == '{' && s.back() == '}') || (s.front() == '(' && s.back() == ')'))) s = s.substr(1, 36);
  std::string digits;
  if (s.size() == 36) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      bool hyphenAt = i == 8 || i == 13 || i == 18 || i == 23;
      // Fails both for a missing hyphen at one of the four places and for a hyphen anywhere else.
      if (hyphenAt != (s[i] == '-')) return kZero;
      if (!hyphenAt) digits += s[i];
    }
  } else if (s.size() == 32) {
    digits = s;
  } else {
    return kZero;
  }
  for (char& c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return kZero;
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) + "-" +
         digits.substr(20);
}

// Weighs the dot-separated parts by powers of ten from the right: "1.2.3" gives 3 + 20 + 100 =
// 123. The weight depends on the number of parts, so "1.2" gives 12. An empty or non-numeric part
// raises ParseError, and so does an empty string.
double QVUtils::GetVerNum(std::string_view strVer) {
  std::vector<std::string_view> parts;
  for (std::string_view rest = strVer;;) {
    std::size_t dot = rest.find('.');
    // Without a dot the length is npos, so substr takes all that remains as the last part.
    parts.push_back(rest.substr(0, dot));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  double sum = 0, scale = 1;
  for (std::size_t i = parts.size(); i-- > 0;) {
    sum += ParseInt32(parts[i]) * scale;
    scale *= 10;
  }
  return sum;
}

std::string QVUtils::GetChannelName() {
  std::string package = Hooks().packageName();
  if (Android() && package == "TapTap") return Hooks().manifestMeta("CHANNEL_LABEL");
  return package;
}

// -1 stands for "not known yet". The first successful lookup is stored in the hooks and later
// calls return it without reading the table. The channel name is tried first and the package name
// second; when neither is listed the result stays -1 and the next call searches again.
std::int64_t QVUtils::getChannelID() {
  AppHooks& hooks = Hooks();
  if (hooks.channelId() != -1) return hooks.channelId();
  std::string table = ChannelTable();
  if (auto id = LookUpChannel(table, GetChannelName())) hooks.setChannelId(*id);
  if (hooks.channelId() == -1)
    if (auto id = LookUpChannel(table, hooks.packageName())) hooks.setChannelId(*id);
  return hooks.channelId();
}

// Looks up a given name without storing the result. An unlisted name falls back to the id held by
// the hooks, which is still -1 if no id has been set.
std::int64_t QVUtils::getChannelID(std::string_view strCh) {
  if (auto id = LookUpChannel(ChannelTable(), strCh)) return *id;
  return Hooks().channelId();
}

bool QVUtils::IsHttpError(const Engine::WebRequest* www, bool) {
  // A null request counts as failed, and is tested first so that it is never dereferenced.
  return !www || www->IsNetworkError() || www->IsHttpError();
}

std::vector<std::uint8_t>& QVUtils::XOREncrypt(std::vector<std::uint8_t>& data, std::span<const std::uint8_t> keys) {
  return Crypto::XOREncrypt(data, keys);
}

// buf is a key into the buffer table, not an address, so an unknown value raises instead of
// reading memory. len may be shorter than the buffer, in which case only its first bytes are
// copied.
std::vector<std::uint8_t> QVUtils::CopyDataFromIntptr(std::uintptr_t buf, int len) {
  const std::vector<std::uint8_t>* buffer = NativeBuffers::Find(buf);
  if (!buffer) throw std::invalid_argument("CopyDataFromIntptr: not a buffer handed out by the core");
  if (len < 0 || static_cast<std::size_t>(len) > buffer->size())
    throw std::invalid_argument("CopyDataFromIntptr: " + std::to_string(len) + " bytes from a buffer of " +
                                std::to_string(buffer->size()));
  return std::vector<std::uint8_t>(buffer->begin(), buffer->begin() + len);
}

// Takes over the bytes and returns their handle: 0x1000 first, then 0x1010. The counter only moves
// forward, so a released handle is not handed out again for another buffer.
std::uintptr_t NativeBuffers::Issue(std::vector<std::uint8_t> bytes) {
  static std::uintptr_t next = 0x1000;
  std::uintptr_t handle = next;
  next += 0x10;
  Issued().emplace(handle, std::move(bytes));
  return handle;
}

// Frees the bytes. An unknown or already released handle is ignored.
void NativeBuffers::Release(std::uintptr_t handle) { Issued().erase(handle); }

// The pointer stays valid until this handle is released, because a std::map does not move its
// entries when others are added or removed.
const std::vector<std::uint8_t>* NativeBuffers::Find(std::uintptr_t handle) {
  auto it = Issued().find(handle);
  return it == Issued().end() ? nullptr : &it->second;
}

std::string QVUtils::getFileParentDir(std::string_view strFilePath) { return getFileParentDir(strFilePath, 0); }

// Joins the names of the nearest deepth + 1 folders above the file: for "a/b/c/file.txt", 0 gives
// "c" and 1 gives "b/c". Asking for more folders than the path has raises std::invalid_argument.
std::string QVUtils::getFileParentDir(std::string_view strFilePath, int deepth) {
  std::filesystem::path folder = std::filesystem::path(strFilePath).parent_path();
  std::vector<std::string> names;
  for (int i = 0; i <= deepth; ++i) {
    if (folder.empty()) throw std::invalid_argument("the path " + std::string(strFilePath) + " has fewer folders than asked");
    // A root folder has no file name, so its own text is used.
    std::string name = folder == folder.root_path() ? folder.string() : folder.filename().string();
    names.push_back(name);
    std::filesystem::path parent = folder.parent_path();
    // The parent of a root is the root itself. Emptying the path there makes a further step raise
    // instead of repeating the root.
    folder = parent == folder ? std::filesystem::path() : parent;
  }
  std::string out;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

// Appends to lsFiles without clearing it: first the files of this folder, then those of each
// subfolder in turn.
void QVUtils::GetAllFiles(std::string_view strDic, std::vector<std::string>& lsFiles) {
  if (strDic.empty()) return;
  std::filesystem::path folder(strDic);
  // Entries are collected here first and appended after the loop, so a folder that fails midway
  // adds none of its files.
  std::vector<std::filesystem::path> files, folders;
  try {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // Links are tested first because is_directory() follows them and would take a linked folder
      // for a real one, which could send the recursion round in a circle.
      if (entry.is_symlink()) {
        if (!std::filesystem::is_directory(entry.path())) files.push_back(entry.path());  // a link to a folder is never followed
      } else if (entry.is_directory()) {
        folders.push_back(entry.path());
      } else {
        files.push_back(entry.path());
      }
    }
  } catch (const std::filesystem::filesystem_error&) {
    return;  // a folder that cannot be read is passed over
  }
  // Directory iteration has no set order; sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  std::sort(folders.begin(), folders.end());
  for (const auto& file : files) lsFiles.push_back(file.string());
  for (const auto& sub : folders) GetAllFiles(sub.string(), lsFiles);
}

bool QVUtils::WriteTextureToFileFullPath(const TextureView& texture, const PixelRect& textureRect,
                                         const std::filesystem::path& path) {
  try {
    std::vector<std::uint8_t> png = EncodePng(texture, textureRect);
    // A bare file name has no parent folder to create. Encoding comes before this, so a bad
    // rectangle leaves no folder behind.
    if (path.has_parent_path()) Engine::Files::MakeFolder(path.parent_path());
    Engine::Files::WriteBytes(path, png);
    return true;
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("cannot write the picture ") + path.string() + ": " + e.what());
    return false;
  }
}

// Writes below the AssetBundles folder of the persistent data, with path taken relative to it.
// Encoding and writing errors are logged by the inner call; the catch here covers the steps that
// prepare the folder and path.
bool QVUtils::WriteTextureToFile(const TextureView& texture, const PixelRect& textureRect, std::string_view path) {
  try {
    std::filesystem::path root = Engine::Runtime::Current().application().PersistentDataPath() / "AssetBundles";
    Engine::Files::MakeFolder(root);
    return WriteTextureToFileFullPath(texture, textureRect, Engine::ConfinePath(root, path));
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("cannot write the picture ") + std::string(path) + ": " + e.what());
    return false;
  }
}

// The view holds a span and does not own the pixels, so they must outlive it. The last value marks
// the rows as stored from the top.
TextureView TextureViewOf(const Engine::Packs::Texture2D& texture) {
  return {texture.width(), texture.height(), texture.pixels(), true};
}

namespace {

// The sprite's texture and rectangle, or nothing (logged) when it has no texture.
std::optional<std::pair<TextureView, PixelRect>> SpritePicture(const Engine::Packs::Sprite& sprite) {
  if (!sprite.texture()) {
    Engine::Log::Error("cannot write the sprite " + sprite.name() + ": it has no texture");
    return std::nullopt;
  }
  const Engine::Packs::Rect& r = sprite.rect();
  return std::pair{TextureViewOf(*sprite.texture()), PixelRect{r.x, r.y, r.width, r.height}};
}

}  // namespace

bool QVUtils::WriteSpriteToFileFullPath(const Engine::Packs::Sprite& sprite, const std::filesystem::path& path) {
  auto picture = SpritePicture(sprite);
  // Without a picture the write is skipped and the result is false; the reason has already been
  // logged.
  return picture && WriteTextureToFileFullPath(picture->first, picture->second, path);
}

bool QVUtils::WriteSpriteToFile(const Engine::Packs::Sprite& sprite, std::string_view path) {
  auto picture = SpritePicture(sprite);
  return picture && WriteTextureToFile(picture->first, picture->second, path);
}

// Sets the layer on go even when it is inactive. An inactive child is skipped together with
// everything below it, so its active descendants keep their layer.
void QVUtils::ResetLayer(Engine::SceneObject& go, int nLayer) {
  go.SetLayer(nLayer);
  for (int i = 0; i < go.ChildCount(); ++i) {
    Engine::SceneObject& child = go.Child(i);
    if (child.ActiveSelf()) ResetLayer(child, nLayer);
  }
}

// Joins the names from below cutTransform down to the object: in Root/Panel/Button, cutting at
// Root gives "Panel/Button". If cutTransform is null or not an ancestor, the path starts at the
// topmost object. Cutting at the object itself gives an empty string.
std::string QVUtils::GetSceneObjectPath(const Engine::SceneObject& transform, const Engine::SceneObject* cutTransform) {
  if (&transform == cutTransform) return "";
  bool cutIsAncestor = cutTransform && transform.IsChildOf(*cutTransform);
  std::vector<std::string_view> names;
  for (const Engine::SceneObject* at = &transform; at && at != (cutIsAncestor ? cutTransform : nullptr); at = at->Parent())
    names.push_back(at->Name());
  std::string out;
  // The names were gathered from the object upwards, so they are joined in reverse.
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!out.empty()) out += '/';
    out += *it;
  }
  return out;
}

void QVUtils::InvokeButton(Engine::SceneObject& go) {
  // Sends only the click call with fresh event data; no press or release goes before it.
  Engine::UI::PointerEventData data(Engine::UI::EventSystem::current());
  Engine::UI::ExecuteEvents::Execute(&go, data, &Engine::UI::IPointerClickHandler::OnPointerClick);
}

namespace {
// Returns the first clip with the given name, or the very first clip when no name is given. A null
// animator, a missing controller and no match all give null.
const Engine::AnimationClip* FirstClip(const Engine::Animator* animator, std::optional<std::string_view> name) {
  if (!animator || !animator->runtimeAnimatorController()) return nullptr;
  for (const Engine::AnimationClip& clip : animator->runtimeAnimatorController()->clips())
    if (!name || clip.name == *name) return &clip;
  return nullptr;
}
}  // namespace

// Gives the length of the first clip with this name. 0 also stands for a missing clip, so use
// IsHaveAnimation to tell the two apart.
float QVUtils::GetAnimatorTime(const Engine::Animator* animator, std::string_view name) {
  const Engine::AnimationClip* clip = FirstClip(animator, name);
  return clip ? clip->length : 0.0f;
}

float QVUtils::GetAnimatorFirstAniTime(const Engine::Animator* animator) {
  const Engine::AnimationClip* clip = FirstClip(animator, std::nullopt);
  return clip ? clip->length : 0.0f;
}

bool QVUtils::IsHaveAnimation(const Engine::Animator* anitor, std::string_view strName) {
  return FirstClip(anitor, strName) != nullptr;
}

void QVUtils::SetModelMaterial(Engine::SceneObject& model, std::string_view matPath) {
  auto* renderer = model.GetComponentInChildren<Engine::SkinnedMeshRenderer>(true);
  if (!renderer) return;
  // A material that is not in the cache leaves the renderer's present one in place.
  if (std::shared_ptr<Engine::Material> material = Hooks().cachedMaterial(matPath)) renderer->material = std::move(material);
}

void QVUtils::CopyTextToClipboard(std::string_view input) {
  Engine::Runtime::Current().application().SetClipboard(std::string(input));
}

std::string QVUtils::GetTextFromClipboard() { return Engine::Runtime::Current().application().Clipboard(); }

void QVUtils::StartOpenCamera() {
  Hooks().requestPermission("android.permission.CAMERA", [](bool granted) {
    // The message, "no camera found", appears only when permission was granted but the device has
    // no camera; a refusal shows nothing.
    if (granted && !Hooks().hasCamera()) Hooks().toast("找不到相机");
  });
}

void QVUtils::PermissionCheck() {
  for (std::string_view permission : {"android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_EXTERNAL_STORAGE",
                                      "android.permission.CAMERA"})
    RequestUserPermission(permission);
}

void QVUtils::RequestUserPermission(std::string_view strPermission) {
  // A permission already held is only logged. Otherwise the request goes out without a callback,
  // so the answer has to be read later through HasUserAuthorizedPermission.
  if (HasUserAuthorizedPermission(strPermission))
    Engine::Log::Info("it has RequestUserPermission: " + std::string(strPermission));
  else
    Hooks().requestPermission(strPermission, nullptr);
}

bool QVUtils::HasUserAuthorizedPermission(std::string_view strPermission) { return Hooks().hasPermission(strPermission); }

}  // namespace App
