#pragma once
// Benchmark output: one figure a line, as "name: value unit".
#include <string_view>

namespace bench {

void Figure(std::string_view name, double value, std::string_view unit);

}  // namespace bench
