/*
 * Drives the pack manager through loading, reference counting, unloading and cleanup, on small
 * packs built in a temporary folder. Sources are packed first, then the manager is initialized
 * from the built files, and only then can assets be asked for. Synchronous loads finish within the
 * call, while asynchronous ones pass through a queue that advances when the test steps a frame, so
 * many expectations depend on the exact number of frames. Two tests go below the manager, to a
 * pooled pack file request and to a threaded open.
 */
#include <gmock/gmock.h>

#include "assets/AssetAsyncLoader.h"
#include "assets/AssetBundleAsyncLoader.h"
#include "assets/AssetBundleLocalRequester.h"
#include "assets/tests/AssetsTest.h"

namespace AssetsTests {
namespace {

using Engine::Packs::AssetType;
using Engine::Packs::TextAsset;
using ::testing::ElementsAre;

std::string TextOf(const Engine::Packs::AssetPtr& a) {
  auto t = std::dynamic_pointer_cast<TextAsset>(a);
  return t ? t->text() : "<none>";
}

// Builds the packs but leaves Initialize() to the test, which can therefore still change files on
// disk or skip the manager altogether.
class PackManager : public AssetsTest {
 protected:
  PackManager() {
    Source("Lua/Common/Main.lua.bytes", "main");
    Source("jsondata/a.json", "{\"a\":1}");
    Source("jsondata/b.json", "{\"b\":2}");
    // Ten separate packs, enough to fill the four loading slots more than twice.
    for (int i = 0; i < 10; ++i) Source("many/p" + std::to_string(i) + "/x.txt", "x" + std::to_string(i));
    Source("top/t.txt", "top");
    Source("dep1/d.txt", "d1");
    Source("dep2/d.txt", "d2");
    // The first rule gives files under "many" a pack of their own, as in
    // many/p3/x_txt.assetbundle, where other folders become one pack. The second makes top depend
    // on dep1 and dep2.
    Source("packs.rules", "file many\ndepends top.assetbundle dep1.assetbundle dep2.assetbundle\n");
    BuildPacks();
  }
};

TEST_F(PackManager, InitializeReadsTheManifestAndThePathMap) {
  Initialize();
  auto& m = Manager();
  ASSERT_TRUE(m.curManifest());
  // Ten packs from "many", then lua, jsondata, top, dep1 and dep2 make 15; the pack that holds the
  // path map is the sixteenth.
  EXPECT_EQ(m.curManifest()->Length(), 16);
  EXPECT_THAT(m.curManifest()->GetDirectDependencies("top.assetbundle"), ElementsAre("dep1.assetbundle", "dep2.assetbundle"));
  EXPECT_TRUE(m.isFileExists("jsondata/a.json"));
  EXPECT_FALSE(m.isFileExists("jsondata/none.json"));
  std::string pack, asset;
  EXPECT_TRUE(m.MapAssetPath("many/p3/x.txt", pack, asset));
  EXPECT_EQ(pack, "many/p3/x_txt.assetbundle");
  EXPECT_EQ(asset, "many/p3/x.txt");
  EXPECT_TRUE(m.IsCommonAssetBundle("lua.assetbundle"));
}

TEST_F(PackManager, SynchronousLoadOpensThePackAndItsDependenciesAndCaches) {
  Initialize();
  auto& m = Manager();
  EXPECT_EQ(TextOf(m.LoadAsset("top/t.txt")), "top");
  // The load takes one reference on the pack and one on each dependency. The cache hit further
  // down must not add another, or the pack would need two releases to close.
  for (const char* p : {"top.assetbundle", "dep1.assetbundle", "dep2.assetbundle"}) EXPECT_EQ(m.GetReferenceCount(p), 1) << p;
  EXPECT_TRUE(m.IsAssetLoaded("top/t.txt"));
  EXPECT_EQ(m.LoadAsset("top/t.txt"), m.GetAssetCache("top/t.txt")) << "a second load is a cache hit";
  EXPECT_EQ(m.GetReferenceCount("top.assetbundle"), 1);
  EXPECT_FALSE(m.LoadAsset("nowhere.txt"));
  EXPECT_FALSE(Logged(Engine::LogLevel::Error, "nowhere.txt")) << "the synchronous load is silent about unknown paths";
  // The common pack's assets go to the cache that clears leave alone.
  EXPECT_EQ(TextOf(m.LoadAsset("Lua/Common/Main.lua.bytes")), "main");
  // Clearing drops the ordinary cache and the reference behind it, so top goes from 1 to 0 and
  // closes.
  m.ClearAssetsCache();
  EXPECT_EQ(TextOf(m.GetAssetCache("Lua/Common/Main.lua.bytes")), "main");
  EXPECT_FALSE(m.GetAssetCache("top/t.txt"));
  EXPECT_FALSE(m.IsAssetBundleLoaded("top.assetbundle")) << "its one reference dropped: closed";
}

TEST_F(PackManager, AQueuedLoadStartsNextFrameAndIsSeenTheFrameItFinishes) {
  Initialize();
  auto& m = Manager();
  // Both assets live in one pack, so the second call joins the request already queued. The count
  // is 1 for the request plus 1 for each of the two loads, 3 in all.
  auto* a = m.LoadAssetAsync("jsondata/a.json");
  auto* b = m.LoadAssetAsync("jsondata/b.json");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(m.RequestsQueued(), 1u) << "one pack file request for the two";
  EXPECT_EQ(m.GetReferenceCount("jsondata.assetbundle"), 3) << "the request's and each pack loader's";
  // The first step only moves the request from the queue into flight; the second finishes it and
  // both loaders see the result in that same frame.
  Frame();
  EXPECT_EQ(m.RequestsInFlight(), 1u);
  EXPECT_FALSE(a->IsDone());
  Frame();
  EXPECT_TRUE(a->IsDone());
  EXPECT_TRUE(b->IsDone());
  EXPECT_EQ(TextOf(a->asset), "{\"a\":1}");
  EXPECT_EQ(TextOf(b->asset), "{\"b\":2}");
  // The finished request gives back its own reference, 3 to 2, and those of the two loads remain.
  EXPECT_EQ(m.GetReferenceCount("jsondata.assetbundle"), 2);
  a->Dispose();
  b->Dispose();
  // Now the pack is acquired: a load of it is done at once.
  auto* again = m.LoadAssetAsync("jsondata/a.json");
  EXPECT_TRUE(again->IsDone());
  again->Dispose();
  EXPECT_FALSE(m.LoadAssetAsync("jsondata/none.json"));
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "No assetbundle at asset path :jsondata/none.json"));
}

