#pragma once
// Ear clipping of a simple polygon (either winding, convex or not): index triples over the points,
// n - 2 of them for n >= 3 points; empty when the polygon has fewer than 3 points or is degenerate.
#include <vector>

#include "engine/ui/Geometry.h"

namespace Pax {

float PolygonArea(const std::vector<Engine::UI::Vector2>& points);  // signed: positive counter-clockwise
std::vector<int> Triangulate(const std::vector<Engine::UI::Vector2>& points);
// The same into `out` (cleared first), reusing `scratch` for the working index list.
void Triangulate(const std::vector<Engine::UI::Vector2>& points, std::vector<int>& out, std::vector<int>& scratch);

}  // namespace Pax
