#!/usr/bin/env python3
"""The class reference's generator on listings of its own: a class, field or operation without its
line of description is refused by name, whether writing or checking; a listing fully described is
not."""
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "make_levels_reference.sh"

DESCRIBED = """\
Caja
  about a box
  field ancho : float = 1 -- width in units
  op abre() -- opens it
"""

# (listing, what the refusal names; empty when nothing is missing)
CASES = [
    (DESCRIBED, []),
    (DESCRIBED + "Puerta\n  about a door\n  field num : int = 0\n  field este : object reference \"#id\", required\n",
     ["field Puerta.num", "field Puerta.este"]),
    ("Muda\n  field x : float = 0 -- across\n" + DESCRIBED, ["class Muda"]),
    (DESCRIBED + "Ultima\n", ["class Ultima"]),
    (DESCRIBED + "Boton\n  about a button\n  op pulsa()\n  op carga(scene name) -- loads it\n  op CargaNivel(scene name)\n",
     ["operation Boton.pulsa", "operation Boton.CargaNivel"]),
]


class LevelsReference(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name)
        # The script works from its repository: a copy of it in a small tree with a reference of its own.
        (self.root / "scripts").mkdir()
        (self.root / "docs").mkdir()
        shutil.copy(SCRIPT, self.root / "scripts")
        (self.root / "docs" / "classes.md").write_text("stale\n")

    def tearDown(self):
        self.dir.cleanup()

    def run_script(self, listing, *flags):
        (self.root / "listing.txt").write_text(listing)
        fake = self.root / "llavero"
        fake.write_text('#!/bin/sh\ncat "$(dirname "$0")/listing.txt"\n')
        fake.chmod(0o755)
        return subprocess.run(["sh", str(self.root / "scripts" / SCRIPT.name), *flags, str(fake)],
                              capture_output=True, text=True)

    def test_each_undescribed_class_and_field_is_named(self):
        for listing, missing in CASES:
            for flags in ((), ("--check",)):
                with self.subTest(missing=missing, flags=flags):
                    r = self.run_script(listing, *flags)
                    named = [line.removeprefix("no description: ") for line in r.stderr.splitlines()
                             if line.startswith("no description: ")]
                    self.assertEqual(named, missing)
                    if missing:
                        self.assertNotEqual(r.returncode, 0)

    def test_refused_listing_leaves_the_reference_alone(self):
        r = self.run_script(CASES[1][0])
        self.assertNotEqual(r.returncode, 0)
        self.assertEqual((self.root / "docs" / "classes.md").read_text(), "stale\n")

    def test_described_listing_is_written(self):
        r = self.run_script(DESCRIBED)
        self.assertEqual(r.returncode, 0, r.stderr)
        text = (self.root / "docs" / "classes.md").read_text()
        self.assertIn("- field `ancho`: float = 1 — width in units", text)


if __name__ == "__main__":
    unittest.main()
