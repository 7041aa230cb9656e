#!/usr/bin/env bash
# Makes the end-of-chapter-one clip, assets/video/fin_capitulo1.mp4, from the game's own SVG art:
# the hero runs over the hills, the key comes down to them, the door opens, and the chapter ends.
#
# Frames are written as SVG (the sprites are placed into each frame), rendered with ImageMagick and
# encoded with FFmpeg as H.264 in MP4 (about five seconds, 640x360, 12 frames a second).
# Installs the Debian packages imagemagick, ffmpeg and python3 when they are missing.
#
#   scripts/make_video.sh            # writes assets/video/fin_capitulo1.mp4
#   scripts/make_video.sh OUT.mp4    # writes somewhere else
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/install_packages.sh

out=${1:-assets/video/fin_capitulo1.mp4}
need_packages imagemagick ffmpeg python3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import math
import re
import sys

work = sys.argv[1]
W, H, FPS, SECONDS = 640, 360, 12, 5
FRAMES = FPS * SECONDS
INK, CREAM, GOLD = "#5B2C1A", "#FFF3DC", "#F7C948"


def sprite(path):
    """The inside of an SVG file and its view box size, to be placed into a frame."""
    text = open(path).read()
    vb = re.search(r'viewBox="([-0-9.\s]+)"', text)
    x0, y0, w, h = (float(v) for v in vb.group(1).split())
    inner = re.sub(r"^.*?<svg[^>]*>", "", text, flags=re.S)
    inner = re.sub(r"</svg>\s*$", "", inner, flags=re.S)
    return inner, x0, y0, w, h


ART = {name: sprite(path) for name, path in {
    "idle": "assets/sprites/ch1/hero_idle.svg",
    "run1": "assets/sprites/ch1/hero_run1.svg",
    "run2": "assets/sprites/ch1/hero_run2.svg",
    "door": "assets/sprites/ch1/door.svg",
    "key": "assets/sprites/ui/llave_grande.svg",
}.items()}


def place(name, x, y, height, flip=False, opacity=1.0):
    """Draws sprite `name` with its bottom centre at (x, y), `height` pixels tall."""
    inner, x0, y0, w, h = ART[name]
    s = height / h
    fx = -s if flip else s
    return (f'<g opacity="{opacity:.3f}" transform="translate({x:.1f} {y - height:.1f}) scale({fx:.4f} {s:.4f}) '
            f'translate({-x0 - w / 2:.1f} {-y0:.1f})">{inner}</g>\n')


def star(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" stroke="{INK}" stroke-width="3"/>\n'


def ease(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def backdrop():
    bands = ["#FFD89A", "#FFC68A", "#FFB27C", "#FF9E72", "#F68A6A"]
    s = "".join(f'<rect x="0" y="{i * 45}" width="{W}" height="{H - i * 45}" fill="{c}" stroke="none"/>\n'
                for i, c in enumerate(bands))
    s += f'<circle cx="470" cy="140" r="48" fill="#FFF1B0" stroke="none"/>\n'
    s += ('<path d="M0 235 C80 200 160 210 240 230 C320 250 410 190 500 200 C560 207 600 220 640 215 L640 360 L0 360 Z" '
          'fill="#E8876A" stroke="none"/>\n')
    s += ('<path d="M0 280 C100 250 190 262 280 282 C380 305 480 262 640 272 L640 360 L0 360 Z" '
          'fill="#C9674F" stroke="none"/>\n')
    s += f'<rect x="0" y="300" width="{W}" height="60" fill="#8F4A36" stroke="none"/>\n'
    return s


for f in range(FRAMES):
    t = f / FPS
    body = backdrop()
    door_x, ground = 540, 302
    # The door: closed until 2.6 s, then its leaf swings open on a warm light.
    opening = ease((t - 2.6) / 0.6)
    body += f'<rect x="{door_x - 34}" y="{ground - 118}" width="68" height="118" rx="6" fill="#FFF6C8" stroke="{INK}" stroke-width="4"/>\n'
    leaf_w = 70 * (1 - opening) + 4
    inner, x0, y0, w, h = ART["door"]
    body += (f'<g transform="translate({door_x - 35:.1f} {ground - 120:.1f}) scale({leaf_w / w:.4f} {120 / h:.4f}) '
             f'translate({-x0:.1f} {-y0:.1f})">{inner}</g>\n')
    # The hero: runs in, stops under the key, then runs into the door and is gone.
    if t < 1.6:
        hx = -40 + (300 + 40) * ease(t / 1.6) if t < 1.6 else 300
        pose = "run1" if f % 4 < 2 else "run2"
    elif t < 3.0:
        hx, pose = 300, "idle"
    else:
        hx = 300 + (door_x - 300) * ease((t - 3.0) / 0.9)
        pose = "run1" if f % 4 < 2 else "run2"
    fade_hero = 1.0 - ease((t - 3.7) / 0.3)
    bob = -4 * abs(math.sin(t * 12)) if pose != "idle" else 0
    if fade_hero > 0:
        body += place(pose, hx, ground + bob, 96, opacity=fade_hero)
    # The key: floats down to the hero between 1.2 s and 2.4 s, then rides above them.
    if t >= 0.6:
        k = ease((t - 1.2) / 1.2)
        kx = 300 + (hx - 300) * (1 if t > 3.0 else 0)
        ky = 60 + (ground - 112 - 60) * k + 6 * math.sin(t * 5)
        glow = 26 + 6 * math.sin(t * 8)
        if fade_hero > 0:
            body += f'<circle cx="{kx:.1f}" cy="{ky - 22:.1f}" r="{glow:.1f}" fill="{GOLD}" fill-opacity="0.35" stroke="none"/>\n'
            body += place("key", kx, ky, 46, opacity=fade_hero)
        for i in range(5):
            a = t * 3 + i * 1.256
            if 1.2 < t < 3.0:
                body += star(kx + 50 * math.cos(a), ky - 22 + 30 * math.sin(a), 7, CREAM)
    # The end card.
    card = ease((t - 3.9) / 0.5)
    if card > 0:
        body += f'<rect x="0" y="0" width="{W}" height="{H}" fill="{CREAM}" fill-opacity="{card:.3f}" stroke="none"/>\n'
        body += place("key", W / 2, 170, 110, opacity=card)
        for i in range(5):
            body += f'<g opacity="{card:.3f}">' + star(W / 2 - 120 + i * 60, 230, 20, GOLD) + "</g>\n"
        body += (f'<text x="{W / 2}" y="310" font-family="DejaVu Sans" font-weight="bold" font-size="40" '
                 f'text-anchor="middle" fill="{INK}" fill-opacity="{card:.3f}">¡Capítulo 1 completo!</text>\n')
    with open(f"{work}/f{f:03d}.svg", "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n{body}</svg>\n')
PY

for svg in "$work"/f*.svg; do
  convert -background none "$svg" -background '#FFF3DC' -flatten "${svg%.svg}.png"
done

mkdir -p "$(dirname "$out")"
ffmpeg -loglevel error -y -framerate 12 -i "$work/f%03d.png" \
  -c:v libx264 -preset veryslow -crf 30 -pix_fmt yuv420p -threads 1 -movflags +faststart -an "$out"
echo "wrote $out ($(stat -c %s "$out") bytes)"
