#!/usr/bin/env python3
"""The characters and what they wear: pictures (content/pictures/characters/), animation clips and
the controller (content/anim/characters/), one template per character (content/templates/characters/),
and the wearables' and the sofa's pictures. Also a small library the scene generators import:

    import make_characters as mc
    mc.character("Mia", pos=(2, -3.6, 0), areas=["Sofa"], in_bar=False)   # an object entry
    mc.sofa("Sofa", pos=(...))                                            # seats that make them sit
    mc.cloth("Cloth1", 1, pos=(...)), mc.shoes("Shoes2", 2, ...), mc.gloves("Gloves0", 0, ...)

A character stands with its feet at its own position. Its pictures are rigid limbs: legs, body,
the outfit over the body, two arms under "SpriteMeshes" ("LeftArm_2", "RightArm_2"), the head on
top; the arm bones "LeftArm_3" and "RightArm_3" turn with the arm pictures and carry the hand (its
first child, with a holding point) and the gloves. Orders inside a character stay within 0..8 so
that neighbours re-sorted 10 apart never interleave their limbs.

Run from the repository root: python3 tools/make_characters.py"""
import copy
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenekit as kit  # noqa: E402
from scenekit import obj  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PIC = "pictures/characters"
ANIM = "anim/characters"
INK = "#4a3b52"

# ------------------------------------------------------------------ who they are

SKIN = {"light": ("#ffe0c2", "#f5bfa0"), "warm": ("#f3c08d", "#e3a270"), "tan": ("#c98a5a", "#b3744a"),
        "deep": ("#8d5a3b", "#7a4a2f")}
# name: skin, hair colour, hair style, eye colour, outfit, shoe style, glove style
CHARACTERS = [
    ("Mia", "light", "#7a4a2a", "pigtails", "#3d5a80", 0, 0, 1),
    ("Leo", "tan", "#2b2129", "spiky", "#2b2129", 2, 1, 0),
    ("Zoe", "deep", "#1f1a1c", "curly", "#2b2129", 1, 2, 2),
    ("Sam", "warm", "#d9572b", "short", "#2e7d5b", 0, 1, 2),
    ("Ava", "light", "#f2c94c", "long", "#3d7dd8", 1, 0, 0),
    ("Kai", "tan", "#3a2a22", "bun", "#2b2129", 2, 2, 1),
    ("Lily", "warm", "#e8842c", "ponytail", "#5b8c3a", 1, 1, 0),
    ("Max", "deep", "#2b2129", "cap", "#2b2129", 0, 2, 1),
]
NAMES = [c[0] for c in CHARACTERS]

# The three outfits, shoe styles and glove styles every character has, by index (the wearables
# swap these numbers, so index i must look the same on everyone).
OUTFITS = [("shirt", "#ef476f", "#3a86ff"), ("dress", "#ffd166", "#ff8fab"), ("overalls", "#06a77d", "#fffbf0")]
SHOES = [("#e63946", "#ffffff"), ("#ffbe0b", "#ffbe0b"), ("#8338ec", "#ff9ff3")]
GLOVES = [("#ffd60a", "#ff9f1c"), ("#52b788", "#2d6a4f"), ("#ff70a6", "#ffffff")]

# Layout at scale 1, world units, feet at 0. The pictures are drawn at 100 pixels per unit and
# shown K times larger (their sidecars say 100 / K), so every length here is multiplied by K.
K = 1.3
PPU = round(100 / K, 4)
LEGS_Y = 0.02 * K
BODY_Y = 1.0 * K
SHOULDER = (0.47 * K, 1.95 * K)
HEAD_Y = 1.98 * K
FOOT_X = 0.2 * K
HAND_DOWN = 0.86 * K  # shoulder to the middle of the hand
SIT_DROP = 1.05 * K   # how far the upper body sinks when sitting (the hips come to the seat)
SIT_LEGS_Y = 0.45 * K

