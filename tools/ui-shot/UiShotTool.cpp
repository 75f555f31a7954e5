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
#include "tools/common/CommandLine.h"
#include "ui/rich/RichObjectTree.h"

namespace {

int Fail(const std::string& reason) {
  std::cerr << "fc-ui-shot: " << reason << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output, size;
  int width = 1280, height = 720;
  tools::CommandLine cli("fc-ui-shot", "Builds the UI object tree of a template on an overlay canvas, runs its layout and "
                                       "writes its picture as PNG.");
  cli.app.add_option("TEMPLATE", input, "the template (JSON)")->type_name("TEMPLATE.json")->required();
  cli.app.add_option("--out", output, "the picture to write")->type_name("FILE.png")->required();
  cli.app.add_option("--size", size, "the canvas in pixels, each side 1 to 16384 (default 1280x720)")
      ->type_name("WxH")
      ->check(CLI::Validator(
          [&](std::string& text) -> std::string {
            char x = 0;
            std::istringstream in(text);
            if (!(in >> width >> x >> height) || x != 'x' || !in.eof() || width < 1 || height < 1 || width > 16384 ||
                height > 16384) {
              return "bad --size " + text + " (WxH, each 1 to 16384)";
            }
            return "";
          },
          "", "size"));
  if (auto code = cli.Parse(argc, argv)) return *code;
  std::ifstream file(input, std::ios::binary);
  if (!file) return Fail("cannot read " + input);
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
