#pragma once
// The rich text as a component of UI object trees (engine/ui/ObjectTree.h), for pictures:
//
//   {"type": "LRichText", "markup": "Hi <img path=ui/coin.png/>", "maxLineWidth": 300,
//    "alignType": "LEFT", "verAlignType": "Bottom", "verticalSpace": 0, "fontSize": 20,
//    "color": [0, 0, 0, 1], "isFitMaxLineWidth": true,
//    "sprites": {"ui/coin.png": "pictures/coin.png"}}
//
// "sprites" names PNG or JPEG files (read from the working folder) that the markup's images find
// at those package paths. Bad members and markup errors raise Json::Error.
namespace Pax {

void RegisterRichObjectTree();

}  // namespace Pax