// In flight and queued go from 0 and 10 to 4 and 6, then 4 and 2, then 2 and 0, then 0 and 0. The
// limit holds because a slot is refilled only when a request ends.
TEST_F(PackManager, AtMostFourPackFilesLoadAtOnce) {
  Initialize();
  auto& m = Manager();
  std::vector<Game::BaseAssetBundleAsyncLoader*> loaders;
  for (int i = 0; i < 10; ++i) loaders.push_back(m.LoadAssetBundleAsync("many/p" + std::to_string(i) + "/x_txt.assetbundle"));
  EXPECT_EQ(m.RequestsQueued(), 10u);
  Frame();
  EXPECT_EQ(m.RequestsInFlight(), 4u);
  EXPECT_EQ(m.RequestsQueued(), 6u);
  Frame();  // the four finish, four more start in the same pump
  EXPECT_EQ(m.RequestsInFlight(), 4u);
  EXPECT_EQ(m.RequestsQueued(), 2u);
  EXPECT_TRUE(loaders[0]->IsDone());
  EXPECT_FALSE(loaders[4]->IsDone());
  Frame(2);
  for (auto* l : loaders) {
    EXPECT_TRUE(l->IsDone());
    ASSERT_TRUE(l->assetbundle);
    l->Dispose();
  }
  EXPECT_EQ(m.RequestsInFlight(), 0u);
}

