#pragma once
// Navigation as a scriptable fake. The walkable surface is made of flat rectangles
// (NavMeshSurface: a size in x and z around its object's position, at its height, of one area);
// queries find the nearest point on them or on their outlines. An agent walks straight towards its
// destination at its speed (no paths, no avoidance) and can be put on a scripted link. Every agent
// operation is recorded in its `calls`.
// The records keep the newest entries only (Journal.h).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace Engine::World {

class NavMeshSurface : public Component {
 public:
  NavMeshSurface() = default;
  NavMeshSurface(const NavMeshSurface& other) : Component(other), size(other.size), area(other.area) {}
  Vector2 size{10, 10};  // x and z
  int area = 0;          // NavMesh::GetAreaFromName
  void OnEnable() override;
  void OnDisable() override;
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  int mask = 0;  // the area's bit
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;
  // "Walkable" 0, "Not Walkable" 1, "Jump" 2, and the scenes' own "Swim" 3; -1 for another name.
  static int GetAreaFromName(std::string_view name);
  // The nearest point of a surface of the areas in `areaMask` within `maxDistance` of `position`.
  static bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask);
  // The nearest point on the outline of a surface of the areas in `areaMask`; `distance` is how
  // far it lies from `position` across the ground (x and z).
  static bool FindClosestEdge(Vector3 position, NavMeshHit& hit, int areaMask);
};

struct OffMeshLinkData {
  bool valid = false;
  Vector3 startPos, endPos;
};

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent& other)
      : Component(other), speed(other.speed), baseOffset(other.baseOffset), stoppingDistance(other.stoppingDistance),
        updateRotation(other.updateRotation), autoTraverseOffMeshLink(other.autoTraverseOffMeshLink) {}

  float speed = 3.5f, baseOffset = 0, stoppingDistance = 0;
  bool updateRotation = true, autoTraverseOffMeshLink = true, isStopped = false;

  bool SetDestination(Vector3 target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasPath_; }
  // Straight-line distance to the destination; 0 without one.
  float remainingDistance() const;

  // A link the agent stands on (scripted by the test): it stays there until CompleteOffMeshLink;
  // with automatic traversal on, the agent jumps to the link's end at its next frame.
  void PutOnLink(Vector3 start, Vector3 end);
  bool isOnOffMeshLink() const { return link_.valid; }
  OffMeshLinkData currentOffMeshLinkData() const { return link_; }
  // Leaves the link at its end (lifted by the base offset).
  void CompleteOffMeshLink();

  // Walks towards the destination (off a link, not stopped).
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;

  std::vector<std::string> calls;  // "SetDestination", "CompleteOffMeshLink", "Enable", "Disable"

 private:
  Vector3 destination_;
  bool hasPath_ = false;
  OffMeshLinkData link_;
};

}  // namespace Engine::World
