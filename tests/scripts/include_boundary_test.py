#!/usr/bin/env python3
"""The include checker on a small tree of its own: each include of the table in a game file of its
own, and the checker's report naming exactly the bad ones, by file, line and header."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "include_boundary.py"
# The fixture's game folders, passed as the build passes its own.
GAME_FOLDERS = ("state", "player", "enemies", "level", "ui", "ads")

# (file, include line, why it is refused; None when it is allowed)
CASES = [
    ("state/ok_public.cpp", '#include "host/behaviour.h"', None),
    ("level/ok_game.h", '#include "state/nombres.h"', None),
    ("ui/ok_std.cpp", "#include <vector>", None),
    ("ui/ok_comment.cpp", '// #include <SDL.h> only in a comment', None),
    ("player/sdl.cpp", "#include <SDL.h>", "SDL is the backends'"),
    ("player/sdl2.h", "#  include <SDL2/SDL_mixer.h>", "SDL is the backends'"),
    ("enemies/box2d.cpp", '#include "box2d/box2d.h"', "Box2D is the physics facade's"),
    ("ads/json.cpp", "#include <nlohmann/json.hpp>", "JSON is the loader's"),
    ("state/loader.cpp", '#include "host/loader/scene_builder.h"', "a host internal"),
    ("state/backend.h", '#include "host/sdl/renderer.h"', "a host internal"),
    ("level/missing.cpp", '#include "host/scene_builder.h"', "not a public host header"),
    ("ui/climb.cpp", '#include "../host/loader/scene_file.h"', "never climbs"),
    ("ui/climb_link.cpp", '#include "state/../host/files/file_writer.h"', "never climbs"),
    ("ui/deep/nested.cpp", '#include "host/files/regular_file.h"', "a host internal"),
]


def run(root):
    return subprocess.run([sys.executable, str(SCRIPT), str(root), *GAME_FOLDERS], capture_output=True, text=True)


class IncludeBoundary(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        src = self.root / "src"
        for folder in ("host", "host/loader") + GAME_FOLDERS:
            (src / folder).mkdir(parents=True)
        (src / "host" / "behaviour.h").write_text("#pragma once\n")
        (src / "host" / "loader" / "scene_builder.h").write_text("#pragma once\n")

    def tearDown(self):
        self.dir.cleanup()

    def write(self, file, line):
        path = self.root / "src" / file
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f"#pragma once\n{line}\n")

    def test_names_each_bad_include_by_file_line_and_header(self):
        for file, line, _ in CASES:
            self.write(file, line)
        result = run(self.root)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        reported = {}
        for out in result.stdout.splitlines()[:-1]:
            place, _, rest = out.partition(": includes ")
            reported[place] = rest
        for file, line, why in CASES:
            with self.subTest(file=file):
                place = f"src/{file}:2"
                if why is None:
                    self.assertNotIn(place, reported)
                else:
                    header = line.split("include", 1)[1].strip()
                    self.assertIn(place, reported)
                    self.assertTrue(reported[place].startswith(header + ": "), reported[place])
                    self.assertIn(why, reported[place])
        bad = sum(1 for _, _, why in CASES if why)
        self.assertEqual(len(reported), bad)
        self.assertIn(f"{bad} include(s)", result.stdout.splitlines()[-1])

    def test_a_clean_tree_passes(self):
        for file, line, why in CASES:
            if why is None:
                self.write(file, line)
        result = run(self.root)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_a_root_without_the_game_folders_is_refused(self):
        (self.root / "src" / "ads").rmdir()
        result = run(self.root)
        self.assertEqual(result.returncode, 2)
        self.assertIn("src/ads/", result.stderr)


if __name__ == "__main__":
    unittest.main()
