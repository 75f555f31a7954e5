// The notice dialog on the app's own dialog template.
#include <gmock/gmock.h>

#include "engine/packs/TemplateAsset.h"
#include "engine/tests/EngineTest.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "launch/LaunchTemplates.h"
#include "launch/UINoticeTip.h"
#include "launch/tests/LaunchTest.h"

namespace {

using Launch::UINoticeTip;

class NoticeTip : public EngineTests::EngineTest {
 protected:
  NoticeTip() {
    Launch::UINoticeTip::ResetForTests();
    Launch::RegisterLaunchTemplateComponents();
    const auto text = LaunchTests::ReadFile(std::string(FIGHTCORE_SOURCE_DIR) + "/data/packs/ui/prefabs/common/uinoticetip.prefab");
    const auto tpl = Engine::Packs::TemplateAsset::Parse("uinoticetip", text);
    dialog_ = &runtime_.Instantiate(*tpl);
  }
  ~NoticeTip() override { UINoticeTip::ResetForTests(); }

  Engine::SceneObject& Child(const std::string& path) { return *dialog_->FindChild(path); }
  bool Visible(const std::string& path) { return Child(path).ActiveSelf(); }
  std::string Label(const std::string& path) { return Child(path).GetComponent<Engine::UI::Text>()->text(); }
  void Press(const std::string& button) {
    Child("ContentRoot/" + button + "/Button").GetComponent<Engine::UI::Button>()->onClick.Raise();
  }
  UINoticeTip& Tip() {
    auto& tip = UINoticeTip::Instance();
    tip.SetUIObject(dialog_);
    return tip;
  }
  // A waiter on the dialog: ended is set when its WaitForResponse ended.
  struct Waiter : Engine::Component {
    bool ended = false;
    Engine::Routine Wait() {
      co_await UINoticeTip::Instance().WaitForResponse();
      ended = true;
    }
  };
  Waiter& Wait() {
    auto& w = runtime_.CreateObject("waiter").AddComponent<Waiter>();
    w.StartRoutine(w.Wait());
    return w;
  }

  Engine::SceneObject* dialog_ = nullptr;
};

// The button layouts: which objects show, which labels they get, which index a press reports.
TEST_F(NoticeTip, EachLayoutUsesItsButtonsAndReportsTheirIndex) {
  auto& tip = Tip();
  std::vector<std::string> called;
  auto note = [&](std::string what) { return [&called, what] { called.push_back(what); }; };
  tip.ShowOneButtonTip("T", "C", "ok", note("one"), false);
  EXPECT_TRUE(dialog_->ActiveSelf());
  EXPECT_EQ(Label("ContentRoot/Image_Bottom/Text_Title"), "T");
  EXPECT_EQ(Label("ContentRoot/NoticeInfo"), "C");
  EXPECT_EQ(Label("ContentRoot/ButtonTwo/Button/text"), "ok");
  EXPECT_FALSE(Visible("ContentRoot/ButtonOne"));
  EXPECT_TRUE(Visible("ContentRoot/ButtonTwo"));
  EXPECT_FALSE(Visible("ContentRoot/ButtonThree"));
  EXPECT_EQ(UINoticeTip::LastClickIndex(), -1);
  Press("ButtonTwo");
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 0);

  tip.ShowTwoButtonTip("T2", "C2", "quit", "ok", note("left"), note("right"), false);
  EXPECT_TRUE(Visible("ContentRoot/ButtonOne"));
  EXPECT_FALSE(Visible("ContentRoot/ButtonTwo"));
  EXPECT_TRUE(Visible("ContentRoot/ButtonThree"));
  EXPECT_EQ(Label("ContentRoot/ButtonThree/Button/text"), "ok");
  Press("ButtonTwo");  // hidden and unbound now
  Press("ButtonThree");
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 1);

  tip.ShowThreeButtonTip("T3", "C3", "a", "b", "c", note("a"), note("b"), note("c"), false);
  for (const char* b : {"ButtonOne", "ButtonTwo", "ButtonThree"}) EXPECT_TRUE(Visible(std::string("ContentRoot/") + b));
  Press("ButtonTwo");
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 1);
  Press("ButtonThree");
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 2);
  EXPECT_EQ(called, (std::vector<std::string>{"one", "right", "b", "c"}));
}

TEST_F(NoticeTip, APressHidesTheDialogOnlyWhenAskedTo) {
  auto& tip = Tip();
  int presses = 0;
  tip.ShowOneButtonTip("T", "C", "retry", [&] { ++presses; }, false);
  Press("ButtonTwo");
  Press("ButtonTwo");  // stays up and bound: the callback runs again
  EXPECT_EQ(presses, 2);
  EXPECT_TRUE(dialog_->ActiveSelf());
  bool visibleInCallback = false;
  tip.ShowOneButtonTip("T", "C", "ok", [&] { visibleInCallback = dialog_->ActiveSelf(); }, true);
  Press("ButtonTwo");
  EXPECT_TRUE(visibleInCallback);  // hidden after the callback ran
  EXPECT_FALSE(dialog_->ActiveSelf());
  EXPECT_FALSE(tip.IsShowing());
  tip.ShowOneButtonTip("T", "C", "ok", nullptr, false);
  tip.CloseNoticeTip();
  EXPECT_FALSE(dialog_->ActiveSelf());
  EXPECT_TRUE(tip.IsClickOverClose());
}

// WaitForResponse ends on a press of this dialog after the wait began, never on the index an
// earlier dialog left (nor on the start value 0); a new dialog shown meanwhile is waited for.
TEST_F(NoticeTip, WaitForResponseEndsOnlyOnAPressAfterTheWaitBegan) {
  auto& tip = Tip();
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 0);
  auto& early = Wait();
  Frame(3);
  EXPECT_FALSE(early.ended);  // no dialog pressed yet

  tip.ShowOneButtonTip("T", "C", "ok", nullptr, false);
  Press("ButtonTwo");
  Frame();
  EXPECT_TRUE(early.ended);
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 0);

  auto& late = Wait();  // the index is still 0 from that press: not an answer to this wait
  Frame(3);
  EXPECT_FALSE(late.ended);
  tip.ShowTwoButtonTip("T", "C", "a", "b", nullptr, nullptr, false);
  Frame(2);
  EXPECT_FALSE(late.ended);
  Press("ButtonThree");
  Frame();
  EXPECT_TRUE(late.ended);
  EXPECT_EQ(UINoticeTip::LastClickIndex(), 1);
}

TEST_F(NoticeTip, WithoutItsObjectTheDialogShowsNothingAndRecordsTheError) {
  auto& tip = UINoticeTip::Instance();
  tip.ShowOneButtonTip("T", "C", "ok", nullptr, true);
  EXPECT_TRUE(Logged(Engine::LogLevel::Error, "set the dialog's scene object"));
  EXPECT_FALSE(tip.IsShowing());
  EXPECT_FALSE(tip.isDone());
  auto& w = Wait();
  Frame(3);
  EXPECT_FALSE(w.ended);
  // Given later, the object shows the next dialog, whose press ends the wait.
  tip.SetUIObject(dialog_);
  tip.ShowOneButtonTip("T", "C", "ok", nullptr, true);
  EXPECT_FALSE(tip.isDone());
  Press("ButtonTwo");
  EXPECT_TRUE(tip.isDone());
  Frame();
  EXPECT_TRUE(w.ended);
}

}  // namespace
