// The remaining widgets as the scripts see them: the touch controls and queries (namespace Game:
// the on-screen stick and buttons, the touch producer, the drag stick, the floating stick, KTouch,
// the event trigger listener, the AR touch queries), drag and drop, the layout, canvas and screen
// components (namespace Pax) and the AR facade.
//
// A multi-handler delegate field (UIDelegate) reads as an object with Add(fn), Remove(fn),
// Set(fn), Clear() and Count(); assigning a function to the field is Set. Removing a function takes
// away its latest registration. Pointer events reach the scripts as copies (position, delta,
// pressPosition, pointerId), never as references that could outlive the event.
#include "engine/ui/Graphic.h"
#include "input/touch/ARTouchMove.h"
#include "input/touch/ARUtils.h"
#include "input/touch/EventTriggrListener.h"
#include "input/touch/GameBtnClick.h"
#include "input/touch/JoyStick.h"
#include "input/touch/JoystackImg.h"
#include "input/touch/JoytackController.h"
#include "input/touch/KTouch.h"
#include "input/touch/TouchInput.h"
#include "input/touch/UIDelegate.h"
#include "platform/scenes/ARManager.h"
#include "platform/scenes/IARSessionManager.h"
#include "script/bindings/UiBindings.h"
#include "ui/SwitchControl.h"
#include "ui/drag/KDrag.h"
#include "ui/layout/KAutoCanvas.h"
#include "ui/layout/KAutoScaleWithHeight.h"
#include "ui/layout/KContentImmediate.h"
#include "ui/layout/KContentSizeFitter.h"
#include "ui/layout/PolygonDrawer.h"
#include "ui/screen/LFPSView.h"
#include "ui/screen/LHUD.h"
#include "ui/screen/LInputfield.h"
#include "ui/screen/SafeArea.h"
#include "ui/screen/ScreenResolutionManager.h"

