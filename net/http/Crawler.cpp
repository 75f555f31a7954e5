/*
 * Turns the text of a video page into an ordered list of name and value pairs and hands it to a
 * callback. CrawlerVideoPage fetches the page, GetVideoPageInfo cuts out and reads the embedded
 * JSON, and the FetchCover routine adds the picture's path and calls back. Everything but "image"
 * is therefore collected before the first cover request. A cover that cannot be fetched means no
 * callback, even though the other values are known.
 */
#include "net/http/Crawler.h"

#include <exception>
#include <memory>

#include "app/settings/ServiceConfig.h"
#include "app/utils/QVUtils.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/files/Files.h"
#include "engine/web/WebRequest.h"
#include "json/Json.h"
#include "net/http/SimpleHttp.h"

namespace Net {

namespace {

constexpr std::string_view kMarker = "window.__INITIAL_STATE__";

std::int64_t IntegerOf(const Json::Node& node, std::string_view name) { return node.Require(name).Int64(); }

bool HttpAddress(std::string_view url) { return url.starts_with("http://") || url.starts_with("https://"); }

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first co_await.
Engine::Routine FetchCover(Crawler::Answer answer, Crawler::Callback callback, std::string imageUrl,
                           std::filesystem::path cachePath) {
  // A file already under this name counts as the cover without a look at its content, and the
  // callback then runs without a request.
  if (!Engine::Files::Exists(cachePath)) {
    bool stored = false;
    double wait = 1;
    for (int attempt = 1; attempt <= Crawler::kCoverAttempts && !stored; ++attempt) {
      auto request = Engine::WebRequest::Get(imageUrl);
      request->SetTimeout(Crawler::kTimeoutSeconds);
      request->Send();
      co_await *request;
      if (!request->IsNetworkError() && !request->IsHttpError() && !request->Data().empty()) {
        try {
          Engine::Files::MakeFolder(cachePath.parent_path());
          Engine::Files::WriteBytes(cachePath, request->Data());
        } catch (const std::exception& e) {
          Engine::Log::Error(e.what());  // the callback still gets the path
        }
        // Set after a failed write too: only the fetch is retried.
        stored = true;
      } else if (attempt < Crawler::kCoverAttempts) {
        // There is no pause after the last attempt: 4 attempts wait 1, 2 and 4 seconds, 7 in all.
        co_await Engine::WaitRealSeconds(wait);
        wait *= 2;
      }
    }
    if (!stored) {
      Engine::Log::Error("the video cover could not be fetched after " + std::to_string(Crawler::kCoverAttempts) +
                         " attempts");
      co_return;
    }
  }
  answer.emplace_back("image", cachePath.string());
  callback(answer);
}

}  // namespace

// Changing the hash or its signed form would orphan the covers already cached. Values from 2^31 up
// come out negative: 4294967295 gives "-1".
std::string Crawler::CoverFileName(std::string_view imageUrl) {
  std::uint32_t hash = 2166136261u;
  for (char c : imageUrl) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return std::to_string(static_cast<std::int32_t>(hash));
}

// The "?" is appended here, so playerUrl must carry no query of its own. A null page leaves that
// parameter out.
std::string Crawler::PlayerPage(std::string_view playerUrl, std::int64_t aid, std::int64_t cid, const std::int64_t* page) {
  std::string address = std::string(playerUrl) + "?aid=" + std::to_string(aid) + "&cid=" + std::to_string(cid);
  if (page) address += "&page=" + std::to_string(*page);
  return "<html><body><iframe src=\"" + address +
         "\" scrolling=\"no\" border=\"0\" frameborder=\"no\" framespacing=\"0\" allowfullscreen=\"true\"> "
         "</iframe></body></html>";
}

void Crawler::CrawlerVideoPage(std::string url, Callback callback) {
  SimpleHttp::send(
      std::move(url),
      [callback = std::move(callback)](const Engine::WebRequest* request) {
        if (App::QVUtils::IsHttpError(request)) {
          Engine::Log::Error(request ? request->Error() : std::string("no request"));
          return;
        }
        // A Json::Error thrown here travels up through the callback and is caught and logged by
        // SimpleHttp's completion.
        Crawler::Instance().GetVideoPageInfo(request->Text(), callback);
      },
      kTimeoutSeconds, true);
}

void Crawler::GetVideoPageInfo(std::string_view text, Callback callback) {
  std::size_t marker = text.find(kMarker);
  if (marker == std::string_view::npos || !callback) return;
  std::size_t end = text.find("};", marker);
  if (end == std::string_view::npos) return;
  // The cut keeps the closing brace and drops the semicolon, which is not part of the JSON.
  std::string_view state = text.substr(marker, end + 1 - marker);
  state.remove_prefix(std::min<std::size_t>(kMarker.size() + 1, state.size()));  // the marker and "="

  Json::Document document = Json::Parse(state, "video page");
  Json::Node root(document, "video page");
  Json::Node info = root.Require("reduxAsyncConnect").Require("videoInfo");
  Answer answer;
  answer.emplace_back("title", std::string(info.Require("title").String()));
  answer.emplace_back("content", std::string(info.Require("desc").String()));
  std::int64_t aid = IntegerOf(info, "aid");
  answer.emplace_back("aid", std::to_string(aid));
  std::int64_t cid = 0, page = 0;
  bool hasPage = false;
  auto pages = info.Get("pages");
  if (pages && pages->IsArray() && pages->Size() > 0) {
    pages->ForEachElement([&](std::size_t index, const Json::Node& part) {
      // Only the first part supplies "cid" and "page"; later parts are skipped.
      if (index != 0) return;
      cid = IntegerOf(part, "cid");
      page = IntegerOf(part, "page");
    });
    hasPage = true;
  } else {
    cid = IntegerOf(info, "cid");
  }
  answer.emplace_back("cid", std::to_string(cid));
  if (hasPage) answer.emplace_back("page", std::to_string(page));
  std::string html = PlayerPage(App::ServiceConfig::Instance().videoPlayerUrl, aid, cid, hasPage ? &page : nullptr);
  answer.emplace_back("html", html);
  Engine::Log::Info("htmlhtmlhtmlhtmlhtml = " + html);

  std::string pic(info.Require("pic").String());
  if (!HttpAddress(pic)) {
    Engine::Log::Error("the video cover is no http or https address: refused");
    return;
  }
  std::filesystem::path cache =
      runtime().application().PersistentDataPath() / "AssetBundles" / "KTPlay" / "Cover" / (CoverFileName(pic) + ".png");
  StartRoutine(FetchCover(std::move(answer), std::move(callback), std::move(pic), std::move(cache)));
}

}  // namespace Net
