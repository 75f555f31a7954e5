#pragma once
// A component: behaviour attached to a scene object.
//
// Derive from Component and override the hooks you need, as public members. The engine calls them
// in this order over a component's life:
//
//   OnCreate      once, inside AddComponent (or when its object is first active, if it was not)
//   OnEnable      whenever it becomes enabled on an active object
//   OnStart       once, before its first fixed step, frame or late frame
//   OnFixedStep / OnFrame / OnLateFrame    every fixed step / frame / late frame while enabled
//   OnDisable     whenever it stops being enabled on an active object (also before destruction)
//   OnDestroy     once, when destroyed, if OnCreate ran
//
// plus OnFocus, OnPause and OnQuit for the application's events, while enabled. Only classes that
// override OnFixedStep, OnFrame or OnLateFrame are called for them. An exception thrown by a hook
// is logged and the engine goes on. Do the work that needs the scene object in OnCreate, not in the
// constructor: the component is attached after it is constructed.
//
// A component's routines stop when it is disabled or destroyed; its delayed calls run until it is
// destroyed or they are cancelled. A component copied by Runtime::Instantiate is copy-constructed:
// give it a copy constructor when it should be copyable (handles to objects of the copied tree are
// turned to the copies).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Engine {

class Runtime;
class SceneObject;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& sceneObject() const { return *owner_; }
  Runtime& runtime() const;
  const std::string& Name() const;  // its object's name

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed: it is receiving its hooks.
  bool IsActiveAndEnabled() const { return live_; }

  // Lifecycle hooks; see above.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnQuit() {}

  // Routines owned by this component (see Routine.h). Starting one runs it up to its first wait;
  // a component that is disabled, on an inactive object or being destroyed cannot start one.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();

  // Delayed calls by name, due on scaled time and run in the routines phase of the first frame after
  // the call whose time has reached the due time. A repeating call runs at most once a frame, each
  // due one interval after the previous due time.
  void Invoke(std::string name, double delaySeconds, std::function<void()> call);
  void InvokeRepeating(std::string name, double delaySeconds, double intervalSeconds, std::function<void()> call);
  void CancelInvoke();                       // every delayed call of this component
  void CancelInvoke(std::string_view name);  // those of one name
  bool IsInvoking(std::string_view name) const;

  // Named messages (SceneObject::SendMessage): the handler runs for a message of that name sent to
  // this component's object, enabled or not. A message carries nothing or one value of exactly the
  // handler's type. Handlers stay for the component's life: register them once, in OnCreate.
  void ReceiveMessage(std::string name, std::function<void()> handler);
  template <class Arg>
  void ReceiveMessage(std::string name, std::function<void(const Arg&)> handler) {
    messages_.push_back({std::move(name), typeid(Arg),
                         std::make_shared<const MessageCall>([handler = std::move(handler)](const void* arg) {
                           handler(*static_cast<const Arg*>(arg));
                         })});
  }

 protected:
  Component() = default;
  Component(const Component& other) noexcept : Object(other), enabled_(other.enabled_) {}

 private:
  friend class SceneObject;
  friend class Lifecycle;
  friend class RoutineScheduler;

  using MessageCall = std::function<void(const void*)>;
  struct MessageHandler {
    std::string name;
    std::type_index type;  // typeid(void) for a message without a value
    // Shared, so that a delivery holds on to the handler it runs (a handler may add handlers)
    // without copying it.
    std::shared_ptr<const MessageCall> call;
  };
  enum Hook : std::uint8_t { kFixedStep = 1, kFrame = 2, kLateFrame = 4 };

  bool Doomed() const;  // destroyed, being destroyed, or marked for the end of the frame

  SceneObject* owner_ = nullptr;
  std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;
  std::vector<MessageHandler> messages_;
  std::vector<std::uint32_t> routines_;  // slots of running routines
  std::int32_t phaseIndex_[3] = {-1, -1, -1};
  std::uint8_t hooks_ = 0;
  bool enabled_ = true;
  bool created_ = false;          // OnCreate ran
  bool live_ = false;             // OnEnable ran and OnDisable has not since
  bool started_ = false;          // OnStart ran
  bool startQueued_ = false;
  bool destroyRequested_ = false; // Destroy: at the end of the frame
  bool destroying_ = false;       // being destroyed now
};

}  // namespace Engine