namespace Script {

// A specialisation must be declared before anything instantiates kBoxedValue for StepInt2, so it
// precedes the bindings below. It also has to stay outside the unnamed namespace, because a
// specialisation belongs to a namespace that encloses its primary template.
template <>
inline constexpr bool kBoxedValue<Game::StepInt2> = true;

namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

// ---- multi-handler delegates ----
SceneObject* LuaArg(SceneObject& o) { return &o; }
// The LuaArg overloads decide what a script handler receives for each C++ handler argument. The
// event is turned into a PointerInfo value on every call, so a script may keep it after the
// handler returns.
PointerInfo LuaArg(Engine::UI::PointerEventData& p) { return ToPointerInfo(p); }
// The stick goes to the script as a pointer to the live object, not as a copy.
Game::JoyStick* LuaArg(Game::JoyStick& j) { return &j; }
// Of the stick's arguments only the direction vector reaches the script; a handler that needs more
// has to read it from the JoyStick itself.
Vector3 LuaArg(const Game::JoyStickArgs& a) { return a.dir; }
// The script-side signature follows from the overloads above: handler arguments (SceneObject&,
// PointerEventData&) become void(SceneObject*, PointerInfo). An argument type with no matching
// overload fails to compile. A new overload has to stand above this alias, since
// argument-dependent lookup searches the argument's own namespace and not this unnamed one.
template <class... Args>
using LuaSignature = void(decltype(LuaArg(std::declval<Args>()))...);

// A delegate field of a live component.
template <class... Args>
struct DelegateRef {
  // A script can keep a DelegateRef longer than the component lives. This handle tells whether the
  // component still exists; the raw pointer below points at a member inside it and is valid for
  // exactly as long.
  Engine::Handle<Engine::Component> owner;
  Game::UIDelegate<Args...>* delegate;
  // Every script operation on the delegate object goes through here, so the owner is tested on
  // each call before the raw pointer is used. On a destroyed component the script gets an error
  // instead of a read of freed memory.
  Game::UIDelegate<Args...>& Get() const {
    if (!owner.Get()) throw LuaException("the delegate's component has been destroyed");
    return *delegate;
  }
};

// Wraps the script function at the given stack index in a handler object of the delegate's own
// type. Every call makes a new object, even for the same function, which is why AddHandler has to
// record the one it adds.
template <class... Args>
typename Game::UIDelegate<Args...>::Handler MakeHandler(lua_State* L, int index) {
  // Nil, a missing argument and a table with a __call metamethod all fail this test and raise the
  // error; only real Lua or C functions pass.
  if (!lua_isfunction(L, index)) throw LuaException("a function expected as the handler");
  LuaFunction<LuaSignature<Args...>> f(L, index);
  // The lambda holds its own copy of f, so the wrapper lives as long as the handler does and not
  // just until this function returns. The arguments are converted at each call, so the script sees
  // the values of that moment.
  return Game::UIDelegate<Args...>::Make([f](Args... args) { f(LuaArg(args)...); });
}
// Registers a function in two places: the delegate, which calls it, and the listener record, which
// maps this delegate and function back to the handler. Adding the same function twice makes two
// handlers and two records, so it runs twice per event.
template <class... Args>
void AddHandler(lua_State* L, Game::UIDelegate<Args...>& d, int fn) {
  // The handler is built first because this step can throw; on a bad argument neither the delegate
  // nor the record has changed.
  auto handler = MakeHandler<Args...>(L, fn);
  d.Add(handler);
  // The delegate's address is part of the key, so one function can be registered with several
  // delegates and removed from each separately.
  RememberListener(L, &d, fn, handler);
}
// Takes away one registration and tells whether there was one. After Add(f) and Add(f), the first
// two Remove(f) calls return true and the third returns false.
template <class... Args>
bool RemoveHandler(lua_State* L, Game::UIDelegate<Args...>& d, int fn) {
  using Function = typename Game::UIDelegate<Args...>::Function;
  // The record keeps handlers without their type, and this cast is not checked at run time. It
  // holds because entries stored under this delegate's address come from AddHandler with the same
  // Args; storing another kind of handler under that key would break it.
  auto handler = std::static_pointer_cast<const Function>(ForgetListener(L, &d, fn));
  // No record means the function was not registered from a script with this delegate, or was
  // already removed. The delegate is left as it is.
  if (!handler) return false;
  d.Remove(handler);
  return true;
}
// Replaces everything: with f and g registered, Set(h) leaves h alone, and nil or no value leaves
// nothing. Clear works on the whole delegate, so handlers added from C++ go too.
template <class... Args>
void SetHandler(lua_State* L, Game::UIDelegate<Args...>& d, int fn) {
  d.Clear();
  // The records must go together with the handlers. Otherwise a later Remove would find an old
  // entry and report success for a handler the delegate no longer has.
  ForgetAllListeners(L, &d);
  // The old handlers are already gone when the new value is examined, so a value that is neither
  // nil nor a function raises an error and leaves the delegate empty.
  if (!lua_isnoneornil(L, fn)) AddHandler(L, d, fn);
}

// The Ref functions are the methods of the delegate object: stack index 1 is the DelegateRef,
// index 2 the script's function. Each return value is the number of results left on the stack for
// Lua.
template <class... Args>
int RefAdd(lua_State* L) {
  AddHandler(L, GetObjectRef<DelegateRef<Args...>>(L, 1).Get(), 2);
  return 0;
}
// The script gets the boolean from RemoveHandler, so it can tell a real removal from a function
// that was not registered.
template <class... Args>
int RefRemove(lua_State* L) {
  lua_pushboolean(L, RemoveHandler(L, GetObjectRef<DelegateRef<Args...>>(L, 1).Get(), 2));
  return 1;
}
// Serves both Set and Clear. Clear() passes no second argument, index 2 is then none, and
// SetHandler stops after emptying the delegate.
template <class... Args>
int RefSet(lua_State* L) {
  SetHandler(L, GetObjectRef<DelegateRef<Args...>>(L, 1).Get(), 2);
  return 0;
}
template <class... Args>
int RefCount(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(GetObjectRef<DelegateRef<Args...>>(L, 1).Get().Count()));
  return 1;
}

// Pushes the object a script sees when it reads a delegate field. The owner must be an
// Engine::Component, as its handle is what later guards the raw pointer.
template <class C, class... Args>
void PushDelegate(lua_State* L, C& owner, Game::UIDelegate<Args...>& d) {
  using Ref = DelegateRef<Args...>;
  // Each list of argument types is a separate C++ type and needs its own binding, though all carry
  // the same script name. Binding on first use means a new kind of delegate field needs no
  // registration code, and the test keeps it to one binding per type.
  if (!IsBound<Ref>(L)) {
    LuaClass<Ref>(L, "Script.UIDelegate")
        .Method("Add", Guarded<RefAdd<Args...>>)
        .Method("Remove", Guarded<RefRemove<Args...>>)
        .Method("Set", Guarded<RefSet<Args...>>)
        .Method("Clear", Guarded<RefSet<Args...>>)
        .Method("Count", Guarded<RefCount<Args...>>);
  }
  // Lua owns this small reference object, not the delegate. Every read of the field makes a new
  // one, but they all point at the same delegate, so a handler added through one can be removed
  // through another.
  PushOwned(L, std::make_unique<Ref>(Ref{Engine::Handle<Engine::Component>(&owner), &d}));
}

