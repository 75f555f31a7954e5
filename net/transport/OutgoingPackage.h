#pragma once
// What a send thread writes, one piece at a time: a whole package or datagram in one array, or a
// package as its head and a body that the send holds without copying it (the body's own pooled
// array, or bytes shared by many sends). The send thread gathers head and body into one write.
#include "net/buffer/PooledBuffer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace Networks {

struct OutgoingPackage {
  std::array<std::uint8_t, 4> head{};
  std::uint8_t headLength = 0;  // 0: body is all of it
  PooledBuffer owned;           // holds body, or
  std::shared_ptr<const std::vector<std::uint8_t>> shared;  // holds body
  std::span<const std::uint8_t> body;

  static OutgoingPackage Whole(PooledBuffer bytes) {
    OutgoingPackage piece;
    piece.body = bytes.span();
    piece.owned = std::move(bytes);  // the array moves, the span into it stays valid
    return piece;
  }
  std::size_t size() const { return headLength + body.size(); }
  std::span<const std::uint8_t> headBytes() const { return std::span(head).first(headLength); }
};

}  // namespace Networks
