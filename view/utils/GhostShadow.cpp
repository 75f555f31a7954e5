/*
 * Drops still copies of an object's skinned meshes along its path. OnStart gathers the renderers
 * of the whole subtree once, and OnFrame bakes each into an object of its own, whose GhostItem
 * destroys it when the shared clock reaches deleteTime.
 */
#include "view/utils/GhostShadow.h"

#include "engine/Runtime.h"

namespace GameView {

namespace {
float Now() { return static_cast<float>(Engine::Runtime::Current().time().TimeSinceStart()); }

void CollectSkins(Engine::SceneObject& obj, std::vector<Engine::Handle<Engine::SkinnedMeshRenderer>>& out) {
  for (auto* r : obj.GetComponents<Engine::SkinnedMeshRenderer>()) out.emplace_back(*r);
  for (int i = 0; i < obj.ChildCount(); ++i) CollectSkins(obj.Child(i), out);
}
}  // namespace

void GhostItem::OnFrame() {
  if (Now() >= deleteTime) runtime().Destroy(sceneObject());
}

void GhostShadow::OnStart() {
  meshRender.clear();
  CollectSkins(sceneObject(), meshRender);
}

void GhostShadow::OnFrame() {
  const Engine::Vector3 position = sceneObject().Position();
  // Movement is recorded even while the interval is still running, so an object that stops before
  // it has passed leaves no late copy.
  if (position == lastPos) return;
  lastPos = position;
  const float now = Now();
  if (now - lastTime < interval) return;
  lastTime = now;
  for (auto& handle : meshRender) {
    Engine::SkinnedMeshRenderer* skin = handle.Get();
    // The list dates from OnStart, so a renderer may be gone by now.
    if (!skin) continue;
    Engine::SceneObject& ghost = runtime().CreateObject(sceneObject().Name() + "_ghost");
    ghost.AddComponent<Engine::MeshFilter>().mesh = skin->BakeMesh();
    auto& renderer = ghost.AddComponent<Engine::MeshRenderer>();
    renderer.material = skin->material;
    auto& item = ghost.AddComponent<GhostItem>();
    item.duration = duration;
    item.deleteTime = now + duration;
    item.meshRenderer = renderer;
    const Engine::SceneObject& source = skin->sceneObject();
    ghost.SetLocalScale(source.LocalScale());
    ghost.SetPosition(source.Position());
    ghost.SetRotation(source.Rotation());
    objectflo = ghost;
  }
}

}  // namespace GameView