// The class to look for at index 1 is taken from the member pointer, and the handler arguments are
// deduced from the member's type, so a binding names only the member.
template <auto Member>
int DelegateGet(lua_State* L) {
  auto& self = GetObjectRef<typename MemberOf<decltype(Member)>::Class>(L, 1);
  PushDelegate(L, self, self.*Member);
  return 1;
}
// Runs on an assignment to the field, with the assigned value at index 2. Assigning nil therefore
// removes all handlers.
template <auto Member>
int DelegateSet(lua_State* L) {
  auto& self = GetObjectRef<typename MemberOf<decltype(Member)>::Class>(L, 1);
  SetHandler(L, self.*Member, 2);
  return 0;
}
// A UIDelegate member as a property: reads as the delegate object, assigning a function is Set.
template <auto Member>
constexpr lua_CFunction DelegateGetter = Guarded<DelegateGet<Member>>;
// Guarded wraps these functions because the code beneath them reports errors by throwing
// LuaException, and a C++ exception must not travel through Lua's C frames.
template <auto Member>
constexpr lua_CFunction DelegateSetter = Guarded<DelegateSet<Member>>;

// ---- touch controls ----
using Game::JoyStick;
// Takes three functions in the order begin, move, end. None may be left out or nil, because
// MakeHandler raises an error for anything but a function.
int JoyStickRegister(lua_State* L) {
  auto& stick = GetObjectRef<JoyStick>(L, 1);
  AddHandler(L, stick.beginHandler, 2);
  AddHandler(L, stick.moveHandler, 3);
  AddHandler(L, stick.endHandler, 4);
  return 0;
}
// Registers the begin handler alone, for scripts that have no use for move and end.
int JoyStickRegisterBegin(lua_State* L) {
  AddHandler(L, GetObjectRef<JoyStick>(L, 1).beginHandler, 2);
  return 0;
}
// Expects the functions in the order used for registration, since each is looked up only in its
// own delegate. A function that is not registered there is skipped without an error, because the
// result of RemoveHandler is not used.
int JoyStickUnregister(lua_State* L) {
  auto& stick = GetObjectRef<JoyStick>(L, 1);
  RemoveHandler(L, stick.beginHandler, 2);
  RemoveHandler(L, stick.moveHandler, 3);
  RemoveHandler(L, stick.endHandler, 4);
  return 0;
}

using Game::JoytackController;
// Uses find and not the index operator, so that asking for an unknown key does not add an empty
// entry. Null means either that the key is unknown or that the object behind the handle is gone.
Engine::UI::RectTransform* JoytackImg(JoytackController& c, int key) {
  auto found = c.dicJoytackImg.find(key);
  return found == c.dicJoytackImg.end() ? nullptr : found->second.Get();
}
// Adds the key or overwrites its entry. The dictionary holds a handle, so it does not keep the
// object alive.
void SetJoytackImg(JoytackController& c, int key, Engine::UI::RectTransform* rt) {
  c.dicJoytackImg[key] = Engine::Handle<Engine::UI::RectTransform>(rt);
}
// Works as JoytackImg does: null both for an unknown key and for a button that has been destroyed.
Game::GameBtnClick* GameBtn(JoytackController& c, int key) {
  auto found = c.dicGameBtn.find(key);
  return found == c.dicGameBtn.end() ? nullptr : found->second.Get();
}
void SetGameBtn(JoytackController& c, int key, Game::GameBtnClick* b) { c.dicGameBtn[key] = Engine::Handle<Game::GameBtnClick>(b); }
// An unknown key gives 0, which a script cannot tell from a stored 0.
int Emoji(JoytackController& c, int key) {
  auto found = c.dicEmoji.find(key);
  return found == c.dicEmoji.end() ? 0 : found->second;
}

// Wrapping the static in a function without a matching setter makes it read-only for scripts.
float JoyStickRadius() { return Game::JoystackImg::JoyStickRadius; }
// Returned by value, so a script that changes the vector's fields does not move the real axis.
Vector2 TouchAxis() { return Game::JoystackImg::touchAxis; }

