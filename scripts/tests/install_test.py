#!/usr/bin/env python3
"""A small game project that links fightcore::battle alone and replays records: after cmake --install
of a finished build through find_package(fightcore), and with the source tree as a subproject,
where only the libraries' own dependencies are looked for.  Usage: install_test.py BUILD_DIR SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest

BUILD, SOURCE = sys.argv[1], sys.argv[2]
RECORDS = os.path.join(SOURCE, "data", "sample", "records")
CONSUMER = os.path.join(SOURCE, "scripts", "tests", "consumer")


def run(*command):
    result = subprocess.run(command, capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise AssertionError(f"{' '.join(command)}: exit {result.returncode}\n{result.stdout}\n{result.stderr}")
    return result


def replays(test, build):
    for name in ("knockout", "timeup_life"):
        result = run(os.path.join(build, "replay-record"), os.path.join(RECORDS, name + ".json"),
                     os.path.join(SOURCE, "data", "sample"))
        with open(os.path.join(RECORDS, name + ".result")) as expected:
            test.assertEqual(result.stdout, expected.read())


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
            run("cmake", "-S", CONSUMER, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                f"-DCMAKE_PREFIX_PATH={prefix}")
            run("cmake", "--build", build)
            replays(self, build)

    def test_a_consumer_builds_the_source_tree_as_a_subproject(self):
        with tempfile.TemporaryDirectory() as build:
            run("cmake", "-S", CONSUMER, "-B", build, "-G", "Ninja", f"-DFIGHTCORE_SOURCE={SOURCE}")
            with open(os.path.join(build, "CMakeCache.txt")) as f:
                cache = f.read()
            for test_only in ("GTest_DIR", "benchmark_DIR", "GO_EXECUTABLE", "CLI11_DIR", "Python3_EXECUTABLE"):
                self.assertNotIn(test_only + ":", cache, "a library-only configure looked for " + test_only)
            run("cmake", "--build", build, "--target", "replay-record")
            replays(self, build)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
