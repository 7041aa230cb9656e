#!/usr/bin/env python3
"""Writes tests/data/content/whole_game.txt, whole_game_keys.txt and first_run_continue.txt from the
level scripts.

Each level's part opens with an await on its scene, so its own script's times count from the
moment the level is there; run it again after changing a level script.

A part is (the comment that opens it, its lines as (seconds, event), the scene it waits for first,
or None): the written script plays the parts one after the other."""
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "content")
INPUT_VERBS = ("press", "release", "tap", "tilt", "click", "hold")


def walk_back_in_bosque(lines):
    """Bosque entered at entry point b, 20 units right of where the level's own script starts.

    Walk back first, and turn when the player is there rather than at a set moment, which a frame
    rate that does not divide the walk's time would miss. The await holds 0.05 s after its own time
    and the lines after it count from then."""
    out, late = [], 0.0
    for t, event in lines:
        if t == 6.8 and event == "press D":
            out += [(6.0, "press A"), (6.75, "await player.x 10 1"), (6.75, "release A"),
                    (6.75, "press D")]
            late = 0.05
        else:
            out.append((round(t - late, 3), event))
    return out


def inputs_only(lines):
    """Only the inputs and the scene awaits: the level's expectations do not hold on this path."""
    return [(t, e) for t, e in lines if e.split()[0] in INPUT_VERBS or e.startswith("await scene")]


# Each level as the whole-game scripts play it: (its script, its scene, how its lines are taken).
CHAPTER_ONE = [
    ("ch1/RLogonim1.txt", "RLogonim1", None),
    ("ch1/Bosque.txt", "Bosque", walk_back_in_bosque),
    ("ch1/WN1.txt", "WN1", inputs_only),
    ("ch1/Bolas1.txt", "Bolas1", None),
]
CHAPTER_TWO = [
    ("ch2/tuto2.txt", "tuto2", None),
    ("ch2/N2.1.txt", "N2.1", None),
    ("ch2/camino4.txt", "camino4", None),
    ("ch2/camino3.txt", "camino3", None),
    ("ch2/N2.5.txt", "N2.5", None),
    ("ch2/N2.6.txt", "N2.6", None),
]


def read_level(path):
    """The timed lines of a level script, comments and blank lines left out."""
    with open(os.path.join(CONTENT, path)) as f:
        text = f.read()
    lines = []
    for line in text.split("\n"):
        if line and not line.startswith("#"):
            t, event = line.split(" ", 1)
            lines.append((float(t), event))
    return lines


def level_parts(levels):
    parts = []
    for path, scene, take in levels:
        lines = read_level(path)
        parts.append((f"# {path}", take(lines) if take else lines, scene))
    return parts


def looks_at(event, scene):
    """Whether a line expects or awaits `scene`."""
    words = event.split()
    return words[:2] in (["expect", "scene"], ["await", "scene"]) and words[2] == scene


def stop_at_next_scene(parts):
    """Each level part ends before its first line that looks at the next part's scene."""
    out = list(parts)
    for k in range(1, len(parts) - 1):
        head, lines, scene = parts[k]
        following = parts[k + 1][2]
        cut = next((i for i, (_, e) in enumerate(lines) if looks_at(e, following)), None)
        if cut is not None:
            out[k] = (head, lines[:cut], scene)
    return out


def with_no_spare_life(parts):
    """Level parts played after every spare life was spent: no life is left, and the count of enemy
    entries differs from each level's own (every life was spent in the first gap)."""
    out = []
    for head, lines, scene in parts:
        kept = [(t, "expect vidas 0" if e.startswith("expect vidas ") else e) for t, e in lines]
        out.append((head, [(t, e) for t, e in kept if not e.startswith("expect nm ")], scene))
    return out


def seconds(x):
    return f"{x:.3f}".rstrip("0").rstrip(".")