void BindTouch(lua_State* L) {
  // Scripts can create this object themselves, without arguments. No members are bound here beyond
  // those that come with its base, GameInput.
  LuaClass<Game::TouchInput, Game::GameInput>(L, "Game.TouchInput").Constructor<>();
  {
    using T = Game::EventTriggrListener;
    LuaClass<T> listener(L, "Game.EventTriggrListener");
    // The strings are the names scripts use, and they repeat the C++ spelling, as in
    // OnPoinitEnterDelegate. Correcting one here alone would break the scripts that use it.
    listener.Static("GetEventTriggerListener", Function<&T::GetEventTriggerListener>)
        .Property("OnClickDelegate", DelegateGetter<&T::OnClickDelegate>, DelegateSetter<&T::OnClickDelegate>)
        .Property("OnPointUpDelegate", DelegateGetter<&T::OnPointUpDelegate>, DelegateSetter<&T::OnPointUpDelegate>)
        .Property("OnPoinitEnterDelegate", DelegateGetter<&T::OnPoinitEnterDelegate>, DelegateSetter<&T::OnPoinitEnterDelegate>)
        .Property("OnPoinitExitDelegate", DelegateGetter<&T::OnPoinitExitDelegate>, DelegateSetter<&T::OnPoinitExitDelegate>)
        .Property("OnUpdateSelectDelegate", DelegateGetter<&T::OnUpdateSelectDelegate>,
                  DelegateSetter<&T::OnUpdateSelectDelegate>)
        .Property("OnDragEndDelegate", DelegateGetter<&T::OnDragEndDelegate>, DelegateSetter<&T::OnDragEndDelegate>)
        .Property("OnDragDelegate", DelegateGetter<&T::OnDragDelegate>, DelegateSetter<&T::OnDragDelegate>)
        .Property("OnPointDownDelegate", DelegateGetter<&T::OnPointDownDelegate>, DelegateSetter<&T::OnPointDownDelegate>);
    WithComponentAccess(listener);
  }
  {
    LuaClass<JoyStick> stick(L, "Game.JoyStick");
    // The handler properties and the Rigister methods reach the same delegates and the same
    // listener records, so a function added with RigisterJoyStickHandler can also be taken away
    // with moveHandler:Remove(fn). hasMoving has no setter, so scripts can only read it.
    stick.Static("Inst", Function<&JoyStick::Inst>)
        .Property("moveHandler", DelegateGetter<&JoyStick::moveHandler>, DelegateSetter<&JoyStick::moveHandler>)
        .Property("beginHandler", DelegateGetter<&JoyStick::beginHandler>, DelegateSetter<&JoyStick::beginHandler>)
        .Property("endHandler", DelegateGetter<&JoyStick::endHandler>, DelegateSetter<&JoyStick::endHandler>)
        .Property("viewPivot", Getter<&JoyStick::viewPivot>, Setter<&JoyStick::viewPivot>)
        .Property("pot", Getter<&JoyStick::pot>, Setter<&JoyStick::pot>)
        .Property("player", Getter<&JoyStick::player>, Setter<&JoyStick::player>)
        .Property("moveSpeed", Getter<&JoyStick::moveSpeed>, Setter<&JoyStick::moveSpeed>)
        .Property("radius", Getter<&JoyStick::radius>, Setter<&JoyStick::radius>)
        .Property("hasMoving", Getter<&JoyStick::hasMoving>)
        .Method("setPlayerAndSpeed", Function<&JoyStick::setPlayerAndSpeed>)
        .Method("RigisterJoyStickBeginHandler", Guarded<JoyStickRegisterBegin>)
        .Method("RigisterJoyStickHandler", Guarded<JoyStickRegister>)
        .Method("UnRigisterJoyStickHandler", Guarded<JoyStickUnregister>)
        .Method("OnBeginDrag", PointerCall<&JoyStick::OnBeginDrag>)
        .Method("OnDrag", PointerCall<&JoyStick::OnDrag>)
        .Method("OnEndDrag", PointerCall<&JoyStick::OnEndDrag>);
    WithComponentAccess(stick);
  }
  {
    using T = Game::JoystackImg;
    LuaClass<T> img(L, "Game.JoystackImg");
    // The touch events here are bound with ComponentEventProperty and are not UIDelegate fields,
    // so the delegate helpers above play no part in them. TouchedAxis reads like a field, but each
    // read calls the member function.
    img.StaticProperty("JoyStickRadius", Function<&JoyStickRadius>)
        .StaticProperty("touchAxis", Function<&TouchAxis>)
        .Property("JoyStickResetSpeed", Getter<&T::JoyStickResetSpeed>, Setter<&T::JoyStickResetSpeed>)
        .Property("isTouched", Getter<&T::isTouched>)
        .Property("TouchedAxis", Function<&T::TouchedAxis>)
        .Property("OnJoyStickTouchBegin", ComponentEventProperty<&T::OnJoyStickTouchBegin>)
        .Property("OnJoyStickTouchMove", ComponentEventProperty<&T::OnJoyStickTouchMove>)
        .Property("OnJoyStickTouchEnd", ComponentEventProperty<&T::OnJoyStickTouchEnd>);
    WithComponentAccess(img);
  }
  {
    using T = JoytackController;
    LuaClass<T> pad(L, "Game.JoytackController");
    // getKeyState and getKeystate differ only in the case of one letter but are two functions: the
    // first is static and called on the class, the second on an instance. The dictionaries are
    // reached through Get and Set methods taking a key, not as properties.
    pad.Static("instance", Function<&T::instance>)
        .Static("getKeyState", Function<&T::getKeyState>)
        .Property("rectTransform", Getter<&T::rectTransform>, Setter<&T::rectTransform>)
        .Property("moveMaxDistance", Getter<&T::moveMaxDistance>, Setter<&T::moveMaxDistance>)
        .Property("activationDistance", Getter<&T::activationDistance>, Setter<&T::activationDistance>)
        .Property("distance", Getter<&T::distance>)
        .Property("movePosNorm", Getter<&T::movePosNorm>)
        .Property("lastmovePosNorm", Getter<&T::lastmovePosNorm>)
        .Method("setEmoji", Function<&T::setEmoji>)
        .Method("getKeystate", Function<&T::getKeystate>)
        .Method("getEmoji", Function<&Emoji>)
        .Method("resetBtn", Function<&T::resetBtn>)
        .Method("CleanCache", Function<&T::CleanCache>)
        .Method("ResetJoytackMove", Function<&T::ResetJoytackMove>)
        .Method("GetJoytackImg", Function<&JoytackImg>)
        .Method("SetJoytackImg", Function<&SetJoytackImg>)
        .Method("GetGameBtn", Function<&GameBtn>)
        .Method("SetGameBtn", Function<&SetGameBtn>);
    WithComponentAccess(pad);
  }
  {
    LuaClass<Game::GameBtnClick> button(L, "Game.GameBtnClick");
    button.Property("keyState", Getter<&Game::GameBtnClick::keyState>);
    WithComponentAccess(button);
  }
  {
    LuaClass<Game::KTouch> touch(L, "Game.KTouch");
    // A plain property, unlike the delegate fields above: assigning replaces the value, and there
    // is no Add or Remove.
    touch.Property("onTouchBegan", Getter<&Game::KTouch::onTouchBegan>, Setter<&Game::KTouch::onTouchBegan>);
    WithComponentAccess(touch);
  }
  {
    LuaClass<SwitchControl> sw(L, "SwitchControl");
    // m_isOn has no setter here; scripts change the state through SetIsOn.
    sw.Property("thumbSprite", Getter<&SwitchControl::thumbSprite>, Setter<&SwitchControl::thumbSprite>)
        .Property("onSprite", Getter<&SwitchControl::onSprite>, Setter<&SwitchControl::onSprite>)
        .Property("offSprite", Getter<&SwitchControl::offSprite>, Setter<&SwitchControl::offSprite>)
        .Property("m_isOn", Getter<&SwitchControl::m_isOn>)
        .Property("m_nOnPosition", Getter<&SwitchControl::m_nOnPosition>, Setter<&SwitchControl::m_nOnPosition>)
        .Property("m_nOffPosition", Getter<&SwitchControl::m_nOffPosition>, Setter<&SwitchControl::m_nOffPosition>)
        .Method("SetIsOn", Function<&SwitchControl::SetIsOn>);
    WithComponentAccess(sw);
  }
  {
    using T = Game::ARTouchMove;
    // The numbers are written by hand and must match the C++ enum. They start at 1, so 0 has no
    // name, and scripts have to use the spelling Horizotal.
    BindEnum(L, "Game.ARTouchMove.MoveDirection", {{"Horizotal", 1}, {"Vertical", 2}});
    // x and y have getters only, so a script cannot change a single coordinate of a StepInt2.
    LuaClass<Game::StepInt2>(L, "Game.StepInt2")
        .Property("x", Getter<&Game::StepInt2::x>)
        .Property("y", Getter<&Game::StepInt2::y>);
    LuaClass<T> move(L, "Game.ARTouchMove");
    // isMove and moveVector are results of the movement and read-only; direction, min and max are
    // settings a script may change.
    move.Property("direction", Getter<&T::direction>, Setter<&T::direction>)
        .Property("isMove", Getter<&T::isMove>)
        .Property("moveVector", Getter<&T::moveVector>)
        .Property("min", Getter<&T::min>, Setter<&T::min>)
        .Property("max", Getter<&T::max>, Setter<&T::max>)
        .Property("onMoveCallback", ComponentEventProperty<&T::onMoveCallback>);
    WithComponentAccess(move);
  }
  // Only static functions are bound, so scripts call them on the class and need no instance.
  LuaClass<Game::ARUtils>(L, "Game.ARUtils")
      .Static("GetTouchCount", Function<&Game::ARUtils::GetTouchCount>)
      .Static("GetTouchPhase", Function<&Game::ARUtils::GetTouchPhase>)
      .Static("GetTouchPosition", Function<&Game::ARUtils::GetTouchPosition>)
      .Static("IsTouchUI", Function<&Game::ARUtils::IsTouchUI>);
}