TEST_F(PackManager, APackLoaderWaitsForItsDependencies) {
  Initialize();
  auto& m = Manager();
  auto* loader = m.LoadAssetBundleAsync("top.assetbundle");
  // The list holds the pack itself and its two dependencies. The cast relies on
  // LoadAssetBundleAsync returning this concrete loader type.
  EXPECT_EQ(static_cast<Game::AssetBundleAsyncLoader*>(loader)->WaitingList().size(), 3u);
  EXPECT_FLOAT_EQ(loader->Progress(), 0.0f);
  Frame(2);
  EXPECT_TRUE(loader->IsDone());
  for (const char* p : {"top.assetbundle", "dep1.assetbundle", "dep2.assetbundle"}) EXPECT_EQ(m.GetReferenceCount(p), 1) << p;
  loader->Dispose();
  // A loader whose packs are all open is done after its first step.
  auto* open = static_cast<Game::AssetBundleAsyncLoader*>(m.LoadAssetBundleAsync("top.assetbundle"));
  EXPECT_TRUE(open->WaitingList().empty());
  // An asset load from an open pack is done as soon as it is returned, but a pack loader needs one
  // step even when it has nothing to wait for.
  EXPECT_FALSE(open->IsDone());
  Frame();
  EXPECT_TRUE(open->IsDone());
  open->Dispose();
}

TEST_F(PackManager, UnloadFollowsTheCountAndCommonPacksStay) {
  Initialize();
  auto& m = Manager();
  m.LoadAsset("top/t.txt");
  // Raises the count to 2, so the first unload below only lowers it and the second reaches zero
  // and closes the pack.
  m.IncreaseReferenceCount("top.assetbundle");
  EXPECT_FALSE(m.UnloadAssetBundle("top.assetbundle", false, false)) << "count 2: only lowered";
  EXPECT_TRUE(m.IsAssetBundleLoaded("top.assetbundle"));
  EXPECT_TRUE(m.UnloadAssetBundle("top.assetbundle", false, false));
  EXPECT_FALSE(m.IsAssetBundleLoaded("top.assetbundle"));
  // Closing erases the entries in both tables; a pack left with a count of zero or an empty entry
  // would still look known to the manager.
  EXPECT_FALSE(m.dicLoadABCaching.contains("top.assetbundle"));
  EXPECT_FALSE(m.assetbundleRefCount.contains("top.assetbundle"));
  EXPECT_FALSE(m.UnloadAssetBundle("top.assetbundle", false, false)) << "count 0: nothing";
  EXPECT_EQ(TextOf(m.GetAssetCache("top/t.txt")), "top") << "closing keeps the loaded assets usable";

  m.LoadAsset("Lua/Common/Main.lua.bytes");
  m.RemoveAssetBundleCache("lua.assetbundle");
  EXPECT_TRUE(m.IsAssetBundleLoaded("lua.assetbundle")) << "a common pack is never removed";
  m.RemoveAssetBundleCache("no.such.assetbundle");  // nothing, no error

  // GetAssetCache prefers the common cache.
  m.AddAssetCache("Lua/Common/Main.lua.bytes", std::make_shared<TextAsset>("other", "other"));
  // The copy added just above went into the ordinary cache, but the common cache is asked first
  // and still answers with the original text.
  EXPECT_EQ(TextOf(m.GetAssetCache("Lua/Common/Main.lua.bytes")), "main");
}

TEST_F(PackManager, PacksWhoseCountReachedZeroAreClosedByTheUnusedSweep) {
  Initialize();
  auto& m = Manager();
  m.LoadAsset("top/t.txt");
  m.DecreaseReferenceCount("top.assetbundle");
  // Lowering the count to zero does not close the pack by itself: it stays cached until something
  // tries to unload it. Holding the pointer lets the test see the pack marked as unloaded after
  // the manager has let it go.
  auto bundle = m.GetAssetBundleCache("top.assetbundle");
  ASSERT_TRUE(bundle);
  EXPECT_FALSE(m.TryUnloadAssetBundle("dep1.assetbundle", false)) << "still referenced";
  EXPECT_TRUE(m.TryUnloadAssetBundle("top.assetbundle", true));
  EXPECT_TRUE(bundle->Unloaded());
  EXPECT_FALSE(m.IsAssetBundleLoaded("top.assetbundle"));
  m.DecreaseReferenceCount("dep1.assetbundle");
  m.DecreaseReferenceCount("dep2.assetbundle");
  m.UnloadUnusedAssetBundles(false, false);
  EXPECT_FALSE(m.IsAssetBundleLoaded("dep1.assetbundle"));
  EXPECT_FALSE(m.IsAssetBundleLoaded("dep2.assetbundle"));
}

