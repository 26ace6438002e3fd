#!/usr/bin/env python3
"""Writes the app's frame around the play scenes: the pictures of the home scene, the scene
selection, the loading scene, the splash and the navigation buttons (content/pictures/menu/),
their animations (content/anim/menu/) and the three scene files (content/scenes/home.json,
selection.json, loading.json). Every button is a picture: a child cannot read."""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit.navigation import built_places  # noqa: E402
import promotion  # noqa: E402
from strokefont import text_paths, width as text_width  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PIC = os.path.join(ROOT, "pictures", "menu")
ANIM = os.path.join(ROOT, "anim", "menu")
INK = "#4a3b52"

# One line per play scene: its picture on the selection scene. A place gets its button once its
# scene is in the build list (not a reserved slot).
PLACES = {
    "Playroom": "place_playroom",
    "House": "place_house",
    "Farm": "place_farm",
    "Playground": "place_playground",
    "Clinic": "place_clinic",
    "Studio": "place_studio",
}


def svg(name, w, h, body):
    os.makedirs(PIC, exist_ok=True)
    with open(os.path.join(PIC, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def stroke(width=6):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def write_json(path, doc, indent=1):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=indent)
        f.write("\n")


# ------------------------------------------------------------------ pictures

def cloud(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><ellipse cx="0" cy="0" rx="110" ry="48" fill="#ffffff"/>'
            f'<circle cx="-40" cy="-30" r="50" fill="#ffffff"/><circle cx="35" cy="-38" r="58" fill="#ffffff"/></g>')


def tree(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})"><rect x="-16" y="-20" width="32" height="110" rx="10" fill="#a86b3c" {stroke(5)}/>'
            f'<circle cx="0" cy="-70" r="80" fill="#5cbf6a" {stroke(6)}/><circle cx="-30" cy="-95" r="18" fill="#8ee08f"/></g>')


def little_house(x, y, roof, wall):
    return (f'<g transform="translate({x} {y})"><rect x="-90" y="-120" width="180" height="140" rx="10" fill="{wall}" {stroke(6)}/>'
            f'<path d="M-115 -115 L0 -215 L115 -115 Z" fill="{roof}" {stroke(6)}/>'
            f'<rect x="-25" y="-60" width="50" height="80" rx="8" fill="#c98550" {stroke(5)}/>'
            f'<rect x="-75" y="-95" width="38" height="38" rx="6" fill="#9fd8ff" {stroke(4)}/>'
            f'<rect x="37" y="-95" width="38" height="38" rx="6" fill="#9fd8ff" {stroke(4)}/></g>')


def flower(x, y, c):
    petals = "".join(f'<circle cx="{x + 14 * math.cos(a):.1f}" cy="{y + 14 * math.sin(a):.1f}" r="11" fill="{c}"/>'
                     for a in [i * math.pi / 3 for i in range(6)])
    return f'<path d="M{x} {y} L{x} {y + 50}" stroke="#3e8e4f" stroke-width="6"/>{petals}<circle cx="{x}" cy="{y}" r="9" fill="#ffd166"/>'


def meadow(w, h, sky="#aee3ff", extra=""):
    parts = [f'<rect width="{w}" height="{h}" fill="{sky}"/>',
             f'<circle cx="{w / 2 + 560}" cy="170" r="95" fill="#ffe066" {stroke(6)}/>']
    for i, x in enumerate(range(200, w, 620)):
        parts.append(cloud(x, 150 + (i % 2) * 70, 0.9 + (i % 3) * 0.15))
    parts.append(f'<path d="M0 {h * 0.62} Q{w * 0.2} {h * 0.48} {w * 0.42} {h * 0.6} T{w * 0.85} {h * 0.56} T{w} {h * 0.6} '
                 f'L{w} {h} L0 {h} Z" fill="#8fd17f"/>')
    parts.append(f'<path d="M0 {h * 0.74} Q{w * 0.3} {h * 0.64} {w * 0.55} {h * 0.75} T{w} {h * 0.72} L{w} {h} L0 {h} Z" '
                 f'fill="#6cc46a"/>')
    parts.append(extra)
    colours = ["#ff6b9a", "#ffffff", "#b48cff", "#ff9f43"]
    for i, x in enumerate(range(60, w, 140)):
        parts.append(flower(x, h - 120 + (i * 37) % 70, colours[i % 4]))
    return "\n".join(parts)


def home_bg():
    w, h = 2600, 1080
    extra = "\n".join([tree(200, 700, 1.1), little_house(620, 720, "#ef476f", "#ffd6a5"), tree(980, 690),
                       tree(1620, 700, 0.9), little_house(2000, 730, "#118ab2", "#fff1c1"), tree(2420, 690, 1.2)])
    svg("home_bg.svg", w, h, meadow(w, h, extra=extra))


def title():
    word = "ZENTAVO"
    size = 230
    w = text_width(word) * size / 6 + 120
    h = size + 130
    colours = ["#ef476f", "#ff9f1c", "#ffd166", "#06d6a0", "#118ab2", "#9b5de5", "#ff6b9a"]
    parts = []
    x = 60
    for i, ch in enumerate(word):
        y = h - 60 - (18 if i % 2 else 0)
        parts.append(text_paths(ch, x, y, size, INK, stroke_w=size * 0.34))
        parts.append(text_paths(ch, x, y, size, colours[i], stroke_w=size * 0.22))
        x += 6 * size / 6
    svg("title.svg", int(w), int(h), "\n".join(parts))


def round_button(name, size, fill, inner, ring=8):
    r = size / 2
    svg(name, size, size, f'<circle cx="{r}" cy="{r + 6}" r="{r - ring - 2}" fill="{INK}" opacity="0.25"/>'
        f'<circle cx="{r}" cy="{r}" r="{r - ring - 2}" fill="{fill}" {stroke(ring)}/>\n{inner}')


