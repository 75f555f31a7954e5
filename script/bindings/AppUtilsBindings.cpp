// The utilities as the scripts see them: QVUtils and LUtil share every binding of their common
// rules (one list, bound under both names), QVUtils adds the rest (its scene-object and picture
// operations in AppSceneBindings.cpp); HashHelper, BuildUtils; the date-time and colour values
// they use (App.DateTime, App.Color).
//
// Enums are integers in Lua and an enum's table (BindEnum) names its members, so the enum helpers
// take the table where C# took the type: QVUtils.EnumStringToInt(Game.RoleType, "Left") is 1,
// QVUtils.EnumIntToString(Game.RoleType, 2) "Right" (nil for no member). EnumToInt(e) is e, and
// EnumToString(e [, table]) the member's name, or the number's text when no table names it.
// Byte arrays cross as Lua strings; AES failures give nil.
#include "app/hash/BuildUtils.h"
#include "app/hash/HashHelper.h"
#include "app/utils/LUtil.h"
#include "app/utils/QVUtils.h"
#include "engine/present/Animator.h"
#include "engine/web/WebRequest.h"
#include "script/bindings/AppBindings.h"
#include "script/lua/LuaClass.h"

namespace Script {
template <>
inline constexpr bool kBoxedValue<App::DateTime> = true;
template <>
inline constexpr bool kBoxedValue<App::Color> = true;
}  // namespace Script