// ---- drag and drop ----
// A KDrag's scripts' listeners are its run-time listeners: RemoveAllListeners and its
// destruction end them.
void KeepWithDrag(Engine::Component& drag, Engine::Subscription subscription) {
  // The cast is unchecked and valid because DragEventProperty is used with KDrag members alone.
  // Moving the subscription hands it to the drag, which from then on decides when the listener
  // ends.
  static_cast<Pax::KDrag&>(drag).AddListener(std::move(subscription));
}
// Differs from a plain ComponentEventProperty in who keeps the subscription. Use it for members of
// KDrag only, as KeepWithDrag casts the component to that type.
template <auto Member>
constexpr lua_CFunction DragEventProperty = ComponentEventProperty<Member, &KeepWithDrag>;

void BindDrag(lua_State* L) {
  // Here 0 is a named value, All, unlike the move directions of ARTouchMove, which begin at 1.
  BindEnum(L, "Pax.KDragDirectionType", {{"All", 0}, {"Horizontal", 1}, {"Vertical", 2}});
  using Pax::KDrag;
  {
    LuaClass<KDrag> drag(L, "Pax.KDrag");
    // The four events use DragEventProperty, so RemoveAllListeners also ends what scripts
    // registered; a new event bound with ComponentEventProperty would not be handed to the drag.
    // The pointer methods let a script pass a pointer event on to the drag by calling its handlers
    // directly.
    drag.Property("strData", Getter<&KDrag::strData>, Setter<&KDrag::strData>)
        .Property("isNewDrag", Getter<&KDrag::isNewDrag>, Setter<&KDrag::isNewDrag>)
        .Property("isCanDrag", Getter<&KDrag::isCanDrag>, Setter<&KDrag::isCanDrag>)
        .Property("isCanBeDrop", Getter<&KDrag::isCanBeDrop>, Setter<&KDrag::isCanBeDrop>)
        .Property("isExchangePos", Getter<&KDrag::isExchangePos>, Setter<&KDrag::isExchangePos>)
        .Property("matching", Getter<&KDrag::matching>, Setter<&KDrag::matching>)
        .Property("scale", Getter<&KDrag::scale>, Setter<&KDrag::scale>)
        .Property("dragingAlpha", Getter<&KDrag::dragingAlpha>, Setter<&KDrag::dragingAlpha>)
        .Property("dragingObject", Getter<&KDrag::dragingObject>, Setter<&KDrag::dragingObject>)
        .Property("directionType", Getter<&KDrag::directionType>, Setter<&KDrag::directionType>)
        .Property("isDrag", Getter<&KDrag::isDrag>, Setter<&KDrag::isDrag>)
        .Property("triggerDragDuration", Getter<&KDrag::triggerDragDuration>, Setter<&KDrag::triggerDragDuration>)
        .Property("onExchange", DragEventProperty<&KDrag::onExchange>)
        .Property("onDragEnd", DragEventProperty<&KDrag::onDragEnd>)
        .Property("onDragStart", DragEventProperty<&KDrag::onDragStart>)
        .Property("onPointUp", DragEventProperty<&KDrag::onPointUp>)
        .Method("RemoveAllListeners", Function<&KDrag::RemoveAllListeners>)
        .Method("OnPointerDown", PointerCall<&KDrag::OnPointerDown>)
        .Method("OnPointerUp", PointerCall<&KDrag::OnPointerUp>)
        .Method("OnBeginDrag", PointerCall<&KDrag::OnBeginDrag>)
        .Method("OnDrag", PointerCall<&KDrag::OnDrag>)
        .Method("OnEndDrag", PointerCall<&KDrag::OnEndDrag>)
        .Method("OnDrop", PointerCall<&KDrag::OnDrop>);
    WithComponentAccess(drag);
  }
  {
    LuaClass<Pax::KDragGroup> group(L, "Pax.KDragGroup");
    group.Property("matching", Getter<&Pax::KDragGroup::matching>, Setter<&Pax::KDragGroup::matching>);
    WithComponentAccess(group);
  }
}