def star_path(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        rr = ro if i % 2 == 0 else ri
        pts.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def buttons():
    round_button("play.svg", 420, "#06d6a0",
                 f'<path d="M160 110 L160 310 L320 210 Z" fill="#ffffff" {stroke(10)}/>', ring=12)
    round_button("rate.svg", 220, "#ffd166",
                 f'<path d="{star_path(110, 116, 78, 34)}" fill="#ff9f1c" {stroke(7)}/>')
    round_button("privacy.svg", 200, "#8ecae6",
                 f'<path d="M100 38 L150 58 L150 100 Q150 145 100 165 Q50 145 50 100 L50 58 Z" fill="#ffffff" {stroke(7)}/>'
                 f'<rect x="78" y="96" width="44" height="38" rx="6" fill="#118ab2" {stroke(5)}/>'
                 f'<path d="M86 96 L86 84 Q100 66 114 84 L114 96" fill="none" {stroke(6)}/>')
    round_button("close.svg", 150, "#ef476f",
                 f'<path d="M50 50 L100 100 M100 50 L50 100" stroke="#ffffff" stroke-width="18" stroke-linecap="round"/>')
    round_button("yes.svg", 240, "#06d6a0",
                 f'<path d="M65 125 L105 165 L178 82" fill="none" stroke="#ffffff" stroke-width="26" '
                 'stroke-linecap="round" stroke-linejoin="round"/>')
    round_button("no.svg", 240, "#ef476f",
                 f'<path d="M80 80 L160 160 M160 80 L80 160" stroke="#ffffff" stroke-width="26" stroke-linecap="round"/>')
    round_button("nav_home.svg", 180, "#ffd166",
                 f'<path d="M42 96 L90 50 L138 96 L124 96 L124 136 L56 136 L56 96 Z" fill="#ffffff" {stroke(7)}/>'
                 f'<rect x="80" y="106" width="20" height="30" rx="4" fill="#ef476f"/>')
    round_button("nav_next.svg", 180, "#8ecae6",
                 f'<path d="M48 78 L100 78 L100 50 L142 90 L100 130 L100 102 L48 102 Z" fill="#ffffff" {stroke(7)}/>')


def panel(w, h, fill="#fffaf0"):
    return (f'<rect x="14" y="20" width="{w - 28}" height="{h - 28}" rx="60" fill="{INK}" opacity="0.25"/>'
            f'<rect x="10" y="10" width="{w - 20}" height="{h - 28}" rx="60" fill="{fill}" {stroke(10)}/>')


POLICY = [
    "ZENTAVO KEEPS NO NAMES, PHOTOS, VOICES,",
    "PLACES OR CONTACTS, AND ASKS FOR NONE.",
    "IT COUNTS THREE PLAY MOMENTS - MENU LEFT,",
    "A PLACE OPENED, THE GAME CLOSED - WITH",
    "NO ADVERTISING ID. ADS COME FROM TWO AD",
    "NETWORKS, TOLD THE PLAYER IS A CHILD: NO",
    "PERSONAL ADS UNLESS A PARENT TURNS THEM ON.",
    "LINKS AND PURCHASES ASK A GROWN-UP FIRST.",
    "WHAT A CHILD BUILDS STAYS ON THIS DEVICE.",
]


def policy():
    w, h = 1300, 880
    parts = [panel(w, h)]
    # a shield at the top, then the text a parent reads
    parts.append(f'<path d="M650 50 L720 78 L720 134 Q720 190 650 214 Q580 190 580 134 L580 78 Z" fill="#8ecae6" {stroke(8)}/>')
    parts.append(f'<path d="M620 132 L644 156 L684 110" fill="none" stroke="#ffffff" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>')
    size = 26
    y = 300
    for line in POLICY:
        lw = text_width(line) * size / 6
        parts.append(text_paths(line, (w - lw) / 2, y, size, INK))
        y += 64
    svg("policy.svg", w, h, "\n".join(parts))


def exit_box():
    w, h = 1000, 720
    parts = [panel(w, h, "#fff1c1")]
    # an open door with a little figure waving goodbye: "leave the game?"
    parts.append(f'<rect x="390" y="70" width="220" height="320" rx="14" fill="#5a3e2b" {stroke(8)}/>')
    parts.append(f'<path d="M390 70 L300 110 L300 420 L390 390 Z" fill="#c98550" {stroke(8)}/>')
    parts.append(f'<circle cx="320" cy="260" r="10" fill="#ffd166"/>')
    parts.append(f'<circle cx="500" cy="190" r="40" fill="#ffd6a5" {stroke(6)}/>')
    parts.append(f'<path d="M460 330 Q500 240 540 330 Z" fill="#ef476f" {stroke(6)}/>')
    parts.append(f'<path d="M540 270 L590 210" {stroke(10)}/><circle cx="594" cy="204" r="14" fill="#ffd6a5" {stroke(5)}/>')
    parts.append(f'<circle cx="486" cy="184" r="5" fill="{INK}"/><circle cx="514" cy="184" r="5" fill="{INK}"/>')
    parts.append(f'<path d="M486 204 Q500 214 514 204" fill="none" {stroke(4)}/>')
    svg("exit_box.svg", w, h, "\n".join(parts))


def logo():
    w, h = 900, 560
    parts = [f'<circle cx="450" cy="200" r="150" fill="#9b5de5" {stroke(10)}/>',
             # a paper-plane bird: the studio's mark
             f'<path d="M340 230 L560 130 L470 290 L440 240 Z" fill="#ffffff" {stroke(8)}/>',
             f'<path d="M440 240 L560 130" {stroke(6)}/>']
    size = 90
    word = "MIRVANE"
    lw = text_width(word) * size / 6
    parts.append(text_paths(word, (w - lw) / 2, 500, size, INK, stroke_w=18))
    svg("logo.svg", w, h, "\n".join(parts))
    svg("fade.svg", 16, 16, '<rect width="16" height="16" fill="#ffffff"/>')


def place_frame(name, w, h, body, sky, ground=None):
    """A framed picture of a place; `ground` = (top y, colour) of its floor. The game's SVG
    rasteriser has no clip paths, so the sky and the floor are drawn in the frame's own shape."""
    x0, y0, x1, y1, r = 20, 20, w - 20, h - 20, 46
    floor = ""
    if ground:
        gy, gc = ground
        floor = (f'<path d="M{x0} {gy} L{x1} {gy} L{x1} {y1 - r} Q{x1} {y1} {x1 - r} {y1} L{x0 + r} {y1} '
                 f'Q{x0} {y1} {x0} {y1 - r} Z" fill="{gc}"/>')
    svg(f"{name}.svg", w, h, f'<rect x="16" y="28" width="{w - 32}" height="{h - 36}" rx="50" fill="{INK}" opacity="0.25"/>'
        f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="{sky}"/>{floor}{body}'
        f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="none" {stroke(12)}/>')


def places():
    w, h = 520, 400
    place_frame("place_playroom", w, h, f'''
<rect x="60" y="70" width="150" height="120" rx="12" fill="#9fd8ff" {stroke(6)}/>
<rect x="290" y="120" width="170" height="150" rx="8" fill="#f6d2a8" {stroke(6)}/>
<rect x="290" y="190" width="170" height="10" fill="#c98550"/>
<circle cx="340" cy="165" r="20" fill="#ef476f" {stroke(4)}/><rect x="380" y="142" width="42" height="42" rx="6" fill="#ff9f1c" {stroke(4)}/>
<circle cx="150" cy="300" r="46" fill="#ff5d5d" {stroke(6)}/>
<path d="M108 292 Q150 262 192 292" fill="none" stroke="#ffffff" stroke-width="10"/>
<circle cx="280" cy="288" r="13" fill="#e0a878" {stroke(4)}/><circle cx="320" cy="288" r="13" fill="#e0a878" {stroke(4)}/>
<circle cx="300" cy="315" r="30" fill="#e0a878" {stroke(5)}/><ellipse cx="300" cy="326" rx="12" ry="8" fill="#fbe3c8"/>
<circle cx="290" cy="308" r="4" fill="{INK}"/><circle cx="310" cy="308" r="4" fill="{INK}"/>''', "#ffe9c7", (270, "#c98b5a"))
    place_frame("place_house", w, h, f'''
<rect x="130" y="150" width="260" height="190" rx="12" fill="#ffd6a5" {stroke(7)}/>
<path d="M100 160 L260 50 L420 160 Z" fill="#ef476f" {stroke(7)}/>
<rect x="230" y="240" width="60" height="100" rx="8" fill="#c98550" {stroke(6)}/>
<rect x="160" y="190" width="50" height="50" rx="6" fill="#9fd8ff" {stroke(5)}/>
<rect x="310" y="190" width="50" height="50" rx="6" fill="#9fd8ff" {stroke(5)}/>
<circle cx="440" cy="80" r="40" fill="#ffe066" {stroke(5)}/>''', "#aee3ff", (300, "#8fd17f"))
    place_frame("place_farm", w, h, f'''
<rect x="60" y="130" width="200" height="160" fill="#d62828" {stroke(7)}/>
<path d="M40 140 L160 60 L280 140 Z" fill="#a4161a" {stroke(7)}/>
<path d="M130 290 L130 210 L190 210 L190 290 M130 210 L190 290 M190 210 L130 290" fill="none" stroke="#ffffff" stroke-width="8"/>
<g fill="#6d4c41">{"".join(f'<ellipse cx="{320 + i * 50}" cy="330" rx="20" ry="10"/>' for i in range(4))}</g>
{"".join(f'<path d="M{320 + i * 50} 325 L{320 + i * 50} 290" stroke="#3e8e4f" stroke-width="8"/><circle cx="{320 + i * 50}" cy="285" r="14" fill="#ff9f1c" {stroke(4)}/>' for i in range(4))}
<ellipse cx="380" cy="200" rx="50" ry="34" fill="#ffffff" {stroke(6)}/><circle cx="430" cy="175" r="22" fill="#ffffff" {stroke(5)}/>
<path d="M441 172 L456 178 L441 184 Z" fill="#ff9f1c"/>''', "#aee3ff", (250, "#8fd17f"))
    place_frame("place_playground", w, h, f'''
<path d="M70 320 L70 120 L130 120 L130 320" fill="none" {stroke(8)}/>
<path d="M130 130 Q250 150 300 320" fill="none" stroke="#ef476f" stroke-width="30" stroke-linecap="round"/>
<path d="M360 80 L360 320 M470 80 L470 320 M340 80 L490 80" fill="none" {stroke(8)}/>
<path d="M395 80 L395 230 M435 80 L435 230" {stroke(4)}/><rect x="382" y="226" width="66" height="16" rx="6" fill="#118ab2" {stroke(4)}/>
<circle cx="230" cy="330" r="30" fill="#06d6a0" {stroke(5)}/>''', "#aee3ff", (290, "#f4d35e"))
    place_frame("place_clinic", w, h, f'''
<rect x="110" y="90" width="300" height="250" rx="14" fill="#ffffff" {stroke(7)}/>
<rect x="225" y="130" width="70" height="150" rx="10" fill="#ef476f"/><rect x="185" y="170" width="150" height="70" rx="10" fill="#ef476f"/>
<rect x="225" y="290" width="70" height="50" fill="#8ecae6" {stroke(5)}/>''', "#caf0f8", (300, "#d8f3dc"))
    place_frame("place_studio", w, h, f'''
<path d="M130 330 L200 120 L270 330 M160 240 L240 240" fill="none" {stroke(8)}/>
<rect x="140" y="100" width="140" height="110" rx="6" fill="#ffffff" {stroke(6)}/>
<circle cx="190" cy="150" r="22" fill="#ffd166"/><circle cx="235" cy="165" r="18" fill="#06d6a0"/>
<ellipse cx="380" cy="260" rx="80" ry="56" fill="#fdf0d5" {stroke(6)}/>
<circle cx="350" cy="240" r="12" fill="#ef476f"/><circle cx="385" cy="230" r="12" fill="#118ab2"/><circle cx="415" cy="255" r="12" fill="#ffd166"/>''', "#ffe5ec", (300, "#b08968"))


def loading_pictures():
    svg("loading_bg.svg", 2600, 1080, meadow(2600, 1080, sky="#c9f0ff"))

    def turtle(extra=""):
        return f'''
<ellipse cx="360" cy="380" rx="240" ry="26" fill="{INK}" opacity="0.2"/>
<ellipse cx="520" cy="300" rx="70" ry="50" fill="#8ee08f" {stroke(7)}/>
<circle cx="540" cy="285" r="9" fill="{INK}"/>
<path d="M530 318 Q550 330 568 316" fill="none" {stroke(5)}/>
<rect x="190" y="320" width="46" height="60" rx="18" fill="#8ee08f" {stroke(6)}/>
<rect x="400" y="320" width="46" height="60" rx="18" fill="#8ee08f" {stroke(6)}/>
<path d="M160 330 Q180 140 320 130 Q470 140 480 330 Z" fill="#06d6a0" {stroke(8)}/>
<path d="M230 320 L260 210 L380 210 L410 320 M260 210 L320 150 L380 210" fill="none" stroke="#05a57c" stroke-width="8"/>
{extra}'''
    blocks = (f'<rect x="240" y="60" width="80" height="80" rx="10" fill="#ff9f1c" {stroke(6)}/>'
              f'<rect x="320" y="76" width="64" height="64" rx="10" fill="#ef476f" {stroke(6)}/>'
              f'<circle cx="300" cy="30" r="30" fill="#ffd166" {stroke(6)}/>')
    svg("loading.svg", 720, 420, turtle(blocks))
    # the same turtle carrying a little screen with a star: something to watch may come up
    tv = (f'<rect x="210" y="20" width="200" height="130" rx="18" fill="#118ab2" {stroke(7)}/>'
          f'<rect x="230" y="38" width="160" height="94" rx="10" fill="#caf0f8"/>'
          f'<path d="{star_path(310, 86, 38, 16)}" fill="#ffd166" {stroke(4)}/>'
          f'<path d="M280 150 L260 180 M340 150 L360 180" {stroke(6)}/>')
    svg("loading_ad.svg", 720, 420, turtle(tv))
    svg("bar_back.svg", 1200, 100, f'<rect x="6" y="6" width="1188" height="88" rx="44" fill="#ffffff" {stroke(10)}/>')
    stripes = "".join(f'<path d="M{x} 0 L{x + 40} 0 L{x} 60 L{x - 40} 60 Z" fill="#ffffff" opacity="0.3"/>' for x in range(0, 1200, 90))
    svg("bar_fill.svg", 1160, 60, f'<rect width="1160" height="60" rx="30" fill="#06d6a0"/>{stripes}')


def selection_bg():
    w, h = 2600, 1080
    extra = f'<path d="M0 {h - 260} Q{w / 3} {h - 420} {w / 2} {h - 250} T{w} {h - 300}" fill="none" stroke="#f4d35e" stroke-width="60" stroke-linecap="round"/>'
    svg("selection_bg.svg", w, h, meadow(w, h, sky="#bde0fe", extra=extra))


KEY_COLOURS = ["#ffd166", "#8ecae6", "#b8f2c8", "#ffc8dd", "#ffe5b4"]


def gate_pictures():
    """The parental gate: a panel with a padlock, a box for the question and one for the answer,
    and a keypad of digit pictures."""
    for d in range(10):
        size = 180
        inner = text_paths(str(d), size / 2 - 30, size / 2 + 45, 90, INK, stroke_w=17)
        round_button(f"key_{d}.svg", size, KEY_COLOURS[d % len(KEY_COLOURS)], inner, ring=7)
    round_button("key_erase.svg", 180, "#e9ecef",
                 f'<path d="M46 90 L78 56 L138 56 L138 124 L78 124 Z" fill="#ffffff" {stroke(7)}/>'
                 f'<path d="M94 74 L122 106 M122 74 L94 106" {stroke(9)}/>', ring=7)
    w, h = 1360, 940
    parts = [panel(w, h)]
    # a padlock over the question: a grown-up's lock
    parts.append(f'<path d="M318 180 L318 140 Q350 90 382 140 L382 180" fill="none" {stroke(14)}/>')
    parts.append(f'<rect x="290" y="170" width="120" height="100" rx="16" fill="#ffd166" {stroke(8)}/>')
    parts.append(f'<circle cx="350" cy="212" r="12" fill="{INK}"/><path d="M350 216 L350 246" {stroke(10)}/>')
    parts.append(f'<rect x="70" y="330" width="560" height="200" rx="36" fill="#ffffff" {stroke(8)}/>')
    parts.append(f'<rect x="120" y="580" width="460" height="200" rx="36" fill="#fff1c1" {stroke(8)}/>')
    svg("gate_panel.svg", w, h, "\n".join(parts))


def parental_gate():
    root = "ParentalGate"
    keys = []
    xs = [126, 330, 534]
    ys = [260, 56, -148, -352]
    for d in range(1, 10):
        keys.append(obj(f"Key{d}", [rect((0.5, 0.5), (xs[(d - 1) % 3], ys[(d - 1) // 3]), (180, 180)), image(f"key_{d}"),
                                    button(root, "ParentalGate", "Digit", d)]))
    keys.append(obj("Key0", [rect((0.5, 0.5), (xs[1], ys[3]), (180, 180)), image("key_0"),
                             button(root, "ParentalGate", "Digit", 0)]))
    keys.append(obj("Erase", [rect((0.5, 0.5), (xs[0], ys[3]), (180, 180)), image("key_erase"),
                              button(root, "ParentalGate", "Erase")]))
    text = {"type": "UIText", "fontSize": 150, "alignment": "MiddleCenter", "color": [0.29, 0.23, 0.32, 1],
            "raycastTarget": False}
    gate = obj(root, [canvas(300), {"type": "ParentalGate", "questionText": f"{root}/Panel/Question",
                                    "answerText": f"{root}/Panel/Answer"}], [
        backdrop(0.8),
        obj("Panel", [rect((0.5, 0.5), (0, 0), (1360, 940)), image("gate_panel")], [
            obj("Question", [rect((0.5, 0.5), (-330, 40), (560, 200)), dict(text, text="")]),
            obj("Answer", [rect((0.5, 0.5), (-330, -210), (460, 200)), dict(text, text="", fontSize=160)]),
        ] + keys + [
            obj("Close", [rect((0.5, 0.5), (640, 430), (150, 150)), image("close"), button(root, "ParentalGate", "Close")]),
        ]),
    ])
    write_json(os.path.join(ROOT, "templates", "parental_gate.json"), {"template": gate})


SLASH = '<path d="M40 40 L160 160" stroke="#ef476f" stroke-width="22" stroke-linecap="round"/>'


def tv(x, y, s=1.0, inner=""):
    """A little screen: an ad."""
    return (f'<g transform="translate({x} {y}) scale({s})"><rect x="-62" y="-46" width="124" height="88" rx="14" '
            f'fill="#118ab2" {stroke(7)}/><rect x="-48" y="-33" width="96" height="62" rx="8" fill="#caf0f8"/>'
            f'<path d="M-22 42 L-34 62 M22 42 L34 62" {stroke(7)}/>{inner}</g>')


def corner_pictures():
    """The parents' corner: the small button that opens it, its panel and one picture per switch
    and action, each switch with an "on" and an "off" picture; the store's purchase sheet."""
    round_button("parents.svg", 160, "#b8f2c8",
                 f'<circle cx="62" cy="52" r="17" fill="#ffd6a5" {stroke(5)}/>'
                 f'<path d="M36 120 Q62 66 88 120 Z" fill="#118ab2" {stroke(5)}/>'
                 f'<circle cx="104" cy="76" r="12" fill="#ffd6a5" {stroke(4)}/>'
                 f'<path d="M86 120 Q104 86 122 120 Z" fill="#ef476f" {stroke(4)}/>')
    round_button("corner_button.svg", 200, "#fffaf0", "", ring=8)
    note = (f'<path d="M82 140 L82 62 L132 50 L132 124" fill="none" {stroke(9)}/>'
            f'<ellipse cx="70" cy="142" rx="18" ry="14" fill="{INK}"/><ellipse cx="120" cy="126" rx="18" ry="14" fill="{INK}"/>')
    speaker = (f'<path d="M48 82 L72 82 L102 56 L102 144 L72 118 L48 118 Z" fill="#ffd166" {stroke(7)}/>')
    waves = (f'<path d="M120 76 Q134 100 120 124 M136 62 Q160 100 136 138" fill="none" {stroke(7)}/>')
    person = f'<circle cx="0" cy="-12" r="10" fill="#ffd6a5" {stroke(3)}/><path d="M-16 22 Q0 -6 16 22 Z" fill="#ef476f" {stroke(3)}/>'
    for name, inner in [("music_on", note), ("music_off", note + SLASH), ("sounds_on", speaker + waves),
                        ("sounds_off", speaker + SLASH), ("personal_on", tv(100, 96, 1.0, person)),
                        ("personal_off", tv(100, 96, 1.0, person) + SLASH)]:
        svg(f"{name}.svg", 200, 200, inner)
    coin = (f'<circle cx="146" cy="146" r="30" fill="#ffd166" {stroke(6)}/>'
            f'<path d="M146 130 L146 162" {stroke(6)}/>')
    round_button("remove_ads.svg", 200, "#fffaf0", tv(96, 92) + SLASH + coin, ring=8)
    round_button("ads_removed.svg", 200, "#b8f2c8", tv(96, 92) + SLASH +
                 '<path d="M110 150 L134 172 L176 122" fill="none" stroke="#06d6a0" stroke-width="18" '
                 'stroke-linecap="round" stroke-linejoin="round"/>', ring=8)
    arrow = (f'<path d="M150 100 A52 52 0 1 1 128 58" fill="none" {stroke(9)}/>'
             f'<path d="M116 34 L142 58 L110 74 Z" fill="{INK}"/>')
    round_button("restore.svg", 200, "#fffaf0", tv(100, 100, 0.55) + arrow, ring=8)
    house = (f'<path d="M62 128 L62 92 L100 62 L138 92 L138 128 Z" fill="#ffd6a5" {stroke(6)}/>'
             f'<rect x="90" y="102" width="20" height="26" rx="3" fill="#c98550"/>')
    round_button("afresh.svg", 200, "#fffaf0", house + f'<path d="M160 100 A60 60 0 1 1 140 54" fill="none" {stroke(8)}/>'
                 f'<path d="M128 30 L156 54 L122 70 Z" fill="{INK}"/>', ring=8)
    round_button("waiting.svg", 120, "#ffe5b4",
                 f'<path d="M38 28 L82 28 L60 60 Z M38 92 L82 92 L60 60 Z" fill="#ffffff" {stroke(6)}/>', ring=6)
    w, h = 1360, 940
    svg("corner_panel.svg", w, h, panel(w, h, "#f1faee") +
        f'<circle cx="130" cy="120" r="60" fill="#b8f2c8" {stroke(7)}/>'
        f'<circle cx="118" cy="104" r="16" fill="#ffd6a5" {stroke(4)}/><path d="M94 156 Q118 110 142 156 Z" fill="#118ab2" {stroke(4)}/>')
    svg("places_panel.svg", w, h, panel(w, h))
    svg("afresh_panel.svg", 1000, 760, panel(1000, 760, "#fff1c1"))
    # The store's sheet (drawn by the desktop store, not by the game): the product and its price;
    # the store puts its buy and cancel buttons in the lower part.
    sw, sh = 1200, 900
    price = "2.99 EUR"
    size = 60
    pw = text_width(price) * size / 6
    svg("store_remove_ads.svg", sw, sh, panel(sw, sh, "#ffffff") +
        f'<rect x="60" y="50" width="1080" height="90" rx="30" fill="#e9ecef"/>' +
        tv(330, 330, 2.2) + '<path d="M210 210 L450 450" stroke="#ef476f" stroke-width="34" stroke-linecap="round"/>' +
        f'<rect x="560" y="265" width="{pw + 100}" height="130" rx="40" fill="#ffd166" {stroke(8)}/>' +
        text_paths(price, 610, 360, size, INK, stroke_w=11))


def corner():
    """The parents' corner (ParentsCorner), opened from the small button beside the privacy one."""
    c = "ParentsCorner"
    P = "Menu/Corner"

    def action(name, pos, pic, method, arg=None, size=200):
        return obj(name, [rect((0.5, 0.5), pos, (size, size)), image(pic), button(c, "ParentsCorner", method, arg)])

    def switch(name, pos, on, off, method):
        return obj(name, [rect((0.5, 0.5), pos, (200, 200)), image("corner_button"), button(c, "ParentsCorner", method)], [
            obj("On", [rect(stretch=True), image(on, raycastTarget=False)]),
            obj("Off", [rect(stretch=True), image(off, raycastTarget=False)], active=False),
        ])

    place_buttons = []
    names = [n for _, n in built_places() if n in PLACES]
    for i, n in enumerate(names):
        x, y = (i % 3 - 1) * 400, 150 - (i // 3) * 330
        place_buttons.append(obj(n, [rect((0.5, 0.5), (x, y), (360, 277)), image(PLACES[n]),
                                     button(c, "ParentsCorner", "ChoosePlace", n)]))
    panel_ = obj("Corner", [rect(stretch=True)], [
        backdrop(0.8),
        obj("Panel", [rect((0.5, 0.5), (0, 0), (1360, 940)), image("corner_panel")], [
            switch("Music", (-450, 180), "music_on", "music_off", "ToggleMusic"),
            switch("Sounds", (-150, 180), "sounds_on", "sounds_off", "ToggleSounds"),
            switch("PersonalisedAds", (150, 180), "personal_on", "personal_off", "TogglePersonalisedAds"),
            action("PrivacyPolicy", (450, 180), "privacy", "ShowPolicy"),
            action("RemoveAds", (-450, -160), "remove_ads", "RemoveAds"),
            obj("AdsRemoved", [rect((0.5, 0.5), (-450, -160), (200, 200)), image("ads_removed")], active=False),
            obj("Waiting", [rect((0.5, 0.5), (-340, -60), (120, 120)), image("waiting", raycastTarget=False)],
                active=False),
            action("Restore", (-150, -160), "restore", "Restore"),
            action("Afresh", (150, -160), "afresh", "ChoosePlaces"),
            action("Close", (640, 430), "close", "Close", size=150),
        ]),
        obj("Places", [rect(stretch=True)], [
            backdrop(0.5),
            obj("Panel", [rect((0.5, 0.5), (0, 0), (1360, 940)), image("places_panel")], place_buttons + [
                action("Close", (640, 430), "close", "ClosePlaces", size=150),
            ]),
        ], active=False),
        obj("Confirm", [rect(stretch=True)], [
            backdrop(0.5),
            obj("Panel", [rect((0.5, 0.5), (0, 0), (1000, 760)), image("afresh_panel")], [
                obj("Place", [rect((0.5, 0.5), (-120, 110), (460, 354)), image("place_playroom", raycastTarget=False)]),
                obj("Again", [rect((0.5, 0.5), (280, 110), (200, 200)), image("afresh", raycastTarget=False)]),
                action("Yes", (-190, -230), "yes", "ConfirmAfresh", size=220),
                action("No", (190, -230), "no", "CancelAfresh", size=220),
            ]),
        ], active=False),
        obj("Policy", [rect(stretch=True)], [
            backdrop(0.5),
            obj("Panel", [rect((0.5, 0.5), (0, 0), (1300, 880)), image("policy")]),
            action("Close", (600, 390), "close", "HidePolicy", size=150),
        ], active=False),
    ], active=False)
    component = {"type": "ParentsCorner", "panel": P, "menu": "MainMenu", "musicOn": f"{P}/Panel/Music/On",
                 "musicOff": f"{P}/Panel/Music/Off", "soundsOn": f"{P}/Panel/Sounds/On",
                 "soundsOff": f"{P}/Panel/Sounds/Off", "adsOn": f"{P}/Panel/PersonalisedAds/On",
                 "adsOff": f"{P}/Panel/PersonalisedAds/Off", "removeAds": f"{P}/Panel/RemoveAds",
                 "adsRemoved": f"{P}/Panel/AdsRemoved", "waiting": f"{P}/Panel/Waiting", "places": f"{P}/Places",
                 "confirm": f"{P}/Confirm", "confirmPicture": f"{P}/Confirm/Panel/Place", "policy": f"{P}/Policy"}
    opener = obj("Parents", [rect((1, 0), (-280, 50), (150, 150)), image("parents"), button(c, "ParentsCorner", "Open")])
    return obj(c, [component]), opener, panel_


# ------------------------------------------------------------------ animations

def animations():
    os.makedirs(ANIM, exist_ok=True)
    # The logo bounces in while the fade overlay clears, stays, then the splash closes itself.
    write_json(os.path.join(ANIM, "splash_open.anim.json"), {"name": "SplashOpen", "loop": False, "length": 2.2, "curves": [
        {"path": "Screen/Logo", "property": "localScale", "keys": [[0, [0.6, 0.6, 1]], [0.6, [1.08, 1.08, 1]],
                                                                   [0.85, [1, 1, 1]], [2.2, [1, 1, 1]]]}],
        "events": [{"time": 2.2, "function": "CloseSplash"}]}, None)
    write_json(os.path.join(ANIM, "splash_close.anim.json"), {"name": "SplashClose", "loop": False, "length": 0.6, "curves": [
        {"path": "Screen", "property": "color", "component": "UIImage", "keys": [[0, [1, 1, 1, 1]], [0.6, [1, 1, 1, 0]]]},
        {"path": "Screen/Logo", "property": "color", "component": "UIImage", "keys": [[0, [1, 1, 1, 1]], [0.45, [1, 1, 1, 0]]]},
        {"path": "Screen/Logo", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.45, [1.3, 1.3, 1]]]},
        {"path": "Screen", "property": "active", "interpolation": "step", "keys": [[0, 1], [0.6, 0]]}]}, None)
    write_json(os.path.join(ANIM, "splash.controller.json"), {"defaultState": "SplashOpen", "states": [
        {"name": "SplashOpen", "clip": "anim/menu/splash_open.anim.json", "loop": False},
        {"name": "SplashClose", "clip": "anim/menu/splash_close.anim.json", "loop": False}]}, None)
    write_json(os.path.join(ANIM, "pulse.anim.json"), {"name": "Pulse", "loop": True, "curves": [
        {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.6, [1.08, 1.08, 1]], [1.2, [1, 1, 1]]]}]}, None)
    write_json(os.path.join(ANIM, "pulse.controller.json"), {"defaultState": "Pulse", "states": [
        {"name": "Pulse", "clip": "anim/menu/pulse.anim.json"}]}, None)
    write_json(os.path.join(ANIM, "sway.anim.json"), {"name": "Sway", "loop": True, "curves": [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.5, 7], [1.5, -7], [2, 0]]}]}, None)
    write_json(os.path.join(ANIM, "sway.controller.json"), {"defaultState": "Sway", "states": [
        {"name": "Sway", "clip": "anim/menu/sway.anim.json"}]}, None)


