#pragma once
// Shows a video of an outside video site in the game: fetches the video's web page, reads the
// state object it embeds ("window.__INITIAL_STATE__=" ... "};"), and answers the scripts with a
// map, in this order: "title", "content", "aid", "cid", ["page",] "html" (a small page embedding
// the site's player, whose address is the videoPlayerUrl setting) and "image" (the cover image,
// cached under "<persistent>/AssetBundles/KTPlay/Cover/<hash>.png").
//
// Outside input is handled safely: "aid", "cid" and "page" must be integers before they go into
// the HTML (anything else fails the call with Json::Error, the callback not called); the title and
// description never go into it. The cover is fetched only over http or https, with a 15-second
// time-out and at most kCoverAttempts attempts, waiting 1, 2, 4 ... seconds between them; after
// the last failure it is logged and the callback is not called. Main thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/SceneSingleton.h"

namespace Net {

class Crawler : public Engine::SceneSingleton<Crawler> {
 public:
  using Answer = std::vector<std::pair<std::string, std::string>>;
  using Callback = std::function<void(const Answer&)>;

  static constexpr int kCoverAttempts = 4;
  static constexpr int kTimeoutSeconds = 15;

  // GET of the page (SimpleHttp, 15 s); a failed request is logged and nothing else happens.
  static void CrawlerVideoPage(std::string url, Callback callback);
  // Nothing when the marker or its "};" is missing, or the callback is empty.
  void GetVideoPageInfo(std::string_view text, Callback callback);

  // The cache file's name: a stable 32-bit hash (FNV-1a) of the address, signed, in decimal.
  static std::string CoverFileName(std::string_view imageUrl);
  static std::string PlayerPage(std::string_view playerUrl, std::int64_t aid, std::int64_t cid,
                                const std::int64_t* page);
};

}  // namespace Net
