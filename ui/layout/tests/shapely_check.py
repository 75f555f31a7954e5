#!/usr/bin/env python3
"""Checks triangulations against shapely: for each polygon, n - 2 triangles whose areas sum to the
polygon's area and whose union covers it. Input: lines "x,y x,y ...|i j k i j k ...". Exit 0 when
all hold, 1 with the failing polygon on standard error otherwise, 2 without shapely."""
import sys

try:
    from shapely.geometry import Polygon
    from shapely.ops import unary_union
except ImportError:
    sys.exit(2)

bad = 0
for number, line in enumerate(open(sys.argv[1]), 1):
    pts_text, tri_text = line.strip().split("|")
    pts = [tuple(map(float, p.split(","))) for p in pts_text.split()]
    idx = list(map(int, tri_text.split()))
    poly = Polygon(pts)
    if not poly.is_valid:
        print(f"polygon {number}: not simple", file=sys.stderr)
        bad += 1
        continue
    tris = [Polygon([pts[idx[i]], pts[idx[i + 1]], pts[idx[i + 2]]]) for i in range(0, len(idx), 3)]
    area = sum(t.area for t in tris)
    union = unary_union(tris)
    tol = 1e-6 * max(1.0, poly.area)
    if len(tris) != len(pts) - 2 or abs(area - poly.area) > tol or poly.symmetric_difference(union).area > tol:
        print(f"polygon {number}: {len(pts)} points, {len(tris)} triangles, area {area} vs {poly.area}",
              file=sys.stderr)
        bad += 1
sys.exit(1 if bad else 0)
