#!/usr/bin/env python3
"""Writes what the browser build's page and service worker need to know of the build:

- build.json: the build's version, the sizes of what the page loads before the first frame (for its
  progress bar), and the content files the preloaded package leaves out (music, chapter two's
  sounds), which it puts beside the page to be fetched after the first frame, chapter one's first,
  as a player meets them;
  and the page's own texts in each language of po/ (the entries that name a file of the page);
- sw.js, from the page's template: the version (its cache's name) and every file to keep offline.

    web_content.py ASSETS_DIR OUT_DIR SW_TEMPLATE PO_DIR
"""
import gettext
import hashlib
import io
import json
import re
import shutil
import subprocess
import sys
from pathlib import Path

SKIPPED = {"video"}  # the clips are the page's own files
LOADED = ("llavero.js", "llavero.wasm", "llavero.data")  # fetched by the page before the program starts


def packaged(loader: Path) -> set[str]:
    """The content paths (relative to the content folder) that the program's loader preloads."""
    text = loader.read_text(encoding="utf-8")
    return {m.group(1) for m in re.finditer(r'"filename":\s*"/assets/([^"]+)"', text)}


def left_out(assets: Path, inside: set[str]) -> list[str]:
    found = []
    for f in sorted(assets.rglob("*")):
        rel = f.relative_to(assets).as_posix()
        if f.is_file() and rel.split("/")[0] not in SKIPPED and rel not in inside:
            found.append(rel)
    menu = (assets / "scenes" / "inicio.json").read_text(encoding="utf-8")
    # The main menu's first, then chapter one's, then chapter two's folder, each in name order.
    return sorted(found, key=lambda rel: (f'"{clip(rel)}"' not in menu, rel.count("/"), rel))


def clip(rel: str) -> str:
    """The sound clip a file under sounds/ plays as: its path there without the extension."""
    return rel.removeprefix("sounds/").rsplit(".", 1)[0]


def page_texts(po: Path) -> dict[str, dict[str, str]]:
    """The page's texts in each language of po/LINGUAS, keyed by the game's language code: gettext's
    own tools pick the entries that name a file of the page and compile them, Python's reads them."""
    out = {}
    for line in (po / "LINGUAS").read_text(encoding="utf-8").splitlines():
        name = line.split("#")[0].strip()
        if not name:
            continue
        page = subprocess.run(["msggrep", "--location=src/host/web/page/*", str(po / f"{name}.po")],
                              capture_output=True, check=True).stdout
        compiled = subprocess.run(["msgfmt", "-o", "-", "-"], input=page, capture_output=True, check=True).stdout
        catalog = gettext.GNUTranslations(io.BytesIO(compiled))._catalog
        out[name.replace("_", "-")] = {k: v for k, v in catalog.items() if isinstance(k, str) and k and v}
    return out


def main() -> int:
    assets, out, template, po = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    inside = packaged(out / "llavero.js")
    if not inside:
        print("web_content: llavero.js names no preloaded file", file=sys.stderr)
        return 1
    entries = []
    for rel in left_out(assets, inside):
        if not rel.startswith("sounds/"):
            print(f"web_content: {rel} is left out of the package but only sounds may come later", file=sys.stderr)
            return 1
        target = out / "assets" / rel
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(assets / rel, target)
        entries.append({"path": rel, "clip": clip(rel), "size": target.stat().st_size})
    load = {name: (out / name).stat().st_size for name in LOADED}
    files = sorted(f.relative_to(out).as_posix() for f in out.rglob("*") if f.is_file())
    digest = hashlib.sha256()
    for rel in files:
        digest.update(rel.encode() + b"\0" + (out / rel).read_bytes())
    version = digest.hexdigest()[:16]
    manifest = {"version": version, "load": load, "later": entries, "texts": page_texts(po)}
    (out / "build.json").write_text(json.dumps(manifest, indent=1) + "\n", encoding="utf-8")
    kept = ", ".join(json.dumps(rel) for rel in files + ["build.json"])
    worker = template.read_text(encoding="utf-8").replace("@VERSION@", version).replace("@FILES@", kept)
    (out / "sw.js").write_text(worker, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