# Relative draw orders (lowest 0).
O_LEGS, O_SHOES, O_BODY, O_DRESS, O_ARM, O_GLOVE, O_HEAD = 0, 1, 2, 3, 4, 5, 6


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(name, w, h, body, pivot=None, ppu=None):
    write(f"{PIC}/{name}",
          f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')
    if pivot or ppu:
        write(f"{PIC}/{name}.json",
              json.dumps({"pixelsPerUnit": ppu or PPU, "pivot": list(pivot or (0.5, 0.5))}) + "\n")


def mirrored(w, body):
    return f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'


# ------------------------------------------------------------------ pictures

def draw_pictures():
    for skin, (fill, shade) in SKIN.items():
        # Standing legs: hips at the top, feet at the bottom (pivot at the feet).
        svg(f"legs_{skin}.svg", 80, 112, f'''
<rect x="10" y="4" width="26" height="104" rx="12" fill="{fill}" {stroke(5)}/>
<rect x="44" y="4" width="26" height="104" rx="12" fill="{fill}" {stroke(5)}/>''', pivot=(0.5, 0))
        # Sitting, seen from the front: short thighs, knees, the shins hanging down.
        svg(f"legs_sit_{skin}.svg", 92, 70, f'''
<rect x="8" y="4" width="32" height="62" rx="14" fill="{fill}" {stroke(5)}/>
<rect x="52" y="4" width="32" height="62" rx="14" fill="{fill}" {stroke(5)}/>
<path d="M14 22 Q24 28 34 22 M58 22 Q68 28 78 22" fill="none" stroke="{shade}" stroke-width="5" stroke-linecap="round"/>''',
            pivot=(0.5, 0))
        svg(f"body_{skin}.svg", 100, 116, f'''
<rect x="38" y="0" width="24" height="24" rx="8" fill="{shade}" {stroke(5)}/>
<path d="M14 28 Q14 16 30 16 L70 16 Q86 16 86 28 L86 100 Q86 112 74 112 L26 112 Q14 112 14 100 Z" fill="{fill}" {stroke(5)}/>''',
            pivot=(0.5, 0))
        # An arm from the shoulder (pivot near the top) to the wrist; the glove is the hand.
        svg(f"arm_{skin}.svg", 32, 84, f'''
<rect x="5" y="4" width="22" height="76" rx="11" fill="{fill}" {stroke(5)}/>''', pivot=(0.5, 0.9))

    for i, (kind, main, second) in enumerate(OUTFITS):
        if kind == "shirt":
            # A T-shirt with a star over blue shorts.
            body = f'''
<rect x="16" y="108" width="98" height="40" rx="10" fill="{second}" {stroke(5)}/>
<line x1="65" y1="118" x2="65" y2="146" {stroke(4)}/>
<path d="M14 30 Q14 12 34 12 L50 12 Q65 26 80 12 L96 12 Q116 12 116 30 L116 116 Q116 124 108 124 L22 124 Q14 124 14 116 Z" fill="{main}" {stroke(5)}/>
<path d="M65 46 L72 62 L89 63 L76 74 L80 91 L65 82 L50 91 L54 74 L41 63 L58 62 Z" fill="#ffd60a" {stroke(3)}/>'''
            svg(f"outfit{i}.svg", 130, 152, body, pivot=(0.5, 0))
        elif kind == "dress":
            # A flared dress with dots and a bow.
            dots = "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{second}"/>'
                           for x, y in [(50, 70), (84, 78), (40, 118), (72, 112), (104, 124), (60, 144)])
            body = f'''
<path d="M36 12 Q72 30 108 12 L112 60 L138 150 Q72 168 6 150 L32 60 Z" fill="{main}" {stroke(5)}/>
{dots}
<path d="M58 52 L72 60 L86 52 L86 68 L72 60 L58 68 Z" fill="{second}" {stroke(3)}/>'''
            svg(f"outfit{i}.svg", 144, 164, body, pivot=(0.5, 0))
        else:
            # Overalls with straps and a pocket over a cream shirt.
            body = f'''
<path d="M16 28 Q16 12 34 12 L50 12 Q65 24 80 12 L96 12 Q114 12 114 28 L114 96 L16 96 Z" fill="{second}" {stroke(5)}/>
<path d="M24 70 L106 70 L110 176 L74 176 L70 130 L60 130 L56 176 L20 176 Z" fill="{main}" {stroke(5)}/>
<path d="M34 70 L40 14 M96 70 L90 14" fill="none" stroke="{main}" stroke-width="11" stroke-linecap="round"/>
<rect x="48" y="82" width="34" height="26" rx="6" fill="#0b8f66" {stroke(3)}/>
<circle cx="38" cy="76" r="5" fill="#ffd60a"/><circle cx="92" cy="76" r="5" fill="#ffd60a"/>'''
            svg(f"outfit{i}.svg", 130, 180, body, pivot=(0.5, 0))
        # Wearables: folded (lying in the room) and unfolded (laid out flat).
        # Lying in the room: a small flat garment a child recognises at a glance.
        folded = {
            "shirt": f'''
<path d="M32 10 L48 10 Q60 24 72 10 L88 10 L116 36 L100 52 L92 44 L92 96 L28 96 L28 44 L20 52 L4 36 Z" fill="{main}" {stroke(5)}/>
<path d="M60 42 L66 56 L81 57 L70 66 L73 81 L60 73 L47 81 L50 66 L39 57 L54 56 Z" fill="#ffd60a" {stroke(3)}/>''',
            "dress": f'''
<path d="M42 8 Q60 20 78 8 L82 38 L112 100 Q60 112 8 100 L38 38 Z" fill="{main}" {stroke(5)}/>
<circle cx="48" cy="70" r="6" fill="{second}"/><circle cx="74" cy="78" r="6" fill="{second}"/><circle cx="60" cy="96" r="6" fill="{second}"/>
<path d="M46 34 L60 42 L74 34 L74 50 L60 42 L46 50 Z" fill="{second}" {stroke(3)}/>''',
            "overalls": f'''
<path d="M40 30 L40 6 M80 30 L80 6" fill="none" stroke="{main}" stroke-width="10" stroke-linecap="round"/>
<path d="M30 30 L90 30 L94 106 L68 106 L63 70 L57 70 L52 106 L26 106 Z" fill="{main}" {stroke(5)}/>
<rect x="46" y="38" width="28" height="22" rx="5" fill="#0b8f66" {stroke(3)}/>
<circle cx="38" cy="36" r="5" fill="#ffd60a"/><circle cx="82" cy="36" r="5" fill="#ffd60a"/>'''}[kind]
        svg(f"cloth{i}_folded.svg", 120, 112, folded)
        size = {"shirt": (130, 152), "dress": (144, 164), "overalls": (130, 180)}[kind]
        svg(f"cloth{i}_unfolded.svg", size[0], size[1], body)

    for i, (main, trim) in enumerate(SHOES):
        if i == 1:  # rain boots
            shoe = f'''
<path d="M8 4 L30 4 L30 30 L44 34 Q50 36 50 42 L50 46 L8 46 Z" fill="{main}" {stroke(4)}/>
<rect x="6" y="40" width="46" height="8" rx="4" fill="#5a4a3a" {stroke(3)}/>'''
            svg(f"shoe{i}_l.svg", 56, 52, mirrored(56, shoe), pivot=(0.5, 0.05))
            svg(f"shoe{i}_r.svg", 56, 52, shoe, pivot=(0.5, 0.05))
        else:
            extra = (f'<path d="M20 12 L34 12 M18 18 L32 18" stroke="{trim}" stroke-width="4" stroke-linecap="round"/>'
                     if i == 0 else f'<circle cx="26" cy="15" r="6" fill="{trim}" {stroke(2)}/>')
            shoe = f'''
<path d="M6 26 Q4 6 20 6 L30 6 Q38 14 48 16 Q56 18 56 28 L56 30 L6 30 Z" fill="{main}" {stroke(4)}/>
<rect x="4" y="26" width="54" height="8" rx="4" fill="{'#ffffff' if i == 0 else '#5a4a3a'}" {stroke(3)}/>
{extra}'''
            svg(f"shoe{i}_l.svg", 62, 38, mirrored(62, shoe), pivot=(0.5, 0.08))
            svg(f"shoe{i}_r.svg", 62, 38, shoe, pivot=(0.5, 0.08))

    for i, (main, cuff) in enumerate(GLOVES):
        glove = f'''
<rect x="8" y="2" width="26" height="12" rx="5" fill="{cuff}" {stroke(4)}/>
<path d="M8 14 L34 14 Q40 30 34 40 Q22 48 10 40 Q4 30 8 14 Z" fill="{main}" {stroke(4)}/>
<path d="M34 20 Q44 20 42 30 Q40 34 35 32" fill="{main}" {stroke(4)}/>'''
        svg(f"glove{i}_l.svg", 48, 48, mirrored(48, glove), pivot=(0.5, 0.55))
        svg(f"glove{i}_r.svg", 48, 48, glove, pivot=(0.5, 0.55))

    for name, skin, hair, style, eyes, *_ in CHARACTERS:
        svg(f"head_{name.lower()}.svg", 150, 150, head(SKIN[skin][0], SKIN[skin][1], hair, style, eyes),
            pivot=(0.5, 0.03))

    # The sofa: a back, three seat cushions, two armrests; seats at the cushions' top.
    svg("sofa.svg", 520, 300, f'''
<rect x="40" y="20" width="440" height="150" rx="40" fill="#e07a5f" {stroke(8)}/>
<rect x="60" y="150" width="400" height="80" rx="18" fill="#f2a07b" {stroke(7)}/>
<line x1="193" y1="156" x2="193" y2="226" {stroke(6)}/><line x1="327" y1="156" x2="327" y2="226" {stroke(6)}/>
<rect x="10" y="110" width="70" height="150" rx="30" fill="#d0684f" {stroke(8)}/>
<rect x="440" y="110" width="70" height="150" rx="30" fill="#d0684f" {stroke(8)}/>
<rect x="60" y="226" width="400" height="40" rx="12" fill="#c45a43" {stroke(7)}/>
<rect x="70" y="262" width="28" height="30" rx="8" fill="#8a4b34" {stroke(5)}/>
<rect x="422" y="262" width="28" height="30" rx="8" fill="#8a4b34" {stroke(5)}/>
<circle cx="130" cy="80" r="10" fill="#f2cc8f"/><circle cx="260" cy="80" r="10" fill="#f2cc8f"/><circle cx="390" cy="80" r="10" fill="#f2cc8f"/>''')


