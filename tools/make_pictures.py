#!/usr/bin/env python3
"""Draws the playroom's pictures as SVG files (content/pictures/). Sizes are in pixels at 100
pixels per world unit; the game rasterises them at whatever resolution the screen needs."""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "pictures")
INK = "#4a3b52"


def svg(name, w, h, body):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


# --- the room: 38.4 x 10.8 world units ---
def main():
    W, H = 3840, 1080
    floor_top = 760
    parts = [f'<rect width="{W}" height="{floor_top}" fill="#ffe9c7"/>']
    for x in range(0, W, 160):
        parts.append(f'<rect x="{x}" y="0" width="80" height="{floor_top}" fill="#ffdfb0" opacity="0.6"/>')
    parts.append(f'<rect y="{floor_top - 40}" width="{W}" height="40" fill="#d99a6c"/>')
    parts.append(f'<rect y="{floor_top}" width="{W}" height="{H - floor_top}" fill="#c98b5a"/>')
    for y in range(floor_top + 60, H, 70):
        parts.append(f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="#b57a4c" stroke-width="4"/>')
    for i, x in enumerate(range(120, W, 300)):
        y0 = floor_top + 60 + (i % 4) * 70
        parts.append(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y0 + 70}" stroke="#b57a4c" stroke-width="4"/>')
    for wx in (500, 1700, 2900):
        parts.append(f'<rect x="{wx}" y="120" width="440" height="360" rx="24" fill="#9fd8ff" {stroke(10)}/>')
        parts.append(f'<circle cx="{wx + 330}" cy="210" r="55" fill="#fff6a8"/>')
        parts.append(f'<ellipse cx="{wx + 140}" cy="330" rx="90" ry="40" fill="#ffffff"/>')
        parts.append(f'<line x1="{wx + 220}" y1="120" x2="{wx + 220}" y2="480" {stroke(10)}/>')
        parts.append(f'<line x1="{wx}" y1="300" x2="{wx + 440}" y2="300" {stroke(10)}/>')
        parts.append(f'<rect x="{wx - 40}" y="100" width="60" height="420" rx="20" fill="#ff9aa2" opacity="0.9"/>')
        parts.append(f'<rect x="{wx + 420}" y="100" width="60" height="420" rx="20" fill="#ff9aa2" opacity="0.9"/>')
    parts.append(f'<ellipse cx="{W / 2}" cy="{floor_top + 190}" rx="900" ry="110" fill="#8fd3c8" opacity="0.8"/>')
    # A ring of dots rather than a dashed stroke: dashes on closed curves rasterise with a stray line.
    for i in range(56):
        a = 2 * math.pi * i / 56
        parts.append(f'<circle cx="{W / 2 + 760 * math.cos(a):.1f}" cy="{floor_top + 190 + 80 * math.sin(a):.1f}" r="9" fill="#ffffff"/>')
    svg("room.svg", W, H, "\n".join(parts))

    # --- furniture (placement areas) ---
    svg("shelf.svg", 700, 420, f'''
<rect x="50" y="40" width="600" height="345" fill="#f6d2a8" opacity="0.85"/>
<rect x="20" y="10" width="40" height="405" rx="10" fill="#b8774a" {stroke(7)}/>
<rect x="640" y="10" width="40" height="405" rx="10" fill="#b8774a" {stroke(7)}/>
<rect x="10" y="8" width="680" height="34" rx="12" fill="#c98550" {stroke(7)}/>
<rect x="40" y="180" width="620" height="26" rx="8" fill="#c98550" {stroke(6)}/>
<rect x="40" y="380" width="620" height="30" rx="8" fill="#c98550" {stroke(6)}/>''')
    svg("table.svg", 640, 320, f'''
<rect x="20" y="20" width="600" height="56" rx="16" fill="#f2b66d" {stroke(8)}/>
<rect x="60" y="76" width="44" height="230" rx="10" fill="#d8934b" {stroke(6)}/>
<rect x="536" y="76" width="44" height="230" rx="10" fill="#d8934b" {stroke(6)}/>''')
    svg("toybox.svg", 420, 300, f'''
<rect x="20" y="70" width="380" height="215" rx="20" fill="#7cc6ff" {stroke(8)}/>
<rect x="10" y="30" width="400" height="60" rx="18" fill="#5aa9e6" {stroke(8)}/>
<circle cx="110" cy="180" r="30" fill="#ffd166"/><circle cx="210" cy="200" r="26" fill="#ef476f"/>
<circle cx="310" cy="175" r="28" fill="#06d6a0"/>''')
    svg("dancemat.svg", 520, 120, f'''
<rect x="10" y="20" width="500" height="90" rx="40" fill="#ffb3d9" {stroke(7)}/>
<circle cx="140" cy="65" r="24" fill="#ff66b3"/><circle cx="260" cy="65" r="24" fill="#66c2ff"/>
<circle cx="380" cy="65" r="24" fill="#ffe066"/>''')

    # --- props ---
    svg("ball.svg", 150, 150, f'''
<circle cx="75" cy="75" r="68" fill="#ff5d5d" {stroke(6)}/>
<path d="M12 70 Q75 20 138 70" fill="none" stroke="#ffffff" stroke-width="14"/>
<path d="M16 100 Q75 140 134 100" fill="none" stroke="#ffd84d" stroke-width="14"/>''')
    # Honey, not brown: the teddy lies on the brown floor and must stand out from it.
    svg("teddy.svg", 180, 210, f'''
<circle cx="45" cy="40" r="28" fill="#f0a04b" {stroke(5)}/><circle cx="135" cy="40" r="28" fill="#f0a04b" {stroke(5)}/>
<ellipse cx="90" cy="150" rx="62" ry="55" fill="#ffd27a" {stroke(5)}/>
<circle cx="90" cy="75" r="55" fill="#ffd27a" {stroke(5)}/>
<ellipse cx="90" cy="95" rx="24" ry="17" fill="#f0d2b0"/>
<circle cx="70" cy="65" r="7" fill="{INK}"/><circle cx="110" cy="65" r="7" fill="{INK}"/>
<ellipse cx="90" cy="88" rx="8" ry="6" fill="{INK}"/>''')# The teddy fits a shelf compartment (1.2 x 1.4 units).
    with open(os.path.join(OUT, "teddy.svg.json"), "w") as f:
        f.write('{"pixelsPerUnit": 150}\n')

    svg("duck.svg", 170, 140, f'''
<ellipse cx="90" cy="95" rx="72" ry="40" fill="#ffd93d" {stroke(5)}/>
<circle cx="55" cy="50" r="34" fill="#ffd93d" {stroke(5)}/>
<path d="M20 52 L0 60 L22 66 Z" fill="#ff8c1a" {stroke(4)}/>
<circle cx="48" cy="42" r="6" fill="{INK}"/>
<path d="M95 85 Q125 70 140 95" fill="none" {stroke(5)}/>''')
    svg("apple.svg", 120, 130, f'''
<path d="M60 30 C20 10 0 60 20 100 C35 128 55 122 60 115 C65 122 85 128 100 100 C120 60 100 10 60 30 Z" fill="#e63946" {stroke(5)}/>
<path d="M60 30 Q62 12 72 4" fill="none" {stroke(5)}/>
<path d="M66 16 Q90 2 98 18 Q80 26 66 16 Z" fill="#57cc99" {stroke(3)}/>''')
    svg("banana.svg", 170, 110, f'''
<path d="M10 30 Q40 100 160 70 Q150 90 100 100 Q20 105 10 30 Z" fill="#ffe66d" {stroke(5)}/>
<path d="M10 30 L4 18" {stroke(6)}/>''')
    svg("cup.svg", 130, 120, f'''
<path d="M15 15 L100 15 L90 110 L25 110 Z" fill="#9b5de5" {stroke(5)}/>
<path d="M100 35 Q128 40 122 65 Q116 88 94 85" fill="none" {stroke(7)}/>
<rect x="28" y="40" width="58" height="14" rx="7" fill="#f15bb5"/>''')
    svg("book.svg", 150, 110, f'''
<rect x="8" y="10" width="134" height="92" rx="8" fill="#00bbf9" {stroke(5)}/>
<rect x="20" y="22" width="110" height="68" rx="5" fill="#fee440"/>
<path d="M40 45 L70 45 M40 62 L100 62" {stroke(6)}/>''')
    svg("car.svg", 200, 120, f'''
<path d="M15 75 L30 40 Q40 25 60 25 L125 25 Q145 25 158 45 L185 60 Q195 65 195 80 L195 88 L15 88 Z" fill="#06d6a0" {stroke(5)}/>
<path d="M58 35 L118 35 L140 58 L45 58 Z" fill="#caf0f8" {stroke(4)}/>
<circle cx="55" cy="92" r="20" fill="#3d3d3d" {stroke(4)}/><circle cx="150" cy="92" r="20" fill="#3d3d3d" {stroke(4)}/>
<circle cx="55" cy="92" r="7" fill="#cccccc"/><circle cx="150" cy="92" r="7" fill="#cccccc"/>''')
    svg("block.svg", 120, 120, f'''
<rect x="8" y="8" width="104" height="104" rx="12" fill="#ff9f1c" {stroke(5)}/>
<path d="M38 90 L60 30 L82 90 M46 70 L74 70" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>''')
    svg("drum.svg", 150, 140, f'''
<rect x="12" y="35" width="126" height="90" rx="10" fill="#ef476f" {stroke(5)}/>
<ellipse cx="75" cy="35" rx="63" ry="22" fill="#fdf0d5" {stroke(5)}/>
<path d="M12 60 L50 120 L88 60 L126 120" fill="none" stroke="#ffd166" stroke-width="6"/>''')
    svg("plant.svg", 140, 190, f'''
<path d="M70 110 Q30 60 20 20 Q60 40 70 100 Q80 30 120 15 Q110 70 70 110 Z" fill="#57cc99" {stroke(5)}/>
<path d="M30 105 L110 105 L100 180 L40 180 Z" fill="#e76f51" {stroke(5)}/>''')
    svg("star.svg", 140, 140, f'''
<path d="M70 8 L88 50 L134 54 L98 84 L110 130 L70 105 L30 130 L42 84 L6 54 L52 50 Z" fill="#ffd60a" {stroke(5)}/>''')

    # --- UI ---
    svg("button_home.svg", 160, 160, f'''
<circle cx="80" cy="80" r="72" fill="#ffd166" {stroke(7)}/>
<path d="M40 85 L80 45 L120 85 L108 85 L108 120 L52 120 L52 85 Z" fill="#ffffff" {stroke(6)}/>''')
    svg("button_party.svg", 170, 170, f'''
<circle cx="85" cy="85" r="78" fill="#8ecae6" {stroke(7)}/>
<path d="M85 28 L100 65 L140 68 L109 93 L119 132 L85 111 L51 132 L61 93 L30 68 L70 65 Z" fill="#ffd60a" {stroke(5)}/>''')
    svg("panel.svg", 120, 120, f'''
<rect x="6" y="6" width="108" height="108" rx="30" fill="#ffffff" {stroke(6)}/>''')


if __name__ == "__main__":
    main()
