// The rich text's scene objects: pools and their names, release and reuse, template children,
// dressing, stacking order, clicks and the underline.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/CanvasPicture.h"
#include "engine/ui/ObjectTree.h"
#include "ui/rich/RichObjectTree.h"
#include "ui/rich/KWebView.h"
#include "ui/rich/tests/RichTest.h"

namespace RichTests {
namespace {

// Adds two probes of the scene graph to the rich text fixture, so the tests can check real objects
// and child order, not just the pools' own lists.
class RichPools : public RichTest {
 protected:
  // Walks every root's subtree with an explicit stack. Inactive objects are counted too, so a
  // pooled object that is merely hidden still shows up in the total.
  int Objects() const {
    int n = 0;
    std::vector<const Engine::SceneObject*> stack;
    for (int i = 0; i < runtime_.ActiveScene().RootCount(); ++i) stack.push_back(&runtime_.ActiveScene().Root(i));
    while (!stack.empty()) {
      const Engine::SceneObject* o = stack.back();
      stack.pop_back();
      ++n;
      for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(&o->Child(i));
    }
    return n;
  }
  // The active children's kinds, back to front: I image, T label, W web video.
  static std::string Stack(const LRichText& rich) {
    std::string s;
    const auto& self = rich.sceneObject();
    for (int i = 0; i < self.ChildCount(); ++i) {
      const auto& c = self.Child(i);
      if (!c.ActiveSelf()) continue;
      // The web video is tested first and wins over a label on the same object; whatever carries
      // neither component counts as an image.
      s += c.GetComponent<KWidget::KWebVideo>() ? 'W' : c.GetComponent<Text>() ? 'T' : 'I';
    }
    return s;
  }
};

TEST_F(RichPools, RelayoutReusesTheObjectsAndNamesCount) {
  Asset("ui/coin.png", SolidSprite("coin", 16, 16, 255, 0, 0));
  auto& rich = Rich();
  const std::string markup = "a<lab txt=b color=#f00/>c<lab txt=d color=#0f0/><img path=ui/coin.png/>";
  rich.parseRichDefaultString(markup);
  // The baseline is taken after the first layout, when the pools already hold their objects.
  const int objects = Objects();
  ASSERT_EQ(rich.Pool(RichType::TEXT).size(), 5u) << "a, b, c, d and the empty run after the image";
  EXPECT_EQ(rich.Pool(RichType::TEXT)[3].node->Name(), "RichText3");
  EXPECT_EQ(rich.Pool(RichType::IMAGE)[0].node->Name(), "RichImage0");
  // Twenty rounds make even one extra object per layout show up as a difference of twenty.
  for (int i = 0; i < 20; ++i) rich.parseRichDefaultString(markup);
  EXPECT_EQ(Objects(), objects) << "no new objects";
  rich.Clear();
  // No frame runs between Clear() and this check, so a destruction put off to the end of the frame
  // would fail it.
  EXPECT_EQ(rich.sceneObject().ChildCount(), 0) << "destroyed at once";
  rich.parseRichDefaultString("x");
  EXPECT_EQ(rich.Pool(RichType::TEXT)[0].node->Name(), "RichText0") << "the numbers restart";
}

TEST_F(RichPools, ObjectsDestroyedElsewhereLeaveThePool) {
  auto& rich = Rich();
  rich.parseRichDefaultString("a<lab txt=b color=#f00/>");
  // Destroys a pooled object without telling the rich text. Its pool entry is left with an empty
  // handle, which the next layout has to replace rather than dress.
  runtime_.DestroyNow(*rich.Pool(RichType::TEXT)[0].node);
  rich.parseRichDefaultString("a<lab txt=b color=#f00/>");
  EXPECT_EQ(rich.Pool(RichType::TEXT).size(), 2u);
  for (const auto& c : rich.Pool(RichType::TEXT)) EXPECT_TRUE(c.node);
}

TEST_F(RichPools, TemplateChildrenServeAsTheFirstPooledObjects) {
  auto& parentObject = Ui("Rich", nullptr, {0, 0}, {300, 100});
  // Both children exist before the component is added, because it adopts and renames them as it is
  // created: tplLabel becomes RichText0 and tplImage becomes RichImage0.
  auto& label = Target<Text>("tplLabel", &parentObject).sceneObject();
  auto& image = Target<Image>("tplImage", &parentObject).sceneObject();
  auto& rich = parentObject.AddComponent<LRichText>();
  EXPECT_EQ(label.Name(), "RichText0");
  EXPECT_EQ(image.Name(), "RichImage0");
  rich.parseRichDefaultString("hi");
  // The address is compared, not the name: the first run must be drawn by the template's own
  // label, not by a new object that took its name.
  EXPECT_EQ(rich.lines()[0].renderElements[0].go.Get(), &label);
  // Fewer children: entries whose names are gone are dropped.
  runtime_.DestroyNow(image);
  // Called directly, so the pool is rebuilt from the remaining children without a layout in
  // between.
  rich.UpdateCache();
  EXPECT_TRUE(rich.Pool(RichType::IMAGE).empty());
}

TEST_F(RichPools, DressingFollowsTheElement) {
  auto& rich = Rich();
  rich.parseRichDefaultString("<lab txt=a isOutLine=true outLineColor=#00f isBold=true isItalic=true size=30/>");
  // This pointer is used again after two more layouts. That holds only because each layout has a
  // single label and takes the same pooled object for it.
  Engine::SceneObject* go = rich.lines()[0].renderElements[0].go.Get();
  ASSERT_TRUE(go);
  auto* text = go->GetComponent<Text>();
  EXPECT_EQ(text->fontStyle, FontStyle::BoldAndItalic);
  EXPECT_EQ(text->fontSize, 30);
  ASSERT_TRUE(go->GetComponent<Outline>());
  EXPECT_EQ(go->GetComponent<Outline>()->effectColor, (Color{0, 0, 1, 1}));
  rich.parseRichDefaultString("<lab txt=a isOutLine=true outLineColor=#0f0/>");
  EXPECT_EQ(go->GetComponent<Outline>()->effectColor, (Color{0, 1, 0, 1}));
  // A bare label names no style at all, so whatever the earlier markup set on the object has to be
  // reset, not just overwritten where a new value is given.
  rich.parseRichDefaultString("<lab txt=a/>");
  EXPECT_FALSE(go->GetComponent<Outline>()) << "the pooled label loses its outline";
  EXPECT_EQ(text->fontStyle, FontStyle::Normal);
}

TEST_F(RichPools, StackingImagesBehindLabelsAndWebVideosInFront) {
  Asset("ui/coin.png", SolidSprite("coin", 16, 16, 255, 0, 0));
  auto& rich = Rich();
  // The kinds are interleaved on purpose: the video comes first in the markup yet has to end up
  // last among the children, and labels stand between the two images.
  const std::string markup =
      "<webvideo txt=v width=20 height=20 />ab<img path=ui/coin.png/><lab txt=u isUnderLine=true color=#f00/>"
      "<img path=ui/coin.png/>z";
  rich.parseRichDefaultString(markup);
  std::string order = Stack(rich);
  EXPECT_EQ(order.back(), 'W');
  // The last image must come before the first label. Without any image find_last_of returns npos,
  // the largest value, so the comparison fails instead of passing by accident.
  EXPECT_EQ(order.find_last_of('I') < order.find_first_of('T'), true) << order;
  // The second layout starts from objects that already have sibling places from the first, so it
  // shows that the order does not depend on creation order.
  rich.parseRichDefaultString(markup);
  EXPECT_EQ(Stack(rich), order) << "the same order on a relayout";
}

TEST_F(RichPools, ClicksReachTheHandlerOnlyWithLinkData) {
  auto& rich = Rich();
  std::vector<std::string> clicks;
  rich.onClickHandler = [&](const std::string& data) { clicks.push_back(data); };
  // Press and release get a frame each, so the press is handled before the release arrives. Points
  // are relative to the top-left pivot, hence the negative y for a point inside the text.
  auto click = [&](Vector2 local) {
    pointers_.Press(-1, Screen(local), false);
    Frame();
    pointers_.Release(-1);
    Frame();
  };
  // Underlined text is clickable even with raycastTarget off; plain text is not.
  rich.parseRichDefaultString("<lab txt=link isUnderLine=true data=L1/><lab txt=plain data=P/>");
  // Characters are 10 wide here, so "link" covers x 0 to 40 and "plain" starts at 40: x = 5 hits
  // the first and x = 45 the second.
  click({5, -10});
  click({45, -10});
  EXPECT_EQ(clicks, (std::vector<std::string>{"L1"}));
  rich.raycastTarget = true;
  // Now "plain" covers 0 to 50 and "none" follows it, so x = 55 lands on text that has no link
  // data.
  rich.parseRichDefaultString("<lab txt=plain data=P/>none");
  click({5, -10});
  click({55, -10});
  EXPECT_EQ(clicks, (std::vector<std::string>{"L1", "P"})) << "text without link data calls nothing";
}

TEST_F(RichPools, TheUnderlineFollowsItsCentredLabel) {
  auto& rich = Rich(300);
  rich.alignType = Pax::RichAlignType::CENTER;
  rich.parseRichDefaultString("<lab txt=abcd isUnderLine=true color=#f00/>");
  Frame(3);
  // The label is centred: x from 130 to 170 of the 300; its bar lies under it, not at 0.
  Picture picture = DrawCanvas(*canvasObject_, 1280, 720);
  // The canvas centre, where the rich text's top-left pivot sits. Picture y grows upwards, so top
  // - 20 is 20 pixels down, at the foot of the line.
  const int left = 640, top = 360;
  EXPECT_EQ(picture.At(left + 150, top - 20), (Color{1, 0, 0, 1})) << "the bar under the label's middle";
  // A bar laid out from the line's left edge, without the centring offset, would cover x = 5.
  EXPECT_NE(picture.At(left + 5, top - 20), (Color{1, 0, 0, 1})) << "nothing left where the bar once stood";
  if (const char* out = std::getenv("FIGHTCORE_RICH_SHOTS")) picture.WritePng(std::string(out) + "/underline.png");
}

TEST_F(RichPools, ObjectTreesBuildRichTextForPictures) {
  // Makes the type name LRichText known to the tree builder, so it has to run before the first
  // build.
  Pax::RegisterRichObjectTree();
  auto& root = BuildObjectTree(runtime_, R"({"name": "R", "pivot": [0, 1], "components": [
      {"type": "LRichText", "maxLineWidth": 50, "fontSize": 10, "markup": "abcdefghij klm"}]})", "t", *canvasObject_);
  auto* rich = root.GetComponent<LRichText>();
  ASSERT_TRUE(rich);
  // At font size 10 a character is 5 wide, so ten characters fill the 50 exactly and the space
  // moves to the next line with "klm".
  EXPECT_EQ(Runs(*rich), (std::vector<std::vector<std::string>>{{"abcdefghij"}, {" klm"}}));
  // Markup that cannot be parsed and a sprite file that cannot be read both surface as
  // Json::Error, so a caller has one error type to handle.
  EXPECT_THROW(BuildObjectTree(runtime_, R"({"components": [{"type": "LRichText", "markup": "<b/>"}]})", "t",
                               *canvasObject_),
               Json::Error);
  EXPECT_THROW(BuildObjectTree(runtime_, R"({"components": [{"type": "LRichText", "sprites": {"a": "/nonexistent.png"}}]})",
                               "t", *canvasObject_),
               Json::Error);
}

}  // namespace
}  // namespace RichTests
