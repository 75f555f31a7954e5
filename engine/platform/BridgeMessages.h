#pragma once
// Messages from the Android side to named scene objects: "call method M of object O with text T".
// Any thread may post (the Java side posts from its own threads); the runtime delivers them on the
// main thread at the start of every frame, in arrival order, as SceneObject::SendMessage(M, T)
// to the first active object named O. A message whose object or method is missing is dropped with
// a warning; a handler that throws is logged and the rest are delivered.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class Runtime;

namespace BridgeMessages {

void Post(std::string object, std::string method, std::string text);
// Main thread: takes the queue out under its lock and delivers it outside the lock.
void Deliver(Runtime& runtime);
std::size_t Pending();
void Clear();

}  // namespace BridgeMessages
}  // namespace Engine
