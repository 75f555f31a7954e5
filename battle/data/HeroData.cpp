/*
 * Turns a row's throwid text into a lookup from thrown-object name to hero id.
 */
#include "battle/data/HeroData.h"

#include "battle/data/DataText.h"

namespace Game {

void HeroData::DecodeThrow(const Json::Node* where) {
  if (throwid.empty()) return;
  auto fail = [&](const std::string& what) {
    if (where) where->FailMember("throwid", what);
    throw Json::Error("throwid \"" + throwid + "\": " + what);
  };
  Dictionary<std::string> overrides;
  for (std::string_view piece : SplitText(throwid, ';')) {
    std::vector<std::string_view> parts = SplitText(piece, ',');
    // A trailing ";" fails here, since it leaves an empty piece.
    if (parts.size() < 2) fail("\"" + std::string(piece) + "\" is not a name and a hero id separated by \",\"");
    if (!overrides.try_emplace(parts[0], std::string(parts[1])).second) {
      fail("the thrown object \"" + std::string(parts[0]) + "\" is named twice");
    }
  }
  // Assigned after every piece has parsed, so a failure leaves the earlier throw1s untouched.
  throw1s = std::move(overrides);
}

}  // namespace Game
