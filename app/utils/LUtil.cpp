/*
 * Formats a count of seconds after dtStart as a date.
 */
#include "app/utils/LUtil.h"

namespace App {

std::string LUtil::NormalizeTimpstamp0(std::int64_t timpStamp) {
  return dtStart().AddSeconds(static_cast<double>(timpStamp)).ToString("yyyy-MM-dd");
}

}  // namespace App
