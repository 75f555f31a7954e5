/*
 * Sets up and steps the horizontal and vertical motion curves of a battle object. A start call
 * stores the curve's type name and parameters in the object; MoveX and MoveY then advance it by
 * what was stored. Horizontal curves are static functions chosen by name on each step, while a
 * vertical curve is an object created at the start and held by the battle object.
 */
#include "battle/step/CreateInitMoveTypeFactory.h"

#include "battle/data/BattleArgs.h"
#include "battle/base/Fps.h"
#include "battle/step/MotionCurves.h"

#include <cstddef>
#include <memory>
#include <new>

namespace Game {
namespace {

// Y curve objects are made at every start; their blocks come from a per-thread free list, so a
// battle that has run a while makes them without touching the heap.
class CurveBlocks {
 public:
  // Every pooled block has this one size, so a block freed by one curve type can serve any other.
  static constexpr std::size_t kBlock = 128;
  ~CurveBlocks() {
    while (free_) {
      Node* next = free_->next;
      ::operator delete(free_);
      free_ = next;
    }
  }
  void* Take() {
    if (!free_) return ::operator new(kBlock);
    Node* node = free_;
    free_ = node->next;
    return node;
  }
  void Give(void* block) {
    // A free block holds the list link in its own first bytes, so the list needs no storage
    // besides the blocks.
    Node* node = static_cast<Node*>(block);
    node->next = free_;
    free_ = node;
  }

 private:
  struct Node {
    Node* next;
  };
  Node* free_ = nullptr;
};

CurveBlocks& Blocks() {
  // One list per thread, so taking and giving need no lock. A block released on another thread
  // simply joins that thread's list.
  thread_local CurveBlocks blocks;
  return blocks;
}

template <class T>
struct CurveAllocator {
  using value_type = T;
  CurveAllocator() = default;
  template <class U>
  CurveAllocator(const CurveAllocator<U>&) {}
  T* allocate(std::size_t n) {
    if (n * sizeof(T) > CurveBlocks::kBlock || alignof(T) > alignof(std::max_align_t)) {
      return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    return static_cast<T*>(Blocks().Take());
  }
  void deallocate(T* p, std::size_t n) {
    // Must be the same test as in allocate: a block of another size put on the list would later be
    // handed out as a full kBlock.
    if (n * sizeof(T) > CurveBlocks::kBlock || alignof(T) > alignof(std::max_align_t)) {
      ::operator delete(p);
      return;
    }
    Blocks().Give(p);
  }
  template <class U>
  bool operator==(const CurveAllocator<U>&) const { return true; }
};

template <class T>
std::shared_ptr<BaseMoveY> Make() {
  // allocate_shared places the curve and its reference counts in one block through the rebound
  // allocator, so the size tested against kBlock covers both.
  return std::allocate_shared<T>(CurveAllocator<T>());
}

std::shared_ptr<BaseMoveY> MakeMoveY(std::string_view type) {
  if (type == "fy_a") return Make<AmoveY>();
  if (type == "fy_b") return Make<BmoveY>();
  if (type == "fy_c") return Make<CmoveY>();
  if (type == "fy_d") return Make<DmoveY>();
  return nullptr;
}

// Evaluates a speed argument that is either a plain number or an expression on the current speed
// v. With v 200 and name "vx", "vx" gives 200, "-vx" gives -200, "vx*50" gives 100 (a percentage)
// and "vx+30" gives 230.
int SpeedValue(int v, std::string_view token, std::string_view name) {
  std::size_t opAt;
  if (token.starts_with(name)) {
    if (token.size() == name.size()) return v;
    opAt = name.size();
  } else if (token.size() > name.size() && token[0] == '-' && token.substr(1).starts_with(name)) {
    if (token.size() == name.size() + 1) return -v;
    opAt = name.size() + 1;
  } else {
    return IntOrZero(token);
  }
  int n = IntOrZero(token.substr(opAt + 1));
  switch (token[opAt]) {
    case '*': return IntDiv(v * n, 100);
    case '+': return v + n;
    case '-': return v - n;
    case '/': return IntDiv(v * 100, n);
    default: return v;
  }
}

}  // namespace

void CreateInitMoveTypeFactory::InitMoveXTypeAndFun(std::string_view type, GameObjPropery& o,
                                                     const std::vector<std::string_view>* arrArg) {
  auto args = ArgSpan(arrArg);
  RequireArgs("motion curve", type, args, 2);
  // Resolved before the overload below overwrites _vX, so a relative token such as "vx*50" refers
  // to the speed the object had until now.
  int vX = SpeedXValue(o, args[0]);
  int fX = IntOrZero(args[1]);
  int reduceX = args.size() >= 3 ? IntOrZero(args[2]) : 100;
  InitMoveXTypeAndFun(type, o, vX, fX, reduceX);
}

void CreateInitMoveTypeFactory::InitMoveXTypeAndFun(std::string_view type, GameObjPropery& o, int vX, int fX,
                                                     int reduceX) {
  // This type replaces the speed only when the new magnitude exceeds the stored value: with _vX
  // 300, a vX of -200 leaves 300 and -400 is taken. The other parameters are replaced either way.
  if (type == "fx_e") {
    if ((vX < 0 ? -vX : vX) > o._vX) o._vX = vX;
  } else {
    o._vX = vX;
  }
  o._fX = fX;
  o._reduceX = reduceX;
  o.sMoveXType = type;
}

void CreateInitMoveTypeFactory::InitMoveYTypeAndFun(std::string_view type, GameObjPropery& o,
                                                     const std::vector<std::string_view>* arrArg) {
  o.sMoveYType = type;
  // An unknown type name yields null, which drops the previous curve; MoveY then returns 0.
  o.moveY = MakeMoveY(type);
  if (o.moveY) o.moveY->Init(o, ArgSpan(arrArg));
}

// Takes ready numbers and writes them straight to the object, so the curve's Init is not called
// here.
void CreateInitMoveTypeFactory::InitMoveYTypeAndFun(std::string_view type, GameObjPropery& o, int vY, int fY) {
  o.sMoveYType = type;
  o.moveY = MakeMoveY(type);
  o._vY = vY;
  o._fY = fY;
}

int CreateInitMoveTypeFactory::SpeedXValue(const GameObjPropery& o, std::string_view token) {
  return SpeedValue(o._vX, token, "vx");
}

int CreateInitMoveTypeFactory::SpeedYValue(const GameObjPropery& o, std::string_view token) {
  return SpeedValue(o._vY, token, "vy");
}

int CreateInitMoveTypeFactory::AccYValue(const GameObjPropery& o, std::string_view token) {
  // Lower-case "g" keeps the acceleration the object has now, upper-case "G" takes its gravity;
  // other text is read as a number.
  if (token == "g") return o._fY;
  if (token == "G") return o.gravity;
  return IntOrZero(token);
}

int CreateInitMoveTypeFactory::MoveX(const GameData* gameData, GameObjPropery& o) {
  std::string_view type = o.sMoveXType;
  // Both types step alike; they differ only in how InitMoveXTypeAndFun sets the starting speed.
  if (type == "fx_a" || type == "fx_e") return AmoveX::moveX(o);
  if (type == "fx_b") return BmoveX::moveX(o);
  if (type == "fx_c") return CmoveX::moveX(o);
  if (type == "fx_toEnemy") return DmoveX::moveX(gameData, o);
  return 0;
}

int CreateInitMoveTypeFactory::MoveY(GameObjPropery& o) { return o.moveY ? o.moveY->moveY(o) : 0; }

}  // namespace Game
