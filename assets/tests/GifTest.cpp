/*
 * Checks the GIF decoder against ImageMagick and then the player component that shows decoded
 * frames. The decoder tests run the convert command to make a GIF and its reference pixels, so
 * they need that program at /usr/bin/convert. The player tests step a runtime frame by frame and
 * read back the name of the texture on show. Their frames come either from hand-made lists put
 * straight into the DataCacheManager singleton or from real GIFs built into packs, loaded by path
 * and cached under that path.
 */
#include <gmock/gmock.h>

#include <cstdlib>

#include "assets/DataCacheManager.h"
#include "assets/LGifPlay.h"
#include "assets/RawImage.h"
#include "assets/tests/AssetsTest.h"
#include "engine/packs/PackFormat.h"
#include "engine/packs/tests/PackFixture.h"

namespace AssetsTests {
namespace {

using Engine::Packs::PackError;
using Game::DecodeGif;
using Game::GifFrame;

// A GIF made by ImageMagick from `args`, and its frames as ImageMagick coalesces them.
struct MagickGif {
  std::string bytes;
  std::string frames;  // RGBA, frame after frame
};

// Runs two commands in order, since the second reads the GIF that the first writes. Failures are
// reported with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
// value, so callers check the bytes themselves where it matters.
MagickGif Make(const EngineTests::TempFolder& dir, const std::string& name, const std::string& args) {
  const auto gif = dir / (name + ".gif");
  const auto raw = dir / (name + ".rgba");
  const std::string make = "/usr/bin/convert " + args + " " + gif.string();
  // Coalescing turns partial frames into full canvases, and the rgba format writes bare pixels
  // with no header, so frame f starts at f * width * height * 4.
  const std::string coalesce = "/usr/bin/convert " + gif.string() + " -coalesce -depth 8 rgba:" + raw.string();
  EXPECT_EQ(std::system(make.c_str()), 0) << make;
  EXPECT_EQ(std::system(coalesce.c_str()), 0) << coalesce;
  return {EngineTests::ReadAll(gif), EngineTests::ReadAll(raw)};
}

TEST(GifDecoder, FramesMatchImageMagicksCoalescedFrames) {
  EngineTests::TempFolder dir;
  struct Case {
    std::string name, args;
    std::size_t frames;
  };
  const Case cases[] = {
      {"plain", "-size 16x12 xc:red xc:lime xc:blue -set delay 10 -loop 3", 3},
      {"interlaced", "-size 24x19 gradient:red-blue -interlace GIF", 1},
      {"local_palettes", "-size 16x16 gradient:red-yellow gradient:blue-cyan gradient:black-white", 3},
      {"transparent", "-size 10x10 xc:none -fill red -draw 'rectangle 0,0 4,4'", 1},
      {"disposal",
       "-dispose none -size 16x16 xc:red -dispose background ( -size 8x8 xc:blue -repage +4+4 ) "
       "-dispose previous ( -size 4x4 xc:lime -repage +0+0 ) -dispose none ( -size 4x4 xc:yellow -repage +12+12 ) "
       "-set page 16x16 -loop 0",
       4},
  };
  for (const auto& c : cases) {
    std::string args = c.args;
    for (auto& ch : args) {
      if (ch == '(' || ch == ')') ch = ' ';
    }
    // Parentheses go to ImageMagick escaped from the shell.
    std::string shellArgs;
    for (char ch : c.args) shellArgs += (ch == '(' || ch == ')') ? std::string("\\") + ch : std::string(1, ch);
    const MagickGif gif = Make(dir, c.name, shellArgs);
    ASSERT_FALSE(gif.bytes.empty()) << c.name;
    const auto decoded = DecodeGif(gif.bytes);
    ASSERT_EQ(decoded.frames.size(), c.frames) << c.name;
    // For the 16x12 case this is 768 bytes, so three frames make 2304. The size check below must
    // pass before the loop indexes into the reference bytes.
    const std::size_t frameBytes = std::size_t(decoded.width * decoded.height * 4);
    ASSERT_EQ(gif.frames.size(), frameBytes * c.frames) << c.name;
    for (std::size_t f = 0; f < c.frames; ++f) {
      const auto& px = decoded.frames[f].texture->pixels();
      int differences = 0;
      for (std::size_t i = 0; i < frameBytes; i += 4) {
        const auto* ref = reinterpret_cast<const std::uint8_t*>(gif.frames.data() + f * frameBytes + i);
        const bool opaque = ref[3] == 255;
        // Opacity has to agree for the pixel, but colour counts only where the reference is
        // opaque, because a transparent pixel has no colour that is shown. Mismatches are counted
        // so that a bad frame gives one failure and not hundreds.
        if ((px[i + 3] == 255) != opaque || (opaque && (px[i] != ref[0] || px[i + 1] != ref[1] || px[i + 2] != ref[2])))
          ++differences;
      }
      EXPECT_EQ(differences, 0) << c.name << " frame " << f;
    }
    if (c.name == "plain") {
      // GIF delays are in hundredths of a second, so the 10 given to ImageMagick becomes 100 ms.
      EXPECT_EQ(decoded.frames[1].delayMs, 100);
      EXPECT_EQ(decoded.loopCount, 2) << "the file holds the repeats after the first play: ImageMagick writes -loop 3 as 2";
    }
  }
}

TEST(GifDecoder, HostileFilesAreRefusedWithoutHugeAllocations) {
  EngineTests::TempFolder dir;
  const std::string good = Make(dir, "g", "-size 32x32 gradient:red-blue xc:white").bytes;
  ASSERT_NO_THROW(DecodeGif(good));
  // Cut anywhere: refused (never a crash or a hang).
  for (std::size_t cut = 0; cut < good.size(); cut += 7) EXPECT_THROW(DecodeGif(good.substr(0, cut)), PackError) << cut;
  // Bad LZW codes inside the first frame's data.
  std::string bad = good;
  const std::size_t image = bad.find(',');  // the first image descriptor
  ASSERT_NE(image, std::string::npos);
  // A descriptor is ten bytes long counting its comma. With no local palette, the code size and
  // the first block's length follow at offsets 10 and 11, so the compressed data begins at offset
  // 12.
  for (std::size_t i = image + 12; i < image + 40 && i < bad.size(); ++i) bad[i] = char(0xff);
  EXPECT_THROW(DecodeGif(bad), PackError);
  // A header that claims a huge canvas, and a frame outside the canvas.
  std::string huge = good;
  // Bytes 6 to 9 hold the canvas width and height, two bytes each. All ones claim 65535 x 65535,
  // about 17 GB as RGBA, which must be refused from the header.
  huge[6] = huge[7] = huge[8] = huge[9] = char(0xff);
  EXPECT_THROW(DecodeGif(huge), PackError);
  std::string outside = good;
  // The low byte of the left edge comes right after the comma. 16 + 32 = 48 goes past the canvas
  // width of 32.
  outside[image + 1] = char(0x10);  // left = 16 for a 32-wide frame
  EXPECT_THROW(DecodeGif(outside), PackError);
  // Width x height x frames is bounded.
  auto& limits = Game::GifDecodeLimits();
  // The limits are one shared object reached by reference, so a copy is kept and put back.
  // Otherwise later decodes in the same process would run under the tiny limit.
  const auto saved = limits;
  limits.maxTotalBytes = 32 * 32 * 4;
  EXPECT_THROW(DecodeGif(good), PackError) << "two frames of 4 KB each";
  limits = saved;
  EXPECT_THROW(DecodeGif("GIF89a"), PackError);
  EXPECT_THROW(DecodeGif(""), PackError);
}

// Builds the player and its frame lists. Textures are named "0", "1" and so on, so a test can tell
// which frame is on show by name, without comparing pixels.
class GifPlayer : public AssetsTest {
 protected:
  // A frame list of n frames, each a 1x1 texture named after its index.
  static Game::GifFrames Frames(int n) {
    auto frames = std::make_shared<std::vector<GifFrame>>();
    for (int i = 0; i < n; ++i)
      frames->push_back({std::make_shared<Engine::Packs::Texture2D>(std::to_string(i), 1, 1, std::vector<std::uint8_t>(4)), 0});
    return frames;
  }
  // The text asset is set after AddComponent returns, so a test must call this before the Frame()
  // in which the player is to start with it.
  Game::LGifPlay& Player(std::shared_ptr<Engine::Packs::TextAsset> text = nullptr) {
    auto& o = runtime_.CreateObject("gif");
    o.AddComponent<Game::RawImage>();
    auto& player = o.AddComponent<Game::LGifPlay>();
    player.textAsset = std::move(text);
    return player;
  }
  std::string Shown(const Game::LGifPlay& p) {
    auto* raw = p.sceneObject().GetComponent<Game::RawImage>();
    return raw->texture ? raw->texture->name() : "none";
  }
};

TEST_F(GifPlayer, TheIndexFollowsTimeTimesSpeedAndLoops) {
  runtime_.time().SetTargetFrameRate(4);  // frames of 0.25 s
  // The player finds this entry through the text asset's name, "twelve", so the entry has to be in
  // place before the first frame runs.
  Game::DataCacheManager::Instance().dicGifCache["ui/images/gif/twelve.bytes"] = Frames(12);
  auto& p = Player(std::make_shared<Engine::Packs::TextAsset>("twelve", ""));
  Frame();
  EXPECT_EQ(Shown(p), "4") << "the first frame: the start's own step and the frame's, 0.5 s at 8 a second";
  Frame(2);
  EXPECT_DOUBLE_EQ(p.ElapsedTime(), 1.0);
  EXPECT_EQ(Shown(p), "8");
  Frame(2);
  // 1.5 s times 8 gives index 12, one past the end, which wraps to 0. The kept time is cut back as
  // well, so it does not grow with each loop.
  EXPECT_EQ(Shown(p), "0") << "1.5 s: 12 frames shown, the loop starts over";
  EXPECT_LT(p.ElapsedTime(), 1.5);
  // Any speed indexes inside the list, and the kept time stays within one loop.
  for (float speed : {-8.0f, -0.3f, 1e30f, 3e-7f}) {
    // Negative speeds make the product negative, and 1e30 takes it far outside the range of int,
    // where a plain conversion is undefined in C++. The index must still land in 0 to 11.
    p.speed = speed;
    Frame(3);
    EXPECT_GE(p.CurrentIndex(), 0) << speed;
    EXPECT_LT(p.CurrentIndex(), 12) << speed;
    EXPECT_TRUE(std::isfinite(p.ElapsedTime()));
  }
}

TEST_F(GifPlayer, PlaysFromPacksAndTheCacheDecodesInListOrder) {
  EngineTests::TempFolder magick;
  Source("ui/images/gif/a.bytes", Make(magick, "a", "-size 4x4 xc:red xc:blue").bytes);
  Source("ui/images/gif/b.bytes", Make(magick, "b", "-size 4x4 xc:lime").bytes);
  Source("ui/images/gif/c.bytes", Make(magick, "c", "-size 4x4 xc:white").bytes);
  Source("ui/images/gif/broken.bytes", "GIF89a but not really");
  BuildPacks();
  Initialize();
  auto& p = Player();
  Frame(3);
  EXPECT_EQ(Shown(p), "none") << "nothing until PlayGif";
  p.PlayGif("ui/images/gif/a.bytes");
  Frame(5);
  ASSERT_TRUE(p.Frames());
  EXPECT_EQ(p.Frames()->size(), 2u);
  EXPECT_NE(Shown(p), "none");
  auto& cache = Game::DataCacheManager::Instance();
  // Compares pointers, not contents: the player and the cache hold the same frame list.
  EXPECT_EQ(cache.Find("ui/images/gif/a.bytes"), p.Frames()) << "cached and shared";

  p.PlayGif("ui/images/gif/broken.bytes");
  Frame(5);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Gif texture get error."));
  EXPECT_EQ(p.Frames()->size(), 2u) << "a failed decode keeps the frames shown";

  // Sets up the walk: a is absent and must be decoded, b is present and ends the walk, so c is not
  // reached. Erasing a drops only the cache's hold on the list; the player has its own.
  cache.dicGifCache["ui/images/gif/b.bytes"] = Frames(1);
  cache.dicGifCache.erase("ui/images/gif/a.bytes");
  cache.CacheGifPlay({"ui/images/gif/a.bytes", "ui/images/gif/b.bytes", "ui/images/gif/c.bytes"});
  Frame(8);
  EXPECT_TRUE(cache.Find("ui/images/gif/a.bytes"));
  EXPECT_FALSE(cache.Find("ui/images/gif/c.bytes")) << "the walk stops at the first cached path";
}

}  // namespace
}  // namespace AssetsTests
