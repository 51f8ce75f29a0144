#!/usr/bin/env python3
"""Generates the ring of calls (Audio/ring.wav): one two-second cycle that
the client loops while a call rings, two short bursts of a 440 Hz and
480 Hz mix followed by a pause.

Run once by hand from the repository's root; the build needs neither this
script nor Python:

    python3 tools/gen_ring_sound.py --output resources

Mono, 16-bit, 8000 samples a second, so the file stays small. Each burst
fades in and out over 10 ms, so the loop never clicks.
"""

import argparse
import math
import os
import struct
import wave

RATE = 8000
FADE = int(0.010 * RATE)
# (seconds, sounding) in the order played.
PATTERN = [(0.4, True), (0.2, False), (0.4, True), (1.0, False)]


def burst(seconds):
    count = int(seconds * RATE)
    samples = []
    for i in range(count):
        t = i / RATE
        value = 0.5 * (math.sin(2 * math.pi * 440 * t) + math.sin(2 * math.pi * 480 * t))
        envelope = min(1.0, i / FADE, (count - 1 - i) / FADE)
        samples.append(int(12000 * value * envelope))
    return samples


def ring():
    samples = []
    for seconds, sounding in PATTERN:
        samples += burst(seconds) if sounding else [0] * int(seconds * RATE)
    return samples


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", required=True, help="the resources folder")
    folder = os.path.join(parser.parse_args().output, "Audio")
    os.makedirs(folder, exist_ok=True)
    with wave.open(os.path.join(folder, "ring.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", s) for s in ring()))


if __name__ == "__main__":
    main()
