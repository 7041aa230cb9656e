#!/usr/bin/env python3
"""Writes tests/data/content/whole_game.txt and first_run_continue.txt from the level scripts.

Each level's part opens with an await on its scene, so its own script's times count from the
moment the level is there; run it again after changing a level script."""
import os
D = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "content") + os.sep
INPUT = ("press", "release", "tap", "tilt", "click", "hold")
def level(f, inputs_only=False, adjust=None):
    out = []
    for l in open(D + f).read().split("\n"):
        if not l or l.startswith("#"): continue
        t, rest = l.split(" ", 1)
        verb = rest.split()[0]
        if inputs_only and verb not in INPUT and not rest.startswith("await scene"): continue
        out.append((float(t), rest))
    if adjust: out = adjust(out)
    return out
def bosque(lines):
    # Entered at entry point b, 20 units right of where the level's own script starts: walk back
    # first, and turn when the player is there rather than at a set moment, which a frame rate that
    # does not divide the walk's time would miss. The await holds 0.05 s after its own time and the
    # lines after it count from then.
    out, late = [], 0.0
    for t, r in lines:
        if t == 6.8 and r == "press D":
            out += [(6.0, "press A"), (6.75, "await player.x 10 1"), (6.75, "release A"), (6.75, "press D")]
            late = 0.05
        else: out.append((round(t - late, 3), r))
    return out
def chapter_one(parts):
    for f, scene, kw in [("ch1/RLogonim1.txt", "RLogonim1", {}), ("ch1/Bosque.txt", "Bosque", {"adjust": bosque}),
                         ("ch1/WN1.txt", "WN1", {"inputs_only": True}), ("ch1/Bolas1.txt", "Bolas1", {})]:
        parts.append((f"# {f}", level(f, **kw), scene))
def write(name, parts, lives=None):
    for k in range(len(parts) - 1):
        head, lines, scene = parts[k]
        nxt = parts[k + 1][2]
        cut = next((i for i, (t, r) in enumerate(lines) if nxt and r.split()[:2] in (["expect", "scene"], ["await", "scene"]) and r.split()[2] == nxt), None)
        if cut is not None and k > 0:
            parts[k] = (head, lines[:cut], scene)
    out, base = [], 0.0
    def fmt(x): return f"{x:.3f}".rstrip("0").rstrip(".")
    for head, lines, scene in parts:
        out.append(head)
        if scene:
            base = round(base + 0.1, 3)
            out.append(f"{fmt(base)} await scene {scene} 60")
            out.append(f"{fmt(base)} release D")
            out.append(f"{fmt(base)} tilt 0")
        last = base
        for t, r in lines:
            if lives is not None and r.startswith("expect vidas "): r = f"expect vidas {lives}"
            if lives is not None and r.startswith("expect nm "): continue  # every life was spent in the first gap
            last = round(base + t, 3)
            out.append(f"{fmt(last)} {r}")
        base = last
    open(D + name, "w").write("\n".join(out) + "\n")

# A first run through every life and a rewarded continue to the end of chapter one.
cont = [("""# A first run from the main menu: the player walks right into the first gap on every start, spends
# all five spare lives, reaches the continue screen, watches a rewarded video to the end, and then
# plays chapter one to its end with no spare life (the chapter-one level scripts, as in
# whole_game.txt, each from the moment its level is back). The save file then holds T1 and "WN1".""",
         [(0.2, "expect scene inicio"), (0.3, "click jugar"), (0.4, "expect scene RLogonim1"), (0.4, "press D"),
          (0.5, "await scene continue 120"), (0.5, "expect vidas 0"), (0.5, "expect nm 6"), (0.5, "expect C2 false"),
          (0.5, "release D"), (0.9, "expect video.shown true"), (1.0, "click video"), (1.2, "ad finished")], None)]
chapter_one(cont)
cont[1] = (cont[1][0], [(0.0, "expect vidas 0"), (0.0, "expect video 1")] + cont[1][1], cont[1][2])
cont.append(("# the main menu again, chapter one done", [(0.0, "expect T1 true"), (0.0, "expect Gnivel WN1"), (0.0, "expect vidas 0")], "inicio"))
write("first_run_continue.txt", cont, lives=0)

parts = []
parts.append(("""# The whole game from a fresh save: the main menu, chapter one to its end (the chapter-one level
# scripts, each from the moment its level is there), the tutorial offered once by the play button,
# chapter two to its end (its level scripts likewise), the credits, and the chapter index showing both
# chapters done. Each level's lines count from the await that opens its part and stop where they
# look at the next part's scene. In WN1 only the inputs are played: with key 1 taken in Bosque its
# staged moment differs from the level's own script. Bosque is entered at its entry point b, so its
# part first walks back to where its own script starts.
# main menu, first run""", [(0.2, "expect scene inicio"), (0.2, "expect T1 false"), (0.2, "expect p2 true"), (0.3, "click jugar")], None))
chapter_one(parts)
parts.append(("# main menu after chapter one: play opens the tutorial of chapter two",
              [(0.0, "expect T1 true"), (0.0, "expect T2 false"), (0.0, "expect p2 true"), (0.1, "click jugar")], "inicio"))
for f, scene in [("ch2/tuto2.txt", "tuto2"), ("ch2/N2.1.txt", "N2.1"), ("ch2/camino4.txt", "camino4"),
                 ("ch2/camino3.txt", "camino3"), ("ch2/N2.5.txt", "N2.5"), ("ch2/N2.6.txt", "N2.6")]:
    parts.append((f"# {f}", level(f), scene))
parts.append(("# the credits, the main menu, and the chapter index showing both chapters done",
              [(0.0, "expect T1 true"), (0.0, "expect T2 true"), (0.0, "expect Gnivel tuto2"), (0.1, "click volver"),
               (0.4, "expect scene inicio"), (0.5, "click capitulos"), (0.8, "expect scene indice"),
               (0.8, "expect cap1.shown true"), (0.8, "expect cali1.shown true"), (0.8, "expect cap2.shown true"),
               (0.8, "expect cali2.shown true"), (0.9, "click volver"), (1.2, "expect scene inicio"),
               (1.3, "click jugar"), (1.6, "expect scene tuto2"), (1.6, "expect p2 false")], "creditos"))
write("whole_game.txt", parts)
