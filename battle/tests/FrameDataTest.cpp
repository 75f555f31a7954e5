// Frame records of acts: decoding every member format, merging sparse frames, and data texts.
#include "battle/data/DataText.h"
#include "battle/base/Fps.h"
#include "battle/data/GameObjFrameData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace Game {
namespace {

// Decodes frames written as JSON objects, as a role file's framedic holds them.
class Frames {
 public:
  // Wraps the frame as number 3 of a framedic, so that error messages carry a full path such as
  // "framedic.3.thr[0].name".
  GameObjFrameData Decode(const std::string& json) {
    // The document stays in docs_ because a record owns no text or list of its own; use a record
    // only while this Frames object lives.
    docs_.push_back(Json::Parse(R"({"framedic":{"3":)" + json + "}}", "f.json"));
    Json::Node frame = Json::Node(docs_.back(), "f.json").Require("framedic").Require("3");
    GameObjFrameData record;
    GameObjFrameData::DecodeJsonData(record, &frame, store_);
    return record;
  }
  // Gives the message of a Json::Error alone; any other exception reaches the test.
  std::string Error(const std::string& json) {
    try {
      Decode(json);
    } catch (const Json::Error& e) {
      return e.what();
    }
    return "no error";
  }
  // The running record after merging the frames in order, from the first-frame defaults.
  GameObjFrameData Run(const std::vector<std::string>& frames) {
    // The defaults go in first, so a member that no frame sets ends with its first-frame value. An
    // empty string in the list stands for a frame that stores nothing.
    GameObjFrameData running;
    GameObjFrameData::FirstFrameInit(running);
    for (const auto& f : frames) GameObjFrameData::DecodeJsonData(running, f.empty() ? GameObjFrameData::emptyFrameData() : Decode(f));
    return running;
  }

