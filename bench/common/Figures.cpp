#include "bench/common/Figures.h"

#include <cmath>
#include <cstdio>

namespace bench {

void Figure(std::string_view name, double value, std::string_view unit) {
  // Whole numbers print without decimals; small values keep three significant places.
  if (std::fabs(value) >= 100.0 || value == std::floor(value)) {
    std::printf("%.*s: %.0f %.*s\n", int(name.size()), name.data(), value, int(unit.size()), unit.data());
  } else {
    std::printf("%.*s: %.3g %.*s\n", int(name.size()), name.data(), value, int(unit.size()), unit.data());
  }
  std::fflush(stdout);
}

}  // namespace bench
