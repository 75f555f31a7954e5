#pragma once
// The AR display's scale and the gate that decides when a tap places the content. The AR service
// itself (sessions, plane tracking, camera raycasts) is not on this machine: these are the steps
// the session manager runs on what that service reports.
namespace Pax::AR {

constexpr float MINSCALE = 0.05f, MAXSCALE = 1.0f, DISTANCESCALE = 0.2f;

// The display scale and its rate (0..1) kept together: either setter clamps and derives the other.
class DisplayScale {
 public:
  float Scale() const { return scale_; }
  float Rate() const { return rate_; }
  void SetScale(float v);
  void SetRate(float v);
  // The scale for content placed at a hit `distance` away.
  void PlaceAt(float distance) { SetScale(distance * DISTANCESCALE); }
  // A horizontal swipe step: x > 0 grows by 3 %, x < 0 shrinks by 3 %.
  void Step(int x);
  // How far a vertical swipe step moves the display along its z axis.
  float DepthStep(int y) const;

 private:
  float rate_ = 1, scale_ = MINSCALE;
};

// Placement timing while the session looks for a plane: `time` (since the session opened) grows
// only on frames after a plane has been hit (`isHit`, kept until the placement); a tap places the
// content once that time passed 0.5 s, when the touch has just ended and did not begin on a UI
// element. One frame; true when the content is to be placed now (`isHit` is then cleared).
bool PlacementDue(bool& isHit, float& time, bool hitNow, float frameTime, bool touching, bool touchEnded,
                  bool touchOnUI);

}  // namespace Pax::AR
