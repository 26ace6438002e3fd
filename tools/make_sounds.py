#!/usr/bin/env python3
"""Synthesises the game's small sound effects as 16-bit mono WAV files (content/sounds/)."""
import math, os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import wav_writer  # noqa: E402

RATE = 22050


write = wav_writer("")


def env(i, n, attack=0.01, release=0.6):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = max(0.0, 1.0 - (i / n)) ** (1.0 / max(release, 1e-3))
    return a * r


def sweep(f0, f1, dur, vol=0.6, shape="sine"):
    n = int(dur * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * (i / n)
        phase += 2 * math.pi * f / RATE
        v = math.sin(phase) if shape == "sine" else (1 if math.sin(phase) > 0 else -1) * 0.4
        out.append(v * vol * env(i, n))
    return out


def chord(freqs, dur, vol=0.4):
    n = int(dur * RATE)
    return [sum(math.sin(2 * math.pi * f * i / RATE) for f in freqs) / len(freqs) * vol * env(i, n, 0.005, 0.35)
            for i in range(n)]


def noise_burst(dur, vol=0.3, seed=1):
    rnd = random.Random(seed)
    n = int(dur * RATE)
    out, last = [], 0.0
    for i in range(n):
        last = last * 0.7 + rnd.uniform(-1, 1) * 0.3
        out.append(last * vol * env(i, n, 0.002, 0.3))
    return out


def main():
    write("pick.wav", sweep(420, 880, 0.12))
    write("place1.wav", sweep(600, 300, 0.15))
    write("place2.wav", sweep(700, 350, 0.14, 0.5))
    write("place3.wav", [a + b for a, b in zip(sweep(500, 260, 0.16, 0.5), noise_burst(0.16, 0.2))])
    write("ding.wav", chord([880, 1320], 0.45))
    write("click.wav", noise_burst(0.05, 0.6, 7))
    write("squeak.wav", sweep(900, 1500, 0.18, 0.45))
    write("thud.wav", [a + b for a, b in zip(sweep(160, 60, 0.2, 0.7), noise_burst(0.2, 0.25, 3))])

    # A gentle looping tune for the background.
    notes = [523, 587, 659, 523, 659, 698, 784, 0, 784, 698, 659, 587, 523, 587, 523, 0]
    beat = 0.3
    music = []
    for f in notes:
        n = int(beat * RATE)
        for i in range(n):
            music.append(0.0 if f == 0 else 0.18 * math.sin(2 * math.pi * f * i / RATE) * env(i, n, 0.01, 0.8))
    write("music_loop.wav", music)


if __name__ == "__main__":
    main()
