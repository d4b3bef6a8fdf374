#!/usr/bin/env python3
"""Synthesises the app's painting music and reward sound (soft looping pads with a plucked melody) and encodes them
as small Ogg Vorbis files with ffmpeg. Deterministic: the same run gives the same notes.
Usage: scripts/synth_audio.py [assets/resources/Music]"""
import math, os, random, struct, subprocess, sys, tempfile, wave

RATE = 22050

def note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)

def track(seed, root, progression, bpm, bars=4):
    rnd = random.Random(seed)
    beat = 60.0 / bpm
    n = int(bars * 4 * beat * RATE)
    out = [0.0] * n
    scale = [0, 2, 4, 7, 9, 12, 14]
    for bar in range(bars):
        chord = progression[bar % len(progression)]
        start = int(bar * 4 * beat * RATE)
        length = int(4 * beat * RATE)
        for off in (0, 4, 7):  # a soft pad: the chord's triad
            f = note(root + chord + off - 12)
            for i in range(length):
                t = i / RATE
                env = min(1.0, t / 0.4, (length - i) / RATE / 0.4)
                out[start + i] += 0.06 * env * math.sin(2 * math.pi * f * t)
        for step in range(8):  # a plucked melody on the eighths
            if rnd.random() < 0.3:
                continue
            f = note(root + chord + rnd.choice(scale) + 12)
            s0 = start + int(step * beat / 2 * RATE)
            for i in range(int(0.6 * RATE)):
                if s0 + i >= n:
                    break
                t = i / RATE
                out[s0 + i] += 0.12 * math.exp(-t * 6) * math.sin(2 * math.pi * f * t) * (1 + 0.3 * math.sin(2 * math.pi * 2 * f * t))
    return out

def chime():
    n = int(0.7 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(a * math.sin(2 * math.pi * note(m) * t) * math.exp(-t * d) for m, a, d in ((84, 0.25, 5), (88, 0.2, 6), (91, 0.15, 7)))
        out.append(s * min(1.0, t / 0.005))
    return out

def write_ogg(samples, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "a.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1); w.setsampwidth(2); w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
        subprocess.run(["ffmpeg", "-loglevel", "error", "-y", "-i", wav, "-c:a", "libvorbis", "-q:a", "1", path], check=True)

def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "assets/resources/Music"
    os.makedirs(folder, exist_ok=True)
    write_ogg(track(1, 60, [0, 5, 9, 7], 84), os.path.join(folder, "gameplay_01.ogg"))
    write_ogg(track(2, 57, [0, 8, 3, 10], 72), os.path.join(folder, "gameplay_02.ogg"))
    write_ogg(track(3, 62, [0, 7, 9, 5], 96), os.path.join(folder, "gameplay_03.ogg"))
    write_ogg(chime(), os.path.join(folder, "GameSoundResource1.ogg"))

if __name__ == "__main__":
    main()
