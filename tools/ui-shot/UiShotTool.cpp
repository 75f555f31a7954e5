// ui-shot: the picture of a UI object tree (a JSON file) on an overlay canvas, as a PNG.
//   ./fightcore ui-shot TEMPLATE.json --out FILE.png [--size WxH]
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPicture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ObjectTree.h"
#include "json/Json.h"
#include "ui/rich/RichObjectTree.h"

namespace {

constexpr const char* kUsage =
    "usage: ui-shot TEMPLATE.json --out FILE.png [--size WxH]\n"
    "Builds the UI object tree of TEMPLATE.json on an overlay canvas of WxH pixels (1280x720 unless\n"
    "given), runs its layout and writes its picture to FILE.png.\n";

int Usage(const std::string& reason) {
  std::cerr << "ui-shot: " << reason << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output;
  int width = 1280, height = 720;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--out" && i + 1 < argc) {
      output = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      std::string size = argv[++i];
      char x = 0;
      std::istringstream in(size);
      if (!(in >> width >> x >> height) || x != 'x' || !in.eof() || width < 1 || height < 1 || width > 16384 ||
          height > 16384) {
        return Usage("bad --size " + size + " (WxH, each 1 to 16384)");
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("unknown option " + arg);
    } else if (input.empty()) {
      input = arg;
    } else {
      return Usage("one template only");
    }
  }
  if (input.empty()) return Usage("no template given");
  if (output.empty()) return Usage("no --out file given");
  std::ifstream file(input, std::ios::binary);
  if (!file) return Usage("cannot read " + input);
  std::stringstream text;
  text << file.rdbuf();

  Engine::Log::SetConsole(false);
  Engine::RuntimeOptions options;
  options.clock = std::make_unique<Engine::ManualClock>();
  options.dataRoot = std::filesystem::temp_directory_path() / "fightcore-ui-shot";
  Engine::Runtime runtime(std::move(options));
  runtime.screen().SetResolution(width, height, false);
  Pax::RegisterRichObjectTree();
  Engine::SceneObject& canvasObject = runtime.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  try {
    Engine::UI::BuildObjectTree(runtime, text.str(), input, canvasObject);
  } catch (const Json::Error& e) {
    std::cerr << "ui-shot: " << e.what() << "\n";
    return 2;
  }
  runtime.Tick();  // creations, first frames, then the layout at the end of the frame
  Engine::UI::CanvasUpdateRegistry::ForceUpdateCanvases();
  try {
    Engine::UI::DrawCanvas(canvasObject, width, height).WritePng(output);
  } catch (const std::exception& e) {
    std::cerr << "ui-shot: " << e.what() << "\n";
    return 2;
  }
  std::cerr << "ui-shot: wrote " << output << " (" << width << "x" << height << ")\n";
  return 0;
}
