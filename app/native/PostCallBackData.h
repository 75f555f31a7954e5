#pragma once
// One message from the Android side, queued for the scripts: the event it is posted under and
// its text (usually JSON).
#include <string>

namespace App {

struct PostCallBackData {
  std::string MessageName;
  std::string MessageContent;
};

}  // namespace App