TEST_F(PackManager, APackThatFailsToOpenIsCachedWithoutAPack) {
  Initialize();
  auto& m = Manager();
  std::filesystem::resize_file(Streaming("top.assetbundle"), 40);  // damaged on disk
  EXPECT_FALSE(m.LoadAsset("top/t.txt"));
  // "Loaded" here means only that an entry exists. The entry may hold no pack, so a caller has to
  // check the pointer from GetAssetBundleCache as well.
  EXPECT_TRUE(m.IsAssetBundleLoaded("top.assetbundle"));
  EXPECT_FALSE(m.GetAssetBundleCache("top.assetbundle"));
  // Every close copes with the missing pack.
  EXPECT_TRUE(m.UnloadAssetBundle("top.assetbundle", false, true));
  // The unload above removed the empty entry, so the load is repeated to give ClearAssetsCache and
  // Cleanup another one to deal with.
  m.LoadAsset("top/t.txt");
  m.ClearAssetsCache();
  auto cleanup = m.StartRoutine(m.Cleanup());
  Frame();
  EXPECT_FALSE(cleanup.Running());
  // Asynchronously too: the loader ends with no pack.
  auto* loader = m.LoadAssetBundleAsync("top.assetbundle");
  Frame(2);
  EXPECT_TRUE(loader->IsDone());
  EXPECT_FALSE(loader->assetbundle);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "top.assetbundle"));
}

TEST_F(PackManager, CleanupWaitsForTheLoadInFlight) {
  Initialize();
  auto& m = Manager();
  m.LoadAsset("jsondata/a.json");
  // Queued before the cleanup starts, so the routine has a load to wait for. It is still running
  // after one frame and ends within the next three, once the loader is done.
  auto* loader = m.LoadAssetBundleAsync("top.assetbundle");
  auto cleanup = m.StartRoutine(m.Cleanup());
  EXPECT_TRUE(cleanup.Running());
  Frame();
  EXPECT_TRUE(cleanup.Running());
  Frame(3);
  EXPECT_FALSE(cleanup.Running());
  EXPECT_TRUE(loader->IsDone());
  loader->Dispose();
  EXPECT_TRUE(m.assetbundlesCaching.empty());
  EXPECT_TRUE(m.assetsCaching.empty());
  EXPECT_TRUE(m.assetsCommonCaching.empty());
  EXPECT_TRUE(m.listCommonAssetBundle.empty());
  EXPECT_TRUE(m.isFileExists("jsondata/a.json")) << "the map stays";
}

TEST_F(PackManager, APackFileRequestThatNeverMovesIsRestartedNineTimesThenTimesOut) {
  // Empties the shared pool, so that the request disposed below is the one the next Get() hands
  // out.
  Game::AssetBundleLocalRequester::Pool::CleanUp();
  auto* request = Game::AssetBundleLocalRequester::Pool::Get();
  // Only the name differs from the working request at the end of the test; the path is the same.
  // With this name the request makes no progress.
  request->Init("no_suffix", Streaming("top.assetbundle").string());
  request->Start();
  int frame = 0;
  std::vector<int> restarts;
  // The cap turns a request that never ends into a failed expectation instead of a hang.
  while (!request->IsDone() && frame < 2000) {
    ++frame;
    const int before = request->ReRequestTimes();
    request->Update();
    // Leaves out the step that ends in the timeout. 1200 updates pass without a restart, updates
    // 1201 to 1209 each restart the request, and update 1210 gives up.
    if (request->ReRequestTimes() != before && !request->IsDone()) restarts.push_back(frame);
  }
  EXPECT_EQ(frame, 1210);
  EXPECT_THAT(restarts, ElementsAre(1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209));
  EXPECT_TRUE(request->isTimeOut);
  EXPECT_FALSE(request->assetbundle());
  request->Dispose();
  // A reused request starts clean.
  auto* reused = Game::AssetBundleLocalRequester::Pool::Get();
  // Dispose returns the object to the pool and the next Get() hands out the same one, so a pointer
  // kept after Dispose may refer to somebody else's request.
  EXPECT_EQ(reused, request);
  reused->Init("top.assetbundle", Streaming("top.assetbundle").string());
  EXPECT_FALSE(reused->isTimeOut);
  reused->Start();
  reused->Update();
  EXPECT_TRUE(reused->IsDone());
  EXPECT_TRUE(reused->assetbundle());
  reused->Dispose();
}