def timeline(parts, level=("release D", "tilt 0")):
    """The script's lines: each part's times count from the await that opens it, or from the end of
    the part before; a part that waits for its scene starts with the `level` lines."""
    out, base = [], 0.0
    for head, lines, scene in parts:
        out.append(head)
        if scene:
            base = round(base + 0.1, 3)
            at = seconds(base)
            out += [f"{at} await scene {scene} 60"] + [f"{at} {e}" for e in level]
        last = base
        for t, event in lines:
            last = round(base + t, 3)
            out.append(f"{seconds(last)} {event}")
        base = last
    return out


def write_script(name, parts, level=("release D", "tilt 0")):
    with open(os.path.join(CONTENT, name), "w") as f:
        f.write("\n".join(timeline(stop_at_next_scene(parts), level)) + "\n")


FIRST_RUN_HEAD = """\
# A first run from the main menu: the player walks right into the first gap on every start, spends
# all five spare lives, reaches the continue screen, watches a rewarded video to the end, and then
# plays chapter one to its end with no spare life (the chapter-one level scripts, as in
# whole_game.txt, each from the moment its level is back). The save file then holds T1 and "WN1"."""
FIRST_RUN = [
    (0.2, "expect scene inicio"), (0.3, "click jugar"), (0.4, "expect scene RLogonim1"),
    (0.4, "press D"), (0.5, "await scene continue 120"), (0.5, "expect vidas 0"),
    (0.5, "expect nm 6"), (0.5, "expect C2 false"), (0.5, "release D"),
    (0.9, "expect video.shown true"), (1.0, "click video"), (1.2, "ad finished"),
]
BACK_AFTER_THE_VIDEO = [(0.0, "expect vidas 0"), (0.0, "expect video 1")]
CHAPTER_ONE_DONE = [
    (0.0, "expect T1 true"), (0.0, "expect Gnivel WN1"), (0.0, "expect vidas 0"),
]


def first_run_continue():
    """A first run through every life and a rewarded continue to the end of chapter one."""
    levels = with_no_spare_life(level_parts(CHAPTER_ONE))
    head, lines, scene = levels[0]
    levels[0] = (head, BACK_AFTER_THE_VIDEO + lines, scene)
    return ([(FIRST_RUN_HEAD, FIRST_RUN, None)] + levels
            + [("# the main menu again, chapter one done", CHAPTER_ONE_DONE, "inicio")])


WHOLE_GAME_HEAD = """\
# The whole game from a fresh save: the main menu, chapter one to its end (the chapter-one level
# scripts, each from the moment its level is there), the tutorial offered once by the play button,
# chapter two to its end (its level scripts likewise), the credits, and the chapter index showing both
# chapters done. Each level's lines count from the await that opens its part and stop where they
# look at the next part's scene. In WN1 only the inputs are played: with key 1 taken in Bosque its
# staged moment differs from the level's own script. Bosque is entered at its entry point b, so its
# part first walks back to where its own script starts.
# main menu, first run"""
FIRST_MENU = [
    (0.2, "expect scene inicio"), (0.2, "expect T1 false"), (0.2, "expect p2 true"),
    (0.3, "click jugar"),
]
MENU_AFTER_CHAPTER_ONE_HEAD = (
    "# main menu after chapter one: play opens the tutorial of chapter two")
MENU_AFTER_CHAPTER_ONE = [
    (0.0, "expect T1 true"), (0.0, "expect T2 false"), (0.0, "expect p2 true"),
    (0.1, "click jugar"),
]
CREDITS_AND_INDEX_HEAD = (
    "# the credits, the main menu, and the chapter index showing both chapters done")
