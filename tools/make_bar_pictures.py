#!/usr/bin/env python3
"""Draws the character bar, the tethered balloon and the held-toy pictures (content/pictures/),
and the twinkle loop of held toys (content/sounds/). Same style as make_pictures.py: flat fills,
dark round outlines, 100 pixels per world unit."""
import math
import os
import random
import sys
import struct
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import bar  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
INK = "#4a3b52"

# The strip and its standing points (world units from its centre) are the kit's.
BAR_W, BAR_H, SPOTS = bar.BAR_W, bar.BAR_H, bar.SPOTS


def svg(name, w, h, body):
    out = os.path.join(ROOT, "pictures")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def star_path(cx, cy, r_out, r_in, points=5):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + math.pi * i / points
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def draw():
    # --- the character bar: a stage strip with a round spot under each standing point ---
    parts = [f'<rect x="6" y="6" width="{BAR_W - 12}" height="{BAR_H - 12}" rx="40" fill="#bde0fe" {stroke(10)}/>',
             f'<rect x="30" y="24" width="{BAR_W - 60}" height="40" rx="20" fill="#ffffff" opacity="0.45"/>']
    for i in range(0, BAR_W, 160):
        parts.append(f'<circle cx="{i + 80}" cy="44" r="8" fill="#a2d2ff"/>')
    for i, x in enumerate(SPOTS):
        cx = BAR_W / 2 + x * 100
        colour = ["#ffafcc", "#ffd166", "#caffbf", "#9bf6ff", "#ffc6ff"][i % 5]
        parts.append(f'<ellipse cx="{cx:.0f}" cy="210" rx="85" ry="24" fill="{colour}" {stroke(6)}/>')
    svg("bar_strip.svg", BAR_W, BAR_H, "\n".join(parts))

    # --- the bar's button: three friends' faces over an up-and-down arrow ---
    faces = []
    for cx, cy, skin, hair in ((55, 78, "#f1c27d", "#6b4226"), (115, 78, "#8d5524", "#2b1b17"), (85, 62, "#ffdbac", "#e09f3e")):
        faces.append(f'<circle cx="{cx}" cy="{cy}" r="27" fill="{skin}" {stroke(5)}/>')
        faces.append(f'<path d="M{cx - 27} {cy - 4} Q{cx} {cy - 42} {cx + 27} {cy - 4} Q{cx} {cy - 22} {cx - 27} {cy - 4} Z" fill="{hair}" {stroke(4)}/>')
        faces.append(f'<circle cx="{cx - 9}" cy="{cy + 2}" r="4" fill="{INK}"/><circle cx="{cx + 9}" cy="{cy + 2}" r="4" fill="{INK}"/>')
        faces.append(f'<path d="M{cx - 9} {cy + 12} Q{cx} {cy + 20} {cx + 9} {cy + 12}" fill="none" {stroke(4)}/>')
    svg("button_friends.svg", 170, 170, f'''
<circle cx="85" cy="85" r="78" fill="#ffc8dd" {stroke(7)}/>
{"".join(faces)}
<path d="M60 128 L85 112 L110 128 M60 148 L85 132 L110 148" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>''')

    # --- the tethered balloon, its weight on the floor and the cord's material ---
    svg("balloon.svg", 140, 180, f'''
<path d="M70 8 C25 8 8 45 12 75 C16 110 45 140 70 148 C95 140 124 110 128 75 C132 45 115 8 70 8 Z" fill="#ff5d8f" {stroke(6)}/>
<path d="M40 40 Q48 26 62 22" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.8"/>
<path d="M62 148 L78 148 L74 160 L66 160 Z" fill="#ff5d8f" {stroke(5)}/>''')
    svg("balloon_weight.svg", 120, 110, f'''
<path d="M25 40 L95 40 L110 100 L10 100 Z" fill="#7b8cde" {stroke(6)}/>
<circle cx="60" cy="28" r="16" fill="none" {stroke(8)}/>
<path d="M40 70 L80 70" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>''')
    svg("balloon_rail.svg", 320, 110, f'''
<rect x="10" y="20" width="300" height="34" rx="17" fill="#c98550" {stroke(7)}/>
<circle cx="60" cy="37" r="7" fill="{INK}"/><circle cx="260" cy="37" r="7" fill="{INK}"/>
<path d="M60 54 L60 80 Q60 98 78 92 M160 54 L160 80 Q160 98 178 92 M260 54 L260 80 Q260 98 278 92" fill="none" {stroke(8)}/>''')
    # Dark edges, light middle: tinted by the cord's colour and stretched along its length.
    svg("cord.svg", 64, 32, f'''
<rect width="64" height="32" fill="{INK}"/>
<rect y="8" width="64" height="16" fill="#ffffff"/>
<rect y="10" width="64" height="4" fill="#ffffff" opacity="0.6"/>''')

    # --- held toys: the picture shown while a child holds them ---
    svg("teddy_hug.svg", 180, 210, f'''
<circle cx="45" cy="40" r="28" fill="#b07a4f" {stroke(5)}/><circle cx="135" cy="40" r="28" fill="#b07a4f" {stroke(5)}/>
<ellipse cx="90" cy="150" rx="62" ry="55" fill="#c98e5d" {stroke(5)}/>
<circle cx="90" cy="75" r="55" fill="#c98e5d" {stroke(5)}/>
<ellipse cx="90" cy="95" rx="24" ry="17" fill="#f0d2b0"/>
<path d="M60 66 Q70 56 80 66 M100 66 Q110 56 120 66" fill="none" {stroke(6)}/>
<path d="M76 98 Q90 112 104 98" fill="none" {stroke(5)}/>
<circle cx="52" cy="90" r="10" fill="#ff8fab" opacity="0.8"/><circle cx="128" cy="90" r="10" fill="#ff8fab" opacity="0.8"/>
<path d="M90 150 C80 136 62 142 66 156 C70 168 90 178 90 178 C90 178 110 168 114 156 C118 142 100 136 90 150 Z" fill="#ff5d8f" {stroke(4)}/>''')
    svg("duck_quack.svg", 170, 140, f'''
<ellipse cx="90" cy="95" rx="72" ry="40" fill="#ffd93d" {stroke(5)}/>
<circle cx="55" cy="50" r="34" fill="#ffd93d" {stroke(5)}/>
<path d="M22 44 L0 34 L18 54 Z" fill="#ff8c1a" {stroke(4)}/>
<path d="M22 58 L0 72 L24 66 Z" fill="#ff8c1a" {stroke(4)}/>
<circle cx="48" cy="40" r="7" fill="{INK}"/>
<path d="M95 80 Q125 50 150 78" fill="none" {stroke(5)}/>''')
    svg("star_glow.svg", 140, 140, f'''
<circle cx="70" cy="70" r="66" fill="#fff3b0" opacity="0.8"/>
<path d="{star_path(70, 72, 64, 28)}" fill="#ffe45e" {stroke(5)}/>
<circle cx="56" cy="70" r="5" fill="{INK}"/><circle cx="84" cy="70" r="5" fill="{INK}"/>
<path d="M58 84 Q70 94 82 84" fill="none" {stroke(4)}/>''')
    svg("sparkle.svg", 60, 60, f'''
<path d="M30 2 Q34 26 58 30 Q34 34 30 58 Q26 34 2 30 Q26 26 30 2 Z" fill="#fff9c4" {stroke(3)}/>''')
    svg("heart.svg", 60, 56, f'''
<path d="M30 52 C10 38 2 28 4 16 C6 4 22 0 30 14 C38 0 54 4 56 16 C58 28 50 38 30 52 Z" fill="#ff5d8f" {stroke(3)}/>''')

    # --- the dolls' house on the shelf where a little visitor looks out of the window ---
    svg("dollhouse.svg", 300, 300, f'''
<path d="M20 130 L150 20 L280 130 Z" fill="#ef476f" {stroke(8)}/>
<rect x="45" y="125" width="210" height="160" rx="10" fill="#ffd6a5" {stroke(8)}/>
<rect x="95" y="150" width="110" height="90" rx="14" fill="#9bf6ff" {stroke(7)}/>
<rect x="130" y="250" width="40" height="35" fill="#b5838d" {stroke(5)}/>
<circle cx="150" cy="82" r="20" fill="#fff3b0" {stroke(5)}/>''')
    svg("dollhouse_sill.svg", 300, 300, f'''
<rect x="88" y="232" width="124" height="18" rx="8" fill="#ffffff" {stroke(6)}/>
<path d="M95 150 L95 240 M205 150 L205 240" fill="none" {stroke(7)}/>''')


