/*
 * Builds small packs with PackWriter, in memory or in a temporary folder, opens them through
 * AssetBundle and checks what loads, what is refused with PackError and what is logged. Other
 * tests cover the hash offset that places an archive inside its file, the manifest, and templates
 * built into scene objects. Limits(), the open mode, the encrypt key and the component registry
 * outlive a single test, so a test that changes one puts it back or leaves it in a known state.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/packs/AssetBundle.h"
#include "engine/packs/PackWriter.h"
#include "engine/packs/TemplateAsset.h"
#include "engine/packs/tests/PackFixture.h"
#include "engine/tests/EngineTest.h"
#include "engine/tests/TempFolder.h"

namespace EngineTests {
namespace {

using namespace Engine::Packs;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Gives null both for a null asset and for one of another type, so an ASSERT_TRUE on the result
// checks that the load worked and that its kind is right.
template <class T>
std::shared_ptr<T> As(const AssetPtr& a) {
  return std::dynamic_pointer_cast<T>(a);
}

// Restores the limits a test narrows.
struct LimitsGuard {
  // Copied when the guard is made, so declare the guard before the first change to Limits().
  PackLimits saved = Limits();
  // Runs also when a failed assertion returns early or an exception leaves the test, so narrowed
  // limits do not reach the next one.
  ~LimitsGuard() { Limits() = saved; }
};

// Holds one entry of each of seven kinds. The totals in the test below (7 assets, 3 sprites)
// depend on this list and must change with it.
PackWriter EveryKind() {
  PackWriter w;
  w.Add("Assets/AssetsPackage/Lua/Common/Main.lua.bytes", EntryKind::Text, "print('hi')");
  w.Add("Assets/AssetsPackage/ui/p.prefab", EntryKind::Template,
        R"({"name":"P","children":[{"name":"ContentRoot","children":[{"name":"LoadingDesc"}]}]})");
  w.Add("Assets/AssetsPackage/ui/bg.png", EntryKind::Texture, AtlasPng());
  w.Add("Assets/AssetsPackage/ui/atlas/common.png", EntryKind::Atlas, AtlasPng(),
        {{"num_0", {0, 0, 8, 8}}, {"num_1", {8, 0, 8, 8}}});
  w.Add("Assets/AssetsPackage/art/win.wav", EntryKind::AudioClip, SmallWav());
  w.Add("Assets/AssetsPackage/art/101.controller", EntryKind::AnimatorController,
        R"({"states":[{"name":"stand","clip":"101_stand","length":1.5,"loop":true},{"name":"born","length":2}]})");
  w.Add("Assets/AssetsPackage/ui/fonts/wbz.ttf", EntryKind::Font, DejaVuSans());
  return w;
}

TEST(Pack, EveryKindReadsBackFromAFileAtItsOffset) {
  TempFolder dir;
  const auto file = dir / "every_kind.assetbundle";
  EveryKind().WriteFile(file);
  // WriteFile was given no offset, so the open below works only if the writer hashed the same bare
  // file name to place the archive.
  const int offset = GetHashOffset("every_kind.assetbundle");
  auto bundle = AssetBundle::Open(file, std::uint64_t(offset));

  auto text = As<TextAsset>(bundle->LoadAsset("Assets/AssetsPackage/Lua/Common/Main.lua.bytes"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->name(), "Main.lua");
  EXPECT_EQ(text->text(), "print('hi')");
  // Compares pointers, so the second load must return the very object of the first, not an equal
  // copy.
  EXPECT_EQ(bundle->LoadAsset("assets/assetspackage/lua/common/main.lua.bytes"), text) << "paths are case-insensitive, loads shared";

  auto tpl = As<TemplateAsset>(bundle->LoadAsset("Assets/AssetsPackage/ui/p.prefab", AssetType::Template));
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(tpl->FindNode("ContentRoot/LoadingDesc"));

  auto texture = As<Texture2D>(bundle->LoadAsset("Assets/AssetsPackage/ui/bg.png"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 16);
  EXPECT_EQ(texture->height(), 16);
  ASSERT_EQ(texture->pixels().size(), 16u * 16 * 4);
  // The bottom-right square is (255, 255, 64), opaque.
  const std::size_t at = (15 * 16 + 15) * 4;
  // The offset is (15 * 16 + 15) * 4 = 1020, the last of the 256 pixels. It being the bottom-right
  // one means that rows run from the top down, with four bytes per pixel and alpha last.
  EXPECT_THAT(std::vector<int>(texture->pixels().begin() + at, texture->pixels().begin() + at + 4), ElementsAre(255, 255, 64, 255));

  auto atlas = As<SpriteAtlas>(bundle->LoadAsset("Assets/AssetsPackage/ui/atlas/common.png"));
  ASSERT_TRUE(atlas);
  ASSERT_EQ(atlas->sprites().size(), 2u);
  EXPECT_EQ(atlas->GetSprite("num_1")->rect(), (Rect{8, 0, 8, 8}));

  auto clip = As<AudioClip>(bundle->LoadAsset("Assets/AssetsPackage/art/win.wav", AssetType::AudioClip));
  ASSERT_TRUE(clip);
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 8000);

  auto controller = As<AnimatorController>(bundle->LoadAsset("101"));
  ASSERT_TRUE(controller) << "an object name finds its asset too";
  ASSERT_EQ(controller->states().size(), 2u);
  EXPECT_TRUE(controller->FindState("stand")->loop);
  EXPECT_EQ(controller->FindState("born")->clip, "born");

  auto font = As<Font>(bundle->LoadAsset("Assets/AssetsPackage/ui/fonts/wbz.ttf"));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->family(), "DejaVu Sans");
  EXPECT_GT(font->glyphCount(), 1000);

  // Typed loads take only what fits; sprites come from atlases and whole textures.
  EXPECT_FALSE(bundle->LoadAsset("Assets/AssetsPackage/Lua/Common/Main.lua.bytes", AssetType::Texture));
  // Two sprites come from the atlas and one from bg.png taken whole. The atlas's own sheet adds
  // none, or there would be four.
  EXPECT_EQ(bundle->LoadAllAssets(AssetType::Sprite).size(), 3u);
  EXPECT_EQ(bundle->LoadAllAssets().size(), 7u);
  EXPECT_FALSE(bundle->LoadAsset("Assets/AssetsPackage/none.txt"));
}

TEST(Pack, OpensFromMemoryAndAsynchronously) {
  TempFolder dir;
  PackWriter w;
  w.Add("Assets/AssetsPackage/a.txt", EntryKind::Text, "alpha");
  auto memory = AssetBundle::OpenMemory(w.Finish(0));
  EXPECT_EQ(As<TextAsset>(memory->LoadAsset("a"))->text(), "alpha");

  w.WriteFile(dir / "a.assetbundle");
  for (OpenMode mode : {OpenMode::Immediate, OpenMode::Threaded}) {
    SetOpenMode(mode);
    auto request = LoadFromFileAsync(dir / "a.assetbundle", std::uint64_t(GetHashOffset("a.assetbundle")));
    // In threaded mode the open may still be running here; without the wait the checks below would
    // race with it.
    request->Wait();
    ASSERT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
    ASSERT_TRUE(request->assetBundle());
    EXPECT_TRUE(request->assetBundle()->Contains("Assets/AssetsPackage/a.txt"));
  }
  SetOpenMode(OpenMode::Threaded);
}

TEST(Pack, ClosingKeepsOrDestroysWhatWasLoaded) {
  PackWriter w;
  w.Add("Assets/AssetsPackage/a.txt", EntryKind::Text, "alpha");
  w.Add("Assets/AssetsPackage/b.txt", EntryKind::Text, "beta");
  const std::string bytes = w.Finish(0);
  for (bool all : {false, true}) {
    auto bundle = AssetBundle::OpenMemory(bytes);
    auto a = bundle->LoadAsset("a");
    bundle->Unload(all);
    EXPECT_EQ(a->Destroyed(), all);
    EXPECT_EQ(As<TextAsset>(a)->text(), "alpha") << "a holder still reads its data";
    EXPECT_FALSE(bundle->LoadAsset("b")) << "a closed pack loads nothing";
  }
}

TEST(Pack, HashOffsetDependsOnTheFileNameOnly) {
  EncryptKey zero{};
  EXPECT_EQ(GetHashOffset("ab", zero), (97 + 98) % 20);
  EXPECT_EQ(GetHashOffset("", zero), 0);
  EncryptKey key{};
  key[1] = 0xff;  // the second byte of every 16
  // Each name byte is XORed with the key byte at its position, the results are summed and the sum
  // is taken modulo 20: 98 ^ 0xff is 157, 97 + 157 = 254, and 254 % 20 = 14.
  EXPECT_EQ(GetHashOffset("ab", key), (97 + (98 ^ 0xff)) % 20);
  EXPECT_EQ(GetHashOffset("ui/prefabs/x_prefab.assetbundle"), GetHashOffset("x_prefab.assetbundle"));
  EXPECT_EQ(GetHashOffset("C:\\packs\\x_prefab.assetbundle"), GetHashOffset("x_prefab.assetbundle"));
  // Wraps after 16 bytes: a 17-byte name mixes its last byte with key[0] again.
  EncryptKey first{};
  first[0] = 1;
  // Positions 0 and 16 both use key[0]: 2 * 96 + 15 * 97 = 1647, and 1647 % 20 = 7.
  EXPECT_EQ(GetHashOffset(std::string(17, 'a'), first), (2 * (97 ^ 1) + 15 * 97) % 20);
  // The setting is shared by the writer and the reader.
  const EncryptKey saved = CurrentEncryptKey();
  EncryptKey other{};
  ASSERT_TRUE(ParseEncryptKey("00112233445566778899aabbccddeeff", other));
  // From here the one-argument form hashes with this key, so the saved one must go back before
  // other tests write or open packs.
  SetEncryptKey(other);
  EXPECT_EQ(GetHashOffset("abc"), GetHashOffset("abc", other));
  SetEncryptKey(saved);
  EXPECT_FALSE(ParseEncryptKey("0011", other));
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share one suite name and
// these tests run on a fixture.
class PackErrors : public EngineTest {};

TEST_F(PackErrors, DamagedTruncatedOrMisplacedArchivesFailTheOpen) {
  TempFolder dir;
  PackWriter w;
  w.Add("Assets/AssetsPackage/a.txt", EntryKind::Text, std::string(5000, 'x'));
  const std::string bytes = w.Finish(7);
  // Every cut of the file fails cleanly.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 97) {
    // The stream is a temporary, closed and flushed at the end of the statement, so the open on
    // the next line sees the whole cut. The first round writes an empty file.
    std::ofstream(dir / "cut", std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(cut));
    EXPECT_THROW(AssetBundle::Open(dir / "cut", 7), PackError) << "cut at " << cut;
  }
  std::ofstream(dir / "whole", std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  EXPECT_NO_THROW(AssetBundle::Open(dir / "whole", 7));
  EXPECT_THROW(AssetBundle::Open(dir / "whole", 3), PackError) << "the wrong offset";
  EXPECT_THROW(AssetBundle::Open(dir / "whole", bytes.size() + 10), PackError);
  EXPECT_THROW(AssetBundle::Open(dir / "missing", 0), PackError);
  EXPECT_THROW(AssetBundle::OpenMemory(std::string(300, 'z')), PackError);
  EXPECT_FALSE(AssetBundle::LoadFromFile(dir / "missing"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "missing"));
}

TEST_F(PackErrors, HostileEntriesAreRefused) {
  // Names that could leave a folder, and an index that names what is not there.
  for (std::string name : {"../evil.txt", "/etc/passwd", "a/../../b", "C:/x", "a\\b", "a//b", "./a"}) {
    PackWriter w;
    w.Add("Assets/AssetsPackage/ok.txt", EntryKind::Text, "ok");
    w.AddRaw(name, "bad");
    EXPECT_THROW(AssetBundle::OpenMemory(w.Finish()), PackError) << name;
  }
  PackWriter noIndex;
  noIndex.AddManifest(AssetBundleManifest("m", {}));
  EXPECT_NO_THROW(AssetBundle::OpenMemory(noIndex.Finish()));
  PackWriter badIndex;
  badIndex.AddRaw("PackIndex.json", R"({"format":1,"assets":[{"path":"nothere","name":"n","kind":"text"}]})");
  EXPECT_THROW(AssetBundle::OpenMemory(badIndex.Finish()), PackError);

  // An entry larger than the limit, or one that expands too far, fails its load, not the process.
  LimitsGuard guard;
  PackWriter big;
  // 200000 equal bytes deflate to far less than a fiftieth of their size, so the ratio limit set
  // below is exceeded.
  big.Add("Assets/AssetsPackage/zeros.txt", EntryKind::Text, std::string(200000, '\0'));
  const std::string bytes = big.Finish();
  Limits().maxCompressionRatio = 50;
  // The limit applies at the load: the pack opens, and LoadAsset turns the failure into null and a
  // logged error.
  EXPECT_FALSE(AssetBundle::OpenMemory(bytes)->LoadAsset("zeros"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "expands more than"));
  Limits() = guard.saved;
  Limits().maxEntryBytes = 1000;
  EXPECT_THROW(AssetBundle::OpenMemory(bytes)->LoadAssetOrThrow("zeros"), PackError);
  Limits() = guard.saved;
  Limits().maxImagePixels = 100;
  PackWriter image;
  image.Add("Assets/AssetsPackage/a.png", EntryKind::Texture, AtlasPng());
  EXPECT_THROW(AssetBundle::OpenMemory(image.Finish())->LoadAssetOrThrow("a"), PackError);
}

// Where an entry's data starts: after its local header ("PK\3\4", 26 bytes, name, extra field).
std::size_t EntryData(const std::string& archive, const std::string& name) {
  for (std::size_t at = archive.find("PK\3\4"); at != std::string::npos; at = archive.find("PK\3\4", at + 1)) {
    // ZIP numbers are little-endian. The cast to uint8_t comes first because char may be signed,
    // and a byte such as 0x90 would otherwise widen with its sign.
    auto u16 = [&](std::size_t i) { return std::size_t(std::uint8_t(archive[i])) | std::size_t(std::uint8_t(archive[i + 1])) << 8; };
    const std::size_t nameLength = u16(at + 26), extra = u16(at + 28);
    // The fixed part is 30 bytes. For the 26-character name used below and no extra field, a
    // header at 0 puts the data at 56.
    if (archive.compare(at + 30, nameLength, name) == 0) return at + 30 + nameLength + extra;
  }
  return std::string::npos;
}

TEST_F(PackErrors, ACorruptedEntryFailsItsLoadOnly) {
  // A stored entry (small) and a deflated one (large).
  for (std::size_t size : {std::size_t(8000), std::size_t(40000)}) {
    PackWriter w;
    std::string text;
    // 7919 % 26 is 15, so the letters step by 15 (a, p, e, t and so on) and go through the whole
    // alphabet before they repeat.
    for (std::size_t i = 0; i < size; ++i) text += char('a' + (i * 7919 % 26));
    w.Add("Assets/AssetsPackage/a.txt", EntryKind::Text, text);
    w.Add("Assets/AssetsPackage/b.txt", EntryKind::Text, "fine");
    std::string bytes = w.Finish();
    const std::size_t data = EntryData(bytes, "Assets/AssetsPackage/a.txt");
    ASSERT_NE(data, std::string::npos);
    // XOR with a non-zero value always changes the byte. In a stored text entry the altered
    // letters would still read as text, so a checksum has to catch them.
    bytes[data + 10] ^= 0x55;
    bytes[data + 11] ^= 0x55;
    auto bundle = AssetBundle::OpenMemory(bytes);
    EXPECT_THROW(bundle->LoadAssetOrThrow("a"), PackError) << size;
    EXPECT_EQ(As<TextAsset>(bundle->LoadAsset("b"))->text(), "fine");
  }
  // Undecodable kinds fail their load with the asset's name.
  for (EntryKind kind : {EntryKind::Texture, EntryKind::AudioClip, EntryKind::Font, EntryKind::Template, EntryKind::AnimatorController}) {
    PackWriter junk;
    junk.Add("Assets/AssetsPackage/junk.x", kind, "not what it says");
    try {
      AssetBundle::OpenMemory(junk.Finish())->LoadAssetOrThrow("junk");
      ADD_FAILURE() << EntryKindName(kind);
    } catch (const PackError& e) {
      EXPECT_THAT(e.what(), HasSubstr("junk")) << EntryKindName(kind);
    }
  }
}

TEST(Pack, JpegDecodesToTheSamePixelsImageMagickWrote) {
  TempFolder dir;
  const auto file = dir / "red.jpg";
  const std::string command = "/usr/bin/convert -size 6x4 xc:'#ff0000' -quality 100 " + file.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  PackWriter w;
  w.Add("Assets/AssetsPackage/red.jpg", EntryKind::Texture, ReadAll(file));
  auto texture = As<Texture2D>(AssetBundle::OpenMemory(w.Finish())->LoadAssetOrThrow("red"));
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->width(), 6);
  EXPECT_EQ(texture->height(), 4);
  // JPEG is lossy, so red and green get a tolerance of 5; it has no alpha channel, so alpha must
  // be exactly 255.
  EXPECT_GE(texture->pixels()[0], 250);
  EXPECT_LE(texture->pixels()[1], 5);
  EXPECT_EQ(texture->pixels()[3], 255);
}

TEST(Pack, ManifestRoundTripsAndRefusesMalformedText) {
  AssetBundleManifest::Bundle a{"a.assetbundle", {}, {"b.assetbundle"}, {"b.assetbundle", "c.assetbundle"}};
  a.hash.bytes[15] = 7;
  AssetBundleManifest m("AssetBundleManifest", {a, {"b.assetbundle", {}, {}, {}}});
  auto back = AssetBundleManifest::ParseJson(m.ToJson());
  EXPECT_THAT(back->GetAllAssetBundles(), ElementsAre("a.assetbundle", "b.assetbundle"));
  // These come from the bundle's fourth list, with the indirect dependency; the direct list holds
  // b alone.
  EXPECT_THAT(back->GetAllDependencies("a.assetbundle"), ElementsAre("b.assetbundle", "c.assetbundle"));
  EXPECT_EQ(back->GetAssetBundleHash("a.assetbundle").ToString(), "00000000000000000000000000000007");
  EXPECT_FALSE(back->GetAssetBundleHash("none").IsValid());
  for (const char* bad : {"", "[]", R"({"bundles":[{"name":"a"}]})",
                          R"({"bundles":[{"name":"a","hash":"xyz","dependencies":[],"allDependencies":[]}]})"})
    EXPECT_THROW(AssetBundleManifest::ParseJson(bad), PackError) << bad;
}

// A component that templates can name, with one field.
class Label : public Engine::Component {
 public:
  std::string text;
};

class Templates : public EngineTest {
 protected:
  // The registry outlives the fixture, so the factory registered here is taken out again in the
  // destructor.
  Templates() {
    ComponentRegistry::Register("Label", [](Engine::SceneObject& o, const Json::Node& fields) {
      o.AddComponent<Label>().text = std::string(fields.StringOr("text", ""));
    });
  }
  ~Templates() override { ComponentRegistry::Unregister("Label"); }
};

TEST_F(Templates, InstantiateBuildsTheTreeWithItsComponentsAndFlags) {
  // "uilaunch" is the name given to Parse, "UILaunch" that of the root node; the clone is named
  // after the node.
  auto tpl = TemplateAsset::Parse("uilaunch", R"({"name":"UILaunch","layer":5,"children":[
      {"name":"ContentRoot","children":[
        {"name":"LoadingDesc","components":[{"type":"Label","fields":{"text":"loading"}}]},
        {"name":"SliderBar","active":false,"tag":"Bar"},
        {"name":"Odd","components":[{"type":"NoSuchType"}]}]}]})");
  Engine::SceneObject& root = runtime_.Instantiate(*tpl);
  EXPECT_EQ(root.Name(), "UILaunch(Clone)");
  EXPECT_EQ(root.Layer(), 5);
  Engine::SceneObject* desc = root.FindChild("ContentRoot/LoadingDesc");
  ASSERT_TRUE(desc);
  ASSERT_TRUE(desc->GetComponent<Label>());
  EXPECT_EQ(desc->GetComponent<Label>()->text, "loading");
  Engine::SceneObject* bar = root.FindChild("ContentRoot/SliderBar");
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->ActiveSelf());
  EXPECT_EQ(bar->Tag(), "Bar");
  EXPECT_TRUE(root.ActiveInHierarchy());
  // An unknown component type costs a warning; the rest of the tree is still built.
  EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "NoSuchType"));
  // Twice from one template: two trees.
  Engine::SceneObject& second = runtime_.Instantiate(*tpl, &root);
  EXPECT_EQ(second.Parent(), &root);
}

TEST(TemplateErrors, MalformedTemplatesAreRefused) {
  // In order: JSON cut short, no root name, layer 40, a component without a type, fields that are
  // no object, and a child without a name.
  for (const char* bad : {"{", R"({"children":[]})", R"({"name":"a","layer":40})", R"({"name":"a","components":[{"fields":{}}]})",
                          R"({"name":"a","components":[{"type":"T","fields":3}]})", R"({"name":"a","children":[{"nope":1}]})"})
    EXPECT_THROW(TemplateAsset::Parse("t", bad), PackError) << bad;
}

}  // namespace
}  // namespace EngineTests
