#!/usr/bin/env python3
"""Writes the game's recorded-style sounds that the clip synthesiser cannot make, as small
16-bit mono WAV files under assets/audio/wav/. The output is the same on every run.

Usage: tools/audio/make_sounds.py [ASSETS_DIR]   (default: the assets/ folder beside tools/)
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(s / peak * 0.5 * 32767))) for s in samples))


def cheer():
    """A small crowd's "yay": a few voiced glides with vowel-like resonances and claps."""
    rng = random.Random(29)
    length = int(0.75 * RATE)
    out = [0.0] * length
    for voice in range(4):
        base = rng.uniform(330, 520)
        start = int(rng.uniform(0, 0.06) * RATE)
        dur = int(rng.uniform(0.45, 0.6) * RATE)
        phase, low, band = 0.0, 0.0, 0.0
        for i in range(dur):
            t = i / RATE
            env = min(1.0, t / 0.04) * max(0.0, 1.0 - i / dur) ** 1.5
            f = base * (1.0 + 0.35 * min(1.0, t / 0.15)) * (1 + 0.02 * math.sin(2 * math.pi * 7 * t))
            phase = (phase + f / RATE) % 1.0
            saw = 2 * phase - 1
            # Two one-pole stages: a soft "ah" rather than a raw buzz.
            low += 0.18 * (saw - low)
            band += 0.35 * (low - band)
            if start + i < length:
                out[start + i] += env * band * 0.6
    for clap in range(6):
        at = int(rng.uniform(0.05, 0.5) * RATE)
        for i in range(int(0.03 * RATE)):
            if at + i < length:
                out[at + i] += rng.uniform(-1, 1) * (1 - i / (0.03 * RATE)) ** 2 * 0.25
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    folder = os.path.join(assets, "audio", "wav")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "FollowerCheer.wav")
    write(path, cheer())
    print(f"{path}: {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