def _wav(name, samples, rate=22050):
    with wave.open(os.path.join(ROOT, "sounds", name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))


def idle_sounds():
    """Two short voices for the characters' idle variations: a giggle (four rising chirps) and a
    happy hum (two soft notes)."""
    rate = 22050
    giggle = []
    for k in range(4):
        n = int(0.09 * rate)
        f0 = 520 + 60 * k
        phase = 0.0
        for i in range(n):
            phase += 2 * math.pi * (f0 + 380 * i / n) / rate
            giggle.append(math.sin(phase) * 0.35 * math.sin(math.pi * i / n))
        giggle.extend([0.0] * int(0.04 * rate))
    _wav("idle_giggle.wav", giggle)
    hum = []
    for f, dur in ((392.0, 0.28), (523.3, 0.4)):
        n = int(dur * rate)
        for i in range(n):
            e = min(1.0, i / (0.03 * rate)) * (1 - i / n) ** 0.7
            hum.append((math.sin(2 * math.pi * f * i / rate) + 0.3 * math.sin(4 * math.pi * f * i / rate)) * 0.3 * e)
    _wav("idle_hum.wav", hum)


def twinkle_loop():
    rate = 22050
    rnd = random.Random(7)
    notes = [1318.5, 1568.0, 1760.0, 2093.0]
    n = rate * 2
    out = [0.0] * n
    for k in range(16):  # sixteen soft bell taps over two seconds, seamless when looped
        start = int(k * n / 16)
        f = rnd.choice(notes)
        for i in range(int(0.25 * rate)):
            j = (start + i) % n
            out[j] += math.sin(2 * math.pi * f * i / rate) * 0.25 * math.exp(-i / (0.06 * rate))
    path = os.path.join(ROOT, "sounds", "twinkle_loop.wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in out))


def main():
    draw()
    twinkle_loop()
    idle_sounds()


if __name__ == "__main__":
    main()
