#!/usr/bin/env python3
"""Makes chapter two's sound effects as WAV files in assets/sounds/ch2/ (the music is scripts/make_music.py).

Same approach as make_sounds.py: sine, triangle and square waves and seeded noise, Python standard
library only, so running it again gives the same bytes.

    scripts/make_sounds_ch2.py            # writes assets/sounds/ch2/*.wav
    scripts/make_sounds_ch2.py OUT_DIR    # writes somewhere else
"""
import math
import os
import random
import struct
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sounds import BED_RMS_DB, EFFECT_RMS_DB, RATE, freq, level, lowpass_at, normalise, osc  # noqa: E402  (shared with chapter one)


def tone(rate, freq, seconds, kind="sine", attack=0.005, release=0.05, slide_to=None, vibrato=0.0):
    out, phase, total = [], 0.0, int(seconds * rate)
    for n in range(total):
        f = freq if slide_to is None else freq + (slide_to - freq) * n / total
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.0 * n / rate)
        phase += f / rate
        t = n / rate
        env = 1.0
        if t < attack:
            env = t / attack
        elif t > seconds - release:
            env = max(0.0, (seconds - t) / release)
        out.append(osc(kind, phase) * env)
    return out


def noise(rate, seconds, rng, decay=8.0, lowpass=0.2, swell=0.0):
    out, y = [], 0.0
    a = lowpass_at(lowpass, rate)
    for n in range(int(seconds * rate)):
        y += a * (rng.uniform(-1, 1) - y)
        t = n / rate
        env = math.exp(-decay * t)
        if swell:
            env *= min(1.0, t / swell)
        out.append(y * env)
    return out


def mix_into(rate, buf, sound, at=0.0, gain=1.0):
    start = int(at * rate)
    if start + len(sound) > len(buf):
        buf.extend([0.0] * (start + len(sound) - len(buf)))
    for i, v in enumerate(sound):
        buf[start + i] += v * gain
    return buf


def fade_edges(rate, buf, seconds=0.004):
    n = min(len(buf) // 2, int(seconds * rate))
    for i in range(n):
        buf[i] *= i / n
        buf[-1 - i] *= i / n
    return buf


def flap(rng):
    r = RATE
    buf = []
    for k in range(2):
        mix_into(r, buf, noise(r, 0.12, rng, decay=30, lowpass=0.12), k * 0.09, 0.8)
    mix_into(r, buf, tone(r, 180, 0.15, "sine", attack=0.002, release=0.1, slide_to=120), 0, 0.3)
    return fade_edges(r, normalise(buf, 0.6))


def fire_lit(rng):
    r = RATE
    whoosh = noise(r, 1.2, rng, decay=2.0, lowpass=0.08, swell=0.35)
    chime = []
    for i, name in enumerate(["D5", "A5", "D6"]):
        mix_into(r, chime, tone(r, freq(name), 0.7, "sine", attack=0.005, release=0.6), 0.3 + i * 0.12, 0.5)
    buf = mix_into(r, whoosh, chime, 0, 0.6)
    return fade_edges(r, normalise(buf, 0.8), 0.01)


def wind(rng):
    r = RATE
    seconds = 3.0
    buf = noise(r, seconds, rng, decay=0, lowpass=0.02)
    slow = [0.6 + 0.4 * math.sin(2 * math.pi * n / (seconds * r)) for n in range(len(buf))]
    buf = [v * s for v, s in zip(buf, slow)]
    return fade_edges(r, normalise(buf, 0.45), 0.05)


def caw(rng):
    r = RATE
    buf = tone(r, 620, 0.22, "square", attack=0.005, release=0.1, slide_to=380, vibrato=0.03)
    buf = mix_into(r, buf, noise(r, 0.22, rng, decay=10, lowpass=0.4), 0, 0.3)
    return fade_edges(r, normalise(buf, 0.5))


def glow(rng):
    """A chapter-two pickup: a soft airy chime that climbs a fifth."""
    r = RATE
    buf = []
    for i, name in enumerate(["A5", "E6"]):
        mix_into(r, buf, tone(r, freq(name), 0.35, "sine", attack=0.01, release=0.25, vibrato=0.02), i * 0.09, 0.5)
    buf = mix_into(r, buf, noise(r, 0.3, rng, decay=9, lowpass=0.6), 0, 0.08)
    return fade_edges(r, normalise(buf, 0.6))


SOUNDS = {
    "aleteo": flap,
    "fuego_azul": fire_lit,
    "viento": wind,
    "graznido": caw,
    "brillo": glow,
}


def write_wav(path, rate, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in buf))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds", "ch2")
    os.makedirs(out, exist_ok=True)
    for name, make in SOUNDS.items():
        rng = random.Random(name)
        buf = level(make(rng), BED_RMS_DB if name == "viento" else EFFECT_RMS_DB)
        write_wav(os.path.join(out, name + ".wav"), RATE, buf)
        print(os.path.join(out, name + ".wav"))


if __name__ == "__main__":
    main()
