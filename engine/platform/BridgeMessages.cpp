/*
 * Carries messages from whatever thread posts them to scene objects on the main thread. Post
 * appends to one process-wide queue under its lock; Deliver takes out the whole batch, then looks
 * up and calls each target with the lock released, so a handler may itself post, and that message
 * waits for the next Deliver.
 */
#include "engine/platform/BridgeMessages.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <vector>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace Engine::BridgeMessages {

namespace {

struct Message {
  std::string object, method, text;
};

struct Queue {
  std::mutex lock;
  std::vector<Message> items;
  // Mirrors items.size() and is written only under the lock, so that Deliver can skip an idle
  // frame, and Pending answer, without locking.
  std::atomic<std::size_t> size{0};
};

Queue& TheQueue() {
  static Queue queue;
  return queue;
}

}  // namespace

void Post(std::string object, std::string method, std::string text) {
  Queue& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  queue.items.push_back({std::move(object), std::move(method), std::move(text)});
  queue.size.store(queue.items.size(), std::memory_order_release);
}

void Deliver(Runtime& runtime) {
  Queue& queue = TheQueue();
  if (queue.size.load(std::memory_order_acquire) == 0) return;
  std::vector<Message> taken;
  {
    std::lock_guard guard(queue.lock);
    taken.swap(queue.items);
    queue.size.store(0, std::memory_order_release);
  }
  for (const Message& message : taken) {
    // Looked up per message, because the handler of an earlier one may have changed the scene.
    SceneObject* target = runtime.Find(message.object);
    try {
      if (!target) {
        Log::Warning("bridge message " + message.method + " for a missing object '" + message.object + "' dropped");
      } else if (!target->SendMessage(message.method, message.text)) {
        Log::Warning("bridge message " + message.method + " has no receiver on '" + message.object + "'");
      }
    } catch (const std::exception& e) {
      Log::Exception("bridge message " + message.method + " to '" + message.object + "' failed: " + e.what());
    }
  }
}

std::size_t Pending() { return TheQueue().size.load(std::memory_order_acquire); }

void Clear() {
  Queue& queue = TheQueue();
  std::lock_guard guard(queue.lock);
  queue.items.clear();
  queue.size.store(0, std::memory_order_release);
}

}  // namespace Engine::BridgeMessages
