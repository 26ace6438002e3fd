#!/usr/bin/env python3
"""Draws the pictures of the Farm and the Playground (content/pictures/farm/, .../playground/) in
the style of the playroom: flat fills, dark round outlines. Sizes are pixels at 100 pixels per
world unit."""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "pictures")
INK = "#4a3b52"


def svg(folder, name, w, h, body):
    out = os.path.join(ROOT, folder)
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def st(width=6):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


# ------------------------------------------------------------------ shared bits
def cloud(folder):
    svg(folder, "cloud", 420, 200, f'''
<path d="M60 170 Q10 170 20 125 Q30 85 80 95 Q90 35 160 45 Q200 5 255 40 Q320 20 345 80 Q410 85 400 135 Q395 172 340 172 Z"
 fill="#ffffff" {st(7)}/>''')


def button_icon(folder, name, inner, colour="#7bd389"):
    svg(folder, name, 200, 200, f'''
<circle cx="100" cy="100" r="88" fill="{colour}" {st(9)}/>
<circle cx="100" cy="92" r="70" fill="#ffffff" opacity="0.18"/>
{inner}''')


# ------------------------------------------------------------------ farm
def farm():
    F = "farm"
    W, H = 3840, 1080
    horizon = 560
    p = [f'<rect width="{W}" height="{horizon}" fill="#bfe8ff"/>',
         f'<rect y="{horizon - 160}" width="{W}" height="160" fill="#d7f1ff"/>']
    # far hills
    for i, x in enumerate(range(-200, W + 400, 700)):
        p.append(f'<ellipse cx="{x}" cy="{horizon + 60}" rx="520" ry="{200 + (i % 3) * 40}" fill="#a7dc8a"/>')
    p.append(f'<rect y="{horizon}" width="{W}" height="{H - horizon}" fill="#8fd16f"/>')
    # a path of soil across the front
    p.append(f'<rect y="{H - 150}" width="{W}" height="150" fill="#c9935f"/>')
    p.append(f'<rect y="{H - 158}" width="{W}" height="14" fill="#a8744a"/>')
    for x in range(40, W, 180):
        p.append(f'<ellipse cx="{x}" cy="{H - 70 + (x % 3) * 18}" rx="26" ry="12" fill="#b98453"/>')
    # grass tufts
    for i, x in enumerate(range(30, W, 140)):
        y = horizon + 90 + (i * 37) % 260
        p.append(f'<path d="M{x} {y} l10 -30 l8 30 l10 -24 l6 24" fill="none" stroke="#5fae4a" stroke-width="6" stroke-linecap="round"/>')
    # fence behind the plots
    fy = horizon - 10
    p.append(f'<rect x="0" y="{fy + 30}" width="{W}" height="18" fill="#f3d7a6" {st(5)}/>')
    p.append(f'<rect x="0" y="{fy + 80}" width="{W}" height="18" fill="#f3d7a6" {st(5)}/>')
    for x in range(20, W, 120):
        p.append(f'<path d="M{x} {fy + 130} v-110 l22 -22 l22 22 v110 z" fill="#fbe5bd" {st(5)}/>')
    # the barn (right)
    bx, by = 3030, 120
    p.append(f'<path d="M{bx} {by + 200} L{bx + 330} {by} L{bx + 660} {by + 200} V{horizon + 60} H{bx} Z" fill="#e4574e" {st(10)}/>')
    p.append(f'<path d="M{bx - 30} {by + 215} L{bx + 330} {by - 20} L{bx + 690} {by + 215}" fill="none" stroke="#ffffff" stroke-width="26" stroke-linecap="round"/>')
    p.append(f'<rect x="{bx + 220}" y="{horizon - 170}" width="220" height="230" fill="#b83b35" {st(8)}/>')
    p.append(f'<path d="M{bx + 220} {horizon - 170} l220 230 M{bx + 440} {horizon - 170} l-220 230" stroke="#ffffff" stroke-width="14"/>')
    p.append(f'<rect x="{bx + 270}" y="{by + 150}" width="120" height="90" rx="12" fill="#ffe9a8" {st(7)}/>')
    # hay bales (left)
    for hx in (230, 420):
        p.append(f'<rect x="{hx}" y="{horizon + 20}" width="170" height="110" rx="26" fill="#f6cf5c" {st(7)}/>')
        p.append(f'<path d="M{hx + 20} {horizon + 60} h130 M{hx + 20} {horizon + 95} h130" stroke="#d9a93a" stroke-width="6"/>')
    # the farm plots' soil beds
    svg(F, "bg", W, H, "\n".join(p))

    svg(F, "plot", 900, 220, f'''
<rect x="10" y="40" width="880" height="170" rx="60" fill="#8a5a35" {st(8)}/>
<rect x="40" y="60" width="820" height="40" rx="20" fill="#a06d43"/>
<path d="M60 180 h780" stroke="#6b4327" stroke-width="10" stroke-linecap="round" opacity="0.5"/>''')
    svg(F, "hole", 160, 60, f'<ellipse cx="80" cy="30" rx="70" ry="24" fill="#5b3820" {st(5)}/>')

    veg_colours = {"cabbage": "#8fd16f", "carrot": "#ff8c42", "corn": "#ffd84d", "wheat": "#e9c46a", "moli": "#f06fa4"}

    def packet(kind, body):
        svg(F, f"seed_{kind}", 150, 190, f'''
<path d="M15 25 h120 v150 h-120 z" fill="#fff4dd" {st(6)}/>
<path d="M15 25 l15 -15 l15 15 l15 -15 l15 15 l15 -15 l15 15 l15 -15 l15 15" fill="none" {st(5)}/>
<rect x="28" y="55" width="94" height="100" rx="14" fill="{veg_colours[kind]}" opacity="0.35"/>
{body}''')

    def cabbage(cx, cy, s=1.0):
        return f'''<circle cx="{cx}" cy="{cy}" r="{46*s}" fill="#8fd16f" {st(5)}/>
<path d="M{cx-30*s} {cy} Q{cx} {cy-40*s} {cx+30*s} {cy} M{cx-20*s} {cy+15*s} Q{cx} {cy-15*s} {cx+20*s} {cy+15*s}" fill="none" stroke="#5fae4a" stroke-width="{6*s}"/>'''

    def carrot(cx, cy, s=1.0):
        return f'''<path d="M{cx-22*s} {cy-30*s} Q{cx} {cy-40*s} {cx+22*s} {cy-30*s} L{cx} {cy+60*s} Z" fill="#ff8c42" {st(5)}/>
<path d="M{cx} {cy-34*s} l-18 -32 M{cx} {cy-34*s} l0 -38 M{cx} {cy-34*s} l18 -32" stroke="#4caf50" stroke-width="{9*s}" stroke-linecap="round"/>'''

    def corn(cx, cy, s=1.0):
        rows = "".join(f'<circle cx="{cx + dx*s}" cy="{cy + dy*s}" r="{7*s}" fill="#ffe680"/>' for dx in (-10, 10) for dy in range(-36, 40, 16))
        return f'''<ellipse cx="{cx}" cy="{cy}" rx="{24*s}" ry="{52*s}" fill="#ffd84d" {st(5)}/>{rows}
<path d="M{cx-30*s} {cy+50*s} Q{cx-34*s} {cy} {cx-8*s} {cy-30*s} M{cx+30*s} {cy+50*s} Q{cx+34*s} {cy} {cx+8*s} {cy-30*s}" fill="none" stroke="#6cbf4f" stroke-width="{10*s}" stroke-linecap="round"/>'''

    def wheat(cx, cy, s=1.0):
        grains = "".join(f'<ellipse cx="{cx + side*10*s}" cy="{cy - 40*s + k*16*s}" rx="{8*s}" ry="{12*s}" fill="#e9c46a" {st(3)}/>' for k in range(4) for side in (-1, 1))
        return f'<path d="M{cx} {cy+60*s} V{cy-50*s}" stroke="#c9a24a" stroke-width="{7*s}" stroke-linecap="round"/>{grains}'

    def moli(cx, cy, s=1.0):
        # a round pink radish
        return f'''<circle cx="{cx}" cy="{cy+8*s}" r="{36*s}" fill="#f06fa4" {st(5)}/>
<path d="M{cx} {cy+44*s} v16" {st(4)}/>
<path d="M{cx} {cy-26*s} q-26 -30 -20 -50 q16 10 20 50 q4 -40 20 -50 q6 20 -20 50" fill="#4caf50" {st(4)}/>'''

    drawers = {"cabbage": cabbage, "carrot": carrot, "corn": corn, "wheat": wheat, "moli": moli}
    for kind, fn in drawers.items():
        packet(kind, fn(75, 105, 0.8))
        # the vegetable as it comes out of the ground, and washed clean after a tap
        svg(F, f"veg_{kind}", 160, 180, fn(80, 95, 1.2) + '<ellipse cx="80" cy="150" rx="40" ry="10" fill="#6b4327" opacity="0.55"/>'
            + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#8a5a35"/>' for x, y in ((55, 120), (100, 80), (90, 135))))
        svg(F, f"veg_{kind}_clean", 160, 180, fn(80, 95, 1.2) + f'<path d="M{40} 40 l8 -16 l8 16 l-8 16 z" fill="#ffffff" {st(3)}/>'
            + f'<path d="M{120} 60 l6 -12 l6 12 l-6 12 z" fill="#ffffff" {st(3)}/>')
        # the grown plant's leaves above its dirt mound
        svg(F, f"plant_{kind}", 200, 200, f'''
<path d="M100 170 Q60 110 40 60 Q80 80 100 140 Q110 70 150 40 Q140 110 100 170" fill="#5fae4a" {st(6)}/>
<circle cx="100" cy="150" r="18" fill="{veg_colours[kind]}" {st(5)}/>''')
    svg(F, "sprout", 120, 140, f'''
<path d="M60 130 V70" {st(8)}/>
<path d="M60 80 Q20 70 18 36 Q52 40 60 80 Q70 30 104 28 Q100 66 60 80" fill="#7ed957" {st(6)}/>''')
    svg(F, "dirt", 220, 90, f'''
<path d="M10 80 Q30 20 110 18 Q190 20 210 80 Z" fill="#8a5a35" {st(6)}/>
<circle cx="70" cy="50" r="8" fill="#a06d43"/><circle cx="140" cy="44" r="10" fill="#a06d43"/>''')
    svg(F, "basket", 420, 240, f'''
<path d="M40 60 Q210 -40 380 60" fill="none" {st(14)}/>
<path d="M20 80 h380 l-40 150 h-300 z" fill="#e0a458" {st(8)}/>
''' + "".join(f'<path d="M{x} 85 l-10 140" stroke="#b97a33" stroke-width="7"/>' for x in range(70, 380, 50))
        + '<path d="M30 130 h360 M40 180 h340" stroke="#b97a33" stroke-width="7"/>')
    svg(F, "bowl", 300, 130, f'''
<path d="M10 30 h280 q-20 90 -140 90 q-120 0 -140 -90 z" fill="#7cc6ff" {st(8)}/>
<ellipse cx="150" cy="30" rx="140" ry="18" fill="#f6cf5c" {st(6)}/>''')
    svg(F, "shelf", 900, 260, f'''
<rect x="20" y="200" width="860" height="36" rx="14" fill="#c98550" {st(7)}/>
<rect x="60" y="230" width="40" height="30" fill="#b8774a"/><rect x="800" y="230" width="40" height="30" fill="#b8774a"/>
<rect x="40" y="20" width="820" height="190" rx="20" fill="#f6d2a8" opacity="0.7"/>''')

    # --- the incubator
    svg(F, "incubator", 760, 640, f'''
<rect x="30" y="60" width="700" height="560" rx="60" fill="#ffd6e0" {st(10)}/>
<rect x="70" y="120" width="620" height="330" rx="40" fill="#fff7e8" {st(8)}/>
<rect x="80" y="390" width="600" height="40" rx="16" fill="#f3c97e" {st(6)}/>
<rect x="250" y="10" width="260" height="70" rx="30" fill="#ff9fb5" {st(8)}/>
<rect x="60" y="470" width="640" height="120" rx="30" fill="#f7b2c4" {st(7)}/>''')
    svg(F, "door", 320, 340, f'''
<rect x="10" y="10" width="300" height="320" rx="30" fill="#9fd8ff" opacity="0.75" {st(8)}/>
<path d="M60 60 l60 -30 M60 110 l120 -60" stroke="#ffffff" stroke-width="16" stroke-linecap="round" opacity="0.8"/>
<rect x="130" y="150" width="60" height="40" rx="16" fill="#ff9fb5" {st(6)}/>''')
    svg(F, "lamp", 700, 360, '''
<defs><radialGradient id="g"><stop offset="0" stop-color="#ffe066" stop-opacity="0.95"/><stop offset="1" stop-color="#ffb347" stop-opacity="0"/></radialGradient></defs>
<ellipse cx="350" cy="180" rx="340" ry="175" fill="url(#g)"/>''')
    svg(F, "bulb", 120, 120, f'<circle cx="60" cy="60" r="40" fill="#ffe066" {st(6)}/><path d="M45 60 q15 -20 30 0" fill="none" {st(4)}/>')
    svg(F, "neon", 120, 40, f'<rect x="6" y="6" width="108" height="28" rx="14" fill="#ff5d8f" {st(5)}/><rect x="20" y="12" width="60" height="8" rx="4" fill="#ffffff" opacity="0.6"/>')
    svg(F, "neon_off", 120, 40, f'<rect x="6" y="6" width="108" height="28" rx="14" fill="#c9b8c4" {st(5)}/>')
    svg(F, "slot", 180, 60, f'<ellipse cx="90" cy="32" rx="80" ry="24" fill="#f6cf5c" {st(6)}/><ellipse cx="90" cy="26" rx="56" ry="12" fill="#e0a93a"/>')
    svg(F, "egg", 110, 140, f'<ellipse cx="55" cy="75" rx="45" ry="58" fill="#fff8ec" {st(6)}/><ellipse cx="38" cy="50" rx="10" ry="16" fill="#ffffff"/>')
    svg(F, "egg_cracked", 110, 140, f'''<ellipse cx="55" cy="75" rx="45" ry="58" fill="#fff8ec" {st(6)}/>
<path d="M14 70 l14 -12 l12 14 l14 -16 l14 14 l14 -12 l14 12" fill="none" {st(5)}/>''')
    svg(F, "shell_bottom", 110, 80, f'<path d="M10 10 l14 -8 l12 12 l14 -12 l14 12 l14 -10 l14 10 l10 4 q-5 60 -45 60 q-50 0 -51 -68 z" fill="#fff8ec" {st(6)}/>')
    svg(F, "chick", 130, 130, f'''
<ellipse cx="65" cy="80" rx="48" ry="42" fill="#ffd84d" {st(6)}/>
<circle cx="70" cy="45" r="30" fill="#ffd84d" {st(6)}/>
<circle cx="80" cy="40" r="6" fill="{INK}"/>
<path d="M96 48 l18 6 l-18 6 z" fill="#ff9f1c" {st(4)}/>
<path d="M30 80 q-12 -18 6 -26" fill="none" {st(5)}/>
<path d="M50 120 v8 M80 120 v8" {st(6)}/>''')
    svg(F, "nest", 420, 160, f'''
<path d="M10 40 q200 160 400 0 q-40 110 -200 110 q-160 0 -200 -110 z" fill="#d9a45b" {st(8)}/>
''' + "".join(f'<path d="M{x} {60 + (x % 3) * 12} q40 -20 80 6" fill="none" stroke="#b9803a" stroke-width="6"/>' for x in range(40, 340, 60)))
    # buttons: open (doors apart), close (doors together), warmer (sun), cooler (snowflake)
    button_icon(F, "btn_open", f'''
<rect x="48" y="60" width="44" height="80" rx="8" fill="#9fd8ff" {st(6)}/><rect x="108" y="60" width="44" height="80" rx="8" fill="#9fd8ff" {st(6)}/>
<path d="M40 100 l-16 0 m8 -8 l-8 8 l8 8 M160 100 l16 0 m-8 -8 l8 8 l-8 8" fill="none" {st(6)}/>''', "#7bd389")
    button_icon(F, "btn_close", f'''
<rect x="56" y="60" width="44" height="80" rx="8" fill="#9fd8ff" {st(6)}/><rect x="100" y="60" width="44" height="80" rx="8" fill="#9fd8ff" {st(6)}/>
<ellipse cx="100" cy="150" rx="26" ry="12" fill="#fff8ec" {st(4)}/>''', "#ffb347")
    button_icon(F, "btn_warm", f'''<circle cx="100" cy="100" r="30" fill="#ffd84d" {st(6)}/>''' +
                "".join(f'<path d="M{100 + 42*math.cos(math.radians(a)):.0f} {100 + 42*math.sin(math.radians(a)):.0f} L{100 + 60*math.cos(math.radians(a)):.0f} {100 + 60*math.sin(math.radians(a)):.0f}" {st(8)}/>' for a in range(0, 360, 45)), "#ff7f6e")
    button_icon(F, "btn_cool", "".join(f'<path d="M100 100 L{100 + 56*math.cos(math.radians(a)):.0f} {100 + 56*math.sin(math.radians(a)):.0f}" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>' for a in range(0, 360, 60))
                + '<circle cx="100" cy="100" r="12" fill="#ffffff"/>', "#6ec1ff")
    svg(F, "thermometer", 80, 200, f'''<rect x="28" y="10" width="24" height="140" rx="12" fill="#ffffff" {st(5)}/>
<circle cx="40" cy="160" r="28" fill="#ff5d5d" {st(5)}/><rect x="34" y="60" width="12" height="100" fill="#ff5d5d"/>''')
    svg(F, "panel", 400, 200, f'<rect x="6" y="6" width="388" height="188" rx="40" fill="#ffffff" opacity="0.55"/>')

    # --- living things and decorations
    svg(F, "bee", 140, 110, f'''
<ellipse cx="50" cy="30" rx="26" ry="20" fill="#e8f6ff" opacity="0.9" {st(4)}/><ellipse cx="85" cy="26" rx="24" ry="18" fill="#e8f6ff" opacity="0.9" {st(4)}/>
<ellipse cx="70" cy="68" rx="50" ry="32" fill="#ffd84d" {st(6)}/>
<path d="M55 40 v56 M80 38 v60" stroke="{INK}" stroke-width="12"/>
<circle cx="108" cy="62" r="6" fill="{INK}"/><path d="M20 68 l-14 4" {st(6)}/>''')
    svg(F, "butterfly", 150, 120, f'''
<path d="M75 60 Q30 0 12 30 Q0 70 75 64 Z" fill="#c38cff" {st(5)}/><path d="M75 60 Q120 0 138 30 Q150 70 75 64 Z" fill="#c38cff" {st(5)}/>
<path d="M75 66 Q30 110 30 86 Q36 70 75 66 Z" fill="#ff9fd6" {st(5)}/><path d="M75 66 Q120 110 120 86 Q114 70 75 66 Z" fill="#ff9fd6" {st(5)}/>
<rect x="70" y="40" width="10" height="56" rx="5" fill="{INK}"/>''')
    svg(F, "flower", 120, 200, f'''<path d="M60 190 V90" stroke="#5fae4a" stroke-width="10" stroke-linecap="round"/>
<path d="M60 150 q-30 -10 -36 -34 q26 0 36 34" fill="#7ed957" {st(4)}/>''' +
        "".join(f'<circle cx="{60 + 26*math.cos(math.radians(a)):.0f}" cy="{62 + 26*math.sin(math.radians(a)):.0f}" r="20" fill="#ff9fd6" {st(4)}/>' for a in range(0, 360, 60))
        + f'<circle cx="60" cy="62" r="16" fill="#ffd84d" {st(4)}/>')
    svg(F, "sun", 300, 300, f'<circle cx="150" cy="150" r="80" fill="#ffd84d" {st(8)}/>' +
        "".join(f'<path d="M{150 + 100*math.cos(math.radians(a)):.0f} {150 + 100*math.sin(math.radians(a)):.0f} L{150 + 135*math.cos(math.radians(a)):.0f} {150 + 135*math.sin(math.radians(a)):.0f}" stroke="#ffb347" stroke-width="16" stroke-linecap="round"/>' for a in range(0, 360, 30)))
    svg(F, "glow", 400, 400, '<defs><radialGradient id="g"><stop offset="0" stop-color="#fff6a8"/><stop offset="1" stop-color="#fff6a8" stop-opacity="0"/></radialGradient></defs><circle cx="200" cy="200" r="200" fill="url(#g)"/>')
    svg(F, "sparkle", 80, 80, f'<polygon points="{star_points(40, 40, 36, 10, 4, -90)}" fill="#ffffff" {st(3)}/>')
    svg(F, "heart", 60, 60, f'<path d="M30 52 Q4 32 10 18 Q18 4 30 18 Q42 4 50 18 Q56 32 30 52 Z" fill="#ff5d8f"/>')
    svg(F, "clock", 260, 260, f'''
<circle cx="130" cy="130" r="118" fill="#ffffff" {st(10)}/>''' + "".join(
        f'<circle cx="{130 + 92*math.cos(math.radians(a)):.0f}" cy="{130 + 92*math.sin(math.radians(a)):.0f}" r="{10 if a % 90 == 0 else 6}" fill="{INK}"/>' for a in range(0, 360, 30))
        + f'<circle cx="130" cy="130" r="12" fill="{INK}"/>')
    svg(F, "needle", 40, 240, f'<path d="M20 24 L32 112 L20 124 L8 112 Z" fill="#ff5d5d" {st(5)}/>')  # turns about its base
    svg(F, "windmill", 260, 520, f'''<path d="M90 40 L170 40 L220 510 L40 510 Z" fill="#f3d7a6" {st(9)}/>
<rect x="100" y="380" width="60" height="130" rx="20" fill="#b8774a" {st(7)}/>''')
    svg(F, "blades", 440, 440, "".join(
        f'<path d="M220 220 L{220 + 200*math.cos(math.radians(a - 8)):.0f} {220 + 200*math.sin(math.radians(a - 8)):.0f} L{220 + 200*math.cos(math.radians(a + 12)):.0f} {220 + 200*math.sin(math.radians(a + 12)):.0f} Z" fill="#ffffff" {st(8)}/>' for a in range(0, 360, 90))
        + f'<circle cx="220" cy="220" r="26" fill="#e4574e" {st(7)}/>')
    svg(F, "rooster", 200, 180, f'''<path d="M40 120 Q20 60 60 40 Q70 10 90 30 Q100 10 110 36 Q140 40 150 90 L180 70 Q190 110 160 130 Q120 160 60 150 Z" fill="#ffffff" {st(6)}/>
<path d="M80 30 q10 -20 20 -2" fill="#ff5d5d" {st(4)}/><path d="M146 80 l22 6 l-22 8 z" fill="#ffb347" {st(4)}/><circle cx="130" cy="70" r="6" fill="{INK}"/>
<path d="M100 150 v26 M120 148 v26" {st(6)}/>''')
    svg(F, "pole", 40, 400, f'<rect x="12" y="0" width="16" height="400" rx="8" fill="#b8774a" {st(5)}/>')
    svg(F, "scarecrow", 300, 420, f'''<path d="M150 120 V410" stroke="#b8774a" stroke-width="18"/>
<path d="M20 170 H280" stroke="#b8774a" stroke-width="16" stroke-linecap="round"/>
<path d="M80 160 h140 l-20 140 h-100 z" fill="#7cc6ff" {st(7)}/>
<circle cx="150" cy="95" r="52" fill="#f6cf5c" {st(7)}/>
<path d="M80 60 h140 l-30 -50 h-80 z" fill="#b85c38" {st(7)}/>
<circle cx="132" cy="90" r="7" fill="{INK}"/><circle cx="170" cy="90" r="7" fill="{INK}"/><path d="M130 115 q20 14 40 0" fill="none" {st(5)}/>''')
    svg(F, "bird", 160, 120, f'''<ellipse cx="80" cy="70" rx="50" ry="36" fill="#6ec1ff" {st(6)}/>
<path d="M70 60 q-30 -40 -50 -10 q20 30 50 10" fill="#a7dcff" {st(5)}/><circle cx="110" cy="56" r="6" fill="{INK}"/><path d="M126 62 l20 4 l-20 8 z" fill="#ffb347" {st(4)}/>''')
    cloud(F)



def farm_animals():
    """The animals to touch and carry, their food and where they are fed."""
    F = "farm"
    svg(F, "hen", 170, 160, f'''
<path d="M30 70 Q20 30 50 40 Q60 10 90 30 Q150 20 150 80 Q150 140 85 140 Q30 140 30 70 Z" fill="#fffaf0" {st(6)}/>
<path d="M60 90 Q85 70 115 95 Q95 120 60 90 Z" fill="#f2e3c9" {st(5)}/>
<path d="M44 28 q6 -20 16 -6 q8 -18 16 0" fill="#ff5d5d" {st(5)}/>
<circle cx="52" cy="52" r="6" fill="{INK}"/>
<path d="M28 58 l-20 8 l20 8 z" fill="#ffb703" {st(4)}/>
<path d="M36 74 q-6 12 4 18 q8 -8 -4 -18 z" fill="#ff5d5d" {st(3)}/>
<path d="M70 140 v14 M100 140 v14" {st(6)}/>''')
    svg(F, "hen_brown", 170, 160, f'''
<path d="M30 70 Q20 30 50 40 Q60 10 90 30 Q150 20 150 80 Q150 140 85 140 Q30 140 30 70 Z" fill="#d9824a" {st(6)}/>
<path d="M60 90 Q85 70 115 95 Q95 120 60 90 Z" fill="#b9653a" {st(5)}/>
<path d="M44 28 q6 -20 16 -6 q8 -18 16 0" fill="#ff5d5d" {st(5)}/>
<circle cx="52" cy="52" r="6" fill="{INK}"/>
<path d="M28 58 l-20 8 l20 8 z" fill="#ffb703" {st(4)}/>
<path d="M70 140 v14 M100 140 v14" {st(6)}/>''')
    svg(F, "pig", 260, 190, f'''
<ellipse cx="140" cy="100" rx="100" ry="66" fill="#ffb3c6" {st(7)}/>
<path d="M60 60 l-10 -36 l34 20 z" fill="#ff8fab" {st(5)}/>
<ellipse cx="48" cy="104" rx="30" ry="24" fill="#ff8fab" {st(6)}/>
<circle cx="40" cy="102" r="5" fill="{INK}"/><circle cx="56" cy="102" r="5" fill="{INK}"/>
<circle cx="82" cy="78" r="7" fill="{INK}"/>
<path d="M238 92 q20 -10 10 -24 q-12 -6 -8 10" fill="none" {st(5)}/>
<path d="M90 160 v22 M130 164 v20 M170 164 v20 M206 156 v22" {st(10)}/>''')
    svg(F, "cow", 330, 260, f'''
<rect x="80" y="70" width="220" height="120" rx="56" fill="#ffffff" {st(7)}/>
<path d="M150 74 q30 30 0 70 q-40 -10 -30 -60 z" fill="{INK}" opacity="0.85"/>
<path d="M240 120 q30 -10 40 30 q-30 20 -50 0 z" fill="{INK}" opacity="0.85"/>
<rect x="100" y="180" width="26" height="64" rx="10" fill="#ffffff" {st(6)}/>
<rect x="150" y="184" width="26" height="60" rx="10" fill="#ffffff" {st(6)}/>
<rect x="220" y="184" width="26" height="60" rx="10" fill="#ffffff" {st(6)}/>
<rect x="266" y="180" width="26" height="64" rx="10" fill="#ffffff" {st(6)}/>
<path d="M300 100 q26 20 10 60" fill="none" {st(6)}/>
<ellipse cx="76" cy="96" rx="56" ry="52" fill="#ffffff" {st(7)}/>
<path d="M40 56 q-16 -30 6 -36 M110 56 q16 -30 -6 -36" fill="none" {st(7)}/>
<ellipse cx="70" cy="128" rx="40" ry="24" fill="#ffc8dd" {st(6)}/>
<circle cx="56" cy="128" r="5" fill="{INK}"/><circle cx="84" cy="128" r="5" fill="{INK}"/>
<circle cx="56" cy="88" r="7" fill="{INK}"/><circle cx="98" cy="88" r="7" fill="{INK}"/>
<path d="M120 180 q10 20 30 4" fill="#ffc8dd" {st(5)}/>''')
    svg(F, "dog", 220, 190, f'''
<ellipse cx="120" cy="120" rx="76" ry="44" fill="#c98a5a" {st(7)}/>
<path d="M190 110 q30 -30 20 -50" fill="none" {st(8)}/>
<circle cx="62" cy="70" r="46" fill="#c98a5a" {st(7)}/>
<path d="M28 44 q-20 10 -12 50 q14 4 20 -20 z" fill="#8d5a3b" {st(6)}/>
<path d="M96 44 q20 10 12 50 q-14 4 -20 -20 z" fill="#8d5a3b" {st(6)}/>
<circle cx="48" cy="66" r="6" fill="{INK}"/><circle cx="76" cy="66" r="6" fill="{INK}"/>
<ellipse cx="62" cy="88" rx="12" ry="9" fill="{INK}"/>
<path d="M62 98 q-4 16 8 16" fill="#ff8fab" {st(4)}/>
<path d="M76 150 v28 M110 156 v24 M150 156 v24 M176 150 v28" {st(10)}/>''')
    svg(F, "trough", 300, 110, f'''
<path d="M10 16 h280 l-26 80 h-228 z" fill="#b5835a" {st(7)}/>
<rect x="30" y="24" width="240" height="18" rx="8" fill="#8fd16f" opacity="0.8"/>''')
    svg(F, "apple_basket", 240, 170, f'''
<circle cx="70" cy="60" r="34" fill="#ef476f" {st(6)}/><circle cx="130" cy="50" r="34" fill="#ff5d5d" {st(6)}/>
<circle cx="180" cy="64" r="32" fill="#ef476f" {st(6)}/>
<path d="M14 70 h212 l-24 92 h-164 z" fill="#d9a45b" {st(7)}/>
<path d="M40 100 h160 M50 130 h140" {st(5)}/>''')
    svg(F, "apple", 110, 120, f'''
<circle cx="55" cy="68" r="44" fill="#ef476f" {st(6)}/>
<path d="M55 26 q4 -18 16 -20" fill="none" {st(6)}/><path d="M60 22 q22 -16 34 0 q-20 10 -34 0 z" fill="#52b788" {st(4)}/>
<ellipse cx="38" cy="52" rx="9" ry="14" fill="#ffffff" opacity="0.5"/>''')
    svg(F, "doghouse", 300, 280, f'''
<path d="M20 110 L150 14 L280 110 Z" fill="#e76f51" {st(8)}/>
<rect x="44" y="106" width="212" height="160" fill="#f4a261" {st(8)}/>
<path d="M110 266 v-70 q40 -50 80 0 v70 z" fill="{INK}" opacity="0.85"/>''')

# ------------------------------------------------------------------ playground
def playground():
    P = "playground"
    W, H = 3840, 1080
    horizon = 520
    p = [f'<rect width="{W}" height="{horizon}" fill="#c6ecff"/>']
    for i, x in enumerate(range(-100, W + 300, 500)):
        p.append(f'<circle cx="{x}" cy="{horizon + 40}" r="{180 + (i % 3) * 40}" fill="#8ccf7e"/>')
        p.append(f'<rect x="{x - 14}" y="{horizon - 60}" width="28" height="120" fill="#a0703f"/>')
    p.append(f'<rect y="{horizon}" width="{W}" height="{H - horizon}" fill="#9ddc7c"/>')
    p.append(f'<rect y="{H - 170}" width="{W}" height="170" fill="#f3d58a"/>')
    p.append(f'<rect y="{H - 178}" width="{W}" height="14" fill="#d9b86a"/>')
    for x in range(60, W, 160):
        p.append(f'<circle cx="{x}" cy="{H - 80 + (x % 5) * 10}" r="8" fill="#e2c070"/>')
    # fences at both ends (the ball's walls stand there)
    for fx in (0, W - 90):
        p.append(f'<rect x="{fx}" y="{horizon - 200}" width="90" height="{H - horizon + 200}" fill="#ff9aa2" {st(8)}/>')
        for y in range(horizon - 160, H, 90):
            p.append(f'<rect x="{fx + 15}" y="{y}" width="60" height="40" rx="12" fill="#ffffff" opacity="0.5"/>')
    # a slide and swings as scenery
    sx0, top = 640, horizon - 140
    for k in range(6):
        y = top + 40 + k * 50
        p.append(f'<rect x="{sx0}" y="{y}" width="90" height="14" rx="6" fill="#ffd84d" {st(4)}/>')
    p.append(f'<path d="M{sx0} {top} V{horizon + 170} M{sx0 + 90} {top} V{horizon + 170}" stroke="#ff7f50" stroke-width="20" stroke-linecap="round"/>')
    p.append(f'<rect x="{sx0 - 10}" y="{top - 20}" width="190" height="30" rx="12" fill="#ff7f50" {st(6)}/>')
    p.append(f'<path d="M{sx0 + 170} {top - 5} Q{sx0 + 260} {top + 20} {sx0 + 330} {horizon + 90} Q{sx0 + 370} {horizon + 160} {sx0 + 470} {horizon + 165}" fill="none" stroke="{INK}" stroke-width="56" stroke-linecap="round"/>')
    p.append(f'<path d="M{sx0 + 170} {top - 5} Q{sx0 + 260} {top + 20} {sx0 + 330} {horizon + 90} Q{sx0 + 370} {horizon + 160} {sx0 + 470} {horizon + 165}" fill="none" stroke="#6ec1ff" stroke-width="42" stroke-linecap="round"/>')
    p.append(f'<path d="M2300 {horizon + 160} L2420 {horizon - 180} L2540 {horizon + 160} M2420 {horizon - 180} L2760 {horizon - 180} L2880 {horizon + 160} M2760 {horizon - 180} L2640 {horizon + 160}" fill="none" stroke="#6ec1ff" stroke-width="22" stroke-linejoin="round"/>')
    for sx in (2520, 2660):
        p.append(f'<path d="M{sx} {horizon - 180} V{horizon + 40}" stroke="{INK}" stroke-width="6"/>')
    p.append(f'<rect x="2500" y="{horizon + 40}" width="180" height="20" rx="10" fill="#ffd84d" {st(5)}/>')
    svg(P, "bg", W, H, "\n".join(p))

    svg(P, "ball", 140, 140, f'''<circle cx="70" cy="70" r="62" fill="#4fc3f7" {st(6)}/>
<path d="M10 70 Q70 10 130 70" fill="none" stroke="#ffffff" stroke-width="14"/><path d="M14 96 Q70 140 126 96" fill="none" stroke="#ffd84d" stroke-width="14"/>''')
    svg(P, "beachball", 180, 180, f'''<circle cx="90" cy="90" r="80" fill="#ffffff" {st(7)}/>
<path d="M90 10 Q40 90 90 170 Q20 150 12 90 Q20 30 90 10 Z" fill="#ff5d5d"/>
<path d="M90 10 Q140 90 90 170 Q160 150 168 90 Q160 30 90 10 Z" fill="#ffd84d"/>
<path d="M90 10 Q70 90 90 170 Q110 90 90 10 Z" fill="#6ec1ff"/>
<circle cx="90" cy="90" r="80" fill="none" {st(7)}/><circle cx="90" cy="90" r="12" fill="#ffffff" {st(4)}/>''')
    svg(P, "tennis", 80, 80, f'''<circle cx="40" cy="40" r="34" fill="#d4f53c" {st(5)}/>
<path d="M10 26 Q40 40 10 56 M70 26 Q40 40 70 56" fill="none" stroke="#ffffff" stroke-width="6"/>''')
    svg(P, "top", 180, 200, f'''<path d="M90 190 L20 90 Q90 20 160 90 Z" fill="#ff7f6e" {st(7)}/>
<path d="M34 100 Q90 60 146 100" fill="none" stroke="#ffd84d" stroke-width="14"/><rect x="80" y="20" width="20" height="50" rx="8" fill="#b8774a" {st(5)}/>''')
    svg(P, "machine", 360, 420, f'''<rect x="30" y="120" width="300" height="280" rx="40" fill="#7bd389" {st(9)}/>
<rect x="110" y="20" width="140" height="120" rx="30" fill="#5ebc72" {st(8)}/>
<circle cx="180" cy="80" r="38" fill="#2f6f3e" {st(6)}/>
<rect x="70" y="200" width="220" height="60" rx="20" fill="#ffffff" opacity="0.5"/>
<circle cx="90" cy="400" r="26" fill="{INK}"/><circle cx="270" cy="400" r="26" fill="{INK}"/>''')
    svg(P, "racket", 160, 300, f'''<ellipse cx="80" cy="90" rx="68" ry="84" fill="#ffffff" opacity="0.4" {st(9)}/>
''' + "".join(f'<path d="M{x} 12 V168" stroke="#c9c9c9" stroke-width="3"/>' for x in range(30, 140, 18)) + f'<rect x="68" y="170" width="24" height="120" rx="10" fill="#ff5d5d" {st(6)}/>')
    svg(P, "trampoline", 460, 200, f'''<ellipse cx="230" cy="60" rx="210" ry="44" fill="#4a3b52"/>
<ellipse cx="230" cy="56" rx="200" ry="36" fill="#6ec1ff" {st(8)}/>
<path d="M60 80 L40 190 M400 80 L420 190 M150 96 L140 190 M310 96 L320 190" {st(10)}/>''')
    svg(P, "teddy", 150, 170, f'''<circle cx="40" cy="34" r="22" fill="#b07a4f" {st(5)}/><circle cx="110" cy="34" r="22" fill="#b07a4f" {st(5)}/>
<ellipse cx="75" cy="120" rx="52" ry="46" fill="#c98e5d" {st(5)}/><circle cx="75" cy="62" r="44" fill="#c98e5d" {st(5)}/>
<circle cx="60" cy="56" r="6" fill="{INK}"/><circle cx="90" cy="56" r="6" fill="{INK}"/><ellipse cx="75" cy="78" rx="18" ry="12" fill="#f0d2b0"/>''')
    svg(P, "gate_post", 80, 420, f'<rect x="10" y="10" width="60" height="400" rx="20" fill="#b8774a" {st(7)}/><circle cx="40" cy="30" r="26" fill="#ffd84d" {st(6)}/>')
    svg(P, "gate", 340, 300, f'''<rect x="10" y="20" width="320" height="30" rx="12" fill="#ffb347" {st(6)}/>
<rect x="10" y="240" width="320" height="30" rx="12" fill="#ffb347" {st(6)}/>''' +
        "".join(f'<rect x="{x}" y="10" width="26" height="280" rx="10" fill="#ffd08a" {st(5)}/>' for x in range(20, 320, 60)))
    button_icon(P, "btn_gate", f'''<rect x="50" y="70" width="20" height="80" rx="6" fill="#b8774a" {st(5)}/><rect x="130" y="70" width="20" height="80" rx="6" fill="#b8774a" {st(5)}/>
<path d="M76 110 h48 m-14 -14 l14 14 l-14 14" fill="none" {st(8)}/>''', "#ffd84d")
    button_icon(P, "btn_tray", f'''<rect x="40" y="110" width="120" height="24" rx="10" fill="#7bd389" {st(5)}/>
<circle cx="100" cy="80" r="16" fill="#ffffff" {st(5)}/><path d="M60 60 v-10 M140 60 v-10" {st(6)}/>''', "#ff9fd6")
    svg(P, "table", 700, 260, f'''<rect x="10" y="40" width="680" height="50" rx="16" fill="#2f9e66" {st(8)}/>
<path d="M350 40 V90" stroke="#ffffff" stroke-width="8"/><rect x="60" y="90" width="36" height="160" fill="#b8774a" {st(6)}/><rect x="604" y="90" width="36" height="160" fill="#b8774a" {st(6)}/>''')
    svg(P, "tray", 520, 70, f'<rect x="10" y="10" width="500" height="50" rx="24" fill="#f3d7a6" {st(7)}/>')
    svg(P, "paddle", 120, 200, f'<circle cx="60" cy="60" r="52" fill="#ff5d5d" {st(6)}/><rect x="48" y="108" width="24" height="84" rx="10" fill="#b8774a" {st(5)}/>')
    svg(P, "pingball", 60, 60, f'<circle cx="30" cy="30" r="24" fill="#ffffff" {st(5)}/>')
    for i, colour in enumerate(("#ff5d5d", "#ffd84d", "#6ec1ff", "#c38cff", "#7bd389")):
        svg(P, f"balloon{i}", 140, 320, f'''<path d="M70 150 Q80 230 60 318" fill="none" stroke="{INK}" stroke-width="4"/>
<ellipse cx="70" cy="76" rx="60" ry="72" fill="{colour}" {st(6)}/><path d="M62 148 l8 12 l8 -12 z" fill="{colour}" {st(4)}/>
<ellipse cx="48" cy="50" rx="12" ry="20" fill="#ffffff" opacity="0.5"/>''')
    svg(P, "post", 60, 260, f'<rect x="18" y="0" width="24" height="260" rx="10" fill="#b8774a" {st(5)}/>')
    svg(P, "wall", 90, 1080, '<rect width="90" height="1080" fill="#ffffff" opacity="0"/>')
    svg(P, "drum", 200, 180, f'''<ellipse cx="100" cy="50" rx="86" ry="30" fill="#ffe9c7" {st(6)}/>
<path d="M14 50 V140 Q100 190 186 140 V50" fill="#ff7f6e" {st(7)}/><path d="M14 50 Q100 100 186 50" fill="none" {st(6)}/>''')
    svg(P, "bird", 160, 120, f'''<ellipse cx="80" cy="70" rx="50" ry="36" fill="#ffb347" {st(6)}/>
<path d="M70 60 q-30 -40 -50 -10 q20 30 50 10" fill="#ffd08a" {st(5)}/><circle cx="110" cy="56" r="6" fill="{INK}"/><path d="M126 62 l20 4 l-20 8 z" fill="#ff7f6e" {st(4)}/>''')
    svg(P, "star", 80, 80, f'<polygon points="{star_points(40, 40, 36, 15)}" fill="#ffd84d" {st(4)}/>')
    cloud(P)


def playground_more():
    """The climbing tower with its steps, the spring rider, a sandpit with its bucket and spade."""
    P = "playground"
    steps = "".join(f'<rect x="{30 + 40 * i}" y="{250 - 40 * i}" width="44" height="{40 * i + 40}" fill="#ffd166" {st(5)}/>'
                    for i in range(5))
    svg(P, "climber", 360, 330, f'''
<rect x="230" y="40" width="22" height="290" fill="#ef476f" {st(5)}/><rect x="320" y="40" width="22" height="290" fill="#ef476f" {st(5)}/>
<path d="M220 46 L286 6 L352 46 Z" fill="#3a86ff" {st(6)}/>
<rect x="216" y="96" width="140" height="26" rx="8" fill="#06a77d" {st(6)}/>
{steps}''')
    svg(P, "springer", 200, 230, f'''
<path d="M100 150 q-30 10 0 20 q30 10 0 20 q-30 10 0 20" fill="none" stroke="#8d99ae" stroke-width="12" stroke-linecap="round"/>
<ellipse cx="100" cy="218" rx="70" ry="12" fill="#8d99ae" {st(5)}/>
<path d="M30 110 Q40 60 100 70 Q150 40 170 80 Q190 130 150 150 L50 150 Q20 140 30 110 Z" fill="#ff9f1c" {st(7)}/>
<circle cx="150" cy="82" r="8" fill="{INK}"/>
<path d="M60 70 q-10 -30 14 -40" fill="none" {st(7)}/>''')
    svg(P, "sandpit", 520, 150, f'''
<rect x="8" y="20" width="504" height="120" rx="30" fill="#b5835a" {st(7)}/>
<rect x="30" y="36" width="460" height="86" rx="22" fill="#f7dc8c"/>
<circle cx="120" cy="80" r="6" fill="#e2c070"/><circle cx="300" cy="70" r="6" fill="#e2c070"/>''')
    svg(P, "bucket", 130, 130, f'''
<path d="M20 40 h90 l-12 80 h-66 z" fill="#3a86ff" {st(6)}/>
<path d="M24 40 q41 -50 82 0" fill="none" {st(5)}/>''')
    svg(P, "spade", 80, 170, f'''
<rect x="32" y="10" width="16" height="100" rx="6" fill="#ffd166" {st(5)}/>
<path d="M12 104 h56 l-6 40 q-22 24 -44 0 z" fill="#ef476f" {st(6)}/>''')
    svg(P, "popper", 120, 160, f'''
<path d="M30 150 L60 40 L90 150 Z" fill="#ffd166" {st(6)}/>
<path d="M40 110 L80 110 M48 80 L72 80" stroke="#ef476f" stroke-width="10"/>
<circle cx="60" cy="28" r="10" fill="#06d6a0" {st(4)}/><circle cx="34" cy="20" r="7" fill="#ff70a6" {st(3)}/>
<circle cx="88" cy="16" r="7" fill="#3a86ff" {st(3)}/>''')
    svg(P, "chest", 170, 110, f'''
<rect x="8" y="8" width="154" height="96" rx="14" fill="#c98a5a" {st(7)}/>
<rect x="8" y="40" width="154" height="16" fill="#8d5a3b"/>
<rect x="72" y="30" width="26" height="30" rx="6" fill="#ffd166" {st(5)}/>''')
    svg(P, "chest_lid", 170, 70, f'''
<path d="M8 62 Q8 8 85 8 Q162 8 162 62 Z" fill="#d9a06a" {st(7)}/>
<rect x="72" y="40" width="26" height="24" rx="6" fill="#ffd166" {st(5)}/>''')
    svg(P, "chest_lid_open", 170, 90, f'''
<path d="M8 82 Q8 10 85 10 Q162 10 162 82 Z" fill="#a8744a" {st(7)}/>
<path d="M30 70 Q30 30 85 30 Q140 30 140 70" fill="none" stroke="#8d5a3b" stroke-width="8"/>''')
    svg(P, "kite", 170, 230, f'''
<path d="M85 10 L160 90 L85 170 L10 90 Z" fill="#ff70a6" {st(6)}/>
<path d="M85 10 V170 M10 90 H160" {st(4)}/>
<path d="M85 170 q-20 20 0 30 q20 10 0 26" fill="none" {st(4)}/>''')


def main():
    farm()
    farm_animals()
    playground()
    playground_more()


if __name__ == "__main__":
    main()