# ------------------------------------------------------------------ scenes

def obj(name, comps=(), children=(), **extra):
    o = {"name": name, "components": list(comps)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(pic, **fields):
    c = {"type": "UIImage", "sprite": f"pictures/menu/{pic}.svg", "preserveAspect": True}
    c.update(fields)
    return c


def button(target, component, method, arg=None):
    call = {"target": target, "component": component, "method": method}
    if arg is not None:
        call["arg"] = arg
    return {"type": "UIButton", "onClick": [call]}


def canvas(order=0):
    return {"type": "Canvas", "sortingOrder": order, "scaleMode": "ScaleWithScreenSize",
            "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1}


def camera(colour):
    return obj("Main Camera", [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": colour}],
               tag="MainCamera", position=[0, 0, -10])


def background(pic):
    return obj("Background", [{"type": "SpriteRenderer", "sprite": f"pictures/menu/{pic}.svg", "sortingOrder": -100}])


def backdrop(alpha=0.55):
    # dims the screen behind a panel and catches every touch that misses the panel's buttons
    return obj("Backdrop", [rect(stretch=True), {"type": "UIImage", "color": [0.29, 0.23, 0.32, alpha]}])


def splash():
    """The studio's splash, shown once per run: a child of the music keeper, so it survives with
    it and a later copy of the home scene (whose keeper destroys itself) brings none."""
    return obj("Splash", [canvas(100),
                          {"type": "Animator", "controller": "anim/menu/splash.controller.json"},
                          {"type": "SplashController", "openingAnimation": "anim/menu/splash_open.anim.json",
                           "closingAnimation": "anim/menu/splash_close.anim.json"}], [
        # The fader brings the logo up out of white; it goes with the screen when the splash closes.
        obj("Screen", [rect(stretch=True), {"type": "UIImage", "color": [1, 1, 1, 1]},
                       {"type": "ScreenFader", "FadingTexture": "pictures/menu/fade.svg"}], [
            obj("Logo", [rect((0.5, 0.5), (0, 0), (900, 560)), image("logo", raycastTarget=False)]),
        ]),
    ])


def home_scene():
    menu = "MainMenu"
    objects = [
        camera("#aee3ff"),
        obj("EventSystem", [{"type": "EventSystem"}]),
        background("home_bg"),
        # The ad controller and the music keeper live here and survive every later scene load.
        obj("Ads", [{"type": "AdCalls", "OrbiIdAndroid": "5012345", "TestAds": True}, {"type": "StatlyInit"}]),
        obj("BgSound", [{"type": "BgSoundController"}], [
            obj("Music", [{"type": "AudioSource", "clip": "sounds/music_loop.wav", "loop": True, "volume": 0.3,
                           "playOnAwake": True, "channel": "Music"}]),
            splash(),
        ]),
        obj(menu, [{"type": "MainMenu", "box": "Menu/Box", "play": "Menu/Play", "rate": "Menu/Rate",
                    "Policy": "Menu/Policy", "CloseBtns": "Menu/CloseBtns", "Privacybtn": "Menu/Privacy"}]),
        obj("Menu", [canvas()], [
            obj("Title", [rect((0.5, 1), (0, -50), (1150, 360)), image("title", raycastTarget=False)]),
            obj("Play", [rect((0.5, 0.5), (0, -110), (420, 420)), image("play"), button(menu, "MainMenu", "loadedscene"),
                         {"type": "Animator", "controller": "anim/menu/pulse.controller.json"}]),
            obj("Rate", [rect((0, 0), (50, 50), (220, 220)), image("rate"), button(menu, "MainMenu", "rate_us"),
                         {"type": "Animator", "controller": "anim/menu/sway.controller.json"}]),
            obj("Privacy", [rect((1, 0), (-50, 50), (200, 200)), image("privacy"),
                            button(menu, "MainMenu", "PrivacyPolicy")]),
            obj("Policy", [rect(stretch=True)], [
                backdrop(),
                obj("Panel", [rect((0.5, 0.5), (0, 0), (1300, 880)), image("policy")]),
            ], active=False),
            obj("CloseBtns", [rect((0.5, 0.5), (600, 390), (150, 150)), image("close"),
                              button(menu, "MainMenu", "CloseBtn")], active=False),
            obj("Box", [rect(stretch=True)], [
                backdrop(),
                obj("Panel", [rect((0.5, 0.5), (0, 20), (1000, 720)), image("exit_box")]),
                obj("Yes", [rect((0.5, 0.5), (-190, -190), (240, 240)), image("yes"), button(menu, "MainMenu", "Yess")]),
                obj("No", [rect((0.5, 0.5), (190, -190), (240, 240)), image("no"), button(menu, "MainMenu", "Noo")]),
            ], active=False),
        ]),
    ]
    # Cross promotion (tools/promotion.py): the manager, and its panels under the dialogs.
    objects.append(promotion.manager())
    next(o for o in objects if o["name"] == "Menu")["children"][4:4] = promotion.panels()
    star, cue, files = promotion.cue()
    next(o for o in objects if o["name"] == "Menu")["children"][7:7] = [star]
    objects.append(cue)
    corner_object, opener, corner_panel = corner()
    objects.append(corner_object)
    # The opener under the menu's own panels (they cover it), the corner over everything.
    menu_children = next(o for o in objects if o["name"] == "Menu")["children"]
    menu_children.insert(next(i for i, o in enumerate(menu_children) if o["name"] == "Privacy") + 1, opener)
    menu_children.append(corner_panel)
    for rel, doc in files.items():
        write_json(os.path.join(ROOT, rel), doc)
    write_json(os.path.join(ROOT, "scenes", "home.json"), {"scene": "Home", "objects": objects})


def selection_layout(n):
    """Button size and centres (canvas units) for n places: one big button, one row of up to three,
    or two rows; all inside a 4:3 screen's 1440 x 1080."""
    if n == 1:
        return (640, 492), [(0, -40)]
    if n <= 3:
        size, gap = ((580, 446) if n == 2 else (440, 338)), 40
        xs = [(i - (n - 1) / 2) * (size[0] + gap) for i in range(n)]
        return size, [(x, -40) for x in xs]
    size, gap = (420, 323), 40
    top = (n + 1) // 2
    out = []
    for row, count in enumerate([top, n - top]):
        y = -40 + (size[1] + gap) / 2 * (1 if row == 0 else -1)
        out += [((i - (count - 1) / 2) * (size[0] + gap), y) for i in range(count)]
    return size, out


def selection_scene():
    places = [(i, n) for i, n in built_places() if n in PLACES]
    size, centres = selection_layout(len(places))
    buttons_ = []
    for (index, name), pos in zip(places, centres):
        buttons_.append(obj(name, [rect((0.5, 0.5), pos, size), image(PLACES[name]),
                                   button("Navigation", "NextSceneCalling", "SelectAscene", index),
                                   {"type": "Animator", "controller": "anim/menu/pulse.controller.json", "speed": 0.6}]))
    hide = [f"Places/{n}" for _, n in places] + ["Places/HomeButton", "Places/Privacy"]
    objects = [
        camera("#bde0fe"),
        obj("EventSystem", [{"type": "EventSystem"}]),
        background("selection_bg"),
        obj("Navigation", [{"type": "NextSceneCalling"},
                           {"type": "PrivacyPolicy", "PrivacyImage": "Places/Policy", "CloseBtns": "Places/CloseBtns",
                            "arrayOfButtonsToHide": hide}]),
        obj("Places", [canvas()], buttons_ + [
            obj("HomeButton", [rect((0, 1), (40, -40), (180, 180)), image("nav_home"),
                               button("Navigation", "NextSceneCalling", "CAllingHomeScene")]),
            # Top right, across from the home button: at the bottom it met the places' pictures.
            obj("Privacy", [rect((1, 1), (-40, -40), (170, 170)), image("privacy"),
                            button("Navigation", "PrivacyPolicy", "PrivacyPolicyCalling")]),
            obj("Policy", [rect(stretch=True)], [
                backdrop(),
                obj("Panel", [rect((0.5, 0.5), (0, 0), (1300, 880)), image("policy")]),
            ], active=False),
            obj("CloseBtns", [rect((0.5, 0.5), (600, 390), (150, 150)), image("close"),
                              button("Navigation", "PrivacyPolicy", "CloseBtn")], active=False),
        ]),
    ]
    write_json(os.path.join(ROOT, "scenes", "selection.json"), {"scene": "1.SelectionScene", "objects": objects})


def loading_scene():
    objects = [
        camera("#c9f0ff"),
        background("loading_bg"),
        obj("Loading", [canvas(), {"type": "LoadingScene", "fillBar": "Loading/Bar/Fill", "loading": "Loading/Picture",
                                   "loadingAd": "Loading/PictureAd"}], [
            obj("Picture", [rect((0.5, 0.5), (0, 90), (720, 420)), image("loading", raycastTarget=False)]),
            obj("PictureAd", [rect((0.5, 0.5), (0, 90), (720, 420)),
                              image("loading_ad", raycastTarget=False, enabled=False)]),
            # While an ad may come, a little screen blinks up in the corner as the scene opens.
            obj("AdNotice", [rect((1, 1), (-60, -60), (160, 120)), image("loading_ad", raycastTarget=False),
                             {"type": "DisableAdUi"}]),
            obj("Bar", [rect((0.5, 0.5), (0, -250), (1200, 100)), image("bar_back", raycastTarget=False)], [
                obj("Fill", [rect((0.5, 0.5), (0, 0), (1160, 60)),
                             image("bar_fill", raycastTarget=False, preserveAspect=False, imageType="Filled",
                                   fillMethod="Horizontal", fillAmount=0)]),
            ]),
        ]),
    ]
    write_json(os.path.join(ROOT, "scenes", "loading.json"), {"scene": "Loading", "objects": objects})


def main():
    home_bg()
    title()
    buttons()
    policy()
    exit_box()
    logo()
    places()
    loading_pictures()
    selection_bg()
    gate_pictures()
    corner_pictures()
    animations()
    home_scene()
    selection_scene()
    loading_scene()
    parental_gate()


if __name__ == "__main__":
    main()
