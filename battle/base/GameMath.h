#pragma once
// The battle's integer geometry and trigonometry: no floating point, so every device gives the same
// result. Angles are VFactor radians; trigonometric results are fractions over 10000 read from
// the lookup tables. Products are 32-bit unless stated, 64-bit where a fraction is involved.
#include "battle/base/GamePos.h"
#include "battle/base/GameRect.h"
#include "battle/base/IntMath.h"
#include "battle/base/VFactor.h"

#include <cstdint>

namespace Game {

class GameMath {
 public:
  // Mirroring and placing; "flipped" means facing -x.
  static GamePos FlipXGamePos(GamePos pos, bool isFlipX);
  static GamePos LocalPos(GamePos posBase, GamePos posOffset, bool isFlipX) {
    return {posBase.x + (isFlipX ? -posOffset.x : posOffset.x), posBase.y + posOffset.y, posBase.z + posOffset.z};
  }
  static GameRect FlipXLocalGameRect(GamePos pos, const GameRect& rc, bool isFlipX) {
    GameRect r = FlipXGameRect(rc, isFlipX);
    return GameRect({r.origin.x + pos.x, rc.origin.y + pos.y, pos.z}, rc.size);
  }
  static GameRect FlipXGameRect(const GameRect& rc, bool isFlipX) {  // mirrored about x = 0
    int x = isFlipX ? -(rc.origin.x + rc.size.width) : rc.origin.x;
    return GameRect({x, rc.origin.y, 0}, rc.size);
  }

  // Places a held body around a grab point.
  static GamePos RotatePos(GamePos pt, GamePos utkpt, int utkrotation, int scale, bool enemyFlipx, int enemyHeigh);
  // Turns pt about rtPt by rotation hundredths of a degree (from +x towards +y).
  static GamePos rotatePoint(GamePos pt, GamePos rtPt, int rotation);

  static int Pow2(int x) { return x * x; }
  // A fixed bisection close to, and not always equal to, the integer square root; 0 for x <= 0.
  static int Sqrt(int x);
  static int Abs(int x) { return Game::Abs(x); }
  // a / b rounded half away from zero; 0 when b is 0.
  static std::int64_t Divide(std::int64_t a, std::int64_t b);

  static VFactor atan2(int y, int x);
  static VFactor acos(std::int64_t nom, std::int64_t den);
  static VFactor sin(std::int64_t nom, std::int64_t den);
  static VFactor cos(std::int64_t nom, std::int64_t den);
  static void sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den);
  static void sincos(VFactor& s, VFactor& c, VFactor angle) { sincos(s, c, angle.nom, angle.den); }
};

}  // namespace Game