def head(fill, shade, hair, style, eyes):
    back, front = "", ""
    if style == "pigtails":
        back = (f'<circle cx="22" cy="62" r="22" fill="{hair}" {stroke(5)}/>'
                f'<circle cx="128" cy="62" r="22" fill="{hair}" {stroke(5)}/>')
        front = f'<path d="M28 60 Q30 14 75 12 Q120 14 122 60 Q100 34 75 38 Q50 34 28 60 Z" fill="{hair}" {stroke(5)}/>'
    elif style == "spiky":
        front = (f'<path d="M28 62 L24 30 L40 38 L46 12 L62 30 L75 6 L88 30 L104 12 L110 38 L126 30 L122 62 '
                 f'Q100 40 75 42 Q50 40 28 62 Z" fill="{hair}" {stroke(5)}/>')
    elif style == "curly":
        puffs = "".join(f'<circle cx="{75 + 56 * math.cos(a):.1f}" cy="{66 - 50 * math.sin(a):.1f}" r="22" '
                        f'fill="{hair}" {stroke(4)}/>' for a in [math.pi * k / 7 for k in range(0, 8)])
        back = puffs
        front = f'<path d="M30 58 Q36 22 75 20 Q114 22 120 58 Q96 44 75 46 Q54 44 30 58 Z" fill="{hair}"/>'
    elif style == "short":
        front = (f'<path d="M26 66 Q22 14 75 12 Q128 14 124 66 Q116 44 100 42 Q90 52 70 44 Q52 52 40 42 Q30 50 26 66 Z" '
                 f'fill="{hair}" {stroke(5)}/>')
    elif style == "long":
        back = f'<path d="M20 60 Q18 10 75 10 Q132 10 130 60 L136 140 L14 140 Z" fill="{hair}" {stroke(5)}/>'
        front = f'<path d="M28 66 Q30 16 75 14 Q120 16 122 66 Q110 40 75 40 Q40 40 28 66 Z" fill="{hair}" {stroke(5)}/>'
    elif style == "bun":
        back = f'<circle cx="75" cy="14" r="20" fill="{hair}" {stroke(5)}/>'
        front = f'<path d="M28 64 Q28 22 75 20 Q122 22 122 64 Q104 40 75 42 Q46 40 28 64 Z" fill="{hair}" {stroke(5)}/>'
    elif style == "ponytail":
        back = f'<path d="M112 40 Q148 50 140 100 Q136 120 124 126 Q132 90 112 70 Z" fill="{hair}" {stroke(5)}/>'
        front = f'<path d="M28 64 Q28 16 75 14 Q122 16 122 64 Q106 38 80 40 Q50 36 28 64 Z" fill="{hair}" {stroke(5)}/>'
    elif style == "cap":
        front = (f'<path d="M26 56 Q26 10 75 10 Q124 10 124 56 Z" fill="#3a86ff" {stroke(5)}/>'
                 f'<path d="M20 56 L140 56 Q140 66 128 66 L22 66 Q14 66 20 56 Z" fill="#2667cc" {stroke(5)}/>'
                 f'<circle cx="75" cy="34" r="9" fill="#ffd60a"/>'
                 f'<path d="M28 66 Q32 78 40 70 M110 70 Q118 78 122 66" fill="{hair}" {stroke(3)}/>')
    face = f'''
<circle cx="75" cy="78" r="52" fill="{fill}" {stroke(5)}/>
<ellipse cx="24" cy="82" rx="9" ry="12" fill="{fill}" {stroke(4)}/><ellipse cx="126" cy="82" rx="9" ry="12" fill="{fill}" {stroke(4)}/>
<ellipse cx="56" cy="80" rx="8" ry="10" fill="{eyes}"/><ellipse cx="94" cy="80" rx="8" ry="10" fill="{eyes}"/>
<circle cx="59" cy="76" r="3" fill="#ffffff"/><circle cx="97" cy="76" r="3" fill="#ffffff"/>
<ellipse cx="44" cy="98" rx="10" ry="6" fill="#ff8fa3" opacity="0.7"/><ellipse cx="106" cy="98" rx="10" ry="6" fill="#ff8fa3" opacity="0.7"/>
<path d="M60 104 Q75 118 90 104" fill="none" {stroke(5)}/>
<path d="M72 90 Q75 94 78 90" fill="none" stroke="{shade}" stroke-width="4" stroke-linecap="round"/>'''
    return back + face + front


