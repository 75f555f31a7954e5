#pragma once
// The lookup tables of the battle's trigonometry, generated once by scripts/gen_trig_tables.py
// and committed as constant arrays (TrigTables.cpp).
#include <cstdint>

namespace Game {

struct SinCosLookupTable {
  static constexpr int BITS = 12;
  static constexpr int MASK = 4095;
  static constexpr int COUNT = 4096;
  static constexpr int FACTOR = 10000;
  static constexpr std::int64_t NOM_MUL = std::int64_t(COUNT) * FACTOR;  // 40960000

  // Nearest int to 10000 x sin(2 pi i / 4096), and to 10000 x cos(2 pi i / 4096).
  static const int sin_table[COUNT];
  static const int cos_table[COUNT];

  // The angle nom/den radians as a fraction of 2 pi in 4096 steps, truncated and wrapped.
  static int getIndex(std::int64_t nom, std::int64_t den);
};

struct AcosLookupTable {
  static constexpr int COUNT = 1024;
  static constexpr int HALF_COUNT = 512;
  // Nearest int to 10000 x acos((i - 512) / 512).
  static const int table[COUNT + 1];
};

struct Atan2LookupTable {
  static constexpr int BITS = 7;
  static constexpr int BITS2 = 14;
  static constexpr int MASK = 16383;
  static constexpr int COUNT = 16384;
  static constexpr int DIM = 128;  // GameMath::Sqrt(COUNT), asserted by the tests
  // Entry y x 128 + x: nearest int to 10000 x atan2(y, x), for x and y from 0 to 127.
  static const int table[COUNT];
};

}  // namespace Game
