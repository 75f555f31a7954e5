#pragma once
// Carries a navigation agent across navigation links with a chosen motion: it turns to face the
// link's end, raises OnStart, moves (a curve, a parabola of height 2 over 0.5 s, straight at the
// agent's speed, or not at all for a teleport), completes the link and raises OnComplete. The
// routine starts on the first frame and runs until the component goes.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/UnsharedEvent.h"
#include "engine/world/NavMesh.h"

namespace Pax {

enum class OffMeshLinkMoveMethod : std::int32_t { Teleport = 0, NormalSpeed = 1, Parabola = 2, Curve = 3 };

// A curve of keys (time, value), read between keys along straight lines and held beyond the ends;
// 0 with no key.
struct AnimationCurve {
  struct Key {
    float time, value;
  };
  std::vector<Key> keys;  // by time
  float Evaluate(float time) const;
};

class AgentLinkMover : public Engine::Component {
 public:
  OffMeshLinkMoveMethod method = OffMeshLinkMoveMethod::Parabola;
  AnimationCurve curve;
  float CurveTime = 0.5f, FaceTime = 0.1f;
  Engine::UI::UnsharedEvent<> OnStart, OnComplete;

  // The first frame starts the routine (the name OnStart is the event's here).
  void OnFrame() override;

 private:
  Engine::Routine Run();
  Engine::Routine Face(Engine::Vector3 end);
  Engine::Routine Parabola(float height, float duration);
  Engine::Routine Curve(float duration);
  Engine::Routine NormalSpeed();
  Engine::Handle<Engine::World::NavMeshAgent> agent_;
  bool started_ = false;
};

}  // namespace Pax