# ------------------------------------------------------------------ animation

def clip(name, length, loop, curves, events=()):
    c = {"name": name, "loop": loop, "length": length, "curves": curves}
    if events:
        c["events"] = list(events)
    return c


def key(path, prop, keys, stepped=False):
    c = {"path": path, "property": prop, "keys": keys}
    if stepped:
        c["interpolation"] = "step"
    return c


def pose_curves(t_end, sitting=False, left=0.0, right=0.0, head_dy=0.0, extra=None):
    """Every property any clip animates, keyed, so that switching clips never leaves a limb behind.
    `left`/`right`/`head_dy` are lists of (time, value) or constants."""
    def track(v):
        return v if isinstance(v, list) else [[0, v], [t_end, v]]
    drop = -SIT_DROP if sitting else 0.0
    sx, sy = SHOULDER
    curves = [
        key("SpriteMeshes", "localPosition", [[0, [0, drop, 0]], [t_end, [0, drop, 0]]]),
        key("LeftArm_3", "localPosition", [[0, [-sx, sy + drop, 0]], [t_end, [-sx, sy + drop, 0]]]),
        key("RightArm_3", "localPosition", [[0, [sx, sy + drop, 0]], [t_end, [sx, sy + drop, 0]]]),
        key("SpriteMeshes/LeftArm_2", "localEulerAngles.z", track(left)),
        key("LeftArm_3", "localEulerAngles.z", track(left)),
        key("SpriteMeshes/RightArm_2", "localEulerAngles.z", track(right)),
        key("RightArm_3", "localEulerAngles.z", track(right)),
        key("SpriteMeshes/Head", "localPosition.y", [[t, HEAD_Y + v] for t, v in track(head_dy)]),
        key("SpriteMeshes/Legs", "localPosition.y", track(SIT_LEGS_Y if sitting else LEGS_Y)),
        key("SpriteMeshes/FootL", "localPosition.y", track(SIT_LEGS_Y if sitting else 0.0)),
        key("SpriteMeshes/FootR", "localPosition.y", track(SIT_LEGS_Y if sitting else 0.0)),
    ]
    return curves + (extra or [])


