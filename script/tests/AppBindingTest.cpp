// The app services as the scripts reach them, from Lua chunks run in the host's environment:
// settings, the key-value and archive files, localization, the shared utilities under both names
// (AES against openssl enc, digests against md5sum), the enum helpers, the event bus, the timer
// heaps, the countdown component and the keyed priority queue; components by type handle, rect
// transforms, and pictures written from pack textures (read back with ImageMagick).
#include <gtest/gtest.h>

#include "app/QVNativeCallLua.h"
#include "app/events/Messenger.h"
#include "app/files/CustomData.h"
#include "app/files/XMLManager.h"
#include "app/localization/LocalizationUtils.h"
#include "app/settings/LGameConfig.h"
#include "app/settings/Setting.h"
#include "app/settings/SettingConfig.h"
#include "app/tests/LocalizationFixture.h"
#include "app/timers/TimerBehaviour.h"
#include "app/timers/TimerHeap.h"
#include "engine/present/Animator.h"
#include "engine/packs/Asset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "script/LuaHostManager.h"
#include "script/bindings/AssetBindings.h"
#include "script/lua/LuaFunction.h"
#include "script/tests/HostFixture.h"

namespace {

using Script::LuaHostManager;

// Runs each test against a fresh set of app services. These keep their state in statics, which
// outlive a test, so they are reset both before the host starts and when the fixture is destroyed.
class AppBindingTest : public ScriptTests::HostFixture<AppTests::LocalizationFixture> {
 protected:
  AppBindingTest() : HostFixture(false) {
    ForgetServices();
    // The loader installed so far is kept and wrapped: the channel table is answered from
    // channels_, and other paths still reach the old loader. The hook has to be in place before
    // Start, which is why the constructor calls Start itself at the end.
    auto language = App::Hooks().loadTextAsset;
    App::Hooks().loadTextAsset = [this, language](std::string_view path) -> std::optional<std::string> {
      if (path == "jsondata/interface/channels_id.json") return channels_;
      return language(path);
    };
    Start();
  }
  ~AppBindingTest() override { ForgetServices(); }
  // A service with static state that a test here changes needs its reset in this list, or its
  // listeners, timers or settings would carry over into the next test.
  static void ForgetServices() {
    App::Messenger::ResetForTests();
    Util::FrameTimerHeap::Reset();
    Util::TimerHeap::Reset();
    App::QVNativeCallLua::Depose();
    App::Setting::Reset();
    App::SettingConfig::Unload();
    App::LGameConfig::Finalize();
  }

  // Builds a path inside the test's own folder, for files that a script or the C++ side writes and
  // reads.
  std::string Path(std::string_view name) { return (folder_.path() / name).string(); }

