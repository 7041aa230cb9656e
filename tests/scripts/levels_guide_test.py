#!/usr/bin/env python3
"""The level guide's first level and its script, as the guide prints them, on a copy of the shipped
content: the check passes it and the script plays it to its exit at every frame rate the levels'
own scripts are played at."""
import math
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GUIDE = ROOT / "docs" / "levels.md"
RATES = (30, 60, 120, 144)


def block_after(text, heading):
    """The first fenced block after a heading, without its fences."""
    rest = text[text.index(heading):]
    start = rest.index("```")
    body = rest.index("\n", start) + 1
    return rest[body:rest.index("```", body)]


class LevelsGuide(unittest.TestCase):
    llavero = None

    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.assets = Path(cls.dir.name) / "assets"
        shutil.copytree(ROOT / "assets", cls.assets)
        guide = GUIDE.read_text()
        (cls.assets / "scenes" / "Prueba.json").write_text(block_after(guide, "## A first level, whole"))
        cls.script = Path(cls.dir.name) / "Prueba.txt"
        cls.script.write_text(block_after(guide, "## Testing a level with a script"))

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def run_llavero(self, *args):
        return subprocess.run([self.llavero, *args, "--assets", str(self.assets)], capture_output=True, text=True)

    def test_the_check_passes_the_level(self):
        r = self.run_llavero("check")
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_the_script_plays_the_level_to_its_exit_at_every_rate(self):
        last = max(float(line.split()[0]) + (float(line.split()[-1]) if " await " in line else 0)
                   for line in self.script.read_text().splitlines() if line and not line.startswith("#"))
        for rate in RATES:
            with self.subTest(rate=rate):
                # A save of its own each time: a key taken in one run would be gone in the next.
                with tempfile.TemporaryDirectory() as save:
                    r = self.run_llavero("--headless", "--scene", "Prueba", "--script", str(self.script),
                                         "--frames", str(math.ceil(last * rate) + rate), "--dt", repr(1 / rate),
                                         "--data-dir", save)
                self.assertEqual(r.returncode, 0, r.stderr[-2000:])


if __name__ == "__main__":
    LevelsGuide.llavero = sys.argv.pop(1)
    unittest.main()
