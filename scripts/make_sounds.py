#!/usr/bin/env python3
"""Makes the game's sound effects as WAV files in assets/sounds/ (the music is scripts/make_music.py).

Everything is synthesised here from sine, triangle and square waves and seeded noise, with only the
Python standard library, so running it again gives the same bytes.

    scripts/make_sounds.py            # writes assets/sounds/*.wav
    scripts/make_sounds.py OUT_DIR    # writes somewhere else
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 44100
# The filters were tuned at this rate; their coefficients are scaled so a higher rate sounds the same.
DESIGN_RATE = 22050


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def mix_into(buf, sound, at=0.0, gain=1.0):
    start = int(at * RATE)
    need = start + len(sound) - len(buf)
    if need > 0:
        buf.extend([0.0] * need)
    for i, v in enumerate(sound):
        buf[start + i] += v * gain
    return buf


def osc(kind, phase):
    """One sample of a wave with period 1 at `phase`."""
    p = phase % 1.0
    if kind == "sine":
        return math.sin(2 * math.pi * p)
    if kind == "triangle":
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if kind == "square":
        return 1.0 if p < 0.5 else -1.0
    if kind == "saw":
        return 2 * p - 1
    raise ValueError(kind)


def envelope(n, attack, release, total):
    """Linear attack, flat, linear release; times in seconds."""
    t = n / RATE
    if t < attack:
        return t / attack if attack > 0 else 1.0
    if t > total - release:
        return max(0.0, (total - t) / release) if release > 0 else 0.0
    return 1.0


def tone(freq, seconds, kind="sine", attack=0.005, release=0.05, slide_to=None, vibrato=0.0):
    out = []
    n_total = int(seconds * RATE)
    phase = 0.0
    for n in range(n_total):
        f = freq if slide_to is None else freq + (slide_to - freq) * n / n_total
        if vibrato:
            f *= 1 + vibrato * math.sin(2 * math.pi * 5.5 * n / RATE)
        phase += f / RATE
        out.append(osc(kind, phase) * envelope(n, attack, release, seconds))
    return out


def lowpass_at(coefficient, rate):
    """A one-pole coefficient tuned at DESIGN_RATE, for the same cut-off at `rate`."""
    return 1 - (1 - coefficient) ** (DESIGN_RATE / rate)


def noise(seconds, rng, decay=8.0, lowpass=0.2):
    """Decaying noise through a one-pole low-pass filter (lowpass 0..1, smaller is darker)."""
    out = []
    y = 0.0
    a = lowpass_at(lowpass, RATE)
    for n in range(int(seconds * RATE)):
        y += a * (rng.uniform(-1, 1) - y)
        out.append(y * math.exp(-decay * n / RATE))
    return out


def normalise(buf, peak=0.85):
    m = max(1e-9, max(abs(v) for v in buf))
    return [v * peak / m for v in buf]


# Loudness, as RMS in dBFS: one-shot effects sit above the music (-20 dBFS), looping beds below it.
EFFECT_RMS_DB = -14.0
BED_RMS_DB = -24.0
PEAK_LIMIT = 10 ** (-1.0 / 20)


def level(buf, rms_db):
    """Scaled to an RMS level, never past the peak limit."""
    rms = math.sqrt(sum(v * v for v in buf) / len(buf))
    peak = max(abs(v) for v in buf)
    gain = min(10 ** (rms_db / 20) / max(rms, 1e-9), PEAK_LIMIT / max(peak, 1e-9))
    return [v * gain for v in buf]


def fade_edges(buf, seconds=0.004):
    n = min(len(buf) // 2, int(seconds * RATE))
    for i in range(n):
        buf[i] *= i / n
        buf[-1 - i] *= i / n
    return buf


def write_wav(path, buf):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        frames = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, v)) * 32767)) for v in buf)
        w.writeframes(frames)


# ------------------------------------------------------------------ effects


def footstep(rng):
    thump = noise(0.11, rng, decay=40, lowpass=0.08)
    click = noise(0.03, rng, decay=120, lowpass=0.5)
    body = tone(90, 0.09, "sine", attack=0.001, release=0.07, slide_to=60)
    buf = mix_into(mix_into(thump, click, 0, 0.4), body, 0, 0.5)
    return fade_edges(normalise(buf, 0.6))


def explosion(rng):
    boom = noise(1.3, rng, decay=3.2, lowpass=0.05)
    crack = noise(0.25, rng, decay=18, lowpass=0.6)
    rumble = tone(55, 1.2, "sine", attack=0.002, release=0.9, slide_to=30)
    buf = mix_into(mix_into(boom, crack, 0, 0.5), rumble, 0, 0.6)
    return fade_edges(normalise(buf, 0.9))


def key_pickup(rng):
    buf = []
    for i, f in enumerate([988, 1319, 1568, 1976]):
        mix_into(buf, tone(f, 0.18, "triangle", attack=0.002, release=0.15), i * 0.055, 0.5)
        mix_into(buf, tone(f * 2, 0.12, "sine", attack=0.002, release=0.1), i * 0.055, 0.15)
    return fade_edges(normalise(buf, 0.7))


def jump(rng):
    buf = tone(300, 0.2, "square", attack=0.003, release=0.08, slide_to=720)
    buf = [v * 0.5 for v in buf]
    mix_into(buf, tone(600, 0.2, "sine", attack=0.003, release=0.08, slide_to=1440), 0, 0.3)
    return fade_edges(normalise(buf, 0.55))


def power(rng):
    buf = []
    n_total = int(0.6 * RATE)
    phase = mod = 0.0
    for n in range(n_total):
        t = n / n_total
        mod += (30 + 40 * t) / RATE
        f = 1400 * (1 - t) + 180 * t + 120 * math.sin(2 * math.pi * mod)
        phase += f / RATE
        buf.append(osc("saw", phase) * envelope(n, 0.005, 0.25, 0.6))
    mix_into(buf, noise(0.4, rng, decay=6, lowpass=0.4), 0, 0.25)
    return fade_edges(normalise(buf, 0.7))


def death(rng):
    buf = []
    for i, f in enumerate([523, 466, 392, 311]):
        mix_into(buf, tone(f, 0.2, "triangle", attack=0.005, release=0.12, vibrato=0.02), i * 0.15, 0.6)
    return fade_edges(normalise(buf, 0.7))


def door(rng):
    creak = tone(180, 0.45, "saw", attack=0.05, release=0.15, slide_to=260, vibrato=0.06)
    creak = [v * 0.3 for v in creak]
    thunk = noise(0.2, rng, decay=25, lowpass=0.1)
    buf = mix_into(creak, thunk, 0.42, 1.0)
    return fade_edges(normalise(buf, 0.7))


def fire(rng):
    """A two-second crackle that loops: a soft roar plus random pops."""
    seconds = 2.0
    buf = noise(seconds, rng, decay=0, lowpass=0.03)
    for _ in range(26):
        mix_into(buf, noise(0.025, rng, decay=160, lowpass=0.7), rng.uniform(0, seconds - 0.05), rng.uniform(0.3, 0.9))
    buf = buf[: int(seconds * RATE)]
    return fade_edges(normalise(buf, 0.5), 0.02)


def click(rng):
    buf = tone(1200, 0.05, "sine", attack=0.001, release=0.04, slide_to=800)
    return fade_edges(normalise(buf, 0.5))


def landing(rng):
    thud = noise(0.09, rng, decay=45, lowpass=0.06)
    body = tone(110, 0.08, "sine", attack=0.001, release=0.06, slide_to=70)
    return fade_edges(normalise(mix_into(thud, body, 0, 0.6), 0.5))


def charge(rng):
    """A rising pair of bell notes: one step of the power bar."""
    buf = []
    for i, f in enumerate([659, 988]):
        mix_into(buf, tone(f, 0.16, "sine", attack=0.002, release=0.13), i * 0.06, 0.6)
        mix_into(buf, tone(f * 3, 0.08, "sine", attack=0.002, release=0.07), i * 0.06, 0.12)
    return fade_edges(normalise(buf, 0.6))


def power_full(rng):
    """A bright major arpeggio held over a shimmer: the bar is full, fire now."""
    buf = []
    for i, name in enumerate(["C5", "E5", "G5", "C6"]):
        mix_into(buf, tone(freq(name), 0.5 - i * 0.06, "triangle", attack=0.004, release=0.3, vibrato=0.01), i * 0.06, 0.45)
    mix_into(buf, tone(freq("C7"), 0.4, "sine", attack=0.05, release=0.3, vibrato=0.03), 0.18, 0.15)
    return fade_edges(normalise(buf, 0.7))


def hit(rng):
    smack = noise(0.16, rng, decay=30, lowpass=0.35)
    body = tone(220, 0.14, "square", attack=0.001, release=0.1, slide_to=90)
    return fade_edges(normalise(mix_into(smack, body, 0, 0.35), 0.8))


def game_over(rng):
    """Three falling notes and a low held one, slower than a death."""
    buf = []
    for i, name in enumerate(["G4", "Eb4", "C4"]):
        mix_into(buf, tone(freq(name), 0.34, "triangle", attack=0.01, release=0.2, vibrato=0.015), i * 0.3, 0.55)
    mix_into(buf, tone(freq("C3"), 1.1, "sine", attack=0.02, release=0.8), 0.9, 0.6)
    mix_into(buf, tone(freq("G3"), 1.1, "triangle", attack=0.02, release=0.8), 0.9, 0.2)
    return fade_edges(normalise(buf, 0.7))


def slider_tick(rng):
    buf = tone(1800, 0.025, "sine", attack=0.001, release=0.02)
    return fade_edges(normalise(buf, 0.4), 0.002)


# ------------------------------------------------------------------ notes

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(name):
    """'A4', 'C#5', 'Bb3' to hertz."""
    letter, rest = name[0], name[1:]
    shift = 0
    if rest[0] in "#b":
        shift = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((NOTE[letter] + shift + 12 * (octave - 4)) / 12)


LOOPING_BEDS = {"fuego"}

SOUNDS = {
    "pasos": footstep,
    "explosion": explosion,
    "llave": key_pickup,
    "salto": jump,
    "poder": power,
    "muerte": death,
    "puerta": door,
    "fuego": fire,
    "clic": click,
    "aterriza": landing,
    "carga": charge,
    "poder_lleno": power_full,
    "golpe": hit,
    "fin_partida": game_over,
    "desliza": slider_tick,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "sounds")
    os.makedirs(out, exist_ok=True)
    for name, make in sorted(SOUNDS.items()):
        rng = random.Random(name)
        buf = level(make(rng), BED_RMS_DB if name in LOOPING_BEDS else EFFECT_RMS_DB)
        path = os.path.join(out, name + ".wav")
        write_wav(path, buf)
        print(f"{name}.wav  {len(buf) / RATE:.2f} s")


if __name__ == "__main__":
    main()