def legs_curve(skin, sitting):
    pic = f"{PIC}/legs_sit_{skin}.svg" if sitting else f"{PIC}/legs_{skin}.svg"
    return key("SpriteMeshes/Legs", "sprite", [[0, pic]], stepped=True)


def write_animation():
    # The legs' picture depends on the skin, so each skin has its own clips and controller.
    for skin in SKIN:
        d = f"{ANIM}/{skin}"
        idle = clip("IdleAnimation", 2.0, True,
                    pose_curves(2.0, left=[[0, 0], [1, 3], [2, 0]], right=[[0, 0], [1, -3], [2, 0]],
                                head_dy=[[0, 0], [1, 0.025], [2, 0]], extra=[legs_curve(skin, False)]))
        # A happy sway with the head bobbing, looped until the wave takes over.
        sway = clip("IdleAnimation2", 1.2, True,
                    pose_curves(1.2, left=[[0, 0], [0.3, 12], [0.9, -6], [1.2, 0]],
                                right=[[0, 0], [0.3, 6], [0.9, -12], [1.2, 0]],
                                head_dy=[[0, 0], [0.3, 0.05], [0.6, 0], [0.9, 0.05], [1.2, 0]],
                                extra=[legs_curve(skin, False)]))
        # A wave with the right arm, which goes behind the body while raised and comes back in
        # front at the end (one latch: each change needs the reset before it).
        wave = clip("IdleAnimation3", 1.6, False,
                    pose_curves(1.6, left=0.0, right=[[0, 0], [0.3, 150], [0.55, 120], [0.8, 150], [1.05, 120],
                                                       [1.3, 150], [1.6, 0]],
                                head_dy=[[0, 0], [0.8, 0.04], [1.6, 0]], extra=[legs_curve(skin, False)]),
                    events=[{"time": 0.0, "function": "ResetMyAnimatorEventValues"},
                            {"time": 0.02, "function": "ChangeRightHandSorting", "int": 0},
                            {"time": 1.5, "function": "ResetMyAnimatorEventValues"},
                            {"time": 1.55, "function": "ChangeRightHandSorting", "int": 1}])
        sit = clip("Sit", 0.3, False,
                   pose_curves(0.3, sitting=True, left=[[0, 0], [0.3, 22]], right=[[0, 0], [0.3, -22]],
                               extra=[legs_curve(skin, True)]))
        for c in (idle, sway, wave, sit):
            write(f"{d}/{c['name']}.anim.json", json.dumps(c, indent=1) + "\n")
        controller = {"defaultState": "IdleAnimation", "states": [
            {"name": "IdleAnimation", "clip": f"{d}/IdleAnimation.anim.json"},
            {"name": "IdleAnimation2", "clip": f"{d}/IdleAnimation2.anim.json"},
            {"name": "IdleAnimation3", "clip": f"{d}/IdleAnimation3.anim.json", "next": "IdleAnimation"},
            {"name": "Sit", "clip": f"{d}/Sit.anim.json"},
            # The states slides play on their riders.
            {"name": "idleAnimation", "clip": f"{d}/IdleAnimation.anim.json"},
            {"name": "movedownward", "clip": f"{d}/Sit.anim.json"},
            {"name": "stairsdownward", "clip": f"{d}/IdleAnimation2.anim.json"}]}
        write(f"{d}/character.controller.json", json.dumps(controller, indent=1) + "\n")


