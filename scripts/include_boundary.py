#!/usr/bin/env python3
"""The game folders include the host's public headers and nothing of what lies under them: no SDL,
Box2D or JSON header and no host internal. Names each file and header that does; exit 1 then.

    include_boundary.py SOURCE_ROOT FOLDER...

FOLDER names a game folder under src/; the build passes its own list (CMakeLists.txt's
llavero_game_folders), so the folders are written down once.
A public host header is one at the top of src/host/; the internals are in folders under it. The
build keeps internals out of the game's include path (CMakeLists.txt's game_include); this check
also covers the libraries in the system's own folder, which every compile can reach."""
import re
import sys
from pathlib import Path

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LIBRARIES = (
    (re.compile(r"^SDL"), "SDL is the backends' (host/sdl/, host/web/)"),
    (re.compile(r"^box2d/"), "Box2D is the physics facade's (host/physics.h)"),
    (re.compile(r"^nlohmann/"), "JSON is the loader's (host/loader/)"),
)


def fault(header, host_root):
    """Why a game file may not include `header`, or None when it may."""
    for pattern, why in LIBRARIES:
        if pattern.match(header):
            return why
    parts = header.split("/")
    if ".." in parts:
        return "a game include never climbs out of the include path"
    if parts[0] == "host":
        if len(parts) > 2:
            return "a host internal; the game sees only the headers at the top of src/host/"
        if not (host_root / parts[1]).is_file():
            return "not a public host header (none at the top of src/host/)"
    return None


def faults(root, folders):
    """(file, line number, header, why) for every include in the game folders that breaks the rule."""
    host_root = root / "src" / "host"
    found = []
    for folder in folders:
        for path in sorted((root / "src" / folder).rglob("*")):
            if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                header = match.group(2).strip()
                why = fault(header, host_root)
                if why:
                    shown = f"<{header}>" if match.group(1) == "<" else f'"{header}"'
                    found.append((path.relative_to(root).as_posix(), number, shown, why))
    return found


def main(argv):
    if len(argv) < 3:
        print("usage: include_boundary.py SOURCE_ROOT FOLDER...", file=sys.stderr)
        return 2
    root, folders = Path(argv[1]), tuple(argv[2:])
    for folder in ("host",) + folders:
        if not (root / "src" / folder).is_dir():
            print(f"include_boundary: {root} holds no src/{folder}/", file=sys.stderr)
            return 2
    found = faults(root, folders)
    for file, number, header, why in found:
        print(f"{file}:{number}: includes {header}: {why}")
    if found:
        print(f"include_boundary: {len(found)} include(s) past the host's public headers")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
