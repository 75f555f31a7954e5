/*
 * Turns a frame's JSON object into a record and folds such records, frame by frame, into a running
 * one. Decoding writes over a record that already holds unset values or first-frame defaults, and
 * puts texts and lists into the role's store. The merge then copies the sticky members that differ
 * from their unset values and replaces the per-frame members outright. Both steps rely on the same
 * unset values from Fps, because the merge tells a stored member from a lacking one by its value
 * alone.
 */
#include "battle/data/GameObjFrameData.h"

#include "battle/data/DataText.h"
#include "battle/base/Fps.h"

namespace Game {

// Every unset text is the one kept copy of the setting, asked for once (the question takes a lock).
GameObjFrameData::GameObjFrameData()
    : sBeing(Fps::DftString()),
      sFall(sBeing),
      goon(Fps::DFT_INT_VALUE),
      atkFeature(Fps::DFT_INT_VALUE),
      exHard(Fps::DFT_INT_VALUE1),
      exHitHard(Fps::DFT_INT_VALUE1),
      defHit(Fps::DFT_INT_VALUE),
      depthUp(TrueFalseState::UnDefine),
      atkFlr(TrueFalseState::UnDefine),
      ground(Fps::DFT_INT_VALUE1),
      sHitGo(sBeing),
      bClearKey(false),
      rcBody(GameRect::zero),
      hitPosState(HitPosState::UnDefine),
      hitState(HitState::UnDefine),
      sHitShake(sBeing),
      hitX(Fps::DFT_INT_VALUE),
      hitY(Fps::DFT_INT_VALUE),
      hitStopFrame(Fps::DFT_INT_VALUE),
      lsThrowData(nullptr),
      lsThrowLinkPos(nullptr),
      lsRcHitBody(nullptr),
      atkDistance(-1),
      wallReverse(ReverseWallState::UnDefine),
      blockFlipx(TrueFalseState::False),
      flipXState(TrueFalseState::UnDefine),
      selfRL(TrueFalseState::UnDefine),
      utkPosState(UTKPosState::UnDefine),
      ptUtk(GamePos::zero),
      utkActive(TrueFalseState::UnDefine),
      utkRotationZ(Fps::DFT_INT_VALUE),
      utkRotationY(Fps::DFT_INT_VALUE),
      utkFlipX(Fps::DFT_INT_VALUE),
      utkScale(Fps::DFT_INT_VALUE),
      utkIndex(Fps::DFT_INT_VALUE),
      dicUtkPos(nullptr),
      atkRangeState(AtkRangeState::UnDefine),
      state(RoleState::UnDefine),
      bodyState(BodyState::UnDefine),
      bodyX(0),
      bodyY(0),
      lsArgsX(nullptr),
      lsArgsY(nullptr),
      lsFpsChange(nullptr),
      lsArgsCbk(nullptr),
      lsArgsEcbk(nullptr) {}

// Built on the first call from the Fps settings of that moment. The merge recognises this record
// by its address, so frames that store nothing should refer to this object and not to a copy.
const GameObjFrameData& GameObjFrameData::emptyFrameData() {
  static const GameObjFrameData empty;
  return empty;
}

// Sets part of the members; the others, such as goon and rcBody, keep what the record held, so a
// running record carries them over from the act before.
void GameObjFrameData::FirstFrameInit(GameObjFrameData& r) {
  r.sFall = "falldown";
  r.utkActive = TrueFalseState::True;
  r.wallReverse = ReverseWallState::Ground;
  r.blockFlipx = TrueFalseState::False;
  r.flipXState = TrueFalseState::True;
  r.selfRL = TrueFalseState::False;
  // In a running record the null and undefined values set here drop what earlier frames left; in a
  // frame-0 record they count as unset and the merge passes over them.
  r.lsFpsChange = nullptr;
  r.lsRcHitBody = nullptr;
  r.utkRotationY = 0;
  r.hitState = HitState::HitNone;
  r.atkFlr = TrueFalseState::False;
  r.utkPosState = UTKPosState::UnDefine;
  r.exHard = 0;
  r.exHitHard = 0;
  r.defHit = 100;
  r.depthUp = TrueFalseState::UnDefine;
  r.sHitGo = "";
}

namespace {

// Reads the members of one frame object into a record, in the order the format lists them.
class FrameReader {
 public:
  FrameReader(const Json::Node& frame, RoleDataStore& store) : f_(frame), store_(store) {}

