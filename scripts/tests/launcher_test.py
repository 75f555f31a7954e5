#!/usr/bin/env python3
"""The launcher and the package installer from the outside: help and usage errors answered before
anything is installed or built, exit codes, and nothing but results on standard output.
Usage: launcher_test.py SOURCE_DIR"""
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv[1]


def run(command, env=None, cwd=None):
    return subprocess.run(command, capture_output=True, text=True, timeout=60, env=env, cwd=cwd)


class Launcher(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        # A build folder that must stay absent: none of these runs may install or build anything.
        self.build = os.path.join(self.work.name, "build")
        self.env = dict(os.environ, FIGHTCORE_BUILD_DIR=self.build)

    def tearDown(self):
        self.assertFalse(os.path.exists(self.build), "the launcher built where it only had to answer")
        self.work.cleanup()

    def launch(self, *args):
        return run([os.path.join(SOURCE, "fightcore"), *args], env=self.env)

    def test_help_lists_the_tools_and_the_benchmark_areas(self):
        for flag in ("--help", "-h", "help"):
            r = self.launch(flag)
            self.assertEqual(r.returncode, 0, r.stderr)
            self.assertEqual(r.stderr, "")
            self.assertIn("./fightcore test [PATTERN]", r.stdout)
            tools = next(line for line in r.stdout.splitlines() if line.startswith("tools: "))
            for tool in ("battle", "combo", "data", "proto", "replay"):
                self.assertIn(tool, tools.split(": ")[1].split(", "))
            areas = next(line for line in r.stdout.splitlines() if line.startswith("benchmark areas: "))
            for area in ("ai", "battle", "data", "engine", "net", "net-transport"):
                self.assertIn(area, areas.split(": ")[1].split(", "))

    def test_bad_usage_is_exit_2_with_the_reason(self):
        cases = [
            ((), "./fightcore test [PATTERN]"),
            (("bench",), "bench needs an area: ai, "),
            (("bench", "nosuch"), "no benchmark area 'nosuch'; the areas: ai, "),
            (("bench", "net-transport-x"), "no benchmark area 'net-transport-x'"),
            (("nosuch", "--help"), "unknown command or tool 'nosuch'; the tools: battle, combo, data, "),
        ]
        for args, reason in cases:
            r = self.launch(*args)
            self.assertEqual(r.returncode, 2, args)
            self.assertEqual(r.stdout, "", args)
            self.assertIn(reason, r.stderr, args)


class Deps(unittest.TestCase):
    """scripts/deps.sh with stand-ins for dpkg-query, apt-get and sudo on the PATH: every package
    missing, and apt talking on standard output as it does."""

    def setUp(self):
        self.work = tempfile.TemporaryDirectory()
        fake = os.path.join(self.work.name, "bin")
        os.mkdir(fake)
        self.calls = os.path.join(self.work.name, "calls")
        scripts = {
            "dpkg-query": "exit 1",
            "apt-get": f'echo "apt-get $*" >>{self.calls}; echo "Reading package lists... $1"',
            "sudo": 'exec "$@"',
        }
        for name, body in scripts.items():
            path = os.path.join(fake, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n" + body + "\n")
            os.chmod(path, 0o755)
        self.lists = os.path.join(self.work.name, "lists")
        os.mkdir(self.lists)
        self.env = dict(os.environ, PATH=fake + os.pathsep + os.environ["PATH"], FIGHTCORE_APT_LISTS=self.lists)

    def tearDown(self):
        self.work.cleanup()

    def deps(self, *args):
        return run([os.path.join(SOURCE, "scripts", "deps.sh"), *args], env=self.env)

    def calls_made(self):
        with open(self.calls) as f:
            return [line.split()[1] for line in f]

    def test_apt_reports_on_standard_error_only(self):
        r = self.deps()
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(r.stdout, "")
        self.assertIn("Reading package lists... install", r.stderr)
        self.assertIn("fightcore: installing", r.stderr)

    def test_a_machine_without_package_lists_updates_first(self):
        self.assertEqual(self.deps().returncode, 0)
        self.assertEqual(self.calls_made(), ["update", "install"])
        os.remove(self.calls)
        with open(os.path.join(self.lists, "deb.debian.org_debian_dists_bookworm_main_binary-amd64_Packages"), "w"):
            pass
        self.assertEqual(self.deps().returncode, 0)
        self.assertEqual(self.calls_made(), ["install"])

    def test_levels_pick_the_lists(self):
        libraries = self.deps("libraries").stderr
        self.assertIn("rapidjson-dev", libraries)
        self.assertNotIn("libgtest-dev", libraries)
        self.assertNotIn("clang", libraries.split())
        tests = self.deps("tests").stderr
        self.assertIn("libgtest-dev", tests)
        self.assertIn("golang-go", tests)
        self.assertNotIn("libclang-rt-dev", tests)
        self.assertIn("libclang-rt-dev", self.deps("all").stderr)
        bad = self.deps("everything")
        self.assertEqual(bad.returncode, 2)
        self.assertIn("usage: scripts/deps.sh", bad.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
