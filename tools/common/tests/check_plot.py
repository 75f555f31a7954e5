#!/usr/bin/env python3
"""The battle plot read back by an independent parser (python's xml): a well-formed SVG whose
series, marks and title say what the battle did.  Usage: check_plot.py BIN_DIR SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

BIN, SOURCE = sys.argv[1], sys.argv[2]
RECORDS = os.path.join(SOURCE, "data", "sample", "records")
SVG = "{http://www.w3.org/2000/svg}"


def plot(tool, *args):
    """Runs the tool with --plot; the parsed root, the tool's standard output and standard error."""
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "battle.svg")
        run = subprocess.run([os.path.join(BIN, tool), *args, "--plot", out], capture_output=True, text=True,
                             timeout=120, env=dict(os.environ, FIGHTCORE_ROOT=SOURCE))
        if run.returncode != 0:
            raise AssertionError(f"{tool} {args}: exit {run.returncode}: {run.stderr}")
        return ET.parse(out).getroot(), run.stdout, run.stderr


def points(root, name):
    line = root.find(f"{SVG}polyline[@id='{name}']")
    assert line is not None, f"no series {name}"
    return [tuple(float(v) for v in p.split(",")) for p in line.get("points").split()]


def marks(root, kind, side):
    return [m for m in root.iter() if m.get("class") == kind and m.get("data-side") == side]


class Plot(unittest.TestCase):
    def check_frame(self, root, sentence):
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.find(SVG + "title").text, sentence)
        width, height = (float(v) for v in root.get("viewBox").split()[2:])
        for side in ("red", "blue"):
            for quantity in ("life", "power"):
                series = points(root, f"{side}-{quantity}")
                self.assertGreaterEqual(len(series), 2)
                self.assertTrue(all(0 <= x <= width and 0 <= y <= height for x, y in series))
                xs = [x for x, _ in series]
                self.assertEqual(xs, sorted(xs), "frames run left to right")

    def test_knockout_replay(self):
        root, out, err = plot("fc-replay", os.path.join(RECORDS, "knockout.json"))
        self.assertEqual(out, open(os.path.join(RECORDS, "knockout.result")).read())
        self.check_frame(root, err.strip())
        self.assertIn("beats blue (1002) by knockout at frame 45", err)
        red, blue = points(root, "red-life"), points(root, "blue-life")
        self.assertEqual(len({y for _, y in red}), 1, "red takes no hit")
        self.assertGreater(blue[-1][1], blue[0][1], "blue's life falls (down the picture)")
        self.assertGreater(len(marks(root, "hit", "blue")), 0)
        self.assertEqual(marks(root, "hit", "red"), [])

    def test_guarded_replay(self):
        root, _, err = plot("fc-replay", os.path.join(RECORDS, "guard.json"))
        self.check_frame(root, err.strip())
        self.assertGreater(len(marks(root, "guard", "blue")), 0)

    def test_ai_battle(self):
        root, out, err = plot("fc-battle", "--ai1", "100", "--ai2", "normal", "--seed", "1")
        self.assertTrue(out.startswith('{"grs":'))
        self.check_frame(root, err.strip())
        self.assertIn("red (1001, AI level 100)", err)
        self.assertGreater(len(marks(root, "hit", "red")) + len(marks(root, "hit", "blue")), 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