  // One channel is a number and the other a string on purpose: the tests expect both forms to be
  // read as integers, 12 and 5.
  std::string channels_ = R"({"pkg": 12, "other": "5"})";
};

// Covers the three sources behind the settings: values that scripts assign, values computed from
// the JSON configuration, and the XML file of the game configuration. Both files are written
// before the first script touches them.
TEST_F(AppBindingTest, SettingsFromLua) {
  // PASSPORT_URL has no entry for the package "pkg", so its Default entry must be chosen.
  // DEFAULT_SERVER_PLAT_TYPE has one, so 9 must win over the Default 7 that stands before it.
  AppTests::WriteFile(runtime_.application().DataPath() / "Resources/Config/SettingConfig.json", R"({
    "APPLICATION_VER": 70,
    "PASSPORT_URL": [{"channelName": "QVSDK", "url": "https://qv.example"},
                     {"channelName": "Default", "url": "https://default.example"}],
    "DEFAULT_SERVER_PLAT_TYPE": [{"channelName": "Default", "server": 7}, {"channelName": "pkg", "server": 9}]})");
  // The elements sit at different depths, and both must be found. Debug holds 1 and switches its
  // flag on, while ShowFps holds the word true and is expected to leave its flag off.
  AppTests::WriteFile(runtime_.application().DataPath() / "Resources/config.xml",
                      "<c><a><Debug>1</Debug><ShowFps>true</ShowFps></a><Ip>10.0.0.1</Ip></c>");
  App::Hooks().packageName = [] { return std::string("pkg"); };
  // Assigned settings start as nil, false or 0 and can be written; a computed one raises on
  // assignment and keeps its value. The configuration object shows the same data as plain lists.
  // From the XML, the absent resource address reads as an empty string and isHotFix is on without
  // an element. The bundle name shows the mapping: lower case, slashes to dashes, dots to
  // underscores and an .ab ending.
  Run(R"lua(
    assert(Setting.LOGIN_URL == nil and Setting.ISGM == false and Setting.SERVER_PLAT_TYPE == 0)
    Setting.LOGIN_URL = "https://login.example"
    Setting.SERVER_PLAT_TYPE = 3
    Setting.ISGM = true
    assert(Setting.APPLICATION_VER == 70 and Setting.EDITOR_PACKAGENAME == "QuorvelTest")
    assert(Setting.PASSPORT_URL == "https://default.example")
    assert(Setting.DEFAULT_SERVER_PLAT_TYPE == 9)        -- the package's entry, though listed last
    assert(Setting.ChannelID == 12)                      -- by the package name
    local ok, err = pcall(function() Setting.APPLICATION_VER = 1 end)
    assert(not ok and err:find("APPLICATION_VER is computed") and Setting.APPLICATION_VER == 70, err)
    local c = SettingConfig.Instance()
    assert(c:GetPlatType() == 9 and c.APPLICATION_VER == 70)
    assert(#c.PASSPORT_URL == 2 and c.PASSPORT_URL[1].channelName == "QVSDK" and c.PASSPORT_URL[2].url == "https://default.example")
    assert(c.DEFAULT_SERVER_PLAT_TYPE[2].server == 9)

    local g = LGameConfig.GetInstance()
    assert(g.isDebug and not g.isShowFps and g.isHotFix and g.SERVER_ADDRESS_IP == "10.0.0.1" and g.SERVER_RES_URL == "")
    assert(LGameConfig.GetABNameWithAtlasPath("UI/Common.Icons/a") == "ui-common_icons-a.ab")
    assert(g.PersistentAssetsPath:sub(-1) == "/")
    g.isDebug = false
  )lua");
  // The bindings must write through to the C++ statics and not to a copy on the Lua side, so each
  // assignment made by the script is read back here.
  EXPECT_EQ(App::Setting::LOGIN_URL, "https://login.example");
  EXPECT_EQ(App::Setting::SERVER_PLAT_TYPE, 3);
  EXPECT_TRUE(App::Setting::ISGM);
  EXPECT_FALSE(App::LGameConfig::GetInstance().isDebug);
  // Assigning nil must empty the optional, which differs from setting an empty string.
  Run("Setting.LOGIN_URL = nil");
  EXPECT_FALSE(App::Setting::LOGIN_URL.has_value());
}

// Takes the stored formats through full round trips: the XML key-value file, the binary archive in
// memory and on disk, and the CustomData component whose pairs come from the scene.
TEST_F(AppBindingTest, KeyValueAndArchiveFilesFromLua) {
  const std::string xml = Path("prefs/editor.xml");
  // The paths are passed as globals because the chunk below is a raw literal and cannot take them
  // in.
  Run("XmlPath = '" + xml + "'; ArchivePath = '" + Path("save.bin") + "'; MissingPath = '" + Path("none.bin") + "'");
  // A slash in a key is stored as an underscore, so "a/b" and "a_b" name one entry. Archive writes
  // return the bytes used: "abc" takes 7, a 4-byte length and 3 characters, and its wide form 10,
  // since each character takes 2 bytes. Reads return the size first and the value second. Integers
  // are little-endian, so -2 is 254 255 255 255. An archive that was never opened returns 0 from
  // its calls instead of raising, unlike a read past the end.
  Run(R"lua(
    local x = XMLManager.Load(XmlPath)
    x:SetBool("flag", false, true)                        -- a bool on a new key alone writes nothing
    assert(not x.isChange)
    x:SetString("a/b", "x", true)
    assert(x:GetString("a_b") == "x" and x:GetString("a/b") == "x" and x:GetString("none", "d") == "d")
    x:SetInt("n", 41)
    assert(x:GetInt("n") == 41 and x:GetInt("missing") == 0 and x:GetBool("flag", true) == false)
    local seen = {}
    x:Foreach(function(name, text) seen[#seen + 1] = name .. "=" .. text end)
    assert(table.concat(seen, ",") == "flag=False,a_b=x,n=41", table.concat(seen, ","))
    local ok, err = pcall(x.GetIntSum, x)                -- "x" is no number
    assert(not ok and err:find("correct format"), err)
    assert(x:Save() and not x.isChange)
    assert(XMLManager.Load(XmlPath) == x)

    local a = LArchiveBin.Memory()
    assert(a:IsValid())
    assert(a:WriteString("abc") == 7 and a:WriteString("abc", true) == 10 and a:WriteInt32(-2) == 4)
    assert(a:WriteBuffer("\0\255") == 2 and a:WriteDouble(0.1) == 8)
    assert(a:ToArray() == "\3\0\0\0abc\6\0\0\0a\0b\0c\0\254\255\255\255\0\255" .. string.pack("<d", 0.1))
    local r = LArchiveBin.Memory(a:ToArray())
    local n, text = r:ReadString()
    assert(n == 3 and text == "abc")
    n, text = r:ReadString(true)
    assert(n == 6 and text == "abc")
    local size, value = r:ReadInt32()
    assert(size == 4 and value == -2)
    local length, bytes = r:ReadBuffer(2)
    assert(length == 2 and bytes == "\0\255")
    assert(select(2, r:ReadDouble()) == 0.1)
    ok, err = pcall(r.ReadInt16, r)                       -- past the end: an error, not a zero
    assert(not ok, "a read past the end must fail")
    local closed = LArchiveBin()
    assert(not closed:IsValid() and closed:WriteInt8(1) == 0 and closed:ReadString() == 0)

    local f = LArchiveBinFile()
    assert(not f:Open(MissingPath, FileMode.Open, FileAccess.Read))
    assert(f:Open(ArchivePath, FileMode.Create, FileAccess.Write))
    assert(f:WriteUInt64(math.maxinteger) == 8 and f:WriteFloat(1.5) == 4)
    assert(f:Close())
    assert(f:Open(ArchivePath, FileMode.Open, FileAccess.Read))
    assert(select(2, f:ReadUInt64()) == math.maxinteger and select(2, f:ReadFloat()) == 1.5)
    f:Close()
  )lua");
  // Looks at the file itself: the key must have become an element name, which the slash in "a/b"
  // would not allow.
  std::string written = AppTests::ReadFile(xml);
  EXPECT_NE(written.find("<a_b>x</a_b>"), std::string::npos) << written;
  EXPECT_EQ(App::XMLManager::Load(xml)->GetInt("n"), 41);  // the scripts' object is the core's
  // The loaded object is cached under a path in this test's folder, so it is dropped here.
  App::XMLManager::ClearCacheForTests();

  // CustomData set where the scene is built: the first pair of a key wins; a script's set keeps every pair.
  auto& holder = runtime_.CreateObject("holder");
  holder.SetActive(false);  // created once the scene's values are in
  auto& data = holder.AddComponent<App::CustomData>();
  // Key "a" occurs twice. Reading gives "1", the first pair; after the script's SetString the list
  // must still have two pairs, with the first one changed. The new float key "jump" is appended
  // behind "speed".
  data.stringDic = {{"a", "1"}, {"a", "2"}};
  data.floatDic = {{"speed", 2.5f}};
  holder.SetActive(true);
  SetGlobal("Data", &data);
  Run(R"lua(
    assert(Data:GetString("a") == "1" and Data:GetString("none") == "" and Data:GetFloat("speed") == 2.5)
    Data:SetString("a", "updated")
    Data:SetFloat("jump", 4)
    assert(Data.stringData.a == "updated" and Data.floatData.jump == 4)
    assert(#Data.stringDic == 2 and Data.stringDic[1].value == "updated" and Data.floatDic[2].key == "jump")
  )lua");
  // The value set by the script is read back from the component itself.
  EXPECT_EQ(data.GetFloat("jump"), 4.0f);
}

// Follows a language change from the manager to a label and a dropdown. The fixture's labels_ and
// dropdown_ stand for the visible controls, so the last checks look at what would be displayed.
TEST_F(AppBindingTest, LocalizationFromLua) {
  // Registered before the component is added; the size 30 is what the script later expects as
  // oriFontSize.
  labels_["title"] = {AppTests::Asset("yrd"), 30, ""};
  auto& title = runtime_.CreateObject("title").AddComponent<App::LocalizationUtils>();
  auto& list = runtime_.CreateObject("list").AddComponent<App::LocalizationUtilsDropDown>();
  SetGlobal("Title", &title);
  SetGlobal("List", &list);
  // A key without any text comes back unchanged. After StrTextKeylist is set, the label shows the
  // texts of its keys joined together, while strTextKey keeps the single key set earlier.
  // AddOption recognizes a repeated list by the table itself, so three calls leave two options.
  Run(R"lua(
    local m = LocalizationManager.Instance()
    assert(m.strLocalizationName == "Chinese" and m.strDefaultLocalizationName == "Chinese")
    assert(m:GetString("x", "French") == "Ex" and m:GetString("jp", "French") == "jp" and m:GetString("nokey") == "nokey")
    assert(m:GetString("a") == "甲" and m:GetString("42", "French") == "quarante-deux")
    local langs = m:GetSupportLanguages()
    assert(langs[1] == "Chinese" and langs[2] == "English" and langs[3] == "Japanese" and #langs == 3)
    assert(m:GetImagePath("flag.png") == "ui/images/language/Chinese/flag.png")
    Title.StrTextKey = "a"
    assert(Title.strTextKey == "a")
    Title.StrTextKeylist = {"a", "b"}
    m:SelectLanguage("Japanese")
    assert(Title.oriFontSize == 30 and Title.strTextKey == "a" and m.defaultFont:IsLoaded() == false)
    m.systemFont = m.defaultFont
    local keys = {"a", "b"}
    List:AddOption(keys)
    List:AddOption(keys)                                   -- the same list is remembered once
    List:AddOption({"x"})
    assert(#List.options == 2 and List.options[1][2] == "b")
    List:Translate()
  )lua");
  EXPECT_EQ(labels_["title"].text, "あB");  // "b" has no Japanese: English
  // Each option is a list of keys whose texts are joined, in the new language: {"a", "b"} gives
  // one entry, not two.
  EXPECT_EQ(dropdown_, (std::vector<std::string>{"あB", "Ex", "|shown"}));
  // Clearing must empty both the remembered key lists and the entries already shown.
  Run("List:ClearOptions(); assert(#List.options == 0)");
  EXPECT_TRUE(dropdown_.empty());
}

// One table of the rules both utility classes share, run under both names.
TEST_F(AppBindingTest, SharedUtilitiesUnderBothNamesAndAesAgainstOpenssl) {
  // The length is given because the text holds a zero byte; without it the string would end after
  // "bytes". The 16 bytes fill exactly one AES block, so the padding adds a second one and the
  // result is 32 bytes long, or 64 hex digits.
  const std::string plain = std::string("bytes\0with\xff zero", 16);
  // The key is deliberately longer than the 32 bytes AES-256 uses. The script later decrypts with
  // the first 32 characters followed by other text, which must still work.
  const std::string key = "a key longer than thirty-two characters!", iv = "iv";
  // The reference value comes from the openssl tool, not from a stored constant. od and tr reduce
  // its output to bare hex digits, the form that the script's hex function produces.
  std::string expected = AppTests::RunCommand(
      "printf 'bytes\\000with\\377 zero' | openssl enc -aes-256-cbc -K "
      "61206b6579206c6f6e676572207468616e207468697274792d74776f20636861 -iv 69762020202020202020202020202020 | od -An -tx1 -v | tr -d ' \\n'");
  // Binary inputs are passed through a typed function call, so that zero bytes and 0xff need no
  // escaping in Lua source.
  Run("function SetInputs(p, k, i) Plain, Key, Iv = p, k, i end");
  Script::GetFunction<void(std::string, std::string, std::string)>(Env(), "SetInputs")(plain, key, iv);
  // The loop runs the same checks on both tables and collects one ciphertext for each. In
  // "#00zz80ff" the zz drops out, leaving 00, 80 and ff. 3725 seconds are 1 hour, 2 minutes and 5
  // seconds. The two time stamps come from separate calls, so they may differ by one second. The
  // isEditor line holds when LUtil lacks that field and QVUtils has it. Decrypting with a wrong
  // key gives nil and does not raise.
  Run(R"lua(
    local function hex(s) return (s:gsub(".", function(c) return string.format("%02x", c:byte()) end)) end
    Results = {}
    for _, U in ipairs({QVUtils, LUtil}) do
      local white = U.StringToColor("#FFF")
      assert(white.r == 1 and white.g == 1 and white.b == 1 and white.a == 1)
      local c = U.StringToColor("#00zz80ff")
      assert(c.r == 0 and math.abs(c.g - 128 / 255) < 1e-6 and c.b == 1)
      assert(U.StringToColor("12345").r == 1)             -- another length: white
      assert(not pcall(U.StringToColor, "#12 456"))
      assert(U():GetSecondString(3725) == "01:02:05" and U():GetSecondString(59) == "00:00:59")
      assert(U.ints(7)[1] == 7 and type(U.Android) == "boolean" and U.isEditor == nil == (U == LUtil))
      assert(U.FormatException("boom", "file.lua:1") == "boom\nLua (at file.lua)")
      assert(U.FormatException("boom") == "boom\nLua (at <no source>)")
      local ms, s = U.GetTimeStamp(false), U.GetTimeStamp(true)
      assert(math.type(ms) == "integer" and math.abs(ms // 1000 - s) <= 1)
      local t = U.ConvertIntDateTime(90)
      assert(U.ConvertDateTimeInt(t) == 90)
      local utc = App.DateTime.New(1970, 1, 2, 0, 0, 0, App.DateTimeKind.Utc)
      assert(U.DateTimeToUnixTimestamp(utc) == 86400)
      assert(U.UnixTimestampToDateTime(utc, 3600):ToString("yyyy-MM-dd HH:mm") == "1970-01-01 01:00")
      local secret = U.AESEncrypt(Plain, Key, Iv)
      Results[#Results + 1] = hex(secret)
      assert(U.AESDecrypt(secret, Key:sub(1, 32) .. "whatever follows", Iv) == Plain)
      assert(U.AESDecrypt(secret, "another key", Iv) == nil)
    end
    assert(QVUtils.NormalizeTimpstamp0(0, "yyyy-MM-dd") == LUtil.NormalizeTimpstamp0(0))
  )lua");
  // Both names must produce the bytes that openssl gave.
  EXPECT_EQ(Text("Results[1]"), expected);
  EXPECT_EQ(Text("Results[2]"), expected);
}

// Covers the wider set of utilities in one host: files, the button and the animator are prepared
// in C++, one chunk does the calls, and the effects that Lua cannot see are checked afterwards.
TEST_F(AppBindingTest, ScriptUtilitiesEnumsAndDigestsFromLua) {
  AppTests::WriteFile(folder_.path() / "walk/b.txt", "b");
  // The content starts with a zero byte, so a digest that treated it as a C string would see
  // nothing. The explicit length 2 keeps that byte in the file.
  AppTests::WriteFile(folder_.path() / "walk/sub/c.txt", std::string("\0c", 2));
  runtime_.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
  auto& button = runtime_.CreateObject("ok").AddComponent<Engine::UI::Button>();
  // Counts the clicks, since InvokeButton has no result that the script could check.
  int clicks = 0;
  Engine::Subscription onClick = button.onClick.Subscribe([&] { ++clicks; });
  auto& animator = runtime_.CreateObject("model").AddComponent<Engine::Animator>();
  // The clips differ in length, so the time of a named clip (hit, 0.5) and the time of the first
  // clip (idle, 2) cannot be confused.
  animator.SetController(Engine::AnimatorController::FromClips("c", {{"idle", 2.0f, true}, {"hit", 0.5f, false}}));
  SetGlobal("Anim", &animator);
  Run("Walk = '" + Path("walk") + "'; Digest = '" + Path("walk/sub/c.txt") + "'");
  // GetVerNum multiplies by ten for each further part: "1.0.10" is 100 + 0 + 10 = 110 and "1.10.0"
  // is 100 + 100 + 0 = 200. CheckIsNewVersion compares part by part, so 1.10.0 is newer than 1.2.3
  // although it sorts earlier as text. GetAllFiles appends to the table it is given, which is why
  // "kept" stays first. GetFileMD5 takes the bytes and ComputeMD5 a path, so the two must agree on
  // the file above. A file that cannot be found gives an empty digest.
  Run(R"lua(
    assert(QVUtils.GetVerNum("3") == 3 and QVUtils.GetVerNum("1.0.10") == 110 and QVUtils.GetVerNum("1.10.0") == 200)
    assert(not pcall(QVUtils.GetVerNum, "1.x"))
    assert(QVUtils.IsPhoneNumber("013812345678") and not QVUtils.IsPhoneNumber("12812345678"))
    assert(QVUtils.ReplaceEmoji("a😀b") == "ab" and QVUtils.ConvertJsonString("{}") == "{}")
    assert(QVUtils.ParseGuid("nonsense") == "00000000-0000-0000-0000-000000000000")
    local data = "\1\2\0\255"
    local once = QVUtils.XOREncrypt(data, "k\0")
    assert(once ~= data and QVUtils.XOREncrypt1(once, "k\0") == data)
    assert(not pcall(QVUtils.XOREncrypt, data, ""))
    assert(QVUtils.getChannelID() == -1 and QVUtils.getChannelID("other") == 5 and QVUtils.getChannelID("none") == -1)
    assert(QVUtils.getFileParentDir("/a/b/c/d.txt") == "c" and QVUtils.getFileParentDir("/a/b/c/d.txt", 1) == "b/c")
    local files = {"kept"}
    assert(QVUtils.GetAllFiles(Walk, files) == files)
    assert(#files == 3 and files[2]:sub(-5) == "b.txt" and files[3]:sub(-9) == "sub/c.txt")
    assert(not pcall(QVUtils.CopyDataFromIntptr, 12345, 4))   -- not a buffer the core issued
    assert(QVUtils.IsHttpError(nil, true))

    -- scene objects
    local root = Engine.GameObject.New("root")
    local child = Engine.GameObject.New("child")
    child.parent = root
    assert(QVUtils.GetSceneObjectPath(child, nil) == "root/child" and QVUtils.GetSceneObjectPath(child, child) == "")
    QVUtils.ResetLayer(root, 4)
    QVUtils.InvokeButton(Engine.GameObject.Find("ok"))
    assert(QVUtils.GetAnimatorTime(Anim, "hit") == 0.5 and QVUtils.GetAnimatorFirstAniTime(Anim) == 2)
    assert(QVUtils.IsHaveAnimation(Anim, "idle") and not QVUtils.IsHaveAnimation(Anim, "run") and not QVUtils.IsHaveAnimation(nil, "idle"))
    local E = MethodExtensionForEngine
    local deep = E.FindOrAddChildObject(root, "made")
    assert(deep.parent == root and E.FindOrAddChildObject(root, "child") == child)
    local names = {}
    E.walk(root, function(o) names[#names + 1] = o.name end)
    assert(table.concat(names, ",") == "root,child,made", table.concat(names, ","))
    QVUtils.SetModelMaterial(root, "art/none.mat")        -- nothing cached, no renderer: nothing happens
    LUtil.removeAllChild(root)

    -- enums by their tables
    assert(QVUtils.EnumToInt(Game.RoleType.Right) == 2)
    assert(QVUtils.EnumStringToInt(Game.RoleType, "Left") == 1)
    local ok, err = pcall(QVUtils.EnumStringToInt, Game.RoleType, "Up")
    assert(not ok and err:find("Requested value 'Up' was not found."), err)
    assert(not pcall(QVUtils.EnumStringToInt, Game.RoleType, "__names"))
    assert(QVUtils.EnumIntToString(Game.RoleType, 2) == "Right" and QVUtils.EnumIntToString(Game.RoleType, 9) == nil)
    assert(QVUtils.EnumToString(1, Game.RoleType) == "Left" and QVUtils.EnumToString(9) == "9")
    assert(QVUtils.EnumToString(FileMode.Append, FileMode) == "Append")

    -- digests and versions
    assert(HashHelper.StringToMD5("") == "d41d8cd98f00b204e9800998ecf8427e")
    assert(HashHelper.GetFileMD5("\0c") == HashHelper.ComputeMD5(Digest))
    assert(HashHelper.ComputeMD5(Walk .. "/missing") == "" and HashHelper.ComputeCRC32(Walk .. "/missing") == "")
    assert(#HashHelper.ComputeSHA1(Digest) == 40)
    assert(BuildUtils.CheckIsNewVersion("1.2.3", "1.10.0") and not BuildUtils.CheckIsNewVersion("1.2.3", "1.2.3"))
  )lua");
  EXPECT_EQ(clicks, 1);
  // cut keeps the 32 digits of the digest without the file name, and tr removes the line end, so
  // the texts can be compared directly. The SHA-1 check below does the same with 40 digits.
  EXPECT_EQ(Text("HashHelper.ComputeMD5(Digest)"), AppTests::RunCommand("md5sum " + AppTests::Quote(Path("walk/sub/c.txt")) + " | cut -c1-32 | tr -d '\\n'"));
  EXPECT_EQ(Text("HashHelper.ComputeSHA1(Digest)"), AppTests::RunCommand("sha1sum " + AppTests::Quote(Path("walk/sub/c.txt")) + " | cut -c1-40 | tr -d '\\n'"));
}

// Checks registration, signatures, errors and clean-up of the message bus, with a counter that
// shows how many handlers have run.
TEST_F(AppBindingTest, EventBusFromLua) {
  // A C++ listener that takes an int fixes the signature of this event. The script's broadcast
  // without arguments and its own listener must then both be refused.
  App::Messenger::AddListener("typed", App::Callback<int>([](int) {}));
  // The counter goes as follows: two registrations of one function give 2 calls, removing one of
  // them gives a third, and after the second removal the count stays at 3. The last broadcasts
  // come after Cleanup, where only the event marked as permanent still has its listener, so the
  // count ends at 4. An error inside a handler must reach the script that broadcasts.
  Run(R"lua(
    Calls = 0
    local function count() Calls = Calls + 1 end
    Messenger.AddListener("GameLaunchStart", count)
    Messenger.AddListener("GameLaunchStart", count)
    Messenger.Broadcast("GameLaunchStart")
    assert(Calls == 2)
    Messenger.RemoveListener("GameLaunchStart", count)    -- the last registration of that function
    Messenger.Broadcast("GameLaunchStart")
    assert(Calls == 3)
    Messenger.RemoveListener("GameLaunchStart", function() end)  -- another function: ignored
    Messenger.RemoveListener("GameLaunchStart", count)
    Messenger.Broadcast("GameLaunchStart")                 -- the event has gone
    assert(Calls == 3)
    local ok, err = pcall(Messenger.Broadcast, "typed")
    assert(not ok and err:find('Broadcasting message "typed" but listeners have a different signature than the broadcaster.', 1, true), err)
    ok, err = pcall(Messenger.AddListener, "typed", count)
    assert(not ok and err:find("inconsistent signature"), err)
    Messenger.AddListener("fails", function() error("handler broke") end)
    ok, err = pcall(Messenger.Broadcast, "fails")
    assert(not ok and err:find("handler broke"), err)
    Messenger.MarkAsPermanent("kept")
    Messenger.AddListener("kept", count)
    Messenger.AddListener("dropped", count)
    Messenger.Cleanup()
    Messenger.Broadcast("kept")
    Messenger.Broadcast("dropped")
    assert(Calls == 4)
  )lua");
  // Confirms on the C++ side that Cleanup removed the event itself, not just its effect on the
  // counter.
  EXPECT_TRUE(App::Messenger::Has("kept"));
  EXPECT_FALSE(App::Messenger::Has("dropped"));
}

// Drives the frame heap, the countdown component and the priority queue with simulated time, so no
// check depends on the clock of the machine.
TEST_F(AppBindingTest, TimersAndTheQueueFromLua) {
  // AddTimer takes the delay, the repeat interval (0 for a single run), the function and its
  // arguments. Three arguments are passed on; a fourth is refused, as is a negative delay. The
  // timers are added out of order, to show that they run by due time.
  Run(R"lua(
    Fired = {}
    local function note(...)
      local parts = {}
      for i, v in ipairs({...}) do parts[i] = tostring(v) end
      Fired[#Fired + 1] = table.concat(parts, ":")
    end
    local H = Util.FrameTimerHeap
    H.AddTimer(30, 0, note, "thirty")
    H.AddTimer(10, 0, note, "ten", 1, true)
    local gone = H.AddTimer(15, 0, note, "deleted")
    H.AddTimer(20, 0, note)
    Repeating = H.AddTimer(0, 100, note, "every")
    H.DelTimer(gone)
    assert(not pcall(H.AddTimer, -1, 0, note))
    assert(not pcall(H.AddTimer, 0, 0, note, 1, 2, 3, 4))
    function Joined() return table.concat(Fired, ",") end
  )lua");
  // One step of 250 ms must run the due timers in time order: the repeating one at 0, then 10, 20
  // and 30, and the repeating one again at 100 and 200. The timer at 15 was deleted, and the empty
  // entry between the commas is the one at 20, which has no arguments. The next repeat, at 300, is
  // not yet due.
  Util::FrameTimerHeap::Queue().Tick(250);
  EXPECT_EQ(Text("Joined()"), "every,ten:1:true,,thirty,every,every");
  Run("Util.FrameTimerHeap.DelTimer(Repeating); Util.FrameTimerHeap.AddTimer(0, 0, function() error('timer broke') end)");
  // The script error must come out of Tick as an exception, and the failed timer must not remain
  // in the queue to fail again.
  EXPECT_THROW(Util::FrameTimerHeap::Queue().Tick(1), Script::LuaException);
  EXPECT_EQ(Util::FrameTimerHeap::Queue().Count(), 0u);
  // After a reset the identifiers start again at 1.
  Run(R"lua(
    Util.FrameTimerHeap.Reset()
    assert(Util.FrameTimerHeap.AddTimer(10, 0, function() Fired[#Fired + 1] = "frame" end) == 1)
  )lua");
  // The timer above is due after 10 ms, so one frame is enough.
  Frame();  // a frame of 16 ms
  Run("Util.FrameTimerHeap.Tick(); assert(Fired[#Fired] == 'frame', Joined())");

  // The countdown component: 0 seconds calls back at once; 2 seconds count down once a second.
  runtime_.CreateObject("clock");
  // GetTimer must give the same component for the same object. A start with 0 seconds calls the
  // end function without any tick; the second start then uses that component again.
  Run(R"lua(
    Counts = {}
    local t = Util.TimerManager.GetTimer(Engine.GameObject.Find("clock"))
    assert(Util.TimerManager.GetTimer(Engine.GameObject.Find("clock")) == t)
    t:StartTimer(0, function(s) Counts[#Counts + 1] = "tick" end, function() Counts[#Counts + 1] = "now" end)
    t:StartTimer(2, function(s) Counts[#Counts + 1] = s end, function() Counts[#Counts + 1] = "done" end)
    assert(t:IsTimerRunning() and t:GetSeconds() == 2)
    Countdown = t
  )lua");
  // 130 frames of 16 ms make 2080 ms, just past the two seconds. The count reports 1 after the
  // first second, and at the end "done" comes without a tick for 0.
  Frame(130);
  EXPECT_EQ(Text("table.concat(Counts, ',')"), "now,1,done");
  EXPECT_EQ(Text("Countdown:IsTimerRunning()"), "false");

  // The lowest priority value is at the head: a with 10, before b with 20 and c with 30.
  // FindByPriority looks no further than the given priority, so 25 reaches b but not c. The head
  // event fires when b arrives and when a overtakes it, but not for c, which never leads. After a
  // is dequeued the event names nil as the old head, and taking out the last element reports
  // nothing.
  Run(R"lua(
    local q = Util.KeyedPriorityQueue.New()
    Heads = {}
    q:OnFirstElementChanged(function(old, new) Heads[#Heads + 1] = tostring(old and old.name) .. ">" .. tostring(new and new.name) end)
    local a, b, c = {name = "a"}, {name = "b"}, {name = "c"}
    q:Enqueue(1, b, 20)
    q:Enqueue(2, a, 10)
    q:Enqueue(3, c, 30)
    assert(q.Count == 3 and q:Peek() == a and #q.Keys == 3 and q.Keys[1] == 2 and q.Values[1] == a)
    assert(q:FindByPriority(25, function(v) return v.name == "b" end) == b)
    assert(q:FindByPriority(25, function(v) return v.name == "c" end) == nil)  -- c ranks below 25
    assert(q:Remove(9) == nil and q:Remove(3) == c)
    assert(q:Dequeue() == a and q:Dequeue() == b and q:Dequeue() == nil and q.Count == 0)
    assert(table.concat(Heads, ",") == "nil>b,b>a,nil>b", table.concat(Heads, ","))
    q:Enqueue(4, "text", 1)
    q:Clear()
    assert(q.Count == 0 and q:Peek() == nil)
  )lua");
}

// Components are named in Lua by their type tables. The script part checks that repeated calls
// return the same component and that wrong handles raise clear errors; the C++ part checks the
// enabled state.
TEST_F(AppBindingTest, ComponentsByTypeHandleFromLua) {
  // The table of cases pairs each call with a piece of its message: a type that is no component, a
  // component closed to scripts, a value that is no type, and a wrong target object. The search is
  // plain text, so dots in the messages are not patterns.
  Run(R"lua(
    Holder = Engine.GameObject.New("holder")
    local t = QVUtils.AddSingleComponent(Holder, Util.TimerBehaviour)
    assert(t ~= nil and QVUtils.AddSingleComponent(Holder, Util.TimerBehaviour) == t)
    assert(Holder:GetComponent(Util.TimerBehaviour) == t)
    local E = MethodExtensionForEngine
    local kept = E.GetOrAddComponent(Holder, KDontDestroyOnLoad)
    assert(E.GetOrAddComponent(t, KDontDestroyOnLoad) == kept)   -- from a component: its object's
    assert(EngineObjectExtention.IsNull(nil) and not EngineObjectExtention.IsNull(kept))
    Timer = t
    local cases = {
      {function() QVUtils.AddSingleComponent(Holder, Engine.Vector3) end, "Engine.Vector3 is not a component"},
      {function() QVUtils.AddSingleComponent(Holder, LocalizationUtils) end, "not a component that scripts may add"},
      {function() QVUtils.AddSingleComponent(Holder, 5) end, "a type expected"},
      {function() QVUtils.AddSingleComponent(nil, Util.TimerBehaviour) end, "Engine.GameObject expected"},
      {function() E.GetOrAddComponent("holder", Util.TimerBehaviour) end, "a GameObject or a component expected"},
    }
    for _, c in ipairs(cases) do
      local ok, err = pcall(c[1])
      assert(not ok and err:find(c[2], 1, true), tostring(err))
    end
  )lua");
  Engine::SceneObject* holder = runtime_.Find("holder");
  ASSERT_NE(holder, nullptr);
  auto* timer = holder->GetComponent<Util::TimerBehaviour>();
  ASSERT_NE(timer, nullptr);
  // Enabling: from an object always; from a component only with the flag.
  struct Case {
    // The call is Lua source that is compared with Timer, so each row also checks that the
    // existing component is returned. AddSingleComponent, in the last row, leaves it disabled
    // although it starts from an object.
    const char* call;
    bool enabled;
  } cases[] = {
      {"MethodExtensionForEngine.GetOrAddComponent(Timer, Util.TimerBehaviour, false)", false},
      {"MethodExtensionForEngine.GetOrAddComponent(Timer, Util.TimerBehaviour)", false},
      {"MethodExtensionForEngine.GetOrAddComponent(Timer, Util.TimerBehaviour, true)", true},
      {"MethodExtensionForEngine.GetOrAddComponent(Holder, Util.TimerBehaviour)", true},
      {"QVUtils.AddSingleComponent(Holder, Util.TimerBehaviour)", false},
  };
  for (const Case& c : cases) {
    // Disabled again for each row; otherwise one that enables the component would hide the result
    // of the next.
    timer->SetEnabled(false);
    Run(std::string("assert(") + c.call + " == Timer)");
    EXPECT_EQ(timer->Enabled(), c.enabled) << c.call;
  }
  // None of the calls above may have added a second timer.
  EXPECT_EQ(holder->GetComponents<Util::TimerBehaviour>().size(), 1u);
}

// Checks world rectangles and overlap under a parent that is moved, stretched and mirrored, with
// sizes small enough to follow by hand.
TEST_F(AppBindingTest, RectTransformExtensionsFromLua) {
  // WorldRect goes from the pivot by the positive size: with pivot (0, 1) the rectangle of a
  // starts at x 20 - 0 * 80 = 20 and y 17 - 1 * 15 = 2. Its right edge is at 100. With x at 50, b
  // is centred at 110 and is 20 wide, so it begins at 100 and merely touches, which is no overlap;
  // with 49 it begins at 98 and does overlap. Axis 0 of SetSizeWithCurrentAnchors is the width, so
  // the height stays 10.
  Run(R"lua(
    local function near(a, b) return math.abs(a - b) < 1e-4 end
    local V2, V3 = Engine.Vector2.New, Engine.Vector3.New
    local panel = Engine.GameObject.New("panel")
    local p = panel:AddComponent(Engine.RectTransform)
    p.sizeDelta = V2(200, 100)
    p.position = V3(10, 20, 0)
    p.localScale = V3(2, -0.5, 1)                          -- a mirrored axis still gives a positive height
    local function item(name, x, y, w, h, pivot)
      local o = Engine.GameObject.New(name)
      o.parent = panel
      local rt = MethodExtensionForEngine.GetOrAddComponent(o, Engine.RectTransform)
      rt.localScale = V3(1, 1, 1)                          -- parenting kept the world scale
      rt.sizeDelta = V2(w, h)
      if pivot then rt.pivot = pivot end
      rt.anchoredPosition = V2(x, y)
      return rt
    end
    local a = item("a", 5, 6, 40, 30, V2(0, 1))
    assert(a.rect.x == 0 and a.rect.y == -30 and a.rect.width == 40 and a.gameObject.name == "a")
    -- world position (10 + 2 * 5, 20 - 0.5 * 6) = (20, 17); size (80, 15); pivot (0, 1)
    local r = RectTransformExtensions.WorldRect(a)
    assert(near(r.x, 20) and near(r.y, 2) and near(r.width, 80) and near(r.height, 15),
           string.format("%g %g %g %g", r.x, r.y, r.width, r.height))
    -- b is 20 x 5 in the world, centred at (10 + 2 * x, 10): at x 50 its left edge touches a's right edge
    local b = item("b", 50, 20, 10, 10)
    assert(not RectTransformExtensions.Overlaps(a, b) and not RectTransformExtensions.Overlaps(b, a, true))
    b.anchoredPosition = V2(49, 20)
    assert(RectTransformExtensions.Overlaps(a, b) and RectTransformExtensions.Overlaps(b, a, false))
    b:SetSizeWithCurrentAnchors(0, 4)
    assert(b.sizeDelta.x == 4 and b.sizeDelta.y == 10)
  )lua");
}

// Writes parts of a small texture to PNG files and decodes them with another program, so an error
// in cropping or row order cannot cancel itself out.
TEST_F(AppBindingTest, PicturesFromPackTexturesAndSprites) {
  // 4 x 3 pixels, rows top to bottom as a pack keeps them; the pixel at x, y (from the bottom) is
  // (60 x, 100 y, 7, 255). The sprite is the rectangle x 1..3, y 1..2.
  const int width = 4, height = 3;
  // Row 0 is the top one, so its y is 2 and its first pixel is (0, 200, 7, 255). The largest
  // values, 180 and 200, still fit in a byte, and every pixel has its own colour.
  std::vector<std::uint8_t> rgba;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      for (int v : {60 * x, 100 * (height - 1 - row), 7, 255}) rgba.push_back(static_cast<std::uint8_t>(v));
  auto texture = std::make_shared<Engine::Packs::Texture2D>("tex", width, height, rgba);
  auto sprite = std::make_shared<Engine::Packs::Sprite>("spr", texture, Engine::Packs::Rect{1, 1, 3, 2});
  lua_State* L = Env().State();
  // A sprite without a texture, for the case where writing must return false.
  auto bare = std::make_shared<Engine::Packs::Sprite>("bare", nullptr, Engine::Packs::Rect{0, 0, 1, 1});
  // The assets are pushed as the common pointer type, so the script functions have to find out at
  // run time whether they hold a texture or a sprite. The two error cases in the chunk below
  // depend on this.
  for (auto [name, asset] : {std::pair{"Tex", Engine::Packs::AssetPtr(texture)}, {"Spr", Engine::Packs::AssetPtr(sprite)},
                             {"Bare", Engine::Packs::AssetPtr(bare)}}) {
    Script::Stack<Engine::Packs::AssetPtr>::Push(L, asset);
    lua_setglobal(L, name);
  }
  Run("Full = '" + Path("out/full.png") + "'");
  // The plain functions take a name below the pack folder and refuse one that leads out of it; the
  // FullPath ones take a complete path. A rectangle from x 2 with width 3 ends at 5, beyond the
  // texture's 4 pixels. Unsuitable rectangles give false, whereas an asset of the wrong kind
  // raises.
  Run(R"lua(
    local R = Engine.Rect.New
    assert(QVUtils.WriteTextureToFile(Tex, R(1, 1, 3, 2), "shots/texture.png"))
    assert(QVUtils.WriteSpriteToFile(Spr, "shots/sprite.png"))
    assert(QVUtils.WriteSpriteToFileFullPath(Spr, Full))
    assert(QVUtils.WriteTextureToFileFullPath(Tex, R(0, 0, 4, 3), Full .. ".whole.png"))
    assert(not QVUtils.WriteTextureToFile(Tex, R(1, 1, 3, 2), "../escape.png"))   -- outside the pack folder
    assert(not QVUtils.WriteTextureToFile(Tex, R(2, 0, 3, 1), "wide.png"))        -- leaves the texture
    assert(not QVUtils.WriteTextureToFile(Tex, R(0.5, 0, 1, 1), "half.png"))      -- not whole pixels
    assert(not QVUtils.WriteSpriteToFile(Bare, "bare.png"))                       -- a sprite without texture
    local ok, err = pcall(QVUtils.WriteSpriteToFile, Tex, "x.png")
    assert(not ok and err:find("a sprite asset expected, got tex (Texture", 1, true), err)
    ok, err = pcall(QVUtils.WriteTextureToFile, Spr, R(0, 0, 1, 1), "x.png")
    assert(not ok and err:find("a texture asset expected"), err)
  )lua");
  // Each file decoded by ImageMagick, top row first, against the pixels of the rule above.
  auto expected = [&](int x0, int y0, int w, int h) {
    std::string out;
    // Goes from the top row down, because that is the order in which the decoder prints. For
    // expected(1, 1, 3, 2) it starts at y 2 with " 60 200 7 255".
    for (int y = y0 + h - 1; y >= y0; --y)
      for (int x = x0; x < x0 + w; ++x)
        for (int v : {60 * x, 100 * y, 7, 255}) out += " " + std::to_string(v);
    return out;
  };
  auto decoded = [](const std::filesystem::path& file) {
    // od prints padded columns over several lines; tr squeezes the gaps to one space and sed
    // removes the end. One leading space remains, just as in the text built by expected.
    return AppTests::RunCommand("convert " + AppTests::Quote(file.string()) +
                                " -depth 8 rgba:- | od -An -tu1 -v | tr -s ' \\n' '  ' | sed 's/ *$//'");
  };
  auto packs = runtime_.application().PersistentDataPath() / "AssetBundles";
  // The sprite covers the same rectangle as the texture call, so the first three files must hold
  // the same pixels.
  EXPECT_EQ(decoded(packs / "shots/texture.png"), expected(1, 1, 3, 2));
  EXPECT_EQ(decoded(packs / "shots/sprite.png"), expected(1, 1, 3, 2));
  EXPECT_EQ(decoded(Path("out/full.png")), expected(1, 1, 3, 2));
  EXPECT_EQ(decoded(Path("out/full.png.whole.png")), expected(0, 0, 4, 3));
  // The refused calls must leave no file behind, neither outside the pack folder nor in it.
  EXPECT_FALSE(std::filesystem::exists(runtime_.application().PersistentDataPath() / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists(packs / "half.png"));
}

}  // namespace