 private:
  std::vector<Json::Document> docs_;
  // Shared by all decodes of this object, so records from earlier calls stay usable next to later
  // ones.
  RoleDataStore store_;
};

TEST(FrameData, AbsentMembersAreUnset) {
  // The unset mark differs by member: "DEFAULT" or an empty text, -1 or -9999, UnDefine or False,
  // a null list, a zero rectangle. The merge relies on these marks to tell what a frame has set.
  const GameObjFrameData& e = GameObjFrameData::emptyFrameData();
  EXPECT_EQ(e.sBeing, "DEFAULT");
  EXPECT_EQ(e.goon, -1);
  EXPECT_EQ(e.exHard, -9999);
  EXPECT_EQ(e.ground, -9999);
  EXPECT_EQ(e.hitState, HitState::UnDefine);
  EXPECT_EQ(e.blockFlipx, TrueFalseState::False);
  EXPECT_EQ(e.lsRcHitBody, nullptr);
  EXPECT_EQ(e.sShake, "");
  EXPECT_EQ(e.callBackName, "");
  EXPECT_TRUE(e.rcBody == GameRect::zero);

  Frames frames;
  // Here a wrong type leaves the member unset without an error. That holds only for some members:
  // AtkDst and utkRt raise one, as the malformed cases below show.
  GameObjFrameData f = frames.Decode(R"({"being":5,"gn":"1","ex":1.5,"status":"3","hitVec":{"type":"4"}})");
  EXPECT_EQ(f.sBeing, "DEFAULT");  // members read with a type check ignore other types
  EXPECT_EQ(f.goon, -1);
  EXPECT_EQ(f.exHard, -9999);
  EXPECT_EQ(f.state, RoleState::UnDefine);
  EXPECT_EQ(f.hitState, HitState::UnDefine);
}

TEST(FrameData, DecodesEveryMemberFormat) {
  Frames frames;
  // One frame carries nearly every member, so the checks below also show that the members do not
  // disturb each other.
  GameObjFrameData f = frames.Decode(R"({
    "being":"a1","fall":"lie","gn":1205,"bodyRect":"-4500,0,9000,22000",
    "hitVec":{"type":2,"hitPos":3,"vx":6000,"vy":-100,"stpFm":2,"sk":"sk1"},
    "hitRect":"1,2,3,4,5,6,7,8,9","thr":[{"x":8000,"y":12000,"name":"101_fireball","isb":0}],
    "lp":[{"x":1,"y":2,"name":"101_fireball"}],"utkPt":"6000,7000","UtkPos":"2,1,2,3;3,4,5,6",
    "mX":{"fun":"fx_a","args":"500,0"},"mY":{"fun":"fy_a","args":"DEFAULT"},"fps":"30,,60",
    "cbk":{"fun":"goSelf","args":"0"},"ecbk":{"fun":"EnemyFall"},"clrK":1,"AtkDst":2,"utkSt":3})");
  EXPECT_EQ(f.sBeing, "a1");
  EXPECT_EQ(f.sFall, "lie");
  EXPECT_EQ(f.goon, 1205);
  EXPECT_TRUE(f.rcBody.equals(GameRect(-4500, 0, 9000, 22000)));
  EXPECT_EQ(f.hitState, HitState::HitToGround);
  EXPECT_EQ(f.hitPosState, HitPosState::MidDown);
  EXPECT_EQ(f.hitX, 6000);
  EXPECT_EQ(f.hitY, -100);
  EXPECT_EQ(f.sHitShake, "sk1");
  ASSERT_NE(f.lsRcHitBody, nullptr);
  ASSERT_EQ(f.lsRcHitBody->size(), 2u);  // the ninth number is an incomplete group
  // Numbers are taken four at a time: 1 to 4 make the first rectangle, 5 to 8 the second.
  EXPECT_TRUE((*f.lsRcHitBody)[1].equals(GameRect(5, 6, 7, 8)));
  ASSERT_EQ(f.lsThrowData->size(), 1u);
  const ThrowData& t = f.lsThrowData->front();
  EXPECT_EQ(t.name, "101_fireball");
  // A row without a "z" gets 0 for it.
  EXPECT_EQ(t.pos, GamePos(8000, 12000, 0));
  EXPECT_FALSE(t.isBottom);
  EXPECT_TRUE(t.isInside);  // absent: true
  EXPECT_FALSE(t.isInScreen);
  // The same flag was 0 in the "thr" row above; the "lp" row leaves it out and gets true.
  EXPECT_TRUE(f.lsThrowLinkPos->front().isBottom);
  EXPECT_EQ(f.ptUtk, GamePos(6000, 7000, 0));
  ASSERT_NE(f.dicUtkPos, nullptr);
  // Each row is a key followed by x, y and z, so "2,1,2,3" puts (1, 2, 3) under key 2. Two rows
  // still give four entries, as the keys not named, such as 1, are filled too.
  EXPECT_EQ(f.dicUtkPos->size(), 4u);
  EXPECT_EQ(f.dicUtkPos->at(1), GamePos::zero);
  EXPECT_EQ(f.dicUtkPos->at(2), GamePos(1, 2, 3));
  EXPECT_EQ(f.dicUtkPos->at(3), GamePos(4, 5, 6));
  EXPECT_EQ(f.moveTypeX, "fx_a");
  ASSERT_NE(f.lsArgsX, nullptr);
  // The arguments are kept as texts, not converted to numbers at decoding.
  EXPECT_EQ(*f.lsArgsX, (std::vector<std::string_view>{"500", "0"}));
  EXPECT_EQ(f.moveTypeYArgs, "DEFAULT");
  EXPECT_EQ(f.lsArgsY, nullptr);  // no list from "DEFAULT"
  // The empty piece between the two commas is skipped, not read as 0 and not refused.
  EXPECT_EQ(*f.lsFpsChange, (std::vector<int>{30, 60}));
  EXPECT_EQ(f.callBackName, "goSelf");
  EXPECT_EQ(*f.lsArgsCbk, (std::vector<std::string_view>{"0"}));
  EXPECT_EQ(f.enemycallBackName, "EnemyFall");
  // Without "args" a callback has an empty argument text and no list, so a reader of the list must
  // check for null.
  EXPECT_EQ(f.enemycallBackArgs, "");
  EXPECT_EQ(f.lsArgsEcbk, nullptr);
  EXPECT_TRUE(f.bClearKey);
  EXPECT_EQ(f.atkDistance, 2);
  EXPECT_EQ(f.utkPosState, UTKPosState::UTKPosMid);

