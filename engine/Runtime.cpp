/*
 * Holds the engine's object world and pumps its frames. Objects live in trees owned by the roots
 * of the loaded scenes and of one kept scene; creating, copying and loading put them there, and
 * the Lifecycle runs their hooks. A load waits for the start of the next Tick, and a quit asked
 * for within a frame waits for its end, so neither cuts into the hooks of a frame. Lookups and
 * broadcasts share one walk, ForEachObject, which passes by objects already marked for
 * destruction.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/platform/BridgeMessages.h"
#include "engine/platform/RecordingBridge.h"

namespace Engine {

namespace {

// Written only by OnlyOne, the first member of Runtime, so it is set before the other members are
// made and cleared after they are gone.
Runtime* current = nullptr;

// A variable that is set but empty counts as not set; an empty XDG_DATA_HOME would otherwise give
// a path relative to the working folder.
std::filesystem::path DefaultDataRoot() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "fightcore";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "fightcore";
  return std::filesystem::current_path() / "fightcore";
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}


}  // namespace

Runtime::OnlyOne::OnlyOne(Runtime* runtime) {
  // Throwing from this constructor means its destructor does not run, so the runtime that already
  // exists stays current.
  if (current) throw std::logic_error("only one engine runtime may exist at a time");
  current = runtime;
}

Runtime::OnlyOne::~OnlyOne() { current = nullptr; }

// Members are made in the order the class declares them: the clock before the time that reads it,
// the time before the routines and delayed calls, and those before the lifecycle. They go in
// reverse, so the scenes are gone before the services their objects use.
Runtime::Runtime(RuntimeOptions options)
    : onlyOne_(this),
      clock_(options.clock ? std::move(options.clock) : std::make_unique<RealClock>()),
      time_(*clock_),
      routines_(time_),
      delayed_(time_),
      random_(options.seed ? *options.seed : ClockSeed()),
      application_(options.dataRoot ? *options.dataRoot : DefaultDataRoot()),
      lifecycle_(routines_, delayed_),
      kept_("KeptAcrossLoads", true) {
  // Neither this scene nor the first one is filled by a builder, so both count as loaded from the
  // start. CreateObject reads the flag to decide whether a new object is active at once.
  kept_.loaded_ = true;
  scenes_.push_back(std::make_unique<Scene>(std::move(options.firstScene)));
  scenes_.back()->loaded_ = true;
  active_ = scenes_.back().get();
  BridgeMessages::Clear();  // what was sent to a runtime before this one is not for it
}

Runtime::~Runtime() {
  // A runtime that has already quit does not deliver OnQuit a second time.
  if (!quit_) DeliverQuit();
  // Every root of the loaded scenes, then of the kept one, last first; then, in a few more rounds,
  // what their last hooks made meanwhile. Hooks that go on making objects cannot hold the end up.
  constexpr int kRounds = 8;
  // Handles, since the hooks of one root may destroy another that is still in the list.
  std::vector<Handle<SceneObject>> roots;
  for (int round = 0;; ++round) {
    roots.clear();
    for (auto& scene : scenes_) {
      for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) roots.push_back(**it);
    }
    for (auto it = kept_.roots_.rbegin(); it != kept_.roots_.rend(); ++it) roots.push_back(**it);
    if (roots.empty()) break;
    // Rounds 0 to 7 destroy what they find; roots still present in round 8 are only reported.
    if (round == kRounds) {
      Log::Warning("objects still made while the engine ends are dropped without their last hooks");
      break;
    }
    for (const auto& root : roots) {
      if (SceneObject* o = root.Get()) lifecycle_.DestroyTree(*o);
    }
  }
  lifecycle_.FreeDestroyed();
  // Comes after the last hooks, so what they put in the store is saved too.
  store_.reset();  // saves
}

Runtime& Runtime::Current() {
  if (!current) throw std::logic_error("no engine runtime exists");
  return *current;
}

bool Runtime::Exists() { return current != nullptr; }

WebRequests& Runtime::web() {
  if (!web_) web_ = std::make_unique<WebRequests>(application_);
  return *web_;
}

AndroidBridge& Runtime::bridge() {
  if (!bridge_) bridge_ = std::make_unique<RecordingBridge>();
  return *bridge_;
}

bool Runtime::IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

Store& Runtime::store() {
  if (!store_) store_ = std::make_unique<Store>(application_.PersistentDataPath() / "store.sqlite3");
  return *store_;
}

// ---- Scene objects ----

SceneObject& Runtime::CreateObject(std::string name) {
  Scene& scene = CreationScene();
  std::unique_ptr<SceneObject> object(new SceneObject(*this, scene, std::move(name)));
  object->Register();
  // In a scene still being built the object stays inactive until PerformLoad settles the whole
  // scene, so its components do not run half-way through the build.
  object->activeInHierarchy_ = scene.loaded_;
  scene.roots_.push_back(std::move(object));
  return *scene.roots_.back();
}

SceneObject& Runtime::Instantiate(const SceneObject& original, SceneObject* parent) {
  if (!original.Alive()) throw MissingObject();
  // A parent that is being destroyed would take the copy down with it.
  if (parent && (parent->destroying_ || !parent->Alive()))
    throw std::logic_error("cannot put a copy under the destroyed object '" + parent->Name() + "'");

  // Every object and component of the copy gets its registry slot first, so that handles copied
  // along with the components can be turned to the copies before the copies exist.
  std::vector<detail::HandleRemap::Entry> entries;
  for (const SceneObject* o : Lifecycle::Subtree(original)) {
    entries.push_back({o->slot_, o->generation_, detail::Reserve()});
    for (auto& c : o->components_) {
      if (c && c->Alive()) entries.push_back({c->slot_, c->generation_, detail::Reserve()});
    }
  }
  // Sorted by source slot for the binary search below. That search has no answer for a miss, so it
  // may be asked only about objects and components entered above.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.slot < b.slot; });
  auto reserved = [&](const Object& source) {
    auto it = std::lower_bound(entries.begin(), entries.end(), source.slot_,
                               [](const auto& e, std::uint32_t slot) { return e.slot < slot; });
    return it->copy;
  };

  Scene& scene = parent ? *parent->scene_ : CreationScene();
  std::function<std::unique_ptr<SceneObject>(const SceneObject&, SceneObject*)> copyTree =
      [&](const SceneObject& from, SceneObject* under) {
        std::unique_ptr<SceneObject> to(new SceneObject(*this, scene, from.name_));
        detail::Bind(reserved(from), *to);
        to->parent_ = under;
        to->tag_ = from.tag_;
        to->layer_ = from.layer_;
        to->activeSelf_ = from.activeSelf_;
        to->localPosition_ = from.localPosition_;
        to->localRotation_ = from.localRotation_;
        to->localScale_ = from.localScale_;
        for (auto& c : from.components_) {
          if (!c || !c->Alive()) continue;
          std::unique_ptr<Component> copy = to->CopyOf(*c);
          detail::Bind(reserved(*c), *copy);
          to->components_.push_back(std::move(copy));
        }
        for (auto& child : from.children_) to->children_.push_back(copyTree(*child, to.get()));
        return to;
      };

  std::unique_ptr<SceneObject> copy;
  try {
    // The remap lasts for this block only: handles copied later, for example by the hooks of the
    // copy, are left as they are.
    detail::HandleRemap remap(entries);
    copy = copyTree(original, parent);
  } catch (...) {
    copy.reset();
    for (const auto& e : entries) {
      // A slot that still has its reserved generation was not given back when the partly built
      // copy was destroyed. Only those are released here, so none is released twice.
      if (detail::registrySlots[e.copy.slot].generation == e.copy.generation) detail::Release(e.copy.slot);
    }
    throw;
  }

  copy->name_ += "(Clone)";
  // A root has no parent to add its placement, so it takes the world values: an original at local
  // x 1 under a plain parent at x 10 gives a copy at x 11.
  if (!parent) {
    copy->localPosition_ = original.Position();
    copy->localRotation_ = original.Rotation();
    copy->localScale_ = original.LossyScale();
  }
  SceneObject& root = *copy;
  (parent ? parent->children_ : scene.roots_).push_back(std::move(copy));
  // Comes last, when the tree is whole and in its place, so hooks can already look up its parent
  // and children.
  lifecycle_.HierarchyChanged(root);
  return root;
}

void Runtime::Destroy(SceneObject& object) { lifecycle_.Destroy(object); }

void Runtime::Destroy(Component& component) { lifecycle_.Destroy(component); }

void Runtime::DestroyNow(SceneObject& object) { lifecycle_.DestroyTree(object); }

void Runtime::DestroyNow(Component& component) { lifecycle_.DestroyComponentNow(component); }

void Runtime::KeepAcrossLoads(SceneObject& object) {
  // An object that is already kept, or no longer alive, is passed over without a warning.
  if (object.scene_ == &kept_ || !object.Alive()) return;
  if (object.parent_) {
    Log::Warning("'" + object.name_ + "' is not a root object: only a root and its tree are kept across scene loads");
    return;
  }
  auto& roots = object.scene_->roots_;
  auto at = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == &object; });
  // The pointer is moved out before its place is erased; erasing first would delete the object.
  kept_.roots_.push_back(std::move(*at));
  roots.erase(at);
  object.SetSceneOfTree(kept_);
  lifecycle_.HierarchyChanged(object);  // kept out of a scene still being built: it runs from now on
}

// The walk goes through the live child lists, so f must not add, move or free objects. Broadcast
// gathers handles first for this reason.
template <class F>
void Runtime::ForEachObject(F&& f) const {
  // Tree order over the live objects; f returns 1 to go on into the object's children, 0 to pass
  // them by, -1 to stop. A doomed object is passed by with its tree (its ancestors were not).
  auto walk = [&](auto&& self, const SceneObject& o) -> bool {
    if (o.destroyRequested_ || o.destroying_ || !o.Alive()) return true;
    int step = f(o);
    if (step < 0) return false;  // stop everything
    if (step > 0) {
      for (const auto& child : o.children_) {
        if (!self(self, *child)) return false;
      }
    }
    return true;
  };
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots_) {
      if (!walk(walk, *root)) return;
    }
  }
  for (const auto& root : kept_.roots_) {
    if (!walk(walk, *root)) return;
  }
}

SceneObject* Runtime::Find(std::string_view path) const {
  // "/a/b/c" is split into the root name "a" and the rest "b/c", which FindChild follows. Without
  // the slash, an object "a" lacking that child does not end the search: its own children and
  // later objects are tried too.
  bool rootOnly = !path.empty() && path.front() == '/';
  if (rootOnly) path.remove_prefix(1);
  std::string_view first = path.substr(0, path.find('/'));
  std::string_view rest = first.size() < path.size() ? path.substr(first.size() + 1) : std::string_view{};
  SceneObject* found = nullptr;
  ForEachObject([&](const SceneObject& o) -> int {
    // Nothing below an inactive object is active in the hierarchy, so its whole tree can be passed
    // by.
    if (!o.activeInHierarchy_) return 0;
    if (o.name_ == first) {
      SceneObject* at = const_cast<SceneObject*>(&o);
      if (!rest.empty()) {
        at = o.FindChild(rest);
        // every step of the path must be active
        if (at && !at->activeInHierarchy_) at = nullptr;
      }
      if (at) {
        found = at;
        return -1;
      }
    }
    return rootOnly ? 0 : 1;
  });
  return found;
}

SceneObject* Runtime::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  ForEachObject([&](const SceneObject& o) -> int {
    if (!o.activeInHierarchy_) return 0;
    if (o.tag_ == tag) {
      found = const_cast<SceneObject*>(&o);
      return -1;
    }
    return 1;
  });
  return found;
}

std::vector<SceneObject*> Runtime::FindAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  ForEachObject([&](const SceneObject& o) -> int {
    if (!o.activeInHierarchy_) return 0;
    if (o.tag_ == tag) found.push_back(const_cast<SceneObject*>(&o));
    return 1;
  });
  return found;
}

Component* Runtime::FindComponent(bool (*match)(const Component&), bool includeInactive) const {
  Component* found = nullptr;
  ForEachObject([&](const SceneObject& o) -> int {
    if (!includeInactive && !o.activeInHierarchy_) return 0;
    found = o.FirstComponent(match);
    return found ? -1 : 1;
  });
  return found;
}

// ---- Scenes ----

void Runtime::AddScene(std::string name, std::function<void(Runtime&)> build) {
  // Adding a name again replaces its builder, also for a load already waiting, since PerformLoad
  // looks the builder up by name.
  builders_[std::move(name)] = std::move(build);
}

void Runtime::LoadScene(std::string_view name, LoadMode mode) {
  // Tested here so that the caller gets the error, not the later frame. Builders are never
  // removed, so the lookup in PerformLoad is sure to find one.
  if (builders_.find(name) == builders_.end())
    throw std::invalid_argument("no scene named '" + std::string(name) + "' was added");
  pendingLoads_.push_back({std::string(name), mode});
}

Scene& Runtime::SceneAt(int index) const {
  if (index < 0 || index >= SceneCount()) throw std::out_of_range("no loaded scene " + std::to_string(index));
  return *scenes_[static_cast<std::size_t>(index)];
}

void Runtime::PerformPendingLoads() {
  // Taken out first: a load asked for by a builder or hook waits for the next frame, so a scene
  // that loads itself cannot hold this one up.
  auto loads = std::move(pendingLoads_);
  pendingLoads_.clear();
  for (const auto& load : loads) PerformLoad(load);
}

void Runtime::PerformLoad(const PendingLoad& load) {
  auto scene = std::make_unique<Scene>(load.name);
  Scene& loading = *scene;
  buildTarget_ = &loading;
  if (load.mode == LoadMode::Single) {
    active_ = &loading;  // objects made while the old scenes go are made in the new one
    // Roots go one at a time from the back, and the list is read anew each time, because their
    // last hooks may change it.
    for (auto& old : scenes_) {
      while (!old->roots_.empty()) lifecycle_.DestroyTree(*old->roots_.back());
      old->loaded_ = false;
    }
    scenes_.clear();
  }
  scenes_.push_back(std::move(scene));
  // A builder that throws leaves the objects it had made; the scene still counts as loaded and
  // they get their hooks. A scene added without a builder is simply empty.
  try {
    if (const auto& build = builders_.find(load.name)->second) build(*this);
  } catch (const std::exception& e) {
    Log::Exception("building scene " + load.name + " failed: " + e.what());
  }
  buildTarget_ = nullptr;
  loading.loaded_ = true;
  // The active state of the whole scene is settled before any hook runs, so a hook does not meet a
  // neighbour that is still waiting for its own.
  std::vector<SceneObject*> changed;
  for (auto& root : loading.roots_) lifecycle_.SettleActive(*root, changed);
  lifecycle_.RefreshObjects(changed);
  sceneLoaded_.Raise(loading, load.mode);
}

// ---- Frames ----

void Runtime::Tick() {
  if (ticking_) throw std::logic_error("a frame cannot run inside a frame");
  if (quit_) return;
  ticking_ = true;
  // Clears the flag however the frame ends; left set by an exception, it would make every later
  // Tick throw.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{ticking_};

  time_.BeginFrame();
  input_.BeginFrame();
  // Loads come before the bridge messages, so those can reach objects of a scene loaded in this
  // frame.
  PerformPendingLoads();
  BridgeMessages::Deliver(*this);
  // Runs no step at all or several, depending on the time gathered; routines waiting for a fixed
  // step are served after each one.
  while (time_.TakeFixedStep()) {
    lifecycle_.FixedStep();
    routines_.AfterFixedStep();
  }
  lifecycle_.Frame();
  if (web_) web_->Pump();
  delayed_.RunDue();
  routines_.RoutinesPhase();
  lifecycle_.LateFrame();
  routines_.EndOfFrame();
  lifecycle_.DestroyDoomed();
  // Comes after the destruction, so objects destroyed in this frame get no OnQuit.
  if (quitAsked_) DeliverQuit();
  lifecycle_.FreeDestroyed();
}

void Runtime::RunFrame() {
  clock_->WaitUntil(time_.NextFrameDue());
  Tick();
}

void Runtime::Run() {
  while (!quit_) RunFrame();
}

void Runtime::Quit() {
  // Within a frame the request is only noted, and asking again changes nothing; Tick delivers it
  // near its end.
  if (ticking_) {
    quitAsked_ = true;
  } else if (!quit_) {
    DeliverQuit();
  }
}

// Gathers handles before calling anyone, as a hook may destroy or disable other listeners. Each is
// tested again just before its call, and components made meanwhile are not told.
void Runtime::Broadcast(void (*call)(Component&, bool), bool value) {
  std::vector<Handle<Component>> listeners;
  ForEachObject([&](const SceneObject& o) -> int {
    if (!o.activeInHierarchy_) return 0;
    for (const auto& c : o.components_) {
      if (c && c->IsActiveAndEnabled()) listeners.push_back(*c);
    }
    return 1;
  });
  for (auto& handle : listeners) {
    if (Component* c = handle.Get(); c && c->IsActiveAndEnabled()) call(*c, value);
  }
}

void Runtime::DeliverQuit() {
  // Set before the hooks run, so an OnQuit that calls Quit between frames does not start a second
  // delivery.
  quit_ = true;
  Broadcast([](Component& c, bool) { Lifecycle::Guarded(c, "OnQuit", [&] { c.OnQuit(); }); }, true);
  // A store that was never opened is not opened just to be saved.
  if (store_) store_->Save();
}

void Runtime::SetFocus(bool focused) {
  // Stored first, so Focused() already gives the new value inside the hooks. Setting the same
  // value again still tells every listener.
  focused_ = focused;
  Broadcast([](Component& c, bool value) { Lifecycle::Guarded(c, "OnFocus", [&] { c.OnFocus(value); }); }, focused);
}

void Runtime::SetPaused(bool paused) {
  paused_ = paused;
  Broadcast([](Component& c, bool value) { Lifecycle::Guarded(c, "OnPause", [&] { c.OnPause(value); }); }, paused);
}

}  // namespace Engine
