/*
 * Brings the local resource files up to the server's version list in one routine: parse both
 * lists, queue the names whose versions differ, then fetch and store them. The lists, the queue
 * and the failures live in members that each run clears at its start, so a second start is ignored
 * while one is running. When the server list can't be fetched the queue stays empty, and the run
 * goes straight to the completion handler without changing a local file.
 */
#include "assets/LResUpdate.h"

#include <algorithm>

#include "assets/AssetBundleUtility.h"
#include "assets/AssetsLog.h"
#include "assets/LLoadBundle.h"
#include "engine/files/ConfinedPath.h"
#include "engine/files/Files.h"

namespace Game {

namespace {

// The result points into the list, so it is valid only until the list changes; null means the name
// isn't listed.
const std::string* Find(const LResUpdate::VersionList& list, std::string_view name) {
  for (const auto& [n, v] : list) {
    if (n == name) return &v;
  }
  return nullptr;
}

std::string AsUrl(std::string url) {
  if (url.find("://") == std::string::npos) url = "file://" + url;
  return url;
}

bool Failed(const Engine::WebRequest& r) { return r.IsNetworkError() || r.IsHttpError(); }

}  // namespace

// Keeps only lines with exactly one comma. From "a,1", "b", "c,2,3" and "a,4" the result is just a
// with version 1.
LResUpdate::VersionList LResUpdate::ParseVersionFile(std::string_view text) {
  VersionList list;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // The last line may lack its newline; start then moves past the end of the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    const auto comma = line.find(',');
    if (comma == std::string_view::npos || line.find(',', comma + 1) != std::string_view::npos) continue;
    std::string name(line.substr(0, comma));
    if (Find(list, name)) continue;
    list.emplace_back(std::move(name), std::string(line.substr(comma + 1)));
  }
  return list;
}

void LResUpdate::checkUpdate() {
  if (running_) return;
  StartRoutine(Run());
}

// Versions are compared as text, so a lower server version counts as a change too. With local a=1,
// b=1 and server a=1, b=2, c=1, the queue becomes b, c. A name that only the local list has is
// neither fetched nor deleted.
void LResUpdate::CompareVersion() {
  for (const auto& [name, version] : ServerResVersion) {
    const std::string* local = Find(LocalResVersion, name);
    if (!local || *local != version) NeedDownFiles.push_back(name);
  }
  // Recorded now because Run empties the queue before it reads this flag.
  NeedUpdateLocalVersionFile = !NeedDownFiles.empty();
}

// Turns an exception from the path check or the disk into false, so that one bad file is noted as
// failed and the routine carries on with the next.
bool LResUpdate::ReplaceLocalRes(const std::string& fileName, std::string_view data) {
  try {
    const auto root = LLoadBundle::LOCAL_RES_PATH();
    Engine::Files::MakeFolder(root);
    const auto target = Engine::ConfinePath(root, fileName);
    if (target.has_parent_path()) Engine::Files::MakeFolder(target.parent_path());
    Engine::Files::WriteText(target, data);
    return true;
  } catch (const std::exception& e) {
    AssetsLog::Error(std::string("LResUpdate: ") + e.what(), ErrorType::Assets);
    return false;
  }
}

void LResUpdate::UpdateLocalVersionFile() {
  std::string text;
  for (const auto& [name, version] : ServerResVersion) {
    const bool failed = std::find(FailedFiles.begin(), FailedFiles.end(), name) != FailedFiles.end();
    // A failed file keeps its old version, still differs from the server's, and is queued again
    // next run. With no old version it gets no line, which has the same effect.
    const std::string* kept = failed ? Find(LocalResVersion, name) : &version;
    if (kept) text += name + "," + *kept + "\n";
  }
  ReplaceLocalRes(std::string(VERSION_FILE), text);
}

Engine::Routine LResUpdate::Run() {
  running_ = true;
  LocalResVersion.clear();
  ServerResVersion.clear();
  NeedDownFiles.clear();
  FailedFiles.clear();
  NeedUpdateLocalVersionFile = false;

  auto local = Engine::WebRequest::Get(AsUrl(LLoadBundle::LOCAL_RES_URL() + std::string(VERSION_FILE)));
  local->Send();
  co_await *local;
  // A missing local list is not an error: the list stays empty and every file the server names
  // counts as changed.
  if (!Failed(*local)) LocalResVersion = ParseVersionFile(local->Text());

  auto server = Engine::WebRequest::Get(WidgetPackConfig::SERVER_RES_URL + "/" + std::string(VERSION_FILE));
  server->SetTimeout(10);
  server->Send();
  co_await *server;
  if (Failed(*server)) {
    AssetsLog::Error("LResUpdate: no server version list: " + server->Error(), ErrorType::Network);
  } else {
    ServerResVersion = ParseVersionFile(server->Text());
  }
  CompareVersion();

  while (!NeedDownFiles.empty()) {
    const std::string name = NeedDownFiles.front();
    // Taken off before the fetch, so the continue statements below can't loop on the same name.
    NeedDownFiles.erase(NeedDownFiles.begin());
    if (!AssetBundleUtility::IsSafeRelativeName(name) || name == VERSION_FILE) {
      AssetsLog::Error("LResUpdate: refused server file name " + name, ErrorType::Assets);
      FailedFiles.push_back(name);
      continue;
    }
    auto fetch = Engine::WebRequest::Get(WidgetPackConfig::SERVER_RES_URL + "/" + name);
    fetch->SetTimeout(10);
    fetch->Send();
    co_await *fetch;
    if (Failed(*fetch)) {
      AssetsLog::Error("LResUpdate: " + name + ": " + fetch->Error(), ErrorType::Network);
      FailedFiles.push_back(name);
      continue;
    }
    if (!ReplaceLocalRes(name, fetch->Text())) FailedFiles.push_back(name);
  }
  if (NeedUpdateLocalVersionFile) UpdateLocalVersionFile();
  // Cleared before the handler runs, so a handler that calls checkUpdate again isn't turned away.
  running_ = false;
  if (onCompleteHandler) onCompleteHandler();
}

}  // namespace Game