# The clip a seat plays (any skin's Sit clip has the name "Sit").
SIT_CLIP = f"{ANIM}/light/Sit.anim.json"

# ------------------------------------------------------------------ scene objects


def sprite(pic, order, layer="Default", **fields):
    return kit.sprite(f"{PIC}/{pic}", order, layer, **fields)


def spec_of(name):
    for c in CHARACTERS:
        if c[0] == name:
            return c
    raise KeyError(name)


def character(name, pos=(0, 0, 0), scale=0.7, order=0, layer="Default", in_bar=False, areas=(), path=None,
              object_name=None, outfit=None):
    """A character's scene object. `path` is its path in the scene (references inside it are
    written from it); `order` is added to every sprite's order; `scale` is also its originalScale;
    `outfit` (dress, shoes, gloves indexes) dresses it for the place instead of its own clothes."""
    _, skin, _, _, _, dress, shoe, glove = spec_of(name)
    if outfit:
        dress, shoe, glove = outfit
    me = object_name or name
    path = path or me
    sx, sy = SHOULDER

    def part(n, pic, o, p, active=True, **f):
        return obj(n, p, [sprite(pic, order + o, layer, **f)], active=active)

    outfits = [part(f"Dress{i}", f"outfit{i}.svg", O_DRESS, (0, {0: 0.76, 1: 0.6, 2: 0.5}[i] * K, 0), i == dress)
               for i in range(3)]
    feet = [obj(f"Foot{side}", (FOOT_X * (-1 if side == "L" else 1), 0, 0), children=[
        part(f"Shoe{side}{i}", f"shoe{i}_{side.lower()}.svg", O_SHOES, (0, 0, 0), i == shoe) for i in range(3)])
        for side in "LR"]
    meshes = obj("SpriteMeshes", children=[
        part("Legs", f"legs_{skin}.svg", O_LEGS, (0, LEGS_Y, 0)),
        *feet,
        part("Body", f"body_{skin}.svg", O_BODY, (0, BODY_Y, 0)),
        *outfits,
        part("LeftArm_2", f"arm_{skin}.svg", O_ARM, (-sx, sy, 0)),
        part("RightArm_2", f"arm_{skin}.svg", O_ARM, (sx, sy, 0)),
        part("Head", f"head_{name.lower()}.svg", O_HEAD, (0, HEAD_Y, 0)),
    ])

    def bone(side, x):
        hand = obj(f"{side}Hand", (0, -HAND_DOWN, 0), children=[obj("HoldingPoint", (0, -0.12 * K, 0))])
        gloves = [part(f"Glove{side[0]}{i}", f"glove{i}_{side[0].lower()}.svg", O_GLOVE, (0, -HAND_DOWN, 0),
                       i == glove) for i in range(3)]
        return obj(f"{side}Arm_3", (x, sy, 0), children=[hand, *gloves])

    def refs(fmt):
        return [f"{path}/{fmt.format(i)}" for i in range(3)]

    cm = {"type": "CharacterManager", "AutoGetParts": True, "isInCharacterBar": in_bar,
          "arrayOfAreasToCollideWith": list(areas),
          "originalScale": [scale, scale, 1],
          "arrayOfDress": refs("SpriteMeshes/Dress{}"),
          "arrayOfShoes1": refs("SpriteMeshes/FootL/ShoeL{}"), "arrayOfShoes2": refs("SpriteMeshes/FootR/ShoeR{}"),
          "arrayOfGlove1": refs("LeftArm_3/GloveL{}"), "arrayOfGlove2": refs("RightArm_3/GloveR{}"),
          "currentDressNumber": dress, "currentShoeNumber": shoe, "currentGloveNumber": glove,
          "tappingSound": "sounds/pick.wav"}
    return obj(me, pos, [
        {"type": "BoxCollider2D", "size": [1.1 * K, 3.2 * K], "offset": [0, 1.6 * K]},
        {"type": "Animator", "controller": f"{ANIM}/{skin}/character.controller.json"},
        cm,
    ], [meshes, bone("Left", -sx), bone("Right", sx)], tag="Character", scale=[scale, scale, 1])


