/*
 * One routine waits, frame by frame, for the agent to stand on an off-mesh link, then awaits a
 * turn and a motion as child routines before it completes the link. Automatic traversal is
 * switched off so that the motions here write the scene object's position themselves. They read
 * the link data from the agent, so CompleteOffMeshLink must come after them. The agent is held by
 * a handle and looked up again after waits, since it can go while a motion runs.
 */
#include "platform/scenes/AgentLinkMover.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "platform/scenes/SceneUtil.h"

namespace Pax {

namespace {

float Dt() { return static_cast<float>(Engine::Runtime::Current().time().DeltaTime()); }

Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, float t) { return a + (b - a) * t; }

// Takes the shorter way round: b and -b are the same rotation, so a negative dot flips b. From a
// dot of 0.9995 up the angle's sine is close to 0 and would spoil the division, so the weights
// stay linear and the normalisation at the end restores unit length.
Engine::Quaternion Slerp(Engine::Quaternion a, Engine::Quaternion b, float t) {
  float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (dot < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    dot = -dot;
  }
  float wa = 1 - t, wb = t;
  if (dot < 0.9995f) {
    float theta = std::acos(std::min(dot, 1.0f)), s = std::sin(theta);
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  Engine::Quaternion q{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return n > 0 ? Engine::Quaternion{q.x / n, q.y / n, q.z / n, q.w / n} : b;
}

}  // namespace

// With keys (0, 0), (0.5, 2), (1, 0), a time of 0.25 falls in the first span and gives 0 + 2 *
// 0.25 / 0.5 = 1. The search relies on keys sorted by time. Two keys at one time make a step: at
// that time the earlier one counts, just after it the later one.
float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (time <= keys[i].time) {
      const Key &a = keys[i - 1], &b = keys[i];
      float span = b.time - a.time;
      return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
    }
  }
  return keys.back().value;
}

void AgentLinkMover::OnFrame() {
  if (started_) return;
  started_ = true;
  StartRoutine(Run());
}

Engine::Routine AgentLinkMover::Run() {
  agent_ = sceneObject().GetComponent<Engine::World::NavMeshAgent>();
  if (agent_) agent_->autoTraverseOffMeshLink = false;
  for (;;) {
    Engine::World::NavMeshAgent* a = agent_.Get();
    if (a && a->isOnOffMeshLink()) {
      a->updateRotation = false;
      Engine::World::OffMeshLinkData link = a->currentOffMeshLinkData();
      // The base offset is added here as in the motions, so the turn and the move aim at the same
      // point.
      co_await Face(link.endPos + Engine::Vector3{0, a->baseOffset, 0});
      OnStart.Raise();
      switch (method) {
        case OffMeshLinkMoveMethod::Curve: co_await Curve(CurveTime); break;
        case OffMeshLinkMoveMethod::Parabola: co_await Parabola(2, 0.5f); break;
        case OffMeshLinkMoveMethod::NormalSpeed: co_await NormalSpeed(); break;
        case OffMeshLinkMoveMethod::Teleport: break;
      }
      // The agent may have gone during the awaited motion; OnComplete is raised even then.
      if (Engine::World::NavMeshAgent* still = agent_.Get()) {
        still->CompleteOffMeshLink();
        still->updateRotation = true;
      }
      OnComplete.Raise();
    }
    // Hands control back in each pass; without it the loop would spin forever while the agent is
    // off a link.
    co_await Engine::NextFrame{};
  }
}

Engine::Routine AgentLinkMover::Face(Engine::Vector3 end) {
  Engine::SceneObject& body = sceneObject();
  Engine::Quaternion from = body.Rotation(), to;
  if (!Scenes::FacingOf(end - body.Position(), to) || !(FaceTime > 0)) co_return;
  // With FaceTime 0.1 and frames of 0.02 s, t grows by 0.2 a frame. The loop ends without drawing
  // t = 1, so the exact target is set after it.
  for (float t = 0; t < 1; t += Dt() / FaceTime) {
    body.SetRotation(Slerp(from, to, t));
    co_await Engine::NextFrame{};
  }
  body.SetRotation(to);
}

Engine::Routine AgentLinkMover::Parabola(float height, float duration) {
  Engine::World::NavMeshAgent* a = agent_.Get();
  if (!a) co_return;
  Engine::World::OffMeshLinkData link = a->currentOffMeshLinkData();
  Engine::Vector3 start = sceneObject().Position(), end = link.endPos + Engine::Vector3{0, a->baseOffset, 0};
  for (float t = 0; t < 1; t += Dt() / duration) {
    // The added height is 0 at both ends and equals `height` at t = 0.5; for height 2, t = 0.25
    // adds 4 * 2 * 0.25 * 0.75 = 1.5.
    sceneObject().SetPosition(Lerp(start, end, t) + Engine::Vector3{0, 4 * height * t * (1 - t), 0});
    co_await Engine::NextFrame{};
  }
}

Engine::Routine AgentLinkMover::Curve(float duration) {
  Engine::World::NavMeshAgent* a = agent_.Get();
  // A duration of 0 or less would break the division in the loop's step, so the body is then not
  // moved at all.
  if (!a || !(duration > 0)) co_return;
  Engine::World::OffMeshLinkData link = a->currentOffMeshLinkData();
  Engine::Vector3 start = sceneObject().Position(), end = link.endPos + Engine::Vector3{0, a->baseOffset, 0};
  for (float t = 0; t < 1; t += Dt() / duration) {
    sceneObject().SetPosition(Lerp(start, end, t) + Engine::Vector3{0, curve.Evaluate(t), 0});
    co_await Engine::NextFrame{};
  }
}

Engine::Routine AgentLinkMover::NormalSpeed() {
  for (;;) {
    Engine::World::NavMeshAgent* a = agent_.Get();
    if (!a) co_return;
    Engine::World::OffMeshLinkData link = a->currentOffMeshLinkData();
    Engine::Vector3 end = link.endPos + Engine::Vector3{0, a->baseOffset, 0};
    Engine::Vector3 p = sceneObject().Position(), to = end - p;
    float d = to.Length(), step = a->speed * Dt();
    // Ends the routine after the frame that landed on the end, and keeps step / d below from
    // dividing by 0. At speed 3.5 and 0.02 s a step is 0.07, so a remaining distance of 0.05 lands
    // exactly on the end instead of passing it.
    if (d == 0) co_return;
    if (!(step > 0)) {  // an agent without speed would never arrive
      sceneObject().SetPosition(end);
      co_return;
    }
    sceneObject().SetPosition(d <= step ? end : p + to * (step / d));
    co_await Engine::NextFrame{};
  }
}

}  // namespace Pax