  std::string_view Text(std::string_view text) { return store_.Text(text); }

  template <class Enum>
  void IntIf(std::string_view member, Enum& field) {
    if (auto v = f_.IntIf(member)) field = Enum(*v);
  }
  void TextIf(std::string_view member, std::string_view& field) {
    if (auto v = f_.StringIf(member)) field = Text(*v);
  }
  template <class Enum>
  void StrictInt(std::string_view member, Enum& field) {
    if (auto v = f_.Get(member)) field = Enum(v->Int());
  }

  // Integers of a ","-separated text; at least `need` of them.
  std::vector<int> Ints(const Json::Node& where, std::string_view member, std::string_view text, std::size_t need) {
    std::vector<std::string_view> parts = SplitText(text, ',');
    // The count is a minimum: further numbers must still parse, though the callers here do not use
    // them. A trailing comma, as in "1,2,3,4,", leaves an empty piece, which raises an error.
    if (parts.size() < need) {
      where.FailMember(member, "\"" + std::string(text) + "\" has fewer than " + std::to_string(need) + " numbers");
    }
    std::vector<int> values;
    values.reserve(parts.size());
    for (std::string_view p : parts) values.push_back(RequireIntText(where, member, p));
    return values;
  }

  const std::vector<std::string_view>* Args(std::string_view args) {
    std::vector<std::string_view> list;
    // An empty text still gives a list of one empty piece, so callers that want no list for it
    // must test before calling.
    for (std::string_view piece : SplitText(args, ',')) list.push_back(Text(piece));
    return store_.Keep(std::move(list));
  }

  const std::vector<ThrowData>* Throws(std::string_view member, bool link) {
    Json::Node array = f_.Require(member);
    std::vector<ThrowData> list;
    array.ForEachElement([&](std::size_t, const Json::Node& e) {
      int x = e.RequireInt("x");
      int y = e.RequireInt("y");
      std::string_view name = Text(e.RequireString("name"));
      // Link points get the same flags that a spawned object has by default; "isb", "isi" and
      // "isis" are not read for them.
      if (link) {
        list.emplace_back(x, y, name, true, true, false);
      } else {
        list.emplace_back(x, y, name, e.IntOr("isb", 1) != 0, e.IntOr("isi", 1) != 0, e.IntOr("isis", 0) != 0);
      }
    });
    return store_.Keep(std::move(list));
  }

