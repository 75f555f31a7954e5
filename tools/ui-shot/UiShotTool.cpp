// ui-shot: the picture of a UI object tree (a JSON file) on an overlay canvas, as a PNG.
//   ./fightcore ui-shot TEMPLATE.json --out FILE.png [--size WxH] [--focus ITEM [--highlight NAME]]
// With --focus the tree is a focus window and ITEM is selected as key navigation selects it: the
// picture shows the focus highlight (a copy of the object NAME, "Highlight" by default) on it,
// after the list holding it, if any, has scrolled it into view.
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
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ObjectTree.h"
#include "engine/ui/Selectable.h"
#include "input/focus/FocusObjectTree.h"
#include "input/focus/JoystickControlUI.h"
#include "input/focus/JoystickControlUIManager.h"
#include "input/ui/KeyBoardInputModule.h"
#include "json/Json.h"
#include "tools/common/CommandLine.h"
#include "ui/rich/RichObjectTree.h"

namespace {

int Fail(const std::string& reason) {
  std::cerr << "fc-ui-shot: " << reason << "\n";
  return 2;
}

// Frames of the manual clock: enough for the window's rebuild (12 fixed steps), a highlight
// request (3 late frames) and a list's glide to settle.
void Frames(Engine::Runtime& runtime, int count) {
  for (int i = 0; i < count; ++i) runtime.RunFrame();
}

// Makes `root` a focus window and selects `item` in it as a key move would; the reason on failure.
std::string Focus(Engine::Runtime& runtime, Engine::SceneObject& root, const std::string& item,
                  const std::string& highlight) {
  using namespace Game;
  Engine::SceneObject* target = root.Name() == item ? &root : FindBelow(root, item);
  if (!target) return "no object named \"" + item + "\" in the template";
  if (!target->GetComponent<Engine::UI::Selectable>()) return "\"" + item + "\" is not focusable (no Button)";
  Engine::SceneObject* look = FindBelow(root, highlight);
  if (!look) return "no highlight object named \"" + highlight + "\" in the template";
  Engine::SceneObject& eventObject = runtime.CreateObject("EventSystem");
  auto& events = eventObject.AddComponent<Engine::UI::EventSystem>();
  eventObject.AddComponent<KeyBoardInputModule>();
  auto& manager = eventObject.AddComponent<JoystickControlUIManager>();
  manager.selectUI = *look;
  manager.IsActiveJoystickControl = true;  // as when the "UI" detector has named the keyboard
  look->SetActive(false);
  auto& window = root.AddComponent<JoystickControlUI>();
  manager.AddWindow(window);
  Frames(runtime, 30);  // the window's first selection after opening is through
  JoystickControlUI* owner = window.GetJoystickControllUI(target);
  manager.SetCurrent(owner);
  JoystickControlUI::IsKeyMove = true;
  events.SetSelectedGameObject(target);
  if (events.currentSelectedGameObject() != target) return "\"" + item + "\" cannot be selected";
  Frames(runtime, 300);
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string input, output, size, focus, highlight = "Highlight";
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
  auto* focusOption = cli.app.add_option("--focus", focus,
                                         "select this object (a Button) with the focus navigation and show its highlight")
                          ->type_name("ITEM");
  cli.app.add_option("--highlight", highlight, "the object of the template that the focus highlight copies")
      ->type_name("NAME")
      ->needs(focusOption)
      ->capture_default_str();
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
  Game::RegisterFocusObjectTree();
  Engine::SceneObject& canvasObject = runtime.CreateObject("Canvas");
  canvasObject.AddComponent<Engine::UI::Canvas>();
  Engine::SceneObject* root = nullptr;
  try {
    root = &Engine::UI::BuildObjectTree(runtime, text.str(), input, canvasObject);
    Game::FinishFocusObjectTree();
  } catch (const std::exception& e) {  // Json::Error, or a scroll view's missing part
    std::cerr << "ui-shot: " << e.what() << "\n";
    return 2;
  }
  runtime.Tick();  // creations, first frames, then the layout at the end of the frame
  if (!focus.empty()) {
    if (std::string reason = Focus(runtime, *root, focus, highlight); !reason.empty()) {
      std::cerr << "ui-shot: " << reason << "\n";
      return 2;
    }
  }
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