def sofa(name="Sofa", pos=(0, 0, 0), order=0, seats=3):
    """A sofa whose seats make a character sit (its Sit clip). Seats are the cushions' tops."""
    xs = [-1.33, 0, 1.33][:seats] if seats <= 3 else [(-1.6 + 3.2 * i / (seats - 1)) for i in range(seats)]
    return obj(name, pos, [
        sprite("sofa.svg", order),
        {"type": "BoxCollider2D", "size": [4.4, 2.2], "offset": [0, 0.1]},
        {"type": "PlacingObjectData", "isAutoGet": True, "objectForReference_SP": name, "clipToPlay": SIT_CLIP,
         "arrayOfObjectPlacedSounds": ["sounds/place2.wav"]},
    ], [obj(f"Seat{i + 1}", (x, -0.3, 0)) for i, x in enumerate(xs)])


def cloth(name, index, pos=(0, 0, 0), order=0, areas=()):
    """Clothes that dress a character in outfit `index` (and then take its previous one)."""
    return obj(name, pos, [
        {"type": "SpriteRenderer", "sprite": f"{PIC}/cloth{index}_folded.svg", "sortingOrder": order},
        {"type": "BoxCollider2D"},
        {"type": "ClothAttacherObjects", "arrayOfFoldedTextures": [f"{PIC}/cloth{i}_folded.svg" for i in range(3)],
         "arrayOfunFoldedTextures": [f"{PIC}/cloth{i}_unfolded.svg" for i in range(3)],
         "currentIndexHolding": index, "targetObjectTag": "Character", "arrayOfAreasToCollideWith": list(areas),
         "tappingSound": "sounds/pick.wav", "arrayOfObjectPlacedSounds": ["sounds/place1.wav"]},
    ])