  // A member the frame lacks leaves the record's value alone, which is how the defaults of
  // FirstFrameInit survive the decoding of frame 0.
  void Read(GameObjFrameData& r) {
    TextIf("being", r.sBeing);
    TextIf("fall", r.sFall);
    IntIf("gn", r.goon);
    IntIf("defh", r.defHit);
    IntIf("atkF", r.atkFeature);
    IntIf("ex", r.exHard);
    IntIf("exhit", r.exHitHard);
    IntIf("gnd", r.ground);
    TextIf("hitGo", r.sHitGo);
    if (auto v = f_.Get("clrK")) r.bClearKey = v->Int() == 1;
    if (auto text = f_.StringIf("bodyRect")) {
      std::vector<int> v = Ints(f_, "bodyRect", *text, 4);
      r.rcBody = GameRect(v[0], v[1], v[2], v[3]);
    }
    // Without "type" the record keeps its hitState. In a later frame that is UnDefine, so the
    // merge ignores the whole group; in frame 0 it is HitNone from the defaults, so the other
    // members still count.
    if (auto hit = f_.ObjectIf("hitVec")) {
      if (auto v = hit->IntIf("type")) r.hitState = HitState(*v);
      if (auto v = hit->StringIf("sk")) r.sHitShake = Text(*v);
      if (auto v = hit->IntIf("hitPos")) r.hitPosState = HitPosState(*v);
      if (auto v = hit->IntIf("stpFm")) r.hitStopFrame = *v;
      if (auto v = hit->IntIf("vx")) r.hitX = *v;
      if (auto v = hit->IntIf("vy")) r.hitY = *v;
    }
    if (f_.Has("thr")) r.lsThrowData = Throws("thr", false);
    if (f_.Has("lp")) r.lsThrowLinkPos = Throws("lp", true);
    if (auto text = f_.StringIf("hitRect")) {
      // Every complete group of four numbers is a rectangle; a trailing partial group is ignored.
      std::vector<std::string_view> parts = SplitText(*text, ',');
      std::vector<GameRect> rects;
      // With nine numbers, i takes 0 and 4 and stops at 8, since 8 + 3 is not below 9: two
      // rectangles, and the ninth piece is not even parsed. An empty text gives an empty list,
      // which in the merge replaces earlier rectangles.
      for (std::size_t i = 0; i + 3 < parts.size(); i += 4) {
        rects.emplace_back(RequireIntText(f_, "hitRect", parts[i]), RequireIntText(f_, "hitRect", parts[i + 1]),
                           RequireIntText(f_, "hitRect", parts[i + 2]), RequireIntText(f_, "hitRect", parts[i + 3]));
      }
      r.lsRcHitBody = store_.Keep(std::move(rects));
    }
    StrictInt("AtkDst", r.atkDistance);
    StrictInt("fx", r.flipXState);
    StrictInt("selfRL", r.selfRL);
    StrictInt("wr", r.wallReverse);
    StrictInt("bf", r.blockFlipx);
    StrictInt("dpt", r.depthUp);
    StrictInt("atkFlr", r.atkFlr);
    StrictInt("utkSt", r.utkPosState);
    StrictInt("utkAct", r.utkActive);
    if (auto v = f_.Get("utkPt")) {
      std::vector<int> p = Ints(f_, "utkPt", AnyText(*v), 2);
      r.ptUtk = GamePos(p[0], p[1], 0);
    }
    StrictInt("utkRt", r.utkRotationZ);
    StrictInt("utkRtY", r.utkRotationY);
    StrictInt("utkFx", r.utkFlipX);
    StrictInt("utkSc", r.utkScale);
    StrictInt("utkIdx", r.utkIndex);
    if (auto text = f_.StringIf("UtkPos")) {
      // Indexes 1 to 4 exist even when the text names fewer. "2,10,0,5" sets point 2 to (10, 0,
      // 5); a repeated index keeps its last point, and a trailing ";" raises an error, because the
      // empty piece has too few numbers.
      std::map<int, GamePos> points{{1, GamePos::zero}, {2, GamePos::zero}, {3, GamePos::zero}, {4, GamePos::zero}};
      for (std::string_view piece : SplitText(*text, ';')) {
        std::vector<int> v = Ints(f_, "UtkPos", piece, 4);
        points[v[0]] = GamePos(v[1], v[2], v[3]);
      }
      r.dicUtkPos = store_.Keep(std::move(points));
    }
    TextIf("sk", r.sShake);
    IntIf("atkRange", r.atkRangeState);
    IntIf("status", r.state);
    IntIf("bds", r.bodyState);
    IntIf("vx", r.bodyX);
    IntIf("vy", r.bodyY);
    Curve("mX", r.moveTypeX, r.moveTypeXArgs, r.lsArgsX);
    Curve("mY", r.moveTypeY, r.moveTypeYArgs, r.lsArgsY);
    if (auto v = f_.Get("fps")) {
      std::string text = AnyText(*v);
      r.fpsChangeArgs = Text(text);
      // An empty or unset text makes no list, so the merge keeps the earlier one.
      if (!text.empty() && text != Fps::DFT_STRING_VALUE) {
        std::vector<int> values;
        for (std::string_view piece : SplitText(text, ',')) {
          // Empty pieces are skipped here, unlike in the other number lists, and later values move
          // up: "30,,1" gives 30 and 1.
          if (!piece.empty()) values.push_back(RequireIntText(f_, "fps", piece));
        }
        r.lsFpsChange = store_.Keep(std::move(values));
      }
    }
    Callback("cbk", r.callBackName, r.callBackArgs, r.lsArgsCbk);
    Callback("ecbk", r.enemycallBackName, r.enemycallBackArgs, r.lsArgsEcbk);
  }

