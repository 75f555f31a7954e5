#pragma once
// The widget library's toolbox: the shared helpers of UtilityCore, plus the date of a time stamp.
#include <cstdint>
#include <string>

#include "app/utils/UtilityCore.h"

namespace App {

class LUtil : public UtilityCore {
 public:
  // The local calendar date ("yyyy-MM-dd") of dtStart plus timpStamp seconds.
  static std::string NormalizeTimpstamp0(std::int64_t timpStamp);
};

}  // namespace App
