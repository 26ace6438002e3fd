#!/usr/bin/env python3
"""Synthesises the Farm's and the Playground's sounds as 16-bit mono WAV files (content/sounds/)."""
import math, os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import wav_writer  # noqa: E402

RATE = 22050


write = wav_writer("")


def tone(f0, f1, dur, vol=0.5, decay=4.0, vibrato=0.0):
    n = int(dur * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n) + vibrato * math.sin(2 * math.pi * 12 * t)
        phase += 2 * math.pi * f / RATE
        out.append(math.sin(phase) * vol * math.exp(-decay * t) * min(1, t / 0.005))
    return out


def silence(dur):
    return [0.0] * int(dur * RATE)


def noise(dur, vol=0.3, seed=1, smooth=0.6):
    rnd = random.Random(seed)
    out, last = [], 0.0
    n = int(dur * RATE)
    for i in range(n):
        last = last * smooth + rnd.uniform(-1, 1) * (1 - smooth)
        out.append(last * vol * (1 - i / n))
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def main():
    write("boing.wav", tone(180, 520, 0.35, 0.6, 6, vibrato=40))
    write("peep.wav", tone(1800, 2400, 0.12, 0.35, 12) + silence(0.05) + tone(1900, 2500, 0.1, 0.3, 14))
    write("crack.wav", mix(noise(0.08, 0.6, 3, 0.2), silence(0.1) + noise(0.06, 0.5, 4, 0.2)))
    write("chirp.wav", sum((tone(2600 + 300 * k, 3400, 0.07, 0.25, 20) + silence(0.05) for k in range(4)), []) + silence(0.4)
          + sum((tone(2200, 3000 - 200 * k, 0.06, 0.2, 20) + silence(0.04) for k in range(3)), []))
    write("buzz.wav", [0.18 * (1 if math.sin(2 * math.pi * 180 * i / RATE + 3 * math.sin(2 * math.pi * 9 * i / RATE)) > 0 else -1)
                       * (1 - i / (RATE * 0.6)) for i in range(int(RATE * 0.6))])
    write("hum.wav", [0.12 * math.sin(2 * math.pi * 110 * i / RATE) + 0.05 * math.sin(2 * math.pi * 220 * i / RATE) for i in range(RATE)])
    write("pop.wav", tone(500, 1200, 0.09, 0.5, 20))
    write("creak.wav", tone(300, 180, 0.5, 0.3, 2, vibrato=30))
    write("tick.wav", noise(0.03, 0.5, 9, 0.1))
    write("whoosh.wav", noise(0.4, 0.35, 11, 0.9))
    write("toy_tune.wav", sum((tone(f, f, 0.18, 0.3, 3) for f in (659, 784, 880, 784, 659, 587, 659, 0)), []))
    write("steam.wav", noise(1.0, 0.25, 13, 0.3))
    # The farm animals.
    write("cluck.wav", sum((tone(700 + 80 * k, 520, 0.08, 0.4, 10, vibrato=30) + silence(0.06) for k in range(3)), []))
    write("oink.wav", mix(tone(220, 160, 0.22, 0.5, 5, vibrato=60), noise(0.22, 0.2, 17, 0.4)) + silence(0.05)
          + mix(tone(240, 170, 0.18, 0.45, 5, vibrato=60), noise(0.18, 0.15, 18, 0.4)))
    write("moo.wav", tone(150, 120, 0.9, 0.55, 1.2, vibrato=8))
    write("woof.wav", mix(tone(420, 260, 0.14, 0.6, 8), noise(0.14, 0.3, 19, 0.3)) + silence(0.12)
          + mix(tone(440, 250, 0.14, 0.6, 8), noise(0.14, 0.3, 20, 0.3)))
    write("munch.wav", sum((noise(0.06, 0.4, 21 + k, 0.2) + silence(0.07) for k in range(4)), []))


if __name__ == "__main__":
    main()