TEST_F(PackManager, DisposingAnAssetLoaderReleasesItsWaiters) {
  Initialize();
  auto& m = Manager();
  auto* loader = m.LoadAssetAsync("jsondata/a.json");
  EXPECT_FALSE(loader->IsDone());
  loader->Dispose();
  // An unfinished loader counts as done once disposed; otherwise a routine waiting on it would
  // never go on. The two frames that follow let the pack request run on without its loader.
  EXPECT_TRUE(loader->IsDone());
  Frame(2);
}

}  // namespace
}  // namespace AssetsTests

namespace AssetsTests {
namespace {

// Separate from the fixture above because that one builds its packs in the constructor, and these
// tests choose their own sources.
class MissingPacks : public AssetsTest {};

TEST_F(MissingPacks, InitializeWithoutTheManifestOrTheMapReportsAndLoadsNothing) {
  Source("top/t.txt", "top");
  BuildPacks();
  // The files go after the build and before Initialize(), which must cope with both the manifest
  // and the map being absent.
  std::filesystem::remove(Streaming("fightcore"));
  std::filesystem::remove(Streaming("assetsmap_bytes.assetbundle"));
  Initialize();
  auto& m = Manager();
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Manifest LoadFromAssetbundle assetbundle null!"));
  // The manifest pointer is still usable and describes zero packs, so this call needs no null
  // check.
  EXPECT_EQ(m.curManifest()->Length(), 0);
  EXPECT_FALSE(m.isFileExists("top/t.txt"));
  EXPECT_FALSE(m.LoadAsset("top/t.txt"));
  EXPECT_TRUE(m.IsCommonAssetBundle("lua.assetbundle"));
}

TEST_F(MissingPacks, AThreadedOpenReportsItsProgressAndFinishes) {
  std::string big(3 << 20, '\0');
  // Spreads letters over 3 MiB by a multiplicative hash of the index. For i = 1, 2654435761 >> 7
  // is 20737779, which leaves 23 modulo 26 and gives 'x'. Misplaced data would therefore show in
  // the final comparison.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = char('a' + (i * 2654435761u >> 7) % 26);
  Source("big/a.bytes", big);
  BuildPacks();
  Engine::Packs::SetOpenMode(Engine::Packs::OpenMode::Threaded);
  // Opens the file without the manager, so the test itself must pass the offset, which is derived
  // from the pack's name.
  auto request = Engine::Packs::LoadFromFileAsync(Streaming("big.assetbundle"), std::uint64_t(Engine::Packs::GetHashOffset("big.assetbundle")));
  float last = 0;
  // No Frame() is needed, as the open advances on its own thread. The loop may see the same
  // progress many times, but it must never see it fall.
  while (!request->IsDone()) {
    const float p = request->Progress();
    EXPECT_GE(p, last);
    last = p;
  }
  EXPECT_FLOAT_EQ(request->Progress(), 1.0f);
  ASSERT_TRUE(request->assetBundle());
  // The asset stored as big/a.bytes is found here by its bare name, without folder or extension.
  auto text = std::dynamic_pointer_cast<Engine::Packs::TextAsset>(request->assetBundle()->LoadAsset("a"));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), big);
}

}  // namespace
}  // namespace AssetsTests
