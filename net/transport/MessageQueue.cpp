/*
 * Gives queues of pooled arrays their release step: one batch return to StreamBufferPool.
 */
#include "net/transport/MessageQueue.h"

#include "net/buffer/StreamBufferPool.h"

namespace Networks {

void ReleaseQueued(std::vector<PooledBuffer>& dropped) { StreamBufferPool::RecycleAll(dropped); }

}  // namespace Networks