 private:
  void Curve(std::string_view member, std::string_view& fun, std::string_view& args,
             const std::vector<std::string_view>*& list) {
    auto curve = f_.Get(member);
    if (!curve) return;
    // AnyText returns a temporary string, so its text must go into the store before a view of it
    // is kept.
    fun = Text(AnyText(curve->Require("fun")));
    std::string text = AnyText(curve->Require("args"));
    args = Text(text);
    // The list stays null for empty arguments, whereas Callback makes a list of one empty text
    // when its "args" is empty.
    if (!text.empty() && text != Fps::DFT_STRING_VALUE) list = Args(args);
  }

  void Callback(std::string_view member, std::string_view& fun, std::string_view& args,
                const std::vector<std::string_view>*& list) {
    auto callback = f_.Get(member);
    if (!callback) return;
    fun = Text(AnyText(callback->Require("fun")));
    if (auto a = callback->Get("args")) {
      args = Text(AnyText(*a));
      list = Args(args);
    } else {
      // A callback may lack "args", while a curve must have it; the list then keeps its value,
      // null in a fresh record.
      args = "";
    }
  }

  const Json::Node& f_;
  RoleDataStore& store_;
};

}  // namespace

void GameObjFrameData::DecodeJsonData(GameObjFrameData& record, const Json::Node* frame, RoleDataStore& store) {
  if (!frame) return;
  if (!frame->IsObject()) frame->Fail("expected a frame object");
  FrameReader(*frame, store).Read(record);
}

namespace {

// The members that hold for their frame only: every merge replaces them.
void MergePerFrame(GameObjFrameData& r, const GameObjFrameData& f) {
  r.bClearKey = f.bClearKey;
  r.lsThrowData = f.lsThrowData;
  r.lsThrowLinkPos = f.lsThrowLinkPos;
  r.sShake = f.sShake;
  r.bodyX = f.bodyX;
  r.bodyY = f.bodyY;
  r.moveTypeX = f.moveTypeX;
  r.moveTypeXArgs = f.moveTypeXArgs;
  r.lsArgsX = f.lsArgsX;
  r.moveTypeY = f.moveTypeY;
  r.moveTypeYArgs = f.moveTypeYArgs;
  r.lsArgsY = f.lsArgsY;
  // Just the text is replaced every frame; the parsed list, lsFpsChange, is sticky and is merged
  // with the other sticky members.
  r.fpsChangeArgs = f.fpsChangeArgs;
  r.callBackName = f.callBackName;
  r.callBackArgs = f.callBackArgs;
  r.lsArgsCbk = f.lsArgsCbk;
  r.enemycallBackName = f.enemycallBackName;
  r.enemycallBackArgs = f.enemycallBackArgs;
  r.lsArgsEcbk = f.lsArgsEcbk;
}

}  // namespace

void GameObjFrameData::DecodeJsonData(GameObjFrameData& r, const GameObjFrameData& f) {
  // A text equal to DFT_STRING_VALUE is unset. Records hold their unset texts as one kept copy of
  // the setting (the empty record's), so one comparison tells whether that copy still is unset.
  const std::string_view unsetText = Fps::DFT_STRING_VALUE;
  const std::string_view marker = emptyFrameData().sBeing;
  const bool markerUnset = SameText(marker, unsetText);
  const int unset = Fps::DFT_INT_VALUE;
  const int unset1 = Fps::DFT_INT_VALUE1;
  auto stickyText = [&](std::string_view& to, std::string_view from) {
    // A view of the kept copy is known by its address and size, so its characters need no
    // comparison; other texts are compared by content.
    bool isMarker = from.data() == marker.data() && from.size() == marker.size();
    if (isMarker ? !markerUnset : !SameText(from, unsetText)) to = from;
  };
  // A frame that stores the unset number itself counts as storing nothing, so that number cannot
  // be used to reset a member.
  auto sticky = [](auto& to, auto from, int unsetValue) {
    if (int(from) != unsetValue) to = from;
  };
  // Most frames store nothing and give the empty record. Its set members are unset as long as the
  // settings are those it was made with (its texts hold the marker, its numbers the unset values),
  // so then the merge keeps every sticky member but "bf", whose record value (0) is a set one.
  const GameObjFrameData& empty = emptyFrameData();
  if (&f == &empty && markerUnset && f.goon == unset && f.exHard == unset1) {
    // A record starts with "bf" at 0, not at its unset value, so a frame without "bf" switches it
    // off again. Leaving this line out would make an earlier "bf" last through empty frames.
    sticky(r.blockFlipx, f.blockFlipx, -1);
    MergePerFrame(r, f);
    return;
  }

  stickyText(r.sBeing, f.sBeing);
  stickyText(r.sFall, f.sFall);
  sticky(r.goon, f.goon, unset);
  sticky(r.atkFeature, f.atkFeature, unset);
  sticky(r.exHard, f.exHard, unset1);
  sticky(r.exHitHard, f.exHitHard, unset1);
  sticky(r.defHit, f.defHit, unset);
  sticky(r.depthUp, f.depthUp, -1);
  sticky(r.atkFlr, f.atkFlr, -1);
  sticky(r.ground, f.ground, unset1);
  stickyText(r.sHitGo, f.sHitGo);
  // A zero rectangle stands for unset, so "0,0,0,0" keeps the earlier body; ptUtk below follows
  // the same rule with "0,0".
  if (!(f.rcBody == GameRect::zero)) r.rcBody = f.rcBody;
  // Within the group each member is still sticky: a new type without "vx" keeps the running hitX.
  if (f.hitState != HitState::UnDefine) {
    r.hitState = f.hitState;
    stickyText(r.sHitShake, f.sHitShake);
    sticky(r.hitPosState, f.hitPosState, -1);
    sticky(r.hitStopFrame, f.hitStopFrame, unset);
    sticky(r.hitX, f.hitX, unset);
    sticky(r.hitY, f.hitY, unset);
  }
  // The pointer is tested, not the size, so an empty list clears the earlier rectangles.
  if (f.lsRcHitBody) r.lsRcHitBody = f.lsRcHitBody;
  sticky(r.atkDistance, f.atkDistance, -1);
  sticky(r.wallReverse, f.wallReverse, -1);
  sticky(r.blockFlipx, f.blockFlipx, -1);
  sticky(r.flipXState, f.flipXState, -1);
  sticky(r.selfRL, f.selfRL, -1);
  sticky(r.utkPosState, f.utkPosState, -1);
  if (!(f.ptUtk == GamePos::zero)) r.ptUtk = f.ptUtk;
  sticky(r.utkActive, f.utkActive, -1);
  sticky(r.utkRotationZ, f.utkRotationZ, unset);
  sticky(r.utkRotationY, f.utkRotationY, unset);
  sticky(r.utkFlipX, f.utkFlipX, unset);
  sticky(r.utkScale, f.utkScale, unset);
  sticky(r.utkIndex, f.utkIndex, unset);
  // The map is replaced as a whole: points that the new text does not name do not come from the
  // earlier map.
  if (f.dicUtkPos) r.dicUtkPos = f.dicUtkPos;
  sticky(r.atkRangeState, f.atkRangeState, -1);
  sticky(r.state, f.state, -1);
  sticky(r.bodyState, f.bodyState, -1);
  if (f.lsFpsChange) r.lsFpsChange = f.lsFpsChange;
  MergePerFrame(r, f);
}

}  // namespace Game
