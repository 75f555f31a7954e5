#pragma once
// Bad data met by the package, message or protobuf codec. The receiving side's network update
// catches it, records it as a network error and drops the rest of that frame's packages.
#include <stdexcept>

namespace Networks {

class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Networks