  // Only 1 has been seen to set the flag; 2 is accepted without an error and leaves it false.
  EXPECT_FALSE(frames.Decode(R"({"clrK":2})").bClearKey);
  GameObjFrameData few = frames.Decode(R"({"hitRect":"1,2,3"})");
  // The difference matters in the merge: an empty list replaces the running one, a null list
  // leaves it.
  ASSERT_NE(few.lsRcHitBody, nullptr);  // an empty list, not an unset one
  EXPECT_TRUE(few.lsRcHitBody->empty());
  EXPECT_EQ(frames.Decode(R"({"hitRect":"1,2,3,4,5,6"})").lsRcHitBody->size(), 1u);
  // Two numbers are enough for "utkPt", and a number in place of the text for "fps" does not stop
  // the decoding.
  EXPECT_EQ(frames.Decode(R"({"utkPt":"5,6","fps":60})").ptUtk, GamePos(5, 6, 0));
}

TEST(FrameData, MalformedMembersNameTheFileAndMember) {
  Frames frames;
  // Errors name the file, the path to the member and the offending piece. Too few numbers are an
  // error for bodyRect but not for hitRect, while a number beyond the int range is refused in
  // hitRect as well.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"AtkDst":"2"})", "f.json: framedic.3.AtkDst: expected an integer, found a text"},
      {R"({"utkRt":1.5})", "f.json: framedic.3.utkRt: expected an integer, found a float"},
      {R"({"bodyRect":"1,2,3"})", "f.json: framedic.3.bodyRect: \"1,2,3\" has fewer than 4 numbers"},
      {R"({"bodyRect":"1,x,3,4"})", "f.json: framedic.3.bodyRect: \"x\" is not an integer"},
      {R"({"utkPt":"5"})", "f.json: framedic.3.utkPt: \"5\" has fewer than 2 numbers"},
      {R"({"UtkPos":"2,1,2"})", "f.json: framedic.3.UtkPos: \"2,1,2\" has fewer than 4 numbers"},
      {R"({"thr":[{"x":1,"y":2}]})", "f.json: framedic.3.thr[0].name: missing member"},
      {R"({"thr":[{"x":1,"y":2,"name":7}]})", "f.json: framedic.3.thr[0].name: expected a text, found a number"},
      {R"({"thr":{"x":1}})", "f.json: framedic.3.thr: expected an array, found an object"},
      {R"({"lp":[{"y":2,"name":"n"}]})", "f.json: framedic.3.lp[0].x: missing member"},
      {R"({"mX":{"fun":"fx_a"}})", "f.json: framedic.3.mX.args: missing member"},
      {R"({"cbk":{"args":"1"}})", "f.json: framedic.3.cbk.fun: missing member"},
      {R"({"fps":"30,x"})", "f.json: framedic.3.fps: \"x\" is not an integer"},
      {R"({"hitRect":"1,2,3,99999999999"})", "f.json: framedic.3.hitRect: \"99999999999\" is not an integer"},
      {R"([1])", "f.json: framedic.3: expected a frame object"},
  };
  for (auto [json, error] : cases) EXPECT_EQ(frames.Error(json), error) << json;
}

