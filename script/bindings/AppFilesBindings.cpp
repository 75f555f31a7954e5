// Local files as the scripts see them: XMLManager (one shared object a path, so a script's
// object and the core's are the same), LArchiveBin over no stream (New) or over memory (Memory,
// with ToArray and Seek), LArchiveBinFile with the FileMode and FileAccess names, and CustomData.
// Reads return the bytes taken, then the value read; byte arrays are Lua strings.
#include <memory>

#include "app/files/CustomData.h"
#include "app/files/LArchiveBin.h"
#include "app/files/XMLManager.h"
#include "script/bindings/AppBindings.h"
#include "script/lua/LuaClass.h"

namespace Script {

namespace {

using App::CustomData;
using App::LArchiveBin;
using App::LArchiveBinFile;
using App::MemoryStream;
using App::XMLManager;

// An object the core shares with the scripts: the box keeps it alive with the core's holders.
template <class T>
struct SharedHolder final : Holder {
  // Takes one share of the object, so when Lua collects the box only that share is released.
  explicit SharedHolder(std::shared_ptr<T> p) : object(std::move(p)) {}
  void* Get() override { return object.get(); }
  std::shared_ptr<T> object;
};

int XmlLoad(lua_State* L) {
  std::string path = Stack<std::string>::Get(L, 1);
  // lua_toboolean reads a missing argument as false, so Load(path) asks for no reload.
  bool reload = lua_toboolean(L, 2) != 0;
  // PushBox with a SharedHolder is used instead of PushOwned because the box must not become the
  // sole owner of an object that others hold too.
  PushBox<XMLManager, SharedHolder<XMLManager>>(L, XMLManager::Load(path, reload));
  return 1;
}
// Scripts may leave out the fallback: GetInt(key) then falls back to 0, and the two getters below
// to an empty string and to false.
int XmlGetInt(XMLManager& m, std::string key, std::optional<int> fallback) { return m.GetInt(key, fallback.value_or(0)); }
std::string XmlGetString(XMLManager& m, std::string key, std::optional<std::string> fallback) {
  return m.GetString(key, fallback.value_or(""));
}
bool XmlGetBool(XMLManager& m, std::string key, std::optional<bool> fallback) { return m.GetBool(key, fallback.value_or(false)); }
// The callback gets both name and text as strings, so a script that stored a number or a flag has
// to convert the text itself.
void XmlForeach(XMLManager& m, LuaFunction<void(std::string, std::string)> callback) {
  m.Foreach([&](const std::string& name, const std::string& text) { callback(name, text); });
}
std::string XmlPath(XMLManager& m) { return m.path(); }
bool XmlIsChange(XMLManager& m) { return m.isChange(); }

int ArchiveMemory(lua_State* L) {
  std::optional<std::string> bytes = Stack<std::optional<std::string>>::Get(L, 1);
  // A nil or missing argument starts an empty stream, just as an empty string does; otherwise the
  // stream starts with its own copy of the string's bytes.
  auto stream = std::make_shared<MemoryStream>(bytes ? ToBytes(*bytes) : std::vector<std::uint8_t>());
  PushOwned(L, std::make_unique<LArchiveBin>(std::move(stream)));
  return 1;
}
MemoryStream& MemoryOf(LArchiveBin& archive) {
  // dynamic_cast gives null both for an archive without a stream and for one over another kind of
  // stream, so ToArray and Seek raise on either instead of touching it.
  auto* memory = dynamic_cast<MemoryStream*>(archive.GetStream());
  if (!memory) throw std::invalid_argument("this archive is not over memory");
  return *memory;
}
std::string ArchiveToArray(LArchiveBin& archive) { return FromBytes(MemoryOf(archive).bytes()); }
void ArchiveSeek(LArchiveBin& archive, std::int64_t position) {
  // Has to come before the cast to size_t, which would turn -1 into the largest possible position.
  // An upper limit is left to the stream.
  if (position < 0) throw std::invalid_argument("Seek: a negative position");
  MemoryOf(archive).Seek(static_cast<std::size_t>(position));
}
int ArchiveWriteBuffer(LArchiveBin& archive, std::string bytes) {
  std::vector<std::uint8_t> data = ToBytes(bytes);
  return archive.WriteBuffer(data);
}
// The bytes parameter is an output: the script gets the returned length first and the string
// second.
int ArchiveReadBuffer(LArchiveBin& archive, int count, std::string& bytes) {
  // Checked before the cast, since -1 as a size_t would ask the vector for an impossible size.
  if (count < 0) throw std::invalid_argument("ReadBuffer: a negative count");
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(count));
  int length = archive.ReadBuffer(buffer, count);
  // The string is count bytes long whatever length says. The buffer starts zeroed, so if a read
  // for 8 bytes fills only 3, the other 5 are zeros; scripts have to cut the string by the first
  // result.
  bytes = FromBytes(buffer);
  return length;
}
bool ArchiveOpen(LArchiveBinFile& file, std::string path, LArchiveBinFile::FileMode mode, LArchiveBinFile::FileAccess access) {
  return file.Open(path, mode, access);
}

std::string DataGetString(CustomData& d, std::string key) { return d.GetString(key); }
void DataSetString(CustomData& d, std::string key, std::string value) { d.SetString(key, value); }
float DataGetFloat(CustomData& d, std::string key) { return d.GetFloat(key); }
void DataSetFloat(CustomData& d, std::string key, float value) { d.SetFloat(key, value); }

// Builds a fresh table from the map, so a script that writes to it changes only its copy; stored
// values are changed through SetString and SetFloat.
template <class Map>
void PushMap(lua_State* L, const Map& map) {
  lua_createtable(L, 0, static_cast<int>(map.size()));
  for (const auto& [key, value] : map) {
    Stack<std::string>::Push(L, key);
    // The bound value is const here, and decay_t strips that so that the plain Stack<std::string>
    // or Stack<float> is chosen.
    Stack<std::decay_t<decltype(value)>>::Push(L, value);
    // Key and value lie above the table, hence -3; lua_rawset pops both, which leaves the table on
    // top for the next round.
    lua_rawset(L, -3);
  }
}
// Pairs as an array of {key = ..., value = ...}.
template <class Pairs>
void PushPairs(lua_State* L, const Pairs& pairs) {
  // Keeps the container's order and any repeated key, which a table indexed by key could not. The
  // pairs (a, 1) and (b, 2) become {{key = a, value = 1}, {key = b, value = 2}}.
  lua_createtable(L, static_cast<int>(pairs.size()), 0);
  lua_Integer n = 0;
  for (const auto& [key, value] : pairs) {
    lua_createtable(L, 0, 2);
    Stack<std::string>::Push(L, key);
    lua_setfield(L, -2, "key");
    Stack<std::decay_t<decltype(value)>>::Push(L, value);
    lua_setfield(L, -2, "value");
    // Each lua_setfield above popped its value, so the row is on top and the outer array is at -2.
    // This call pops the row in turn.
    lua_rawseti(L, -2, ++n);
  }
}
// The comma runs the void push first and then yields 1, the number of Lua results. The three
// functions below do the same.
int DataStringData(lua_State* L) { return PushMap(L, GetObjectRef<CustomData>(L, 1).stringData), 1; }
int DataFloatData(lua_State* L) { return PushMap(L, GetObjectRef<CustomData>(L, 1).floatData), 1; }
int DataStringDic(lua_State* L) { return PushPairs(L, GetObjectRef<CustomData>(L, 1).stringDic), 1; }
int DataFloatDic(lua_State* L) { return PushPairs(L, GetObjectRef<CustomData>(L, 1).floatDic), 1; }

}  // namespace

