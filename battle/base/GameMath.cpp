/*
 * Works out distances, rotations and angles from integers and constant tables, keeping no state
 * between calls. An angle becomes a table position in getIndex, which sin, cos and sincos share;
 * atan2 and acos scale their input to a table position through Divide instead. RotatePos builds on
 * rotatePoint, which takes both factors from one sincos call.
 */
#include "battle/base/GameMath.h"

#include "battle/base/TrigTables.h"

#include <algorithm>

namespace Game {

int GamePos::getLength() const { return GameMath::Sqrt(x * x + y * y + z * z); }

int GamePos::getDistance(const GamePos& other) const {
  int dx = x - other.x, dy = y - other.y, dz = z - other.z;
  return GameMath::Sqrt(dx * dx + dy * dy + dz * dz);
}

std::int64_t VFactor::roundInt() const { return GameMath::Divide(nom, den); }

int SinCosLookupTable::getIndex(std::int64_t nom, std::int64_t den) {
  // 10000/62832 turns radians into turns and 4096 into steps: 9000 hundredths of a degree arrive
  // as 282744000/180000000 and give 1024, a quarter turn. The mask also wraps negative angles, so
  // -1024 becomes 3072.
  return int(IntDiv(NOM_MUL * nom, den * 62832) & MASK);
}

GamePos GameMath::FlipXGamePos(GamePos pos, bool isFlipX) { return {isFlipX ? -pos.x : pos.x, pos.y, pos.z}; }

GamePos GameMath::rotatePoint(GamePos pt, GamePos rtPt, int rotation) {
  VFactor angle = VFactor::rotateToAngle * std::int64_t(rotation) / 100;
  VFactor s, c;
  sincos(s, c, angle);
  std::int64_t dx = std::int64_t(pt.x) - rtPt.x;
  std::int64_t dy = std::int64_t(pt.y) - rtPt.y;
  std::int64_t x = rtPt.x + IntDiv(c.nom * dx, c.den) - IntDiv(s.nom * dy, s.den);
  std::int64_t y = rtPt.y + IntDiv(c.nom * dy, c.den) + IntDiv(s.nom * dx, s.den);
  return {int(x), int(y), 0};
}

// Turns the body about its scaled mid-height h, so h is added before rotatePoint and taken off
// after it. With pt (0,0), utkpt (40,100), scale 50 and enemyHeigh 200, p is (-20,0) and h is 50;
// rotation 9000 gives (0,-70). A flip mirrors the x offset and must reverse the rotation too.
GamePos GameMath::RotatePos(GamePos pt, GamePos utkpt, int utkrotation, int scale, bool enemyFlipx, int enemyHeigh) {
  if (scale == -1) scale = 100;
  int sx = IntDiv(scale * utkpt.x, 100);
  GamePos s(enemyFlipx ? -sx : sx, IntDiv(scale * utkpt.y, 100), IntDiv(scale * utkpt.z, 100));
  int h = IntDiv(IntDiv(enemyHeigh, 2) * scale, 100);
  GamePos p(pt.x - s.x, pt.y - s.y + h, pt.z - s.z);
  GamePos r = rotatePoint(p, pt, enemyFlipx ? -utkrotation : utkrotation);
  return {r.x, r.y - h, 0};
}

int GameMath::Sqrt(int x) {
  if (x <= 0) return 0;
  int hi = x / 2 + 1;
  int lo = 1;
  int m = x / 4 + 1;
  for (;;) {
    // Comparing m with x / m avoids squaring m, which could overflow.
    int q = x / m;
    if (m < q) {
      lo = m;
    } else {
      hi = m;
    }
    int n = lo + (hi - lo) / 2;
    // Stops once two midpoints differ by at most 1, so the start values and this test shape the
    // result: 16 gives 4, but 4 gives 1.
    if (Abs(m - n) <= 1) return n;
    m = n;
  }
}

std::int64_t GameMath::Divide(std::int64_t a, std::int64_t b) {
  if (b == 0) return 0;
  std::int64_t s = (a < 0) != (b < 0) ? -1 : 1;
  return IntDiv(a + s * IntDiv(b, std::int64_t(2)), b);
}

VFactor GameMath::atan2(int y, int x) {
  // Widened before negating, so the minimum int keeps its magnitude.
  std::int64_t ax = x < 0 ? -std::int64_t(x) : x;
  std::int64_t ay = y < 0 ? -std::int64_t(y) : y;
  std::int64_t m = std::max(ax, ay);
  std::int64_t ix = m == 0 ? 0 : Divide(127 * ax, m);
  std::int64_t iy = m == 0 ? 0 : Divide(127 * ay, m);
  int t = Atan2LookupTable::table[iy * Atan2LookupTable::DIM + ix];
  int r;
  // The table covers one quadrant and the signs choose the other three: for (-5,-5) t is 7854 and
  // r is -23562.
  if (x >= 0) {
    r = y < 0 ? -t : t;
  } else {
    r = y >= 0 ? 31416 - t : t - 31416;
  }
  return {r, 10000};
}

VFactor GameMath::acos(std::int64_t nom, std::int64_t den) {
  std::int64_t k = AcosLookupTable::HALF_COUNT + Divide(AcosLookupTable::HALF_COUNT * nom, den);
  // Ratios beyond -1 or 1 read an end entry; index 1024 is valid because the table has COUNT + 1
  // entries.
  k = std::clamp<std::int64_t>(k, 0, AcosLookupTable::COUNT);
  return {AcosLookupTable::table[k], 10000};
}

VFactor GameMath::sin(std::int64_t nom, std::int64_t den) {
  return {SinCosLookupTable::sin_table[SinCosLookupTable::getIndex(nom, den)], SinCosLookupTable::FACTOR};
}

VFactor GameMath::cos(std::int64_t nom, std::int64_t den) {
  return {SinCosLookupTable::cos_table[SinCosLookupTable::getIndex(nom, den)], SinCosLookupTable::FACTOR};
}

void GameMath::sincos(VFactor& s, VFactor& c, std::int64_t nom, std::int64_t den) {
  int i = SinCosLookupTable::getIndex(nom, den);
  s = {SinCosLookupTable::sin_table[i], SinCosLookupTable::FACTOR};
  c = {SinCosLookupTable::cos_table[i], SinCosLookupTable::FACTOR};
}

}  // namespace Game
