#!/usr/bin/env python3
"""cmake --install of a finished build, then a small game project that does find_package(fightcore),
links fightcore::battle alone and replays a record: it must configure, build and give the record's
expected result.  Usage: install_test.py BUILD_DIR SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest

BUILD, SOURCE = sys.argv[1], sys.argv[2]
RECORDS = os.path.join(SOURCE, "data", "sample", "records")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)}: exit {result.returncode}\n{result.stdout}\n{result.stderr}")
    return result


class Install(unittest.TestCase):
    def test_a_consumer_finds_the_package_and_replays_a_record(self):
        with tempfile.TemporaryDirectory() as work:
            prefix, build = os.path.join(work, "prefix"), os.path.join(work, "build")
            run("cmake", "--install", BUILD, "--prefix", prefix)
            package = os.path.join(prefix, "lib", "cmake", "fightcore")
            self.assertTrue(os.path.isfile(os.path.join(package, "fightcoreConfig.cmake")))
            self.assertTrue(os.path.isfile(os.path.join(prefix, "include", "battle", "driver", "GameManager.h")))
            self.assertFalse(os.path.exists(os.path.join(prefix, "include", "battle", "tests")))
            self.assertTrue(os.path.isfile(os.path.join(prefix, "bin", "fc-replay")))
            run("cmake", "-S", os.path.join(SOURCE, "scripts", "tests", "consumer"), "-B", build, "-G", "Ninja",
                "-DCMAKE_BUILD_TYPE=Release", f"-DCMAKE_PREFIX_PATH={prefix}")
            run("cmake", "--build", build)
            for name in ("knockout", "timeup_life"):
                result = run(os.path.join(build, "replay-record"), os.path.join(RECORDS, name + ".json"),
                             os.path.join(SOURCE, "data", "sample"))
                with open(os.path.join(RECORDS, name + ".result")) as expected:
                    self.assertEqual(result.stdout, expected.read())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