TEST(FrameData, StickyMergeKeepsSetValuesAndReplacesPerFrameOnes) {
  Frames frames;
  // The second frame stores nothing, so the running 5 stays. An explicit 0 does replace it, since
  // the unset mark of this member is -1.
  GameObjFrameData r = frames.Run({R"({"gn":5})", ""});
  EXPECT_EQ(r.goon, 5);
  EXPECT_EQ(frames.Run({R"({"gn":5})", R"({"gn":0})"}).goon, 0);

  // The hit group changes only with a frame that sets "type".
  r = frames.Run({R"({"hitVec":{"type":4,"vx":300}})", R"({"hitVec":{"vx":500}})"});
  // The second frame's vx of 500 is dropped because the frame has no "type"; the running 300
  // remains.
  EXPECT_EQ(r.hitState, HitState::HitFly);
  EXPECT_EQ(r.hitX, 300);
  r = frames.Run({R"({"hitVec":{"type":4,"vx":300,"sk":"a"}})", R"({"hitVec":{"type":0}})"});
  // Type 0 counts as set, so the state changes to HitNone. That frame brings no vx or sk, and
  // those keep their earlier values one by one.
  EXPECT_EQ(r.hitState, HitState::HitNone);
  EXPECT_EQ(r.hitX, 300);
  EXPECT_EQ(r.sHitShake, "a");

  // After a single frame its callback and speed are there. The next run adds an empty frame, which
  // clears them: these members hold for one frame and must not be repeated on the following ones.
  r = frames.Run({R"({"cbk":{"fun":"end"},"sk":"s","vx":40,"mX":{"fun":"fx_a","args":"1,2"}})"});
  EXPECT_EQ(r.callBackName, "end");
  EXPECT_EQ(r.bodyX, 40);
  r = frames.Run({R"({"cbk":{"fun":"end"},"sk":"s","vx":40,"mX":{"fun":"fx_a","args":"1,2"},"thr":[]})", ""});
  EXPECT_EQ(r.callBackName, "");
  EXPECT_EQ(r.sShake, "");
  EXPECT_EQ(r.bodyX, 0);
  EXPECT_EQ(r.moveTypeX, "");
  EXPECT_EQ(r.lsArgsX, nullptr);
  EXPECT_EQ(r.lsThrowData, nullptr);

  EXPECT_EQ(frames.Run({R"({"bf":1})", ""}).blockFlipx, TrueFalseState::False);  // "bf" acts per frame
  EXPECT_EQ(frames.Run({R"({"bf":1})", R"({"gn":1})"}).blockFlipx, TrueFalseState::False);
  EXPECT_EQ(frames.Run({R"({"bf":1})"}).blockFlipx, TrueFalseState::True);

  // In contrast to the members above, these all survive an empty frame. The 0 in "fps" is kept as
  // a third entry, unlike an empty piece.
  r = frames.Run({R"({"hitRect":"1,2,3,4","bodyRect":"1,1,1,1","utkPt":"3,4","fps":"30,40,0","UtkPos":"1,1,1,1"})", ""});
  EXPECT_EQ(r.lsRcHitBody->size(), 1u);
  EXPECT_TRUE(r.rcBody.equals(GameRect(1, 1, 1, 1)));
  EXPECT_EQ(r.ptUtk, GamePos(3, 4, 0));
  EXPECT_EQ(r.lsFpsChange->size(), 3u);
  EXPECT_NE(r.dicUtkPos, nullptr);
  // An empty text decodes to an empty list, which is how a frame takes away the running hit
  // rectangles.
  EXPECT_TRUE(frames.Run({R"({"hitRect":"1,2,3,4"})", R"({"hitRect":""})"}).lsRcHitBody->empty());
  // An all-zero rectangle equals the unset mark, so it cannot replace the running one.
  EXPECT_TRUE(frames.Run({R"({"bodyRect":"1,1,1,1"})", R"({"bodyRect":"0,0,0,0"})"}).rcBody.equals(GameRect(1, 1, 1, 1)));
}

// An unset text is one equal to the setting as it stands at the merge, whichever copy holds it.
TEST(FrameData, TextsAreUnsetWhenTheyEqualTheSettingAtTheMerge) {
  Frames frames;
  GameObjFrameData unsetFrame = frames.Decode(R"({"gn":1})");  // its texts hold the setting's kept copy
  GameObjFrameData literal = frames.Decode(R"({"being":"DEFAULT","fall":"UNSET"})");
  // The running texts start with values found in neither frame, so each result shows whether the
  // frame's text was taken or skipped.
  auto merged = [](const GameObjFrameData& f) {
    GameObjFrameData running;
    running.sBeing = "stand";
    running.sFall = "falldown";
    GameObjFrameData::DecodeJsonData(running, f);
    return running;
  };
  EXPECT_EQ(merged(unsetFrame).sBeing, "stand");
  EXPECT_EQ(merged(literal).sBeing, "stand");  // another copy of the same text
  EXPECT_EQ(merged(literal).sFall, "UNSET");

  const std::string saved = Fps::DFT_STRING_VALUE;
  Fps::DFT_STRING_VALUE = "UNSET";
  // Both records were decoded under the old setting and still carry "DEFAULT"; only the comparison
  // at the merge uses the new one.
  GameObjFrameData afterUnset = merged(unsetFrame);
  GameObjFrameData afterLiteral = merged(literal);
  Fps::DFT_STRING_VALUE = saved;
  EXPECT_EQ(afterUnset.sBeing, "DEFAULT");  // no longer the unset value: it is merged as a text
  EXPECT_EQ(afterLiteral.sBeing, "DEFAULT");
  // The frame's "UNSET" now equals the setting, so it counts as unset and the running text stays.
  EXPECT_EQ(afterLiteral.sFall, "falldown");
}

