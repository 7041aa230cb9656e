#!/usr/bin/env python3
"""Composes the game's music as MIDI and renders each piece to a seamless Ogg Vorbis loop.

Every theme is written here: a melody built from a motif and its answers over the theme's chord
progression, a bass line, a harmony part and drums, all chosen by a seeded generator, so running the
script again writes the same MIDI and the same rendered files. The MIDI is rendered by FluidSynth
with a General MIDI soundfont at 44.1 kHz stereo; the reverb tail that rings past the end of the
loop is folded back onto its start, so the end of the file flows into its beginning without a click.
The rendered files are committed: building the game does not need any of these tools.

Needs: fluidsynth, timgm6mb-soundfont (or fluid-soundfont-gm), vorbis-tools.

    scripts/make_music.py            # writes assets/sounds/musica_*.ogg and assets/sounds/ch2/musica_*.ogg
    scripts/make_music.py OUT_DIR    # writes OUT_DIR/<name>.ogg (and OUT_DIR/<name>.mid) instead
"""
import array
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PPQ = 480
TAIL_SECONDS = 5.0  # rendered past the loop's end and folded back onto its start
TARGET_RMS_DB = -20.0  # every piece at the same loudness, under the effects
PEAK_LIMIT_DB = -1.0
SOUNDFONTS = ["/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"]

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

# Rhythm cells for one bar, in beats; a negative length is a rest.
CELLS = {
    "calm": [[2, 1, 1], [1, 1, 2], [3, 1], [1.5, 0.5, 2], [2, 2], [1, -1, 1, 1]],
    "lively": [[0.5, 0.5, 1, 0.5, 0.5, 1], [1, 0.5, 0.5, 2], [0.5, 0.5, 0.5, 0.5, 1, 1],
               [1.5, 0.5, 1, 1], [1, 1, 0.5, 0.5, 1], [-0.5, 0.5, 1, 0.5, 0.5, 1]],
    "slow": [[4], [3, 1], [2, 2], [2, 1, 1], [1, 3]],
}


class Theme:
    def __init__(self, name, folder, bpm, key, scale, sections, form, seed, melody, harmony, bass,
                 cells, lead_range, harmony_style, bass_style, drum_style, counter=None):
        self.name, self.folder, self.bpm, self.key, self.scale = name, folder, bpm, key, SCALES[scale]
        self.sections, self.form, self.seed = sections, form, seed
        self.melody, self.harmony, self.bass, self.counter = melody, harmony, bass, counter
        self.cells, self.lead_range = CELLS[cells], lead_range
        self.harmony_style, self.bass_style, self.drum_style = harmony_style, bass_style, drum_style

    def bars(self):
        return sum(len(self.sections[s]) for s in self.form)


