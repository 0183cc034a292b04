#!/usr/bin/env python3
"""Writes alarma.wav, the demo's alarm sound: two short tones, high then low,
0.7 s in all, 8 kHz mono 16-bit. Made here rather than taken from elsewhere,
so the demo carries nothing it may not give away."""
import math
import os
import struct
import wave

RATE = 8000


def tone(freq, seconds, volume=0.5):
    n = int(RATE * seconds)
    fade = int(RATE * 0.01)
    for i in range(n):
        envelope = min(1.0, i / fade, (n - i) / fade)
        yield volume * envelope * math.sin(2 * math.pi * freq * i / RATE)


def main():
    samples = list(tone(988, 0.3)) + [0.0] * int(RATE * 0.05) + list(tone(740, 0.3))
    here = os.path.dirname(os.path.abspath(__file__))
    with wave.open(os.path.join(here, "alarma.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


if __name__ == "__main__":
    main()