// ---- layout, canvas and screen ----
int SafeAreaGet(lua_State* L) {
  // The rectangle comes back as four separate results, so a script writes local x, y, w, h =
  // Pax.SafeAreaUtils.Get(). The push order sets their meaning, and the returned 4 must equal the
  // number of pushes.
  Engine::UI::Rect r = Pax::SafeAreaUtils::Get();
  lua_pushnumber(L, r.x);
  lua_pushnumber(L, r.y);
  lua_pushnumber(L, r.width);
  lua_pushnumber(L, r.height);
  return 4;
}
// Show returns a reference, so the script gets an object from this call and not nil.
Pax::LFPSView* FpsShow() { return &Pax::LFPSView::Show(); }
// Reads the handle without calling Show, so it gives null while there is no live view.
Pax::LFPSView* FpsInstance() { return Pax::LFPSView::_instance.Get(); }
Pax::ScreenResolutionManager* ResolutionInstance() { return &Pax::ScreenResolutionManager::Instance(); }
std::string TextOf(Engine::UI::Text& t) { return t.text(); }
void SetTextOf(Engine::UI::Text& t, std::string text) { t.SetText(std::move(text)); }

void BindLayoutAndScreen(lua_State* L) {
  {
    LuaClass<Engine::UI::Text> text(L, "Engine.UI.Text");
    // Reading copies the string, and writing goes through SetText, so a script cannot alter the
    // text behind the component's back.
    text.Property("text", Function<&TextOf>, Function<&SetTextOf>);
    WithComponentAccess(text);
  }
  {
    LuaClass<Pax::KAutoCanvas> c(L, "Pax.KAutoCanvas");
    c.Property("orderInlayer", Getter<&Pax::KAutoCanvas::orderInlayer>, Setter<&Pax::KAutoCanvas::orderInlayer>);
    WithComponentAccess(c);
  }
  {
    using T = Pax::KAutoScaleWithHeight;
    LuaClass<T> s(L, "Pax.KAutoScaleWithHeight");
    s.Static("Factor", Function<&T::Factor>)
        .Property("scalePre", Getter<&T::scalePre>)
        .Method("ResetScale", Function<&T::ResetScale>);
    WithComponentAccess(s);
  }
  {
    LuaClass<Pax::KContentImmediate> c(L, "Pax.KContentImmediate");
    c.Method("GetPreferredSize", Function<&Pax::KContentImmediate::GetPreferredSize>);
    WithComponentAccess(c);
  }
  {
    using T = Pax::KContentSizeFitter;
    LuaClass<T> f(L, "Pax.KContentSizeFitter");
    // width and height have no setter: scripts read them, while the fit modes, target and size
    // limits are theirs to change.
    f.Property("horizontalFit", Getter<&T::horizontalFit>, Setter<&T::horizontalFit>)
        .Property("verticalFit", Getter<&T::verticalFit>, Setter<&T::verticalFit>)
        .Property("target", Getter<&T::target>, Setter<&T::target>)
        .Property("isMaxSize", Getter<&T::isMaxSize>, Setter<&T::isMaxSize>)
        .Property("isMinSize", Getter<&T::isMinSize>, Setter<&T::isMinSize>)
        .Property("width", Getter<&T::width>)
        .Property("height", Getter<&T::height>)
        .Method("Fit", Function<&T::Fit>);
    WithComponentAccess(f);
  }
  {
    using T = Pax::PolygonDrawer;
    LuaClass<T> p(L, "Pax.PolygonDrawer");
    p.Property("vertices", Getter<&T::vertices>, Setter<&T::vertices>)
        .Property("builds", Function<&T::builds>);
    WithComponentAccess(p);
  }
  {
    using T = Pax::LFPSView;
    LuaClass<T> fps(L, "Pax.LFPSView");
    fps.Static("Show", Function<&FpsShow>)
        .StaticProperty("_instance", Function<&FpsInstance>)
        .Property("fps", Getter<&T::fps>, Setter<&T::fps>)
        .Property("updateInterval", Getter<&T::updateInterval>, Setter<&T::updateInterval>)
        .Method("SetFpsTextComponent", Function<&T::SetFpsTextComponent>)
        .Method("SetCount", Function<&T::SetCount>)
        .Method("ResetUserData", Function<&T::ResetUserData>);
    WithComponentAccess(fps);
  }
  {
    LuaClass<Pax::LHUDSort> sort(L, "Pax.LHUDSort");
    sort.Method("Sort", Function<&Pax::LHUDSort::Sort>);
    WithComponentAccess(sort);
  }
  {
    using T = Pax::LInputfield;
    LuaClass<T> input(L, "Pax.LInputfield");
    // keyboardHeight is static, so a value written by a script applies to all input fields at
    // once.
    input.StaticProperty("keyboardHeight", Getter<&T::keyboardHeight>, Setter<&T::keyboardHeight>)
        .Property("container", Getter<&T::container>, Setter<&T::container>)
        .Property("offsetY", Getter<&T::offsetY>, Setter<&T::offsetY>)
        .Method("EndEdit", Function<&T::EndEdit>);
    WithComponentAccess(input);
  }
  LuaClass<Pax::SafeAreaUtils>(L, "Pax.SafeAreaUtils")
      .Static("Get", Guarded<SafeAreaGet>)
      .Static("IsNotchfit", Function<&Pax::SafeAreaUtils::IsNotchfit>);
  {
    using T = Pax::SafeAreaAdaptation;
    LuaClass<T> safe(L, "Pax.SafeAreaAdaptation");
    // ApplySafeArea is overloaded, and a template argument cannot be deduced from an overloaded
    // name. The cast picks the version without parameters, the one scripts can call.
    safe.Property("target", Getter<&T::target>, Setter<&T::target>)
        .Property("ISScale", Getter<&T::ISScale>, Setter<&T::ISScale>)
        .Method("ApplySafeArea", Function<static_cast<void (T::*)()>(&T::ApplySafeArea)>);
    WithComponentAccess(safe);
  }
  // Instance is a function here and needs parentheses, Instance(), whereas ARManager.Instance and
  // LFPSView._instance are properties.
  LuaClass<Pax::ScreenResolutionManager>(L, "Pax.ScreenResolutionManager")
      .Static("Instance", Function<&ResolutionInstance>)
      .Method("SetResolution", Function<&Pax::ScreenResolutionManager::SetResolution>);
}