# Chord progressions are scale degrees (1 = the key's root), one chord a bar.
THEMES = [
    # The main menu: a warm, unhurried tune on the piano over strings.
    Theme("musica_menu", "", 92, 60, "major",
          {"A": [1, 6, 4, 5, 1, 6, 2, 5], "B": [4, 5, 3, 6, 2, 5, 1, 1]}, "ABA", 11,
          melody=0, harmony=48, bass=32, counter=11, cells="calm", lead_range=(67, 84),
          harmony_style="pad", bass_style="roots", drum_style="soft"),
    # Chapter one's levels: a bright, driving tune for running and jumping.
    Theme("musica_nivel", "", 124, 57, "dorian",
          {"A": [1, 1, 7, 4, 1, 1, 7, 5], "B": [4, 5, 1, 6, 4, 5, 3, 5]}, "AABA", 23,
          melody=80, harmony=4, bass=33, counter=None, cells="lively", lead_range=(64, 81),
          harmony_style="comp", bass_style="eighths", drum_style="drive"),
    # The story scenes: a slow, thoughtful melody on strings and harp.
    Theme("musica_historia", "", 70, 62, "minor",
          {"A": [1, 6, 3, 7, 4, 5], "B": [6, 7, 1, 4, 2, 5]}, "ABA", 37,
          melody=73, harmony=49, bass=43, counter=46, cells="slow", lead_range=(69, 86),
          harmony_style="pad", bass_style="drone", drum_style="ballad"),
    # Chapter two's sky levels: light and open, a flute over a lydian shimmer.
    Theme("ch2/musica_cielo", "ch2", 108, 65, "lydian",
          {"A": [1, 2, 1, 5, 1, 2, 6, 5], "B": [4, 5, 6, 3, 4, 2, 5, 5]}, "AABA", 41,
          melody=73, harmony=46, bass=45, counter=11, cells="lively", lead_range=(69, 88),
          harmony_style="arp", bass_style="roots", drum_style="pop"),
    # Chapter two's cave: dark, echoing, a low marimba line over a choir and toms.
    Theme("ch2/musica_cueva", "ch2", 76, 52, "phrygian",
          {"A": [1, 2, 1, 7], "B": [6, 7, 1, 1]}, "AABBA", 53,
          melody=12, harmony=52, bass=43, counter=None, cells="calm", lead_range=(59, 76),
          harmony_style="pad", bass_style="drone", drum_style="tribal"),
    # The chapter ends: a broad, glad tune on the horns with the whole band.
    Theme("ch2/musica_fin", "ch2", 100, 67, "major",
          {"A": [1, 5, 6, 4, 1, 5, 4, 5], "B": [6, 4, 1, 5, 6, 4, 2, 5], "C": [4, 5, 1, 1]}, "ABAC", 67,
          melody=60, harmony=48, bass=32, counter=56, cells="calm", lead_range=(62, 79),
          harmony_style="pulse", bass_style="walk", drum_style="pop"),
]


# ------------------------------------------------------------------ notes and chords


