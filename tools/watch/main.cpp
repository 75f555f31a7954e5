// fc-watch: replays a recorded battle with the battle view attached and writes an animated GIF of
// what the view presents, one picture every N logic frames.
//   fc-watch RECORD [--data DIR] [--packs DIR] [--out FILE.gif] [--every N] [--size WxH]
// Each fighter is drawn as its body box at the placement its view shows (trembling included),
// with its facing, act and frame index; its hit box and attack boxes; the thrown objects; the
// live effects; the camera's framing and its shake offset; life and power bars; and the result
// at the end. Exit 0 when the GIF is written, 2 with the reason for bad usage, a record that
// cannot be replayed or a file that cannot be written.
#include <cmath>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "battle/base/Fps.h"
#include "battle/base/GameResultState.h"
#include "battle/driver/GameManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/present/Camera.h"
#include "tools/common/CommandLine.h"
#include "tools/common/RecordTool.h"
#include "tools/common/ToolOutput.h"
#include "tools/watch/GifWriter.h"
#include "tools/watch/Raster.h"
#include "view/BattleScene.h"
#include "view/BattleView.h"
#include "view/CameraManager.h"
#include "view/CameraPropery.h"
#include "view/GameViewManager.h"
#include "view/SampleAssets.h"
#include "view/ViewDataSetup.h"

