/*
 * Answers the battle view's asset requests from files in one folder. Install points the view's
 * hooks at this object; Template, Controller and Clip then look in their caches first, and
 * otherwise read the file and keep the answer, so a missing or broken file is tried only once. A
 * template's JSON is walked by Build, which makes one scene object per node and may ask Controller
 * for an animator's controller on the way. Cache keys are the path texts as given, so two
 * spellings of one path are two entries.
 */
#include "view/SampleAssets.h"

#include <sndfile.h>

#include <fstream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Renderer.h"
#include "json/Json.h"
#include "view/ParticleAutoDestruction.h"
#include "view/ThrowLinkBehaviour.h"
#include "view/ViewAssets.h"

namespace GameView {

namespace fs = std::filesystem;

namespace {

float NumberOr(const Json::Node& n, std::string_view name, float fallback) {
  auto v = n.NumberIf(name);
  return v ? static_cast<float>(*v) : fallback;
}

void AddComponent(Engine::SceneObject& obj, std::string_view type, const Json::Node& fields, SampleAssets& assets) {
  if (type == "Animator") {
    auto& a = obj.AddComponent<Engine::Animator>();
    if (auto path = fields.StringIf("controller")) a.SetController(assets.Controller(*path));
  } else if (type == "ParticleSystem") {
    // A number left out keeps the component's own default; loop and burst fall back to false and
    // 0.
    auto& p = obj.AddComponent<Engine::ParticleSystem>();
    p.main.duration = NumberOr(fields, "duration", p.main.duration);
    p.main.startDelay = NumberOr(fields, "startDelay", p.main.startDelay);
    p.main.startLifetime = NumberOr(fields, "startLifetime", p.main.startLifetime);
    p.main.loop = fields.BoolIf("loop").value_or(false);
    p.emission.rateOverTime = NumberOr(fields, "rateOverTime", p.emission.rateOverTime);
    p.emission.burst = fields.IntIf("burst").value_or(0);
  } else if (type == "SkinnedMeshRenderer") {
    auto& r = obj.AddComponent<Engine::SkinnedMeshRenderer>();
    r.sharedMesh = std::make_shared<Engine::Mesh>(
        Engine::Mesh{std::string(fields.StringIf("mesh").value_or(obj.Name())), fields.IntIf("vertices").value_or(0)});
  } else if (type == "LineRenderer") {
    obj.AddComponent<Engine::LineRenderer>();
  } else if (type == "ThrowLinkBehaviour") {
    auto& link = obj.AddComponent<ThrowLinkBehaviour>();
    if (auto v = fields.ArrayIf("vecLink")) {
      // Takes the first three elements; a missing or non-numeric one stays 0, so [1, "a", 3, 4]
      // gives 1, 0, 3.
      float xyz[3] = {0, 0, 0};
      v->ForEachElement([&](std::size_t i, const Json::Node& e) {
        if (i < 3 && e.IsNumber()) xyz[i] = static_cast<float>(e.Number());
      });
      link.vecLink = {xyz[0], xyz[1], xyz[2]};
    }
    // Looked up now, so the LineRenderer must come before this component in the list.
    link.lineRenderer = obj.GetComponent<Engine::LineRenderer>();
  } else if (type == "ParticleAutoDestruction") {
    // addEffectComponent later works on the object's first component of this type, so the bLoop
    // set here is the one the effect runs with.
    obj.AddComponent<ParticleAutoDestruction>().bLoop = fields.BoolIf("bLoop").value_or(false);
  } else {
    Engine::Log::Warning("SampleAssets: unknown component type \"" + std::string(type) + "\" skipped");
  }
}

// Builds the node and, by recursion, its children. On a throw each level destroys its own object
// and passes the error up, so a bad grandchild takes the whole tree with it.
Engine::SceneObject& Build(const Json::Node& node, Engine::SceneObject& parent, SampleAssets& assets) {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  Engine::SceneObject& obj = runtime.CreateObject(std::string(node.RequireString("name")));
  try {
    obj.SetParent(&parent, false);
    obj.SetLayer(std::clamp(node.IntIf("layer").value_or(0), 0, 31));
    if (auto components = node.ArrayIf("components")) {
      components->ForEachElement([&](std::size_t, const Json::Node& c) {
        // Without a "fields" object the values are read from the component node itself, beside
        // "type".
        std::optional<Json::Node> fields = c.ObjectIf("fields");
        AddComponent(obj, c.RequireString("type"), fields ? *fields : c, assets);
      });
    }
    if (auto children = node.ArrayIf("children")) {
      children->ForEachElement([&](std::size_t, const Json::Node& child) { Build(child, obj, assets); });
    }
    if (node.BoolIf("active") == false) obj.SetActive(false);
  } catch (...) {
    runtime.DestroyNow(obj);  // nothing half built stays behind
    throw;
  }
  return obj;
}

}  // namespace

SampleAssets::SampleAssets(fs::path root) : root_(std::move(root)) {}

SampleAssets::~SampleAssets() {
  if (installed_) ResetViewAssets();
  // The runtime may have gone before this object; if not, the templates go with their holder.
  if (Engine::Runtime::Exists()) {
    if (Engine::SceneObject* holder = holder_.Get()) Engine::Runtime::Current().Destroy(*holder);
  }
}

fs::path SampleAssets::DefaultFolder() {
  // The environment variable wins over the folder compiled in; with neither, the path depends on
  // the working directory.
  if (const char* root = std::getenv("FIGHTCORE_ROOT")) return fs::path(root) / "data" / "packs";
#ifdef FIGHTCORE_SOURCE_DIR
  return fs::path(FIGHTCORE_SOURCE_DIR) / "data" / "packs";
#else
  return fs::path("data") / "packs";
#endif
}

void SampleAssets::Install() {
  ViewAssetHooks& hooks = ViewAssets();
  // The hooks hold this object's address, so it must outlive their use.
  hooks.tryGetTemplate = [this](std::string_view p) { return Template(p); };
  hooks.tryGetMaterial = [this](std::string_view p) -> std::shared_ptr<Engine::Material> {
    // The file only has to exist: its contents are not read, and the material takes its name from
    // the path, so "fx/glow.mat" gives "glow". Each call makes a new material.
    if (!p.ends_with(".mat") || !Exists(p)) return nullptr;
    return std::make_shared<Engine::Material>(Engine::Material{fs::path(p).stem().string(), 2000});
  };
  hooks.getControllerCache = [this](std::string_view p) { return Controller(p); };
  hooks.loadAudioClip = [this](std::string_view p) { return Clip(p); };
  hooks.isFileExists = [this](std::string_view p) { return Exists(p); };
  installed_ = true;
}

std::optional<fs::path> SampleAssets::Resolve(std::string_view path) const {
  fs::path relative(path);
  // Appending an absolute path would replace root_ altogether, so it is refused. A ".." part is
  // refused too, even where the result would stay inside: "a/../b" gives nothing, while "a..b"
  // passes.
  if (path.empty() || relative.is_absolute()) return std::nullopt;
  for (const auto& part : relative) {
    if (part == "..") return std::nullopt;
  }
  return root_ / relative;
}

bool SampleAssets::Exists(std::string_view path) const {
  auto file = Resolve(path);
  // With the error code, a failed lookup counts as false instead of throwing.
  std::error_code ec;
  return file && fs::is_regular_file(*file, ec);
}

std::optional<std::string> SampleAssets::Read(std::string_view path) const {
  auto file = Resolve(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Engine::SceneObject& SampleAssets::BuildTemplate(std::string_view name, std::string_view json) {
  Engine::Runtime& runtime = Engine::Runtime::Current();
  // Made on first need, and again if the holder has been destroyed. It is inactive so that the
  // templates beneath it stay out of the running scene.
  if (!holder_.Get()) {
    Engine::SceneObject& holder = runtime.CreateObject("ViewTemplates");
    runtime.KeepAcrossLoads(holder);
    holder.SetActive(false);
    holder_ = holder;
  }
  Json::Document doc = Json::Parse(json, name);
  return Build(Json::Node(doc, name), *holder_.Get(), *this);
}

std::shared_ptr<const Engine::AnimatorController> SampleAssets::ParseController(std::string_view name,
                                                                               std::string_view json) {
  Json::Document doc = Json::Parse(json, name);
  Json::Node root(doc, name);
  std::vector<Engine::AnimationClip> clips;
  std::vector<Engine::AnimatorController::State> states;
  root.Require("states").ForEachElement([&](std::size_t, const Json::Node& s) {
    std::string clip(s.StringOr("clip", s.RequireString("name")));
    int index = -1;
    // States naming the same clip share one entry, and the first state's length and loop win: if
    // "run" gives 0.5 and a later state with clip "run" gives 0.8, both point at the 0.5 s clip.
    for (std::size_t i = 0; i < clips.size(); ++i) {
      if (clips[i].name == clip) index = static_cast<int>(i);
    }
    if (index < 0) {
      index = static_cast<int>(clips.size());
      auto length = s.NumberIf("length");
      clips.push_back({clip, length ? static_cast<float>(*length) : 0.0f, s.BoolIf("loop").value_or(false)});
    }
    states.push_back({std::string(s.RequireString("name")), index, std::clamp(s.IntOr("layer", 0), 0, 31)});
  });
  return std::make_shared<const Engine::AnimatorController>(fs::path(name).stem().string(), std::move(clips),
                                                            std::move(states));
}

Engine::SceneObject* SampleAssets::Template(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.Get();
  Engine::SceneObject* made = nullptr;
  if (std::optional<std::string> text = Read(path)) {
    try {
      made = &BuildTemplate(path, *text);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("SampleAssets: ") + e.what());
      made = nullptr;
    }
  }
  templates_.emplace(std::string(path), Engine::Handle<Engine::SceneObject>(made));
  return made;
}

std::shared_ptr<const Engine::AnimatorController> SampleAssets::Controller(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  std::shared_ptr<const Engine::AnimatorController> controller;
  if (std::optional<std::string> text = Read(path)) {
    try {
      controller = ParseController(path, *text);
    } catch (const std::exception& e) {
      Engine::Log::Error(std::string("SampleAssets: ") + e.what());
    }
  }
  controllers_.emplace(std::string(path), controller);
  return controller;
}

std::shared_ptr<const Engine::AudioClipData> SampleAssets::Clip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  std::shared_ptr<const Engine::AudioClipData> clip;
  if (auto file = Resolve(path)) {
    // libsndfile expects the info cleared before a file is opened for reading.
    SF_INFO info{};
    if (SNDFILE* sound = sf_open(file->c_str(), SFM_READ, &info)) {
      sf_close(sound);
      if (info.samplerate > 0) {
        // Only the length is taken, no samples: 22050 frames at 44100 per second give 0.5 s. The
        // division is done as double because the frame count is 64 bits wide.
        clip = std::make_shared<const Engine::AudioClipData>(
            Engine::AudioClipData{std::string(path), static_cast<float>(static_cast<double>(info.frames) / info.samplerate)});
      }
    }
  }
  clips_.emplace(std::string(path), clip);
  return clip;
}

}  // namespace GameView
