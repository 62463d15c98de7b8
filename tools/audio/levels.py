#!/usr/bin/env python3
"""Levels of a recorded run (gale --record-audio FILE.wav): RMS and peak per window, in dBFS.

Usage: tools/audio/levels.py FILE.wav [--window SECONDS]
"""
import argparse
import array
import math
import sys
import wave


def db(x):
    return 20.0 * math.log10(x) if x > 0 else float("-inf")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("file")
    parser.add_argument("--window", type=float, default=10.0, help="window length in seconds (default 10)")
    args = parser.parse_args()
    try:
        w = wave.open(args.file, "rb")
    except (OSError, wave.Error) as e:
        sys.exit(f"{args.file}: {e}")
    if w.getsampwidth() != 2:
        sys.exit(f"{args.file}: expected 16-bit PCM")
    rate, channels, total = w.getframerate(), w.getnchannels(), w.getnframes()
    per_window = max(1, int(rate * args.window))
    print(f"{args.file}: {total / rate:.2f} s, {channels} channel(s) at {rate} Hz")
    print(f"{'window':>13}  {'RMS dBFS':>9}  {'peak dBFS':>9}")
    start, overall_peak, clipped = 0, 0, 0
    while start < total:
        samples = array.array("h", w.readframes(per_window))
        if sys.byteorder == "big":
            samples.byteswap()
        if not samples:
            break
        peak = max(abs(s) for s in samples)
        rms = math.sqrt(sum(s * s for s in samples) / len(samples))
        clipped += sum(1 for s in samples if abs(s) >= 32767)
        overall_peak = max(overall_peak, peak)
        end = start + len(samples) // channels
        print(f"{start / rate:5.0f}-{end / rate:5.0f} s  {db(rms / 32768):9.1f}  {db(peak / 32768):9.1f}")
        start = end
    print(f"overall peak {db(overall_peak / 32768):.1f} dBFS, {clipped} sample(s) at full scale")


if __name__ == "__main__":
    main()