void BindAppFiles(lua_State* L) {
  // Load is the only way this binding gives scripts an XMLManager, as no constructor is bound.
  // That keeps them from making a separate object for a path that is already loaded.
  LuaClass<XMLManager>(L, "XMLManager")
      .Static("Load", Guarded<XmlLoad>)
      .Method("SetInt", Function<&XMLManager::SetInt>)
      .Method("SetString", Function<&XMLManager::SetString>)
      .Method("SetBool", Function<&XMLManager::SetBool>)
      .Method("GetInt", Function<&XmlGetInt>)
      .Method("GetString", Function<&XmlGetString>)
      .Method("GetBool", Function<&XmlGetBool>)
      .Method("GetIntSum", Function<&XMLManager::GetIntSum>)
      .Method("Remove", Function<&XMLManager::Remove>)
      .Method("Clear", Function<&XMLManager::Clear>)
      .Method("Foreach", Function<&XmlForeach>)
      .Method("Save", Function<&XMLManager::Save>)
      .Property("path", Function<&XmlPath>)
      .Property("isChange", Function<&XmlIsChange>);

  LuaClass<LArchiveBin>(L, "LArchiveBin")
      .Constructor<>()
      .Static("Memory", Guarded<ArchiveMemory>)
      .Method("ToArray", Function<&ArchiveToArray>)
      .Method("Seek", Function<&ArchiveSeek>)
      .Method("IsValid", Function<&LArchiveBin::IsValid>)
      .Method("WriteBool", Function<&LArchiveBin::WriteBool>)
      .Method("WriteInt8", Function<&LArchiveBin::WriteInt8>)
      .Method("WriteInt16", Function<&LArchiveBin::WriteInt16>)
      .Method("WriteUInt16", Function<&LArchiveBin::WriteUInt16>)
      .Method("WriteInt32", Function<&LArchiveBin::WriteInt32>)
      .Method("WriteUInt32", Function<&LArchiveBin::WriteUInt32>)
      .Method("WriteInt64", Function<&LArchiveBin::WriteInt64>)
      .Method("WriteUInt64", Function<&LArchiveBin::WriteUInt64>)
      .Method("WriteFloat", Function<&LArchiveBin::WriteFloat>)
      .Method("WriteDouble", Function<&LArchiveBin::WriteDouble>)
      .Method("WriteString", Function<&LArchiveBin::WriteString>)
      .Method("WriteBuffer", Function<&ArchiveWriteBuffer>)
      .Method("ReadBool", Function<&LArchiveBin::ReadBool>)
      .Method("ReadInt8", Function<&LArchiveBin::ReadInt8>)
      .Method("ReadInt16", Function<&LArchiveBin::ReadInt16>)
      .Method("ReadUInt16", Function<&LArchiveBin::ReadUInt16>)
      .Method("ReadInt32", Function<&LArchiveBin::ReadInt32>)
      .Method("ReadUInt32", Function<&LArchiveBin::ReadUInt32>)
      .Method("ReadInt64", Function<&LArchiveBin::ReadInt64>)
      .Method("ReadUInt64", Function<&LArchiveBin::ReadUInt64>)
      .Method("ReadFloat", Function<&LArchiveBin::ReadFloat>)
      .Method("ReadDouble", Function<&LArchiveBin::ReadDouble>)
      .Method("ReadString", Function<&LArchiveBin::ReadString>)
      .Method("ReadBuffer", Function<&ArchiveReadBuffer>);
  using Mode = LArchiveBinFile::FileMode;
  using Access = LArchiveBinFile::FileAccess;
  // The numbers are taken from the C++ enumerators, so what a script passes to Open converts back
  // to the same mode or access even if the enum is renumbered.
  BindEnum(L, "FileMode",
           {{"CreateNew", lua_Integer(Mode::CreateNew)}, {"Create", lua_Integer(Mode::Create)},
            {"Open", lua_Integer(Mode::Open)}, {"OpenOrCreate", lua_Integer(Mode::OpenOrCreate)},
            {"Truncate", lua_Integer(Mode::Truncate)}, {"Append", lua_Integer(Mode::Append)}});
  BindEnum(L, "FileAccess",
           {{"Read", lua_Integer(Access::Read)}, {"Write", lua_Integer(Access::Write)},
            {"ReadWrite", lua_Integer(Access::ReadWrite)}});
  // Naming LArchiveBin as the base lets a file archive use the read and write methods bound above,
  // so the base is bound first. ToArray and Seek still raise on it unless its stream is a
  // MemoryStream.
  LuaClass<LArchiveBinFile, LArchiveBin>(L, "LArchiveBinFile")
      .Constructor<>()
      .Method("Open", Function<&ArchiveOpen>)
      .Method("Close", Function<&LArchiveBinFile::Close>);

  // This binding gives scripts no way to create a CustomData. The four table properties have no
  // setter and build a new table on each read, so a script that loops over one should keep it in a
  // local.
  LuaClass<CustomData>(L, "CustomData")
      .Method("GetString", Function<&DataGetString>)
      .Method("SetString", Function<&DataSetString>)
      .Method("GetFloat", Function<&DataGetFloat>)
      .Method("SetFloat", Function<&DataSetFloat>)
      .Property("stringData", Guarded<DataStringData>)
      .Property("floatData", Guarded<DataFloatData>)
      .Property("stringDic", Guarded<DataStringDic>)
      .Property("floatDic", Guarded<DataFloatDic>);
}

}  // namespace Script
