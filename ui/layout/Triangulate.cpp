#include "ui/layout/Triangulate.h"

namespace Pax {

using Engine::UI::Vector2;

float PolygonArea(const std::vector<Vector2>& points) {
  double a = 0;
  std::size_t n = points.size();
  for (std::size_t p = n - 1, q = 0; q < n; p = q++) {
    a += static_cast<double>(points[p].x) * points[q].y - static_cast<double>(points[q].x) * points[p].y;
  }
  return static_cast<float>(a * 0.5);
}

namespace {

constexpr double kEpsilon = 1e-10;

bool InsideTriangle(double ax, double ay, double bx, double by, double cx, double cy, double px, double py) {
  double abp = (cx - bx) * (py - by) - (cy - by) * (px - bx);
  double bcp = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
  double cap = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
  return abp >= 0 && bcp >= 0 && cap >= 0;
}

// Whether u, v, w (in the working list's order) make an ear: convex and holding no other point.
bool Snip(const std::vector<Vector2>& pts, int u, int v, int w, int n, const std::vector<int>& V) {
  double ax = pts[V[u]].x, ay = pts[V[u]].y, bx = pts[V[v]].x, by = pts[V[v]].y, cx = pts[V[w]].x, cy = pts[V[w]].y;
  if ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax) < kEpsilon) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    const Vector2& q = pts[V[p]];
    // A point on a corner of the ear (a repeated corner) does not block it.
    if ((q.x == ax && q.y == ay) || (q.x == bx && q.y == by) || (q.x == cx && q.y == cy)) continue;
    if (InsideTriangle(ax, ay, bx, by, cx, cy, q.x, q.y)) return false;
  }
  return true;
}

}  // namespace

void Triangulate(const std::vector<Vector2>& points, std::vector<int>& out, std::vector<int>& V) {
  out.clear();
  int n = static_cast<int>(points.size());
  if (n < 3) return;
  V.resize(static_cast<std::size_t>(n));
  // The working list runs counter-clockwise.
  if (PolygonArea(points) > 0) {
    for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = i;
  } else {
    for (int i = 0; i < n; ++i) V[static_cast<std::size_t>(i)] = n - 1 - i;
  }
  int nv = n;
  int guard = 2 * nv;  // no ear found in a whole round: not a simple polygon
  for (int v = nv - 1; nv > 2;) {
    if (guard-- <= 0) {
      out.clear();
      return;
    }
    int u = v;
    if (nv <= u) u = 0;
    v = u + 1;
    if (nv <= v) v = 0;
    int w = v + 1;
    if (nv <= w) w = 0;
    if (Snip(points, u, v, w, nv, V)) {
      out.push_back(V[static_cast<std::size_t>(u)]);
      out.push_back(V[static_cast<std::size_t>(v)]);
      out.push_back(V[static_cast<std::size_t>(w)]);
      V.erase(V.begin() + v);
      --nv;
      guard = 2 * nv;
    }
  }
}

std::vector<int> Triangulate(const std::vector<Vector2>& points) {
  std::vector<int> out, scratch;
  Triangulate(points, out, scratch);
  return out;
}

}  // namespace Pax