def _pair(name, index, kind, cls, field, pos, order, areas, size):
    files = {"shoes": "shoe", "gloves": "glove"}[kind]
    comp = {"type": cls, f"{field}1": [f"{PIC}/{files}{i}_l.svg" for i in range(3)],
            f"{field}2": [f"{PIC}/{files}{i}_r.svg" for i in range(3)], "currentIndexHolding": index,
            "targetObjectTag": "Character", "arrayOfAreasToCollideWith": list(areas),
            "tappingSound": "sounds/pick.wav", "arrayOfObjectPlacedSounds": ["sounds/place3.wav"]}
    return obj(name, pos, [{"type": "BoxCollider2D", "size": list(size)}, comp], [
        obj("First", (-0.36, 0, 0), [{"type": "SpriteRenderer", "sprite": f"{PIC}/{files}{index}_l.svg",
                                       "sortingOrder": order}]),
        obj("Second", (0.36, 0, 0), [{"type": "SpriteRenderer", "sprite": f"{PIC}/{files}{index}_r.svg",
                                        "sortingOrder": order}]),
    ], scale=[1.4, 1.4, 1])


def shoes(name, index, pos=(0, 0, 0), order=0, areas=()):
    return _pair(name, index, "shoes", "ShoeAttacher", "arrayOfShoeTexture", pos, order, areas, (1.2, 0.6))


def gloves(name, index, pos=(0, 0, 0), order=0, areas=()):
    return _pair(name, index, "gloves", "GloveAttacher", "arrayOfGloveTexture", pos, order, areas, (1.2, 0.6))


def write_templates():
    for name in NAMES:
        t = character(name, scale=1.0)
        write(f"templates/characters/{name.lower()}.json", json.dumps({"template": t}, indent=1) + "\n")


def main():
    draw_pictures()
    write_animation()
    write_templates()


if __name__ == "__main__":
    main()
