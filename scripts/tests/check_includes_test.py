#!/usr/bin/env python3
"""The include check against the project's own module table, on a small tree made per case."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check_includes.py")
TABLE = os.path.join(HERE, "..", "include-arrows.txt")
sys.path.insert(0, os.path.join(HERE, ".."))
import check_includes  # noqa: E402

# (including file, what it includes, whether the table lets it)
CASES = [
    ("battle/step/A.cpp", "battle/base/B.h", True),
    ("battle/step/A.cpp", "engine/Log.h", False),           # the battle never includes the engine
    ("battle/step/A.cpp", "net/codec/B.h", False),
    ("battle/step/A.cpp", "script/B.h", False),
    ("battle/step/A.cpp", "battle/ai/RoleAI.h", False),     # nor its computer opponent
    ("battle/base/A.h", "battle/keys/B.h", False),           # a wing never includes one above it
    ("battle/keys/A.h", "battle/keys/sub/B.h", True),        # a wing's own subfolder is the wing
    ("battle/ai/A.cpp", "battle/driver/B.h", True),
    ("battle/ai/tests/A.cpp", "battle/tests/Fixture.h", True),
    ("net/Helper.cpp", "engine/Runtime.h", True),
    ("net/Client.cpp", "engine/Runtime.h", False),           # only Helper knows the engine
    ("net/codec/A.cpp", "net/transport/Socket.h", False),
    ("net/transport/kcp/Kcp.cpp", "net/buffer/B.h", True),
    ("net/tests/A.cpp", "net/Helper.h", True),
    ("engine/ui/A.cpp", "engine/Runtime.h", True),           # engine groups are one module
    ("engine/A.cpp", "battle/base/B.h", False),
    ("assets/A.cpp", "battle/data/B.h", True),
    ("ui/A.cpp", "battle/data/B.h", False),
    ("script/bindings/A.cpp", "ui/B.h", True),
    ("tools/x/main.cpp", "net/Helper.h", True),
    ("somewhere/A.cpp", "json/Json.h", False),              # a folder no module holds
]


def make_tree(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as f:
            f.write(text)


class CheckIncludes(unittest.TestCase):
    def setUp(self):
        self.table = check_includes.read_table(TABLE)

    def test_cases_of_the_module_table(self):
        for source, target, allowed in CASES:
            with self.subTest(source=source, target=target), tempfile.TemporaryDirectory() as root:
                make_tree(root, {target: "#pragma once\n", source: f'#include <vector>\n#include "{target}"\n'})
                faults = check_includes.check(root, self.table)
                faults = [f for f in faults if f.startswith(source)]
                self.assertEqual(faults == [], allowed, faults)

    def test_include_beside_the_file_and_outside_the_repository(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {
                "battle/base/A.h": '#include "B.h"\n#include "rapidjson/document.h"\n',
                "battle/base/B.h": "",
                "battle/keys/C.h": "",
                "battle/base/D.h": '#  include "../keys/C.h"\n',  # upward, spelled relative
            })
            faults = check_includes.check(root, self.table)
            self.assertEqual(len(faults), 1, faults)
            self.assertTrue(faults[0].startswith("battle/base/D.h:1: includes battle/keys/C.h"), faults)

    def test_exit_codes(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, {"json/A.h": "", "json/B.cpp": '#include "json/A.h"\n'})
            run = lambda *args: subprocess.run([sys.executable, SCRIPT, "--root", root, "--table", TABLE, *args],
                                               capture_output=True, text=True)
            self.assertEqual(run().returncode, 0)
            make_tree(root, {"json/C.cpp": '#include "engine/Log.h"\n', "engine/Log.h": ""})
            bad = run()
            self.assertEqual(bad.returncode, 1)
            self.assertIn("json/C.cpp:1: includes engine/Log.h (engine); json may include nothing else", bad.stdout)
            bad_table = os.path.join(root, "table.txt")
            make_tree(root, {"table.txt": "json\n"})
            result = subprocess.run([sys.executable, SCRIPT, "--root", root, "--table", bad_table],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 2)
            self.assertIn("names nothing", result.stderr)
            self.assertEqual(run("--bogus").returncode, 2)
            self.assertEqual(run("--help").returncode, 0)


if __name__ == "__main__":
    unittest.main()