namespace Script {

namespace {

using App::Color;
using App::DateTime;
using App::QVUtils;

// ---- the rules both utility classes share ----
template <class T>
std::string SecondString(T& self, int second) { return self.GetSecondString(second); }
template <class T>
std::string FormatException(std::string message, std::optional<std::string> source) {
  return T::FormatException(message, source.value_or(""));
}
template <class T>
std::optional<std::string> AesEncrypt(std::string data, std::string key, std::string vector) {
  auto out = T::AESEncrypt(ToBytes(data), key, vector);
  return out ? std::optional<std::string>(FromBytes(*out)) : std::nullopt;
}
template <class T>
std::optional<std::string> AesDecrypt(std::string data, std::string key, std::string vector) {
  auto out = T::AESDecrypt(ToBytes(data), key, vector);
  return out ? std::optional<std::string>(FromBytes(*out)) : std::nullopt;
}
template <class T>
DateTime ConvertIntDateTime(double d) { return T::ConvertIntDateTime(d); }
template <class T>
double ConvertDateTimeInt(DateTime time) { return T::ConvertDateTimeInt(time); }
template <class T>
std::int64_t DateTimeToUnixTimestamp(DateTime time) { return T::DateTimeToUnixTimestamp(time); }
template <class T>
DateTime UnixTimestampToDateTime(DateTime target, std::int64_t timestamp) { return T::UnixTimestampToDateTime(target, timestamp); }
template <class T>
Color StringToColor(std::string color) { return T::StringToColor(color); }
template <class T>
std::vector<int> Ints(int i) { return T::ints(i); }
template <class T>
void RemoveAllChild(Engine::SceneObject& tran) { T::removeAllChild(tran); }

template <class T>
void BindShared(LuaClass<T>& c) {
  c.template Constructor<>()
      .StaticProperty("Windows", Function<&T::Windows>)
      .StaticProperty("OSX", Function<&T::OSX>)
      .StaticProperty("iPhone", Function<&T::iPhone>)
      .StaticProperty("Android", Function<&T::Android>)
      .Static("FormatException", Function<&FormatException<T>>)
      .Static("AESEncrypt", Function<&AesEncrypt<T>>)
      .Static("AESDecrypt", Function<&AesDecrypt<T>>)
      .Static("GetTimeStamp", Function<&T::GetTimeStamp>)
      .Method("GetSecondString", Function<&SecondString<T>>)
      .Static("ConvertIntDateTime", Function<&ConvertIntDateTime<T>>)
      .Static("ConvertDateTimeInt", Function<&ConvertDateTimeInt<T>>)
      .Static("DateTimeToUnixTimestamp", Function<&DateTimeToUnixTimestamp<T>>)
      .Static("UnixTimestampToDateTime", Function<&UnixTimestampToDateTime<T>>)
      .Static("StringToColor", Function<&StringToColor<T>>)
      .Static("ints", Function<&Ints<T>>)
      .Static("removeAllChild", Function<&RemoveAllChild<T>>);
}

// ---- QVUtils's own ----
std::string Normalize(std::int64_t stamp, std::string pattern) { return QVUtils::NormalizeTimpstamp(stamp, pattern); }
bool IsPhoneNumber(std::string text) { return QVUtils::IsPhoneNumber(text); }
std::string ReplaceEmoji(std::string text) { return QVUtils::ReplaceEmoji(text); }
std::string Same(std::string text) { return text; }
std::string ParseGuid(std::string text) { return QVUtils::ParseGuid(text); }
double GetVerNum(std::string text) { return QVUtils::GetVerNum(text); }
std::int64_t ChannelId() { return QVUtils::getChannelID(); }
std::int64_t ChannelIdOf(std::string channel) { return QVUtils::getChannelID(channel); }
bool IsHttpError(Engine::WebRequest* www, bool isLog) { return QVUtils::IsHttpError(www, isLog); }
std::string Xor(std::string data, std::string keys) {
  std::vector<std::uint8_t> bytes = ToBytes(data);
  std::vector<std::uint8_t> key = ToBytes(keys);
  return FromBytes(QVUtils::XOREncrypt(bytes, key));
}
std::string CopyData(std::uintptr_t buf, int len) { return FromBytes(QVUtils::CopyDataFromIntptr(buf, len)); }
std::string ParentDir(std::string path) { return QVUtils::getFileParentDir(path); }
std::string ParentDirs(std::string path, int deepth) { return QVUtils::getFileParentDir(path, deepth); }
// GetAllFiles(folder [, list]): appends to the list given (a new one without), returns it.
int GetAllFiles(lua_State* L) {
  std::string folder = Stack<std::string>::Get(L, 1);
  if (lua_isnoneornil(L, 2)) {
    lua_settop(L, 1);
    lua_newtable(L);
  } else if (!lua_istable(L, 2)) {
    throw LuaException("GetAllFiles: a list expected as the second argument");
  }
  lua_settop(L, 2);
  std::vector<std::string> files;
  QVUtils::GetAllFiles(folder, files);
  auto n = static_cast<lua_Integer>(lua_rawlen(L, 2));
  for (const std::string& file : files) {
    Stack<std::string>::Push(L, file);
    lua_rawseti(L, 2, ++n);
  }
  return 1;
}
std::string ScenePath(Engine::SceneObject& transform, Engine::SceneObject* cut) { return QVUtils::GetSceneObjectPath(transform, cut); }
float AnimatorTime(Engine::Animator* animator, std::string name) { return QVUtils::GetAnimatorTime(animator, name); }
float FirstAnimatorTime(Engine::Animator* animator) { return QVUtils::GetAnimatorFirstAniTime(animator); }
bool HasAnimation(Engine::Animator* animator, std::string name) { return QVUtils::IsHaveAnimation(animator, name); }
void SetModelMaterial(Engine::SceneObject& model, std::string path) { QVUtils::SetModelMaterial(model, path); }
void CopyToClipboard(std::string text) { QVUtils::CopyTextToClipboard(text); }
void RequestPermission(std::string permission) { QVUtils::RequestUserPermission(permission); }
bool HasPermission(std::string permission) { return QVUtils::HasUserAuthorizedPermission(permission); }
void NoLevelEvent(std::string) {}

// ---- the enum helpers ----
std::int64_t EnumToInt(std::int64_t e) { return e; }
int EnumStringToInt(lua_State* L) {
  if (!lua_istable(L, 1)) throw LuaException("EnumStringToInt: an enum table expected");
  std::string name = Stack<std::string>::Get(L, 2);
  int ok = 0;
  lua_Integer value = 0;
  if (name != "__names" && lua_getfield(L, 1, name.c_str()) == LUA_TNUMBER) value = lua_tointegerx(L, -1, &ok);
  if (!ok) throw std::invalid_argument("Requested value '" + name + "' was not found.");
  lua_pushinteger(L, value);
  return 1;
}
// Pushes the name of the member e of the enum table at index, or nothing; whether it pushed.
bool PushMemberName(lua_State* L, int table, lua_Integer e) {
  if (!lua_istable(L, table)) return false;
  if (lua_getfield(L, table, "__names") != LUA_TTABLE) return lua_pop(L, 1), false;
  if (lua_rawgeti(L, -1, e) != LUA_TSTRING) return lua_pop(L, 2), false;
  lua_remove(L, -2);
  return true;
}
int EnumIntToString(lua_State* L) {
  if (!lua_istable(L, 1)) throw LuaException("EnumIntToString: an enum table expected");
  if (!PushMemberName(L, 1, Stack<lua_Integer>::Get(L, 2))) lua_pushnil(L);
  return 1;
}
int EnumToString(lua_State* L) {
  lua_Integer e = Stack<lua_Integer>::Get(L, 1);
  if (!PushMemberName(L, 2, e)) Stack<std::string>::Push(L, std::to_string(e));
  return 1;
}

// ---- the values ----
DateTime MakeDateTime(int year, int month, int day, std::optional<int> hour, std::optional<int> minute,
                      std::optional<int> second, std::optional<App::DateTimeKind> kind) {
  return DateTime::FromParts(year, month, day, hour.value_or(0), minute.value_or(0), second.value_or(0),
                             kind.value_or(App::DateTimeKind::Unspecified));
}
int Year(const DateTime& t) { return t.Year(); }
int Month(const DateTime& t) { return t.Month(); }
int Day(const DateTime& t) { return t.Day(); }
int Hour(const DateTime& t) { return t.Hour(); }
int Minute(const DateTime& t) { return t.Minute(); }
int Second(const DateTime& t) { return t.Second(); }
int Millisecond(const DateTime& t) { return t.Millisecond(); }
std::int64_t Ticks(const DateTime& t) { return t.ticks; }
App::DateTimeKind Kind(const DateTime& t) { return t.kind; }
std::string DateText(const DateTime& t, std::string pattern) { return t.ToString(pattern); }
DateTime AddSeconds(const DateTime& t, double seconds) { return t.AddSeconds(seconds); }
bool SameDateTime(const DateTime& a, const DateTime& b) { return a == b; }
Color MakeColor(float r, float g, float b, std::optional<float> a) { return {r, g, b, a.value_or(1.0f)}; }

// The animator the animation helpers take, when the engine's bindings have not bound it.
float AnimatorSpeed(Engine::Animator& a) { return a.speed; }
void SetAnimatorSpeed(Engine::Animator& a, float speed) { a.speed = speed; }
bool AnimatorPlay(Engine::Animator& a, std::string state) { return a.Play(state); }
std::string AnimatorState(Engine::Animator& a) { return a.CurrentState(); }

std::string Md5OfText(std::string text) { return App::HashHelper::StringToMD5(text); }
std::string Md5OfBytes(std::string bytes) { return App::HashHelper::GetFileMD5(ToBytes(bytes)); }
std::string Md5OfFile(std::string path) { return App::HashHelper::ComputeMD5(path); }
std::string Sha1OfFile(std::string path) { return App::HashHelper::ComputeSHA1(path); }
std::string Crc32OfFile(std::string path) { return App::HashHelper::ComputeCRC32(path); }
bool CheckIsNewVersion(std::string source, std::string target) { return App::BuildUtils::CheckIsNewVersion(source, target); }

}  // namespace

void BindAppUtils(lua_State* L) {
  BindEnum(L, "App.DateTimeKind",
           {{"Unspecified", lua_Integer(App::DateTimeKind::Unspecified)},
            {"Utc", lua_Integer(App::DateTimeKind::Utc)},
            {"Local", lua_Integer(App::DateTimeKind::Local)}});
  LuaClass<DateTime>(L, "App.DateTime")
      .Static("New", Function<&MakeDateTime>)
      .Static("UtcNow", Function<&DateTime::UtcNow>)
      .Property("Year", Function<&Year>)
      .Property("Month", Function<&Month>)
      .Property("Day", Function<&Day>)
      .Property("Hour", Function<&Hour>)
      .Property("Minute", Function<&Minute>)
      .Property("Second", Function<&Second>)
      .Property("Millisecond", Function<&Millisecond>)
      .Property("Ticks", Function<&Ticks>)
      .Property("Kind", Function<&Kind>)
      .Method("ToString", Function<&DateText>)
      .Method("AddSeconds", Function<&AddSeconds>)
      .Method("Equals", Function<&SameDateTime>);
  LuaClass<Color>(L, "App.Color")
      .Static("New", Function<&MakeColor>)
      .Property("r", Getter<&Color::r>, Setter<&Color::r>)
      .Property("g", Getter<&Color::g>, Setter<&Color::g>)
      .Property("b", Getter<&Color::b>, Setter<&Color::b>)
      .Property("a", Getter<&Color::a>, Setter<&Color::a>);
  if (!IsBound<Engine::Animator>(L)) {
    LuaClass<Engine::Animator>(L, "Engine.Animator")
        .Property("speed", Function<&AnimatorSpeed>, Function<&SetAnimatorSpeed>)
        .Property("CurrentState", Function<&AnimatorState>)
        .Method("Play", Function<&AnimatorPlay>);
  }

  LuaClass<App::LUtil> lutil(L, "LUtil");
  BindShared(lutil);
  lutil.Static("NormalizeTimpstamp0", Function<&App::LUtil::NormalizeTimpstamp0>);

  LuaClass<QVUtils> qv(L, "QVUtils");
  BindShared(qv);
  BindQVUtilsScene(qv);
  qv.Static("isEditor", Function<&QVUtils::isEditor>)
      .Static("IsEditorMode", Function<&QVUtils::IsEditorMode>)
      .Static("NormalizeTimpstamp0", Function<&Normalize>)
      .Static("NormalizeTimpstamp", Function<&Normalize>)
      .Static("IsPhoneNumber", Function<&IsPhoneNumber>)
      .Static("ReplaceEmoji", Function<&ReplaceEmoji>)
      .Static("Translation", Function<&Same>)
      .Static("ConvertJsonString", Function<&Same>)
      .Static("ParseGuid", Function<&ParseGuid>)
      .Static("EnumToInt", Function<&EnumToInt>)
      .Static("EnumStringToInt", Guarded<EnumStringToInt>)
      .Static("EnumIntToString", Guarded<EnumIntToString>)
      .Static("EnumToString", Guarded<EnumToString>)
      .Static("GetVerNum", Function<&GetVerNum>)
      .Static("GetChannelName", Function<&QVUtils::GetChannelName>)
      .Static("getChannelID", Overloads<&ChannelId, &ChannelIdOf>)
      .Static("IsHttpError", Function<&IsHttpError>)
      .Static("XOREncrypt", Function<&Xor>)
      .Static("XOREncrypt1", Function<&Xor>)
      .Static("CopyDataFromIntptr", Function<&CopyData>)
      .Static("getFileParentDir", Overloads<&ParentDir, &ParentDirs>)
      .Static("GetAllFiles", Guarded<GetAllFiles>)
      .Static("ResetLayer", Function<&QVUtils::ResetLayer>)
      .Static("InvokeButton", Function<&QVUtils::InvokeButton>)
      .Static("GetSceneObjectPath", Function<&ScenePath>)
      .Static("GetAnimatorTime", Function<&AnimatorTime>)
      .Static("GetAnimatorFirstAniTime", Function<&FirstAnimatorTime>)
      .Static("IsHaveAnimation", Function<&HasAnimation>)
      .Static("SetModelMaterial", Function<&SetModelMaterial>)
      .Static("CopyTextToClipboard", Function<&CopyToClipboard>)
      .Static("GetTextFromClipboard", Function<&QVUtils::GetTextFromClipboard>)
      .Static("OpenCamera", Function<&QVUtils::OpenCamera>)
      .Static("StartOpenCamera", Function<&QVUtils::StartOpenCamera>)
      .Static("PermissionCheck", Function<&QVUtils::PermissionCheck>)
      .Static("RequestUserPermission", Function<&RequestPermission>)
      .Static("HasUserAuthorizedPermission", Function<&HasPermission>)
      .Static("UmengStartLevel", Function<&NoLevelEvent>)
      .Static("UmengFinishLevel", Function<&NoLevelEvent>)
      .Static("UmengFailLevel", Function<&NoLevelEvent>);

  LuaClass<App::HashHelper>(L, "HashHelper")
      .Static("StringToMD5", Function<&Md5OfText>)
      .Static("GetFileMD5", Function<&Md5OfBytes>)
      .Static("ComputeMD5", Function<&Md5OfFile>)
      .Static("ComputeSHA1", Function<&Sha1OfFile>)
      .Static("ComputeCRC32", Function<&Crc32OfFile>);
  LuaClass<App::BuildUtils>(L, "BuildUtils").Static("CheckIsNewVersion", Function<&CheckIsNewVersion>);
}

}  // namespace Script