// ---- the AR facade ----
Pax::ARManager* ARInstance() { return Pax::ARManager::Instance.Get(); }
// SetContent is overloaded, so each version gets a function with its own name that Overloads can
// take. The digit counts the script's arguments after the manager: here the object and the
// callback.
void ARSetContent2(Pax::ARManager& ar, SceneObject& go, std::function<void()> cb) { ar.SetContent(go, std::move(cb)); }
// The five arguments are object, position, scale, euler, callback. Scale comes before rotation,
// and as all three are Vector3, the compiler would not notice a swap.
void ARSetContent5(Pax::ARManager& ar, SceneObject& go, Vector3 position, Vector3 scale, Vector3 euler,
                   std::function<void()> cb) {
  ar.SetContent(go, position, scale, euler, std::move(cb));
}

void BindAR(lua_State* L) {
  // The values 0 to 4 are a hand-written copy of the C++ enum; a status added there has to be
  // added here to get a name in scripts.
  BindEnum(L, "Pax.ARStatus", {{"ARNon", 0}, {"ARStart", 1}, {"ARFindPlane", 2}, {"ARSetModel", 3}, {"ARMoveScaleModel", 4}});
  {
    using T = Pax::IARSessionManager;
    LuaClass<T> session(L, "Pax.IARSessionManager");
    // All four are read-only; scripts open and close AR through the ARManager.
    session.Property("arStatus", Getter<&T::arStatus>)
        .Property("isSupportAR", Getter<&T::isSupportAR>)
        .Property("IsOpenAR", Getter<&T::IsOpenAR>)
        .Property("screenEdgeArrowDirection", Getter<&T::screenEdgeArrowDirection>);
    WithComponentAccess(session);
  }
  using Pax::ARManager;
  LuaClass<ARManager> ar(L, "Pax.ARManager");
  // DisplayScale and DisplayScaleRate look like fields, but an assignment runs the manager's
  // setter. IsOpenAR is a method here, ar:IsOpenAR(), while on the session manager it is a
  // property read without parentheses.
  ar.StaticProperty("Instance", Function<&ARInstance>)
      .Static("IsSupportAR", Function<&ARManager::IsSupportAR>)
      .Property("arSessionManager", Getter<&ARManager::arSessionManager>, Setter<&ARManager::arSessionManager>)
      .Property("DisplayScale", Function<&ARManager::DisplayScale>, Function<&ARManager::SetDisplayScale>)
      .Property("DisplayScaleRate", Function<&ARManager::DisplayScaleRate>, Function<&ARManager::SetDisplayScaleRate>)
      .Method("IsInit", Function<&ARManager::IsInit>)
      .Method("IsCameraPermissionGranted", Function<&ARManager::IsCameraPermissionGranted>)
      .Method("IsOpenAR", Function<&ARManager::IsOpenAR>)
      .Method("OpenAR", Function<&ARManager::OpenAR>)
      .Method("CloseAR", Function<&ARManager::CloseAR>)
      .Method("CheckARSupport", Function<&ARManager::CheckARSupport>)
      .Method("CheckAROtherSupport", Function<&ARManager::CheckAROtherSupport>)
      .Method("SetOnARStatus", Function<&ARManager::SetOnARStatus>)
      .Method("Anchor", Function<&ARManager::Anchor>)
      .Method("SetContent", Overloads<&ARSetContent2, &ARSetContent5>)
      .Method("GetContent", Function<&ARManager::GetContent>);
  WithComponentAccess(ar);
}

}  // namespace

// The only function here that other source files can link to, since the rest sits in the unnamed
// namespace. A new group of bindings takes effect only if it is called from here.
void BindUiWidgets(lua_State* L) {
  BindTouch(L);
  BindDrag(L);
  BindLayoutAndScreen(L);
  BindAR(L);
}

}  // namespace Script