// Frames that store nothing give the one empty record, which the merge takes a short way: it must
// end where merging any other copy of that record ends, under the default settings and under
// changed ones. The running record starts as a byte pattern, so every member the two ways treat
// apart shows.
TEST(FrameData, TheEmptyRecordMergesLikeAnyCopyOfIt) {
  // Copying the bytes into and out of a record with memcpy is defined only for trivially copyable
  // types.
  static_assert(std::is_trivially_copyable_v<GameObjFrameData>);
  auto merged = [](const GameObjFrameData& f) {
    std::vector<unsigned char> bytes(sizeof(GameObjFrameData), 0x5A);
    GameObjFrameData running;
    std::memcpy(&running, bytes.data(), bytes.size());
    // 0x5A is no valid value for a bool, so this member gets a real one before the merge reads or
    // copies it.
    running.bClearKey = true;
    GameObjFrameData::DecodeJsonData(running, f);
    std::memcpy(bytes.data(), &running, bytes.size());
    return bytes;
  };
  const GameObjFrameData& empty = GameObjFrameData::emptyFrameData();
  // The copy has the same content at another address, so it takes the full merge and serves as the
  // reference for the short way.
  EXPECT_EQ(merged(empty), merged(GameObjFrameData(empty)));

  const int savedInt = Fps::DFT_INT_VALUE;
  Fps::DFT_INT_VALUE = -7;
  // The result is stored and the setting restored before anything is checked, so a failing check
  // cannot leave the changed value behind.
  bool sameAfterInt = merged(empty) == merged(GameObjFrameData(empty));
  Fps::DFT_INT_VALUE = savedInt;
  EXPECT_TRUE(sameAfterInt);

  const std::string savedText = Fps::DFT_STRING_VALUE;
  Fps::DFT_STRING_VALUE = "UNSET";
  bool sameAfterText = merged(empty) == merged(GameObjFrameData(empty));
  // Equal bytes alone could mean that both ways are wrong alike; this merge checks the outcome
  // itself.
  GameObjFrameData r;
  r.sBeing = "stand";
  GameObjFrameData::DecodeJsonData(r, empty);
  Fps::DFT_STRING_VALUE = savedText;
  EXPECT_TRUE(sameAfterText);
  EXPECT_EQ(r.sBeing, "DEFAULT");  // no longer the unset value: merged as a text
}

TEST(FrameData, FirstFrameDefaults) {
  GameObjFrameData r;
  GameObjFrameData::FirstFrameInit(r);
  // These are the values an act starts from when its first frame leaves a member out. Most unset
  // marks give way to usable values, but utkPosState and depthUp stay UnDefine.
  EXPECT_EQ(r.sFall, "falldown");
  EXPECT_EQ(r.utkActive, TrueFalseState::True);
  EXPECT_EQ(r.wallReverse, ReverseWallState::Ground);
  EXPECT_EQ(r.flipXState, TrueFalseState::True);
  EXPECT_EQ(r.selfRL, TrueFalseState::False);
  EXPECT_EQ(r.hitState, HitState::HitNone);
  EXPECT_EQ(r.atkFlr, TrueFalseState::False);
  EXPECT_EQ(r.utkPosState, UTKPosState::UnDefine);
  EXPECT_EQ(r.exHard, 0);
  EXPECT_EQ(r.exHitHard, 0);
  EXPECT_EQ(r.defHit, 100);
  EXPECT_EQ(r.utkRotationY, 0);
  EXPECT_EQ(r.sHitGo, "");
  EXPECT_EQ(r.depthUp, TrueFalseState::UnDefine);
}

}  // namespace
}  // namespace Game

namespace Game {
namespace {

TEST(DataText, SplitsKeepEmptyPiecesAndIntegersAreStrict) {
  EXPECT_EQ(SplitText("a,,b", ','), (std::vector<std::string_view>{"a", "", "b"}));
  // An empty text still gives one empty piece, so the result is never an empty list and a caller
  // must handle the empty piece.
  EXPECT_EQ(SplitText("", ','), (std::vector<std::string_view>{""}));
  // Surrounding spaces and one sign are accepted, but the whole text must be a number within int:
  // 2147483647 passes, one more gives nothing, and "1.5" is not cut to 1.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"12", 12},  {" -7 ", -7},         {"+5", 5},         {"", std::nullopt},    {"1.5", std::nullopt},
      {"+-5", std::nullopt}, {"2147483647", 2147483647}, {"2147483648", std::nullopt}, {"0x10", std::nullopt}};
  for (auto [text, value] : cases) EXPECT_EQ(ParseIntText(text), value) << text;
}

}  // namespace
}  // namespace Game