def degree_pitch(theme, degree, octave=0):
    """MIDI pitch of a scale degree (0-based, may run past the octave) above the key."""
    steps = len(theme.scale)
    return theme.key + 12 * (octave + degree // steps) + theme.scale[degree % steps]


def chord(theme, degree, size=3):
    """Degrees of the triad (or seventh) on a 1-based chord degree."""
    root = degree - 1
    return [root + 2 * k for k in range(size)]


def fold(pitch, low, high):
    while pitch < low:
        pitch += 12
    while pitch > high:
        pitch -= 12
    return pitch


# ------------------------------------------------------------------ composing


def motif(theme, rng):
    """One bar pair: (start beat, length, step above the chord root, accent)."""
    notes = []
    step = rng.choice([0, 2, 4])
    for bar in range(2):
        beat = 0.0
        cell = rng.choice(theme.cells)
        for k, length in enumerate(cell):
            if length > 0:
                if k == 0:
                    step = rng.choice([0, 2, 4, 7]) if bar == 0 else step + rng.choice([-2, 2])
                else:
                    step += rng.choice([-2, -1, -1, 1, 1, 2, 3])
                step = max(-3, min(9, step))
                notes.append((bar * 4 + beat, length, step))
            beat += abs(length)
    return notes


def vary(notes, rng):
    """The motif answered: the same rhythm with a few steps moved."""
    out = []
    for start, length, step in notes:
        if rng.random() < 0.35:
            step += rng.choice([-2, -1, 1, 2])
        out.append((start, length, step))
    return out


def cadence(notes, final_step):
    """The motif's first bar, then a long note resting on the chord."""
    out = [n for n in notes if n[0] < 4]
    out.append((4, 4 if out and out[-1][0] + out[-1][1] <= 4 else 3, final_step))
    return [n for n in out if n[0] + n[1] <= 8]


def melody_notes(theme, rng):
    notes = []
    bar0 = 0
    motifs = {}
    last = theme.form[-1]
    for index, name in enumerate(theme.form):
        prog = theme.sections[name]
        if name not in motifs:
            motifs[name] = motif(theme, rng)
        base = motifs[name]
        pairs = len(prog) // 2
        for p in range(pairs):
            if p == pairs - 1:
                phrase = cadence(base, 0 if index == len(theme.form) - 1 or name == last else 2)
            elif p % 2:
                phrase = vary(base, rng)
            else:
                phrase = base
            for start, length, step in phrase:
                bar = bar0 + 2 * p + int(start // 4)
                root = prog[(2 * p + int(start // 4)) % len(prog)] - 1
                pitch = fold(degree_pitch(theme, root + step, 1), *theme.lead_range)
                vel = 96 if start % 1 == 0 else 84
                notes.append((bar * 4 + start % 4, length, pitch, vel + rng.randint(-6, 6)))
        bar0 += len(prog)
    return notes


def counter_notes(theme, rng):
    """A second voice: chord tones answering the melody on the off-bars."""
    notes = []
    bar = 0
    for name in theme.form:
        for k, degree in enumerate(theme.sections[name]):
            if k % 2:
                tones = chord(theme, degree)
                for i, beat in enumerate([0, 1, 2, 3] if theme.bpm < 100 else [0, 1.5, 3]):
                    pitch = fold(degree_pitch(theme, tones[(i + k) % 3], 1), 60, 84)
                    notes.append((bar * 4 + beat, 0.9, pitch, 58 + rng.randint(-5, 5)))
            bar += 1
    return notes


def harmony_notes(theme, rng):
    notes = []
    bar = 0
    for name in theme.form:
        for degree in theme.sections[name]:
            tones = [fold(degree_pitch(theme, d), 52, 72) for d in chord(theme, degree)]
            t = bar * 4
            style = theme.harmony_style
            if style == "pad":
                notes += [(t, 4, p, 62) for p in tones]
            elif style == "pulse":
                for b in range(4):
                    notes += [(t + b, 0.9, p, 66 if b % 2 == 0 else 56) for p in tones]
            elif style == "comp":
                for b in [0.5, 1.5, 2.5, 3.5]:
                    notes += [(t + b, 0.4, p, 62 + rng.randint(-4, 4)) for p in tones]
            elif style == "arp":
                order = tones + [tones[0] + 12, tones[2], tones[1]]
                for k in range(8):
                    notes.append((t + 0.5 * k, 0.5, order[k % len(order)] + 12, 58 + rng.randint(-4, 4)))
            bar += 1
    return notes


def bass_notes(theme, rng):
    notes = []
    bar = 0
    degrees = [d for name in theme.form for d in theme.sections[name]]
    for k, degree in enumerate(degrees):
        root = fold(degree_pitch(theme, degree - 1), 36, 52)
        fifth = fold(degree_pitch(theme, degree - 1 + 4), 36, 55)
        nxt = fold(degree_pitch(theme, degrees[(k + 1) % len(degrees)] - 1), 36, 52)
        t = bar * 4
        style = theme.bass_style
        if style == "drone":
            notes.append((t, 4, root, 80))
        elif style == "roots":
            notes += [(t, 1.9, root, 90), (t + 2, 1.9, fifth, 80)]
        elif style == "eighths":
            notes += [(t + 0.5 * i, 0.45, root if i != 6 else fifth, 92 if i % 2 == 0 else 76) for i in range(8)]
        elif style == "walk":
            third = fold(degree_pitch(theme, degree - 1 + 2), 36, 55)
            approach = nxt - 1 if rng.random() < 0.5 else nxt + 2
            notes += [(t, 0.95, root, 92), (t + 1, 0.95, third, 80), (t + 2, 0.95, fifth, 84), (t + 3, 0.95, approach, 78)]
        bar += 1
    return notes


KICK, SNARE, STICK, HAT, OPEN_HAT, CRASH, RIDE, SHAKER, TOM_LOW, TOM_MID, TOM_HIGH, CLAP = (
    36, 38, 37, 42, 46, 49, 51, 82, 45, 47, 50, 39)

DRUMS = {
    # pattern: (beat, note, velocity) within a bar
    "pop": [(0, KICK, 100), (2, KICK, 92), (1, SNARE, 90), (3, SNARE, 92)] +
           [(0.5 * i, HAT, 70 if i % 2 == 0 else 52) for i in range(8)],
    "drive": [(0, KICK, 108), (1.5, KICK, 90), (2, KICK, 100), (1, SNARE, 100), (3, SNARE, 102),
              (3.5, OPEN_HAT, 66)] + [(0.5 * i, HAT, 76 if i % 2 == 0 else 58) for i in range(7)],
    "soft": [(0, KICK, 70), (2.5, KICK, 56), (1, STICK, 64), (3, STICK, 66)] +
            [(0.5 * i, SHAKER, 50 if i % 2 == 0 else 38) for i in range(8)],
    "ballad": [(0, KICK, 72), (2, STICK, 60)] + [(float(i), RIDE, 48) for i in range(4)],
    "tribal": [(0, TOM_LOW, 96), (1.5, TOM_LOW, 70), (2, TOM_MID, 80), (3, TOM_LOW, 86), (3.5, TOM_MID, 64)] +
              [(0.5 * i, SHAKER, 44 if i % 2 == 0 else 30) for i in range(8)],
}


def drum_notes(theme, rng):
    notes = []
    bar = 0
    for name in theme.form:
        length = len(theme.sections[name])
        for k in range(length):
            t = bar * 4
            pattern = DRUMS[theme.drum_style]
            if k == length - 1 and theme.drum_style in ("pop", "drive", "soft"):
                # A fill into the next section.
                pattern = [n for n in pattern if n[0] < 2] + [(2 + 0.5 * i, [TOM_HIGH, TOM_MID, TOM_MID, TOM_LOW][i], 80 + 4 * i)
                                                              for i in range(4)]
            for beat, note, vel in pattern:
                notes.append((t + beat, 0.25, note, max(1, min(127, vel + rng.randint(-5, 5)))))
            if k == 0 and theme.drum_style in ("pop", "drive"):
                notes.append((t, 0.25, CRASH, 86))
            bar += 1
    return notes


# ------------------------------------------------------------------ MIDI file


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track(events):
    """events: (tick, bytes); sorted, note-offs before note-ons at the same tick."""
    events.sort(key=lambda e: (e[0], e[1][0] & 0xF0 == 0x90 and e[1][2] > 0))
    data, now = b"", 0
    for tick, msg in events:
        data += varlen(tick - now) + msg
        now = tick
    data += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def part(channel, program, notes, volume, pan, reverb):
    events = [(0, bytes([0xB0 | channel, 7, volume])), (0, bytes([0xB0 | channel, 10, pan])),
              (0, bytes([0xB0 | channel, 91, reverb])), (0, bytes([0xB0 | channel, 93, 0]))]
    if program is not None:
        events.append((0, bytes([0xC0 | channel, program])))
    for start, length, pitch, vel in notes:
        on = round(start * PPQ)
        off = on + max(1, round(length * PPQ) - 8)
        events.append((on, bytes([0x90 | channel, pitch, vel])))
        events.append((off, bytes([0x80 | channel, pitch, 0])))
    return events


def compose(theme):
    """The theme as a format-1 MIDI file, plus silence for the tail; and the loop's length in seconds."""
    rng = random.Random(theme.seed)
    beats = theme.bars() * 4
    tempo = round(60_000_000 / theme.bpm)
    loop_seconds = beats * tempo / 1_000_000
    conductor = [(0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")), (0, b"\xff\x58\x04\x04\x02\x18\x08")]
    # A silent controller well past the end keeps the player running while the tail rings out.
    end_tick = round((beats + TAIL_SECONDS * theme.bpm / 60) * PPQ)
    conductor.append((end_tick, bytes([0xB0 | 15, 7, 0])))
    tracks = [track(conductor),
              track(part(0, theme.melody, melody_notes(theme, rng), 104, 64, 50)),
              track(part(1, theme.harmony, harmony_notes(theme, rng), 78, 44, 70)),
              track(part(2, theme.bass, bass_notes(theme, rng), 100, 64, 30)),
              track(part(9, None, drum_notes(theme, rng), 82, 64, 40))]
    if theme.counter is not None:
        tracks.append(track(part(3, theme.counter, counter_notes(theme, rng), 70, 84, 60)))
    head = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), PPQ)
    return head + b"".join(tracks), loop_seconds


# ------------------------------------------------------------------ rendering


def render(midi_path, wav_path, soundfont):
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-r", str(RATE), "-g", "0.5", "-C", "0", "-R", "1",
                    "-O", "s16", "-T", "wav", "-F", wav_path, soundfont, midi_path],
                   check=True, stdout=subprocess.DEVNULL)


def read_stereo(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 2 and w.getsampwidth() == 2 and w.getframerate() == RATE, path
        samples = array.array("h")
        samples.frombytes(w.readframes(w.getnframes()))
    return samples


def loop_from(samples, loop_frames):
    """The loop with everything rendered past its end mixed onto its start."""
    n = 2 * loop_frames
    out = array.array("d", samples[:n])
    out.extend([0.0] * (n - len(out)))
    tail = samples[n:]
    for i in range(min(len(tail), n)):
        out[i] += tail[i]
    return out


def level_gain(buf):
    rms = math.sqrt(sum(v * v for v in buf) / len(buf)) / 32768
    peak = max(abs(v) for v in buf) / 32768
    gain = 10 ** (TARGET_RMS_DB / 20) / max(rms, 1e-9)
    return min(gain, 10 ** (PEAK_LIMIT_DB / 20) / max(peak, 1e-9))


def write_loop(buf, gain, wav_path):
    pcm = array.array("h", (max(-32767, min(32767, round(v * gain))) for v in buf))
    with wave.open(wav_path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode(wav_path, ogg_path, serial):
    subprocess.run(["oggenc", "-Q", "-q", "0", "--serial", str(serial), "--discard-comments",
                    "-o", ogg_path, wav_path], check=True)


def main():
    for tool in ("fluidsynth", "oggenc"):
        if not shutil.which(tool):
            sys.exit(f"make_music: needs {tool} (packages fluidsynth and vorbis-tools)")
    soundfont = next((s for s in SOUNDFONTS if os.path.exists(s)), None)
    if not soundfont:
        sys.exit("make_music: needs a General MIDI soundfont (package timgm6mb-soundfont)")
    here = os.path.dirname(os.path.abspath(__file__))
    sounds = os.path.join(here, "..", "assets", "sounds")
    custom = sys.argv[1] if len(sys.argv) > 1 else None
    with tempfile.TemporaryDirectory() as tmp:
        for serial, theme in enumerate(THEMES, start=1):
            midi, seconds = compose(theme)
            base = os.path.basename(theme.name)
            out_dir = custom or os.path.join(sounds, theme.folder)
            os.makedirs(out_dir, exist_ok=True)
            midi_path = os.path.join(custom or tmp, base + ".mid")
            with open(midi_path, "wb") as f:
                f.write(midi)
            raw = os.path.join(tmp, base + "_raw.wav")
            render(midi_path, raw, soundfont)
            loop_frames = round(seconds * RATE)
            buf = loop_from(read_stereo(raw), loop_frames)
            gain = level_gain(buf)
            wav = os.path.join(tmp, base + ".wav")
            write_loop(buf, gain, wav)
            encode(wav, os.path.join(out_dir, base + ".ogg"), serial)
            print(f"{theme.name}.ogg  {seconds:.2f} s  gain {20 * math.log10(gain):+.1f} dB")


if __name__ == "__main__":
    main()
