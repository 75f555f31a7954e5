#pragma once
// An opened pack file (see PackFormat.h): its index is read at the open, each asset's entry only
// when the asset is first loaded (random access, nothing else read). Loaded assets are kept by the
// pack and handed out again; closing the pack (Unload) keeps them usable, or marks them destroyed.
//
// Opening: from a file at a byte offset (the filler before the archive), from bytes in memory,
// or asynchronously from a file on a worker thread (AssetBundleCreateRequest). A missing, damaged,
// truncated or hostile file fails the open: Open raises PackError, LoadFromFile and the request
// log an error and give no pack. Main thread only, but for the request's own worker.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Routine.h"
#include "engine/packs/Asset.h"
#include "engine/packs/PackFormat.h"

namespace Engine::Packs {

class AssetBundle {
 public:
  struct Entry {
    std::string path;  // full asset path, as stored
    std::string name;  // object name
    EntryKind kind = EntryKind::Text;
    std::vector<std::pair<std::string, Rect>> sprites;  // atlas
    std::uint64_t index = 0;                          // in the archive
  };

  // Pack files up to this size are read whole at the open; larger ones entry by entry.
  static constexpr std::uint64_t kReadWholeBelow = 8ull << 20;

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // `progress`, when given, follows the bytes read of a pack read whole (0 to 1).
  static std::shared_ptr<AssetBundle> Open(const std::filesystem::path& file, std::uint64_t offset = 0,
                                           std::atomic<float>* progress = nullptr);
  static std::shared_ptr<AssetBundle> OpenMemory(std::string bytes, std::string name = "memory");
  // The same, logging the error and giving null instead of raising.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, std::uint64_t offset = 0);
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name = "memory");

  const std::string& name() const { return name_; }  // the file name, or the name given
  const std::vector<Entry>& entries() const { return entries_; }
  // By full asset path (case-insensitive), else by object name.
  const Entry* FindEntry(std::string_view name) const;
  bool Contains(std::string_view name) const { return FindEntry(name) != nullptr; }
  std::vector<std::string> GetAllAssetNames() const;

  // The asset of that name as `type` (Any: the entry's own kind); null when the pack lacks it, it
  // cannot be had as that type, the pack is closed, or its entry is damaged (logged).
  AssetPtr LoadAsset(std::string_view name, AssetType type = AssetType::Any);
  // Every asset that can be had as `type`, in entry order (Sprite: every sprite of every atlas
  // and texture).
  std::vector<AssetPtr> LoadAllAssets(AssetType type = AssetType::Any);
  // The same, raising PackError for a damaged entry.
  AssetPtr LoadAssetOrThrow(std::string_view name, AssetType type = AssetType::Any);

  // An entry's raw bytes, bounded by PackLimits; PackError when damaged.
  std::string ReadEntry(std::uint64_t index) const;

  // Closes the pack: no more loads. unloadAllLoadedObjects marks what it loaded destroyed.
  void Unload(bool unloadAllLoadedObjects);
  bool Unloaded() const { return unloaded_; }

 private:
  struct Archive;
  AssetBundle();
  static std::shared_ptr<AssetBundle> FromArchive(std::unique_ptr<Archive> archive, std::string name);
  AssetPtr Decode(const Entry& entry, AssetType type);

  std::unique_ptr<Archive> archive_;
  std::string name_;
  std::vector<Entry> entries_;
  std::map<std::string, std::size_t, std::less<>> byPath_;   // lower-cased path -> entry
  std::map<std::string, std::size_t, std::less<>> byExact_;  // path as stored -> entry
  std::map<std::pair<std::uint64_t, AssetType>, AssetPtr> loaded_;
  std::vector<AssetPtr> loadedOrder_;
  bool unloaded_ = false;
};

// Whether asynchronous opens run on worker threads (the app) or at once inside the call that
// starts them (tests on the manual clock, where each frame must see the same thing every run).
enum class OpenMode { Threaded, Immediate };
void SetOpenMode(OpenMode mode);
OpenMode CurrentOpenMode();

class AssetBundleCreateRequest final : public AsyncOperation {
 public:
  AssetBundleCreateRequest(std::filesystem::path file, std::uint64_t offset);
  ~AssetBundleCreateRequest() override;  // waits for its worker
  AssetBundleCreateRequest(const AssetBundleCreateRequest&) = delete;
  AssetBundleCreateRequest& operator=(const AssetBundleCreateRequest&) = delete;

  bool IsDone() const override { return done_.load(std::memory_order_acquire); }
  // The share of the pack file read so far; 1 once done.
  float Progress() const override { return IsDone() ? 1.0f : progress_.load(std::memory_order_relaxed); }
  // The opened pack once done; null when the open failed (the error is logged on the main thread
  // the first time this is asked).
  std::shared_ptr<AssetBundle> assetBundle();
  void Wait();  // blocks until done (tests and tools)

 private:
  void Run();
  std::filesystem::path file_;
  std::uint64_t offset_;
  std::atomic<bool> done_{false};
  std::atomic<float> progress_{0.0f};
  std::mutex mutex_;
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
  bool reported_ = false;
  std::thread worker_;
};

// Starts an asynchronous open of a pack file at a byte offset.
std::unique_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file, std::uint64_t offset = 0);

}  // namespace Engine::Packs