CREDITS_AND_INDEX = [
    (0.0, "expect T1 true"), (0.0, "expect T2 true"), (0.0, "expect Gnivel tuto2"),
    (0.1, "click volver"), (0.4, "expect scene inicio"), (0.5, "click capitulos"),
    (0.8, "expect scene indice"), (0.8, "expect cap1.shown true"),
    (0.8, "expect cali1.shown true"), (0.8, "expect cap2.shown true"),
    (0.8, "expect cali2.shown true"), (0.9, "click volver"), (1.2, "expect scene inicio"),
    (1.3, "click jugar"), (1.6, "expect scene tuto2"), (1.6, "expect p2 false"),
]


def whole_game():
    return ([(WHOLE_GAME_HEAD, FIRST_MENU, None)]
            + level_parts(CHAPTER_ONE)
            + [(MENU_AFTER_CHAPTER_ONE_HEAD, MENU_AFTER_CHAPTER_ONE, "inicio")]
            + level_parts(CHAPTER_TWO)
            + [(CREDITS_AND_INDEX_HEAD, CREDITS_AND_INDEX, "creditos")])


WHOLE_GAME_KEYS_HEAD = """\
# The whole game of whole_game.txt by the keyboard alone: the focus starts on Jugar and comes back to
# the button that left a screen; Return presses, Escape goes back. The levels play as in
# whole_game.txt, and chapter two's flights steer with the arrow keys (each a full tilt) pressed for
# the share of every quarter second that the level script's tilt gives.
# main menu, first run"""
# What a menu click of whole_game.txt is with keys, on the screen it is made on.
MENU_KEYS = {
    "click jugar": ["tap Return"],
    "click capitulos": ["tap Down", "tap Return"],  # the first key already showed the focus
    "click volver": ["tap Escape"],
}
BACK_TO_JUGAR = ["tap Up", "tap Return"]  # the focus came back to Capítulos


def by_keys(lines):
    """Menu clicks as the keys that press them, a twentieth of a second apart."""
    out, after_index = [], False
    for t, event in lines:
        keys = MENU_KEYS.get(event)
        if event == "click jugar" and after_index:
            keys = BACK_TO_JUGAR
        after_index |= event == "click capitulos"
        out += [(round(t + 0.05 * k, 3), key) for k, key in enumerate(keys)] if keys else [(t, event)]
    return out


# A flight's steering by keys: pressed for a share of each quarter second, in whole 60ths, so the
# presses fall alike on the frames of 60, 120 and 144 Hz (a 30 Hz frame is too coarse for them).
PULSE, PRESS_STEPS = 0.25, 60


def tilts_by_arrows(lines):
    """Each tilt as the arrow key held that way for the tilt's share of every pulse, until the next
    tilt or the part's last input (an arrow pressed after its level has gone would move a menu's
    focus)."""
    end = max((t for t, e in lines if e.split()[0] in INPUT_VERBS), default=0.0)
    tilts = [(t, float(e.split()[1])) for t, e in lines if e.startswith("tilt ")]
    out = [(t, e) for t, e in lines if not e.startswith("tilt ")]
    for (t, v), (until, _) in zip(tilts, tilts[1:] + [(end, 0.0)]):
        key = "Right" if v > 0 else "Left"
        # A full tilt holds the key throughout; a smaller one presses it for its share of each pulse.
        pulse, share = (until - t, until - t) if abs(v) >= 1 else (PULSE, round(abs(v) * PULSE * PRESS_STEPS) / PRESS_STEPS)
        at = t
        while v and at < until - 1e-9:
            out += [(round(at, 3), f"press {key}"), (round(min(at + share, until), 3), f"release {key}")]
            at += pulse
    return sorted(out, key=lambda line: line[0])


def whole_game_keys():
    parts = [(head, tilts_by_arrows(by_keys(lines)), scene) for head, lines, scene in whole_game()]
    parts[0] = (WHOLE_GAME_KEYS_HEAD, parts[0][1], None)
    return parts


if __name__ == "__main__":
    write_script("first_run_continue.txt", first_run_continue())
    write_script("whole_game.txt", whole_game())
    write_script("whole_game_keys.txt", whole_game_keys(), level=("release D",))
