#pragma once
// Counts heap allocations made through operator new in a benchmark program.
// Linking bench/common replaces the global operator new and delete with counting ones.
#include <cstdint>

namespace bench {

// Allocations made by the whole process so far.
std::uint64_t Allocations();

// Allocations made while it lived: AllocScope scope; ...; scope.Count().
class AllocScope {
 public:
  AllocScope() : start_(Allocations()) {}
  std::uint64_t Count() const { return Allocations() - start_; }

 private:
  std::uint64_t start_;
};

}  // namespace bench
