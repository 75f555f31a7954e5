#pragma once
// An integer rectangle in logic units: origin at the lower left, size towards +x and +y.
// Both edges count, so rectangles that only touch intersect; z is ignored by the tests.
#include "battle/base/GamePos.h"
#include "battle/base/GameSize.h"

#include <algorithm>

namespace Game {

struct GameRect {
  GamePos origin;
  GameSize size;

  constexpr GameRect() = default;
  constexpr GameRect(GamePos o, GameSize s) : origin(o), size(s) {}
  constexpr GameRect(int nX, int nY, int nWidth, int nHeigh) : origin(nX, nY, 0), size(nWidth, nHeigh) {}

  static const GameRect zero;

  constexpr void setRect(int nX, int nY, int nWidth, int nHeigh) {
    origin = {nX, nY, 0};
    size = {nWidth, nHeigh};
  }
  constexpr int getMinX() const { return origin.x; }
  constexpr int getMidX() const { return origin.x + IntDiv(size.width, 2); }
  constexpr int getMaxX() const { return origin.x + size.width; }
  constexpr int getMinY() const { return origin.y; }
  constexpr int getMidY() const { return origin.y + IntDiv(size.height, 2); }
  constexpr int getMaxY() const { return origin.y + size.height; }

  constexpr bool equals(const GameRect& rect) const {
    return origin.x == rect.origin.x && origin.y == rect.origin.y && origin.z == rect.origin.z &&
           size.width == rect.size.width && size.height == rect.size.height;
  }
  constexpr bool containsPoint(const GamePos& p) const {
    return origin.x <= p.x && p.x <= getMaxX() && origin.y <= p.y && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const GameRect& b) const {
    return getMaxX() >= b.origin.x && b.getMaxX() >= origin.x && getMaxY() >= b.origin.y && b.getMaxY() >= origin.y;
  }
  // The overlap of the two; no test is made, so apart rectangles give a zero or negative size.
  constexpr GameRect getIntersectsRect(const GameRect& b) const {
    int x = std::max(origin.x, b.origin.x);
    int y = std::max(origin.y, b.origin.y);
    return GameRect(x, y, std::min(getMaxX(), b.getMaxX()) - x, std::min(getMaxY(), b.getMaxY()) - y);
  }

  friend constexpr bool operator==(const GameRect&, const GameRect&) = default;
};

inline constexpr GameRect GameRect::zero{};

}  // namespace Game