namespace {

namespace fs = std::filesystem;

// The values are indices into kPalette, so the two lists must keep the same order and length.
// WatchToolTest counts pixels by the raw numbers 3, 4 and 13 (kRed, kBlue, kBlack), so renumbering
// breaks it too.
enum Colour : std::uint8_t {
  kBack, kGround, kWhite, kRed, kBlue, kAttack, kHurt, kEffect, kGrey, kDark, kLife, kPower, kThrow, kBlack, kCamera, kShake
};
const std::vector<watch::Rgb> kPalette = {
    {24, 28, 40},   {70, 60, 50},    {240, 240, 240}, {220, 60, 60},  {70, 120, 230}, {255, 200, 40},
    {90, 220, 120}, {255, 140, 220}, {120, 120, 130}, {50, 50, 60},   {60, 200, 80},  {60, 200, 220},
    {255, 160, 60}, {0, 0, 0},       {200, 200, 80},  {255, 255, 0}};

int Usage(const std::string& why) {
  std::cerr << "fc-watch: " << why << "\n"
            << "run 'fc-watch --help' for the options\n";
  return 2;
}

// Accepts only a whole string: stoi stops at the first non-digit, so "180px" parses as 180 with
// used = 3 and the length test refuses it. An empty, non-numeric or overflowing string makes stoi
// throw and also yields nullopt.
std::optional<int> Number(const std::string& text, int low, int high) {
  try {
    std::size_t used = 0;
    const int n = std::stoi(text, &used);
    if (used != text.size() || n < low || n > high) return std::nullopt;
    return n;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Logic units to pixels: the picture shows a quarter more than the camera's width around it.
struct Mapping {
  double centreX = 0, pixelsPerUnit = 1;
  int width = 0, groundY = 0;
  int X(double logicX) const { return static_cast<int>(std::lround((logicX - centreX) * pixelsPerUnit + width / 2.0)); }
  // Logic y grows upwards and pixel rows grow downwards, hence the subtraction; logic height 0
  // lies on groundY.
  int Y(double logicY) const { return static_cast<int>(std::lround(groundY - logicY * pixelsPerUnit)); }
  void Box(watch::Raster& r, const Game::GameRect& rc, std::uint8_t colour, bool fill = false) const {
    // The far edges are summed in double, so a large origin plus a size cannot overflow integer
    // arithmetic. Because Y flips, y0 is the lower edge on screen and has the larger row number.
    const int x0 = X(rc.origin.x), x1 = X(static_cast<double>(rc.origin.x) + rc.size.width);
    const int y0 = Y(rc.origin.y), y1 = Y(static_cast<double>(rc.origin.y) + rc.size.height);
    fill ? r.Fill(x0, y0, x1, y1, colour) : r.Frame(x0, y0, x1, y1, colour);
  }
};

void Bar(watch::Raster& r, int x, int y, int w, int h, double share, std::uint8_t colour, bool fromRight) {
  // std::clamp would let a NaN through, and lround has no defined result for one, so a share that
  // is not finite counts as empty.
  share = std::clamp(std::isfinite(share) ? share : 0.0, 0.0, 1.0);
  r.Frame(x, y, x + w, y + h, kGrey);
  // A 192-pixel bar at half share fills lround(190 * 0.5) = 95 columns, x + 1 to x + 95 when it
  // grows from the left.
  const int filled = static_cast<int>(std::lround((w - 2) * share));
  if (filled <= 0) return;
  if (fromRight) {
    r.Fill(x + w - 1 - filled, y + 1, x + w - 1, y + h - 1, colour);
  } else {
    r.Fill(x + 1, y + 1, x + filled, y + h - 1, colour);
  }
}

// Repaints the whole raster, so nothing carries over from the previous picture. Later shapes cover
// earlier ones: the bars, the counter and the result panel come last and stay on top. The result
// is empty during the replay and set only for the closing picture.
void Draw(watch::Raster& r, const Game::GameManager& manager, GameView::GameViewManager& view,
          const Game::CameraManager& camera, const std::string& result) {
  const int w = r.width(), h = r.height();
  const int scale = w >= 640 ? 2 : 1;
  r.Clear(kBack);
  const Engine::SceneObject* camObject = camera.myTransform.Get();
  const Engine::Vector3 cam = camObject ? camObject->Position() : Engine::Vector3{};
  const double cameraWidth = Game::CameraPropery::Instance().cameraWidth;
  Mapping m;
  m.width = w;
  // The camera's width takes 1 / 1.25 of the picture: 384 of 480 pixels, leaving 48 on each side.
  m.pixelsPerUnit = w / (cameraWidth * 1.25);
  m.centreX = cam.x * Game::Fps::SCALE;
  m.groundY = h - 12 * scale;
  r.Fill(0, m.groundY + 1, w - 1, h - 1, kGround);
  // The stage ends.
  r.Line(m.X(0), 0, m.X(0), m.groundY, kGrey);
  r.Line(m.X(Game::Fps::MAX_LENGTH), 0, m.X(Game::Fps::MAX_LENGTH), m.groundY, kGrey);

  // The camera's framing: its width, and its height from the picture's proportions.
  const double frameHeight = cameraWidth * h / w;
  const double camY = cam.y * Game::Fps::SCALE;
  r.Frame(m.X(m.centreX - cameraWidth / 2), m.Y(camY + frameHeight / 2), m.X(m.centreX + cameraWidth / 2),
          m.Y(camY - frameHeight / 2), kCamera);

  const Game::GameData& data = *manager.gameData;
  for (const auto& object : data.lsGameObj) {
    const Game::GameObjPropery& p = object->gameObjPropery;
    const bool role = p.roleSubType == Game::RoleSubType::RoleSubTypeRole;
    const std::uint8_t side = !role ? kThrow : p.uniqueID == 1 ? kRed : kBlue;
    GameView::ViewObj* v = view.getViewObjByID(p.uniqueID);
    // Where the view shows it: its model, or the position of its last snapshot.
    double x = p.pos.x, y = p.pos.y;
    bool facingLeft = p.isflipX;
    // The logic position and flip stand when the view has no object for this ID. A live model
    // overrides all three values, its facing read from a negative x scale; with the model gone
    // only the position changes, to viewPos, which is used without scaling.
    if (v) {
      if (const Engine::SceneObject* model = v->gameGo.Get()) {
        x = model->LocalPosition().x * Game::Fps::SCALE;
        y = model->LocalPosition().y * Game::Fps::SCALE;
        facingLeft = model->LocalScale().x < 0;
      } else {
        x = v->viewPos.x;
        y = v->viewPos.y;
      }
    }
    const Game::GameSize body = object->roleJsonData ? object->szBody() : Game::GameSize(6000, 6000);
    const Game::GameRect bodyBox(static_cast<int>(x) - body.width / 2, static_cast<int>(y), body.width, body.height);
    // The hit box comes from the logic and the body box from the view, so the two can part, for
    // instance while the view trembles. The body box is drawn second and stays visible where they
    // coincide.
    m.Box(r, object->GetWorldBeHitBodyRect(), kHurt);
    m.Box(r, bodyBox, side);
    // Taken by value because the rect is moved here: attack boxes are relative to the object and
    // are placed at its logic position p.pos, not at the x and y the view shows.
    for (Game::GameRect rc : object->GetHitRect()) {
      rc.origin.x += p.pos.x;
      rc.origin.y += p.pos.y;
      m.Box(r, rc, kAttack, true);
    }
    // Facing: a nose at head height.
    const int noseY = m.Y(y + body.height * 0.8);
    const int edge = m.X(facingLeft ? x - body.width / 2.0 : x + body.width / 2.0);
    r.Line(edge, noseY, edge + (facingLeft ? -4 : 4) * scale, noseY, side);
    if (role) {
      const std::string label = (v ? v->sActName : p.sActName) + " " + std::to_string(p.actIndex);
      r.Text(m.X(x) - watch::Raster::TextWidth(label, scale) / 2, m.Y(y + body.height) - 8 * scale, label, kWhite, scale);
    }
  }
  // Effects, where the view put them.
  for (auto& handle : view.lsParticle) {
    const GameView::ParticleAutoDestruction* e = handle.Get();
    if (!e) continue;
    const Engine::Vector3 at = e->sceneObject().LocalPosition();
    const int ex = m.X(at.x * Game::Fps::SCALE), ey = m.Y(at.y * Game::Fps::SCALE);
    const int s = 3 * scale;
    r.Line(ex - s, ey, ex, ey - s, kEffect);
    r.Line(ex, ey - s, ex + s, ey, kEffect);
    r.Line(ex + s, ey, ex, ey + s, kEffect);
    r.Line(ex, ey + s, ex - s, ey, kEffect);
  }

  // Bars, the frame counter and the shake offset.
  const int barW = w * 2 / 5, barH = 5 * scale;
  for (std::size_t i = 0; i < 2 && i < data.lsGameObj.size(); ++i) {
    const Game::GameObjPropery& p = data.lsGameObj[i]->gameObjPropery;
    // At width 480 barW is 192: the bars span columns 4 to 196 and 283 to 475, which leaves four
    // free columns at either side.
    const int x = i == 0 ? 4 : w - 5 - barW;
    Bar(r, x, 3, barW, barH, p.maxlife > 0 ? static_cast<double>(p.life) / p.maxlife : 0, kLife, i == 1);
    const double powerMax = static_cast<double>(p.maxpower) * Game::Fps::POWER_NUM;
    // The power bar is three quarters as long; shifting the right one by a quarter (48 of 192)
    // keeps its outer end level with the life bar's.
    Bar(r, i == 0 ? x : x + barW / 4, 5 + barH, barW * 3 / 4, barH / 2 + 1, powerMax > 0 ? p.power / powerMax : 0,
        kPower, i == 1);
  }
  const std::string frame = std::to_string(manager.curFrameCount - 1);
  r.Text(w / 2 - watch::Raster::TextWidth(frame, scale) / 2, 3, frame, kWhite, scale);
  const Game::GamePos shake = camera.shakeManager->posShake;
  if (shake.x != 0 || shake.y != 0) {
    r.Text(4, 8 + 2 * barH, "SHAKE " + std::to_string(shake.x) + "," + std::to_string(shake.y), kShake, scale);
  }
  if (!result.empty()) {
    const int tw = watch::Raster::TextWidth(result, 2 * scale);
    r.Fill(w / 2 - tw / 2 - 4, h / 2 - 8 * scale, w / 2 + tw / 2 + 4, h / 2 + 8 * scale, kBlack);
    r.Text(w / 2 - tw / 2, h / 2 - 5 * scale, result, kWhite, 2 * scale);
  }
}

std::string ResultWords(int state) {
  switch (state) {
    case Game::GameResultState::LeftWin: return "RED WINS";
    case Game::GameResultState::RightWin: return "BLUE WINS";
    case Game::GameResultState::Drawgame: return "DRAW";
    default: return "NO RESULT";
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string file;
  std::optional<std::string> out;
  fs::path data = tools::DefaultDataFolder();
  fs::path packs = GameView::SampleAssets::DefaultFolder();
  int every = 2, width = 480, height = 270;
  std::string size;
  tools::CommandLine cli("fc-watch",
                         "Replays RECORD with the battle view attached and writes an animated GIF of what it shows.");
  cli.app.add_option("RECORD", file, "the recorded battle")->required();
  tools::AddDataOption(cli.app, data);
  cli.app.add_option("--packs", packs, "the view's asset sources (data/packs)")->type_name("DIR");
  cli.app.add_option("--out", out, "the GIF (RECORD's name with .gif in the working folder by default)")
      ->type_name("FILE.gif");
  cli.app.add_option("--every", every, "one picture every N logic frames, 1 to 4200")
      ->type_name("N")
      ->check(CLI::Range(1, 4200));
  cli.app.add_option("--size", size, "the picture's size in pixels, WxH (480x270 by default)")->type_name("WxH");
  if (auto code = cli.Parse(argc, argv)) return *code;
  if (!size.empty()) {
    const auto x = size.find('x');
    // Without an x both parts stay empty. Only the first x splits, so "320x180x2" leaves "180x2",
    // which Number refuses.
    auto w = x != std::string::npos ? Number(size.substr(0, x), 64, 4096) : std::nullopt;
    auto h = x != std::string::npos ? Number(size.substr(x + 1), 48, 4096) : std::nullopt;
    if (!w || !h) return Usage("--size needs WxH, each from 64 (48 high) to 4096 pixels");
    width = *w;
    height = *h;
  }
  if (!out) out = fs::path(file).stem().string() + ".gif";

  std::optional<std::string> text = tools::ReadRecord("fc-watch", file);
  if (!text) return 2;
  try {
    GameView::LoadViewBattleData(data);
  } catch (const std::exception& e) {
    std::cerr << "fc-watch: data " << data.string() << ": " << e.what() << "\n";
    return 2;
  }

  Engine::Log::SetConsole(false);
  auto clock = std::make_unique<Engine::ManualClock>();
  // The reference is taken before the pointer moves into options; moving a unique_ptr leaves the
  // clock itself in place, so the frame callback can still advance it.
  Engine::ManualClock& manualClock = *clock;
  Engine::RuntimeOptions options;
  options.clock = std::move(clock);
  options.seed = 1;
  // The process id gives each concurrent run its own data folder, which is deleted at the end.
  options.dataRoot = fs::temp_directory_path() / ("fc-watch-" + std::to_string(::getpid()));
  int code = 0;
  try {
    Engine::Runtime runtime(std::move(options));
    runtime.screen().SetResolution(width, height, false);
    GameView::BuildBattleScene(runtime, true);
    GameView::SampleAssets assets(packs);
    assets.Install();
    Game::GameManager manager;
    manager.Init();
    GameView::GameViewManager view;
    view.Init();
    Game::CameraManager camera;
    camera.Init();
    // Declared after manager, view and camera, so it is destroyed before the objects it was given.
    GameView::BattleView attached(manager, view, &camera, every);
    watch::GifWriter gif(*out, width, height, kPalette);
    watch::Raster raster(width, height);
    // GIF delays are in hundredths of a second: 5 frames at 60 a second are 8.33, rounded to 8.
    // The floor of 1 rules out a zero delay.
    const int delay = std::max(1, static_cast<int>(std::lround(every * 100.0 / Game::Fps::LOGIC)));
    attached.onRendered = [&] {
      Draw(raster, manager, view, camera, "");
      gif.AddFrame(raster, delay);
      // Advances by the exact time rather than the rounded delay (5 / 60 s, not 0.08 s), so the
      // view's time does not drift from the logic.
      manualClock.Advance(Engine::Time::FromSeconds(static_cast<double>(every) / Game::Fps::LOGIC));
      if (gif.Frames() % 200 == 0) std::cerr << "fc-watch: logic frame " << manager.curFrameCount - 1 << "\n";
    };
    std::string result;
    try {
      result = manager.RunGameLogic(*text, -1, false);
    } catch (const std::exception& e) {
      // Caught here rather than by the outer handler, so the message names the record and
      // view.Release() still runs.
      std::cerr << "fc-watch: " << file << ": " << e.what() << "\n";
      code = 2;
    }
    if (code == 0) {
      // Cleared first, because the callback would otherwise add one more ordinary picture before
      // the one with the result.
      attached.onRendered = nullptr;
      attached.RenderFrame();
      Draw(raster, manager, view, camera, ResultWords(manager.gameData->resultState));
      gif.AddFrame(raster, 300);
      gif.Close();
      std::cout << *out << ": " << gif.Frames() << " pictures, " << manager.curFrameCount - 1 << " logic frames\n"
                << result << "\n";
    }
    view.Release();
  } catch (const std::exception& e) {
    std::cerr << "fc-watch: " << e.what() << "\n";
    code = 2;
  }
  // The runtime is already destroyed when its folder is deleted. The error_code overloads keep a
  // failed cleanup from throwing or changing the exit code.
  std::error_code ignored;
  fs::remove_all(fs::temp_directory_path() / ("fc-watch-" + std::to_string(::getpid())), ignored);
  if (code != 0 && out) fs::remove(*out, ignored);
  return tools::Finish("fc-watch", code);
}
