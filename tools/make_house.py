#!/usr/bin/env python3
"""The House: a kitchen and a living room, two screens wide. Writes its pictures
(content/pictures/house/), sounds (content/sounds/house_*.wav), animations (content/anim/house_*)
and the scene (content/scenes/house.json), with the scene state saver's lists from saverlists.py.

Kitchen: a fridge whose door turns open onto shelves of food and a basket that hands out more food
straight into the finger, an ice-lolly machine in the freezer that slides lollies out, a counter
with two drawers that slide open, a cupboard of dishes, a window blind with three looks.
Living room: a dining table, a sofa, wall shelves, a lamp and a TV that switch on, a radio with
three tunes."""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenekit as kit  # noqa: E402
import make_characters as mc  # noqa: E402
from scenekit import INK, PLACE, RATE, height_order, obj  # noqa: E402

W, H = 4000, 1080          # the background, 40 x 10.8 world units
FLOOR_TOP = 760            # pixels from the top: world y = 5.4 - 7.6 = -2.2
_svg = kit.svg_writer("house")
_PIVOTS = {"fridge_door": [1, 0.5]}  # the door's hinge is its right edge


def svg(name, w, h, body):
    name = name[:-4]
    _svg(name, w, h, body, _PIVOTS.get(name))


def st(width=6):
    return kit.stroke(width)


# ------------------------------------------------------------------ pictures

def draw_pictures():
    # --- the background: tiled kitchen wall, striped living-room wallpaper, one wooden floor ---
    half = 2000
    p = [f'<rect width="{half}" height="{FLOOR_TOP}" fill="#d8f1ee"/>',
         f'<rect x="{half}" width="{W - half}" height="{FLOOR_TOP}" fill="#fff1c9"/>']
    for x in range(0, half, 100):
        p.append(f'<line x1="{x}" y1="380" x2="{x}" y2="{FLOOR_TOP}" stroke="#bfe3de" stroke-width="4"/>')
    for y in range(380, FLOOR_TOP, 100):
        p.append(f'<line x1="0" y1="{y}" x2="{half}" y2="{y}" stroke="#bfe3de" stroke-width="4"/>')
    for x in range(half, W, 120):
        p.append(f'<rect x="{x}" y="0" width="50" height="{FLOOR_TOP}" fill="#ffe6a6" opacity="0.7"/>')
    # the arch between the rooms
    arch = 1850
    p.append(f'<path d="M{arch - 70} {FLOOR_TOP} L{arch - 70} 260 Q{arch} 170 {arch + 70} 260 L{arch + 70} {FLOOR_TOP} Z" '
             f'fill="#f4c98f" {st(8)}/>')
    p.append(f'<rect y="{FLOOR_TOP - 36}" width="{W}" height="36" fill="#d99a6c"/>')
    p.append(f'<rect y="{FLOOR_TOP}" width="{W}" height="{H - FLOOR_TOP}" fill="#c98b5a"/>')
    for y in range(FLOOR_TOP + 60, H, 70):
        p.append(f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="#b57a4c" stroke-width="4"/>')
    for i, x in enumerate(range(140, W, 310)):
        y0 = FLOOR_TOP + 60 + (i % 4) * 70
        p.append(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y0 + 70}" stroke="#b57a4c" stroke-width="4"/>')
    # a rug in the living room, a clock and two pictures on the wall
    p.append(f'<ellipse cx="2950" cy="{FLOOR_TOP + 170}" rx="760" ry="95" fill="#9bd0f5" opacity="0.85"/>')
    p.append(f'<ellipse cx="2950" cy="{FLOOR_TOP + 170}" rx="620" ry="62" fill="#c4e4fb" opacity="0.9"/>')
    p.append(f'<circle cx="700" cy="150" r="70" fill="#ffffff" {st(8)}/><path d="M700 150 L700 105 M700 150 L732 168" {st(8)}/>')
    p.append(f'<rect x="3420" y="120" width="240" height="180" rx="14" fill="#ffd6e0" {st(8)}/>'
             f'<path d="M3440 280 L3510 200 L3560 250 L3600 215 L3645 280 Z" fill="#57cc99" {st(5)}/>'
             f'<circle cx="3600" cy="170" r="22" fill="#ffd166"/>')
    p.append(f'<rect x="2170" y="140" width="200" height="160" rx="14" fill="#cdb4ff" {st(8)}/>'
             f'<circle cx="2270" cy="220" r="45" fill="#ff8fab" {st(5)}/>')
    svg("house.svg", W, H, "\n".join(p))

    # --- fridge: body with freezer, inside, door turning about its right edge, ice machine ---
    svg("fridge.svg", 330, 570, f'''
<rect x="8" y="8" width="314" height="554" rx="36" fill="#eaf4fb" {st(8)}/>
<line x1="8" y1="160" x2="322" y2="160" {st(6)}/>
<rect x="60" y="548" width="40" height="16" rx="6" fill="{INK}"/><rect x="230" y="548" width="40" height="16" rx="6" fill="{INK}"/>''')
    svg("fridge_inside.svg", 290, 390, f'''
<rect x="6" y="6" width="278" height="378" rx="16" fill="#ffffff" {st(5)}/>
<rect x="20" y="150" width="250" height="14" rx="6" fill="#cfe8f7" {st(3)}/>
<rect x="20" y="300" width="250" height="14" rx="6" fill="#cfe8f7" {st(3)}/>
<circle cx="145" cy="40" r="16" fill="#fff6a8"/>''')
    svg("fridge_door.svg", 300, 400, f'''
<rect x="6" y="6" width="288" height="388" rx="30" fill="#bfe0f5" {st(8)}/>
<rect x="30" y="60" width="22" height="150" rx="11" fill="#8aa9c1" {st(5)}/>
<circle cx="200" cy="120" r="26" fill="#ff8fab" {st(4)}/><rect x="170" y="200" width="70" height="50" rx="8" fill="#ffd166" {st(4)}/>
<path d="M180 300 l20 -20 l20 20 l20 -20" fill="none" {st(5)}/>''')
    svg("ice_maker.svg", 290, 130, f'''
<rect x="6" y="6" width="278" height="118" rx="22" fill="#a0d8ef" {st(6)}/>
<rect x="180" y="22" width="92" height="86" rx="14" fill="#5aa9e6" {st(5)}/>
<rect x="221" y="70" width="9" height="30" rx="4" fill="#f5deb3" {st(3)}/>
<rect x="206" y="32" width="40" height="46" rx="17" fill="#ef476f" {st(4)}/>
<path d="M80 30 L80 100 M50 47 L110 83 M50 83 L110 47" {st(6)}/>''')
    svg("snowflake.svg", 40, 40, '<circle cx="20" cy="20" r="14" fill="#ffffff" opacity="0.9"/>')
    for name, col in (("lolly_red", "#ef476f"), ("lolly_green", "#06d6a0"), ("lolly_yellow", "#ffd166")):
        svg(f"{name}.svg", 80, 150, f'''
<rect x="34" y="80" width="12" height="64" rx="5" fill="#f5deb3" {st(4)}/>
<rect x="8" y="8" width="64" height="84" rx="30" fill="{col}" {st(5)}/>
<path d="M22 30 Q40 20 58 30" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round"/>''')
    svg("basket.svg", 240, 150, f'''
<ellipse cx="70" cy="45" rx="26" ry="32" fill="#fffaf0" {st(5)}/>
<path d="M120 50 L140 10 L160 50 Z" fill="#ffd166" {st(5)}/>
<path d="M185 50 Q180 24 172 14 M185 50 Q190 22 196 14" fill="none" stroke="#57cc99" stroke-width="8" stroke-linecap="round"/>
<path d="M10 60 L230 60 L205 140 L35 140 Z" fill="#e9a55b" {st(6)}/>
<path d="M40 85 L200 85 M50 112 L190 112" {st(5)}/>''')
    # --- food ---
    svg("egg.svg", 80, 100, f'<ellipse cx="40" cy="54" rx="32" ry="42" fill="#fffaf0" {st(5)}/>')
    svg("cheese.svg", 130, 100, f'''
<path d="M8 90 L8 40 L120 10 L120 90 Z" fill="#ffd166" {st(5)}/>
<circle cx="40" cy="65" r="10" fill="#e9b949"/><circle cx="85" cy="50" r="8" fill="#e9b949"/>''')
    svg("milk.svg", 90, 150, f'''
<path d="M10 50 L45 14 L80 50 L80 142 L10 142 Z" fill="#ffffff" {st(5)}/>
<rect x="10" y="75" width="70" height="40" fill="#5aa9e6"/>
<path d="M10 50 L45 14 L80 50 L80 142 L10 142 Z" fill="none" {st(5)}/>''')
    svg("carrot.svg", 80, 160, f'''
<path d="M20 40 L60 40 L44 152 Q40 158 36 152 Z" fill="#ff8c1a" {st(5)}/>
<path d="M40 40 Q28 16 18 6 M40 40 Q44 14 44 4 M40 40 Q54 18 66 10" fill="none" stroke="#57cc99" stroke-width="8" stroke-linecap="round"/>''')
    svg("yogurt.svg", 100, 110, f'''
<path d="M14 30 L86 30 L76 104 L24 104 Z" fill="#ffffff" {st(5)}/>
<rect x="8" y="14" width="84" height="20" rx="8" fill="#ff8fab" {st(5)}/>
<circle cx="50" cy="68" r="14" fill="#f15bb5"/>''')
    svg("juice.svg", 90, 150, f'''
<rect x="10" y="30" width="70" height="114" rx="8" fill="#ffb703" {st(5)}/>
<path d="M58 30 L66 4 L80 2" fill="none" stroke="#ef476f" stroke-width="7" stroke-linecap="round"/>
<circle cx="45" cy="85" r="20" fill="#fb8500" {st(4)}/>''')
    svg("butter.svg", 120, 100, f'''
<ellipse cx="60" cy="82" rx="54" ry="14" fill="#ffffff" {st(5)}/>
<rect x="22" y="30" width="76" height="46" rx="8" fill="#ffe66d" {st(5)}/>''')
    svg("bread.svg", 150, 110, f'''
<path d="M14 100 L14 50 Q14 10 75 10 Q136 10 136 50 L136 100 Z" fill="#e3a857" {st(5)}/>
<path d="M40 40 L55 55 M70 35 L85 50 M100 40 L115 55" {st(4)}/>''')
    svg("cupcake.svg", 110, 120, f'''
<path d="M20 62 L90 62 L80 114 L30 114 Z" fill="#ff8fab" {st(5)}/>
<path d="M14 64 Q14 20 55 16 Q96 20 96 64 Z" fill="#fff0f6" {st(5)}/>
<circle cx="55" cy="14" r="9" fill="#ef476f" {st(3)}/>''')
    svg("cookie.svg", 100, 100, f'''
<circle cx="50" cy="50" r="42" fill="#d9a066" {st(5)}/>
<circle cx="35" cy="38" r="7" fill="{INK}"/><circle cx="62" cy="45" r="6" fill="{INK}"/><circle cx="48" cy="68" r="7" fill="{INK}"/>''')
    # --- dishes and cutlery ---
    svg("plate.svg", 150, 60, f'<ellipse cx="75" cy="30" rx="68" ry="22" fill="#ffffff" {st(5)}/><ellipse cx="75" cy="30" rx="40" ry="11" fill="#cde7f7"/>')
    svg("bowl.svg", 130, 80, f'<path d="M8 16 L122 16 Q118 74 65 74 Q12 74 8 16 Z" fill="#7cc6ff" {st(5)}/><rect x="6" y="10" width="118" height="12" rx="6" fill="#ffffff" {st(4)}/>')
    svg("mug.svg", 110, 100, f'''
<rect x="10" y="12" width="70" height="80" rx="12" fill="#9b5de5" {st(5)}/>
<path d="M80 30 Q104 32 100 55 Q96 76 80 72" fill="none" {st(7)}/>
<circle cx="45" cy="50" r="13" fill="#fee440"/>''')
    svg("spoon.svg", 50, 150, f'<ellipse cx="25" cy="28" rx="18" ry="24" fill="#d3d9e0" {st(4)}/><rect x="20" y="48" width="10" height="96" rx="5" fill="#d3d9e0" {st(4)}/>')
    svg("fork.svg", 50, 150, f'''
<path d="M8 8 L8 44 Q8 58 25 58 Q42 58 42 44 L42 8 M25 8 L25 44" fill="none" stroke="#d3d9e0" stroke-width="9" stroke-linecap="round"/>
<rect x="20" y="56" width="10" height="88" rx="5" fill="#d3d9e0" {st(4)}/>''')
    # --- counter with drawers, cupboard ---
    svg("counter.svg", 660, 200, f'''
<rect x="6" y="26" width="648" height="168" rx="10" fill="#f2b66d" {st(7)}/>
<rect x="0" y="4" width="660" height="30" rx="10" fill="#8d99ae" {st(6)}/>''')
    svg("drawer.svg", 170, 80, f'''
<rect x="5" y="5" width="160" height="70" rx="12" fill="#e49a4c" {st(6)}/>
<rect x="55" y="32" width="60" height="16" rx="8" fill="{INK}"/>''')
    svg("drawer_inside.svg", 160, 80, f'<rect x="5" y="5" width="150" height="70" rx="10" fill="#8a5a35" {st(5)}/>')
    svg("cupboard_closed.svg", 360, 220, f'''
<rect x="6" y="6" width="348" height="208" rx="16" fill="#f6bd60" {st(7)}/>
<line x1="180" y1="6" x2="180" y2="214" {st(7)}/>
<circle cx="160" cy="110" r="10" fill="{INK}"/><circle cx="200" cy="110" r="10" fill="{INK}"/>''')
    svg("cupboard_inside.svg", 360, 220, f'''
<rect x="6" y="6" width="348" height="208" rx="16" fill="#fff4e0" {st(7)}/>
<rect x="16" y="150" width="328" height="12" rx="5" fill="#e0c097" {st(3)}/>''')
    svg("cupboard_flap_left.svg", 110, 220, f'<path d="M104 8 L8 28 L8 192 L104 212 Z" fill="#f6bd60" {st(7)}/><circle cx="80" cy="110" r="9" fill="{INK}"/>')
    svg("cupboard_flap_right.svg", 110, 220, f'<path d="M6 8 L102 28 L102 192 L6 212 Z" fill="#f6bd60" {st(7)}/><circle cx="30" cy="110" r="9" fill="{INK}"/>')
    # --- window with the blind's three looks ---
    svg("window.svg", 280, 260, f'''
<rect x="8" y="8" width="264" height="244" rx="14" fill="#9fd8ff" {st(8)}/>
<circle cx="200" cy="70" r="32" fill="#fff6a8"/><ellipse cx="90" cy="150" rx="60" ry="24" fill="#ffffff"/>
<line x1="140" y1="8" x2="140" y2="252" {st(7)}/>''')
    for name, drop in (("blind_up", 40), ("blind_half", 130), ("blind_down", 230)):
        slats = "".join(f'<line x1="16" y1="{y}" x2="284" y2="{y}" stroke="#e07a5f" stroke-width="4"/>'
                        for y in range(30, 20 + drop, 22))
        svg(f"{name}.svg", 300, 270, f'''
<rect x="10" y="14" width="280" height="{drop}" rx="8" fill="#f4a261" {st(6)}/>{slats}
<rect x="4" y="4" width="292" height="18" rx="8" fill="#e07a5f" {st(5)}/>
<line x1="260" y1="{14 + drop}" x2="260" y2="{34 + drop}" {st(4)}/><circle cx="260" cy="{38 + drop}" r="8" fill="{INK}"/>''')
    # --- living room ---
    svg("dining_table.svg", 440, 180, f'''
<rect x="10" y="10" width="420" height="44" rx="14" fill="#c98550" {st(7)}/>
<rect x="40" y="54" width="34" height="118" rx="8" fill="#a86b3c" {st(5)}/>
<rect x="366" y="54" width="34" height="118" rx="8" fill="#a86b3c" {st(5)}/>''')
    svg("sofa.svg", 480, 200, f'''
<rect x="40" y="10" width="400" height="110" rx="40" fill="#ef8354" {st(7)}/>
<rect x="10" y="70" width="460" height="100" rx="30" fill="#f4a261" {st(7)}/>
<rect x="0" y="60" width="70" height="120" rx="28" fill="#ef8354" {st(7)}/><rect x="410" y="60" width="70" height="120" rx="28" fill="#ef8354" {st(7)}/>
<rect x="40" y="176" width="20" height="20" fill="{INK}"/><rect x="420" y="176" width="20" height="20" fill="{INK}"/>''')
    svg("wall_shelf.svg", 420, 260, f'''
<rect x="10" y="110" width="400" height="22" rx="8" fill="#b8774a" {st(6)}/>
<rect x="10" y="230" width="400" height="22" rx="8" fill="#b8774a" {st(6)}/>
<path d="M40 132 L40 160 L70 132 M380 132 L380 160 L350 132" fill="#b8774a" {st(5)}/>''')
    svg("lamp.svg", 170, 330, f'''
<path d="M30 10 L140 10 L165 110 L5 110 Z" fill="#ffd6a5" {st(7)}/>
<rect x="78" y="110" width="14" height="190" fill="#8d99ae" {st(5)}/>
<ellipse cx="85" cy="310" rx="60" ry="14" fill="#8d99ae" {st(5)}/>''')
    svg("lamp_glow.svg", 420, 420, '''
<defs><radialGradient id="g"><stop offset="0" stop-color="#fff3b0" stop-opacity="1"/><stop offset="0.5" stop-color="#ffe066" stop-opacity="0.6"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient></defs>
<circle cx="210" cy="210" r="205" fill="url(#g)"/>''')
    svg("lamp_lit.svg", 170, 120, f'<path d="M30 10 L140 10 L165 110 L5 110 Z" fill="#fff3b0" {st(7)}/>')
    svg("tv.svg", 360, 260, f'''
<rect x="8" y="8" width="344" height="216" rx="20" fill="#3d405b" {st(8)}/>
<rect x="30" y="28" width="300" height="176" rx="10" fill="#2b2d42"/>
<path d="M150 226 L120 252 M210 226 L240 252" {st(8)}/>''')
    svg("tv_show.svg", 300, 176, f'''
<rect width="300" height="176" rx="10" fill="#8ecae6"/>
<rect y="120" width="300" height="56" fill="#95d5b2"/>
<circle cx="230" cy="45" r="26" fill="#ffd166"/>
<circle cx="110" cy="100" r="34" fill="#ff8fab" {st(5)}/><circle cx="98" cy="92" r="5" fill="{INK}"/><circle cx="122" cy="92" r="5" fill="{INK}"/>
<path d="M96 110 Q110 122 124 110" fill="none" {st(4)}/>''')
    svg("tv_stand.svg", 400, 120, f'<rect x="8" y="8" width="384" height="104" rx="14" fill="#a86b3c" {st(7)}/><rect x="40" y="40" width="140" height="50" rx="8" fill="#8a5a35"/><rect x="220" y="40" width="140" height="50" rx="8" fill="#8a5a35"/>')
    svg("side_table.svg", 200, 170, f'<rect x="10" y="10" width="180" height="30" rx="10" fill="#c98550" {st(6)}/><rect x="85" y="40" width="30" height="110" fill="#a86b3c" {st(5)}/><ellipse cx="100" cy="155" rx="60" ry="12" fill="#a86b3c" {st(5)}/>')
    for name, notes in (("radio_off", ""), ("radio_tune1", "M150 40 l0 -30 l22 6 M60 30 l0 -24"),
                        ("radio_tune2", "M40 40 l0 -34 l24 8 l0 30 M170 30 l0 -26")):
        extra = (f'<path d="{notes}" fill="none" {st(6)}/><circle cx="146" cy="42" r="9" fill="{INK}"/>'
                 if notes else "")
        dial = "#ffd166" if notes else "#8d99ae"
        svg(f"{name}.svg", 210, 170, f'''
<rect x="10" y="56" width="190" height="106" rx="20" fill="#e76f51" {st(7)}/>
<circle cx="60" cy="110" r="30" fill="#f4e1d2" {st(5)}/><circle cx="60" cy="110" r="10" fill="{INK}"/>
<rect x="110" y="84" width="70" height="20" rx="6" fill="{dial}" {st(4)}/>
<path d="M150 56 L180 14" {st(6)}/>{extra}''')
    svg("teapot.svg", 160, 120, f'''
<ellipse cx="75" cy="70" rx="52" ry="42" fill="#90e0ef" {st(5)}/>
<path d="M125 60 Q152 48 150 30" fill="none" {st(8)}/><path d="M25 55 Q0 60 10 90" fill="none" {st(8)}/>
<circle cx="75" cy="26" r="9" fill="#0096c7" {st(4)}/>''')
    svg("flower_pot.svg", 110, 160, f'''
<path d="M55 90 Q20 50 30 20 Q50 40 55 80 Q62 30 90 25 Q92 60 55 90 Z" fill="#57cc99" {st(5)}/>
<circle cx="30" cy="20" r="14" fill="#ff8fab" {st(4)}/><circle cx="90" cy="25" r="14" fill="#ffd166" {st(4)}/>
<path d="M20 90 L90 90 L80 152 L30 152 Z" fill="#e76f51" {st(5)}/>''')


# ------------------------------------------------------------------ sounds

wav = kit.wav_writer("")  # the house's sounds are content/sounds/house_*.wav


def tone(f0, f1, dur, vol=0.5):
    n, out, ph = int(dur * RATE), [], 0.0
    for i in range(n):
        ph += 2 * math.pi * (f0 + (f1 - f0) * i / n) / RATE
        out.append(math.sin(ph) * vol * min(1, i / 200) * (1 - i / n))
    return out


def draw_sounds():
    rnd = random.Random(11)
    wav("house_door_open.wav", tone(300, 520, 0.3, 0.45))
    wav("house_door_close.wav", [a + rnd.uniform(-0.15, 0.15) * (1 - i / 4410)
                                 for i, a in enumerate(tone(260, 140, 0.2, 0.6))])
    wav("house_switch.wav", [rnd.uniform(-0.6, 0.6) * (1 - i / 660) for i in range(660)])
    wav("house_swish.wav", [rnd.uniform(-0.3, 0.3) * math.sin(math.pi * i / 6600) for i in range(6600)])
    hum = [0.12 * math.sin(2 * math.pi * 110 * i / RATE) + 0.05 * math.sin(2 * math.pi * 220 * i / RATE)
           for i in range(RATE)]
    wav("house_fridge_hum.wav", hum)
    tune = []
    for f in (659, 784, 880, 784, 659, 587, 523, 587):
        tune += tone(f, f, 0.18, 0.3)
    wav("house_radio.wav", tune)
    wav("house_pop.wav", tone(700, 1200, 0.12, 0.5))


def draw_anims():
    kit.write_json("anim/house_shake.anim.json", {"name": "Shake", "loop": True, "curves": [
        {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.15, [1.04, 0.96, 1]], [0.3, [1, 1, 1]]]}]})
    kit.write_json("anim/house_still.anim.json", {"name": "Still", "loop": True, "length": 1, "curves": []})
    kit.write_json("anim/house_machine.controller.json", {"defaultState": "Shake", "states": [
        {"name": "Shake", "clip": "anim/house_shake.anim.json"}, {"name": "Still", "clip": "anim/house_still.anim.json"}]})


# ------------------------------------------------------------------ scene

# Where a thing can be put: every area of the house.
AREAS = ["FridgeShelves", "Counter", "DrawerInside1", "DrawerInside2", "Cupboard/Shelf", "Table", "Sofa",
         "WallShelf", "TvStand"]


def sprite(pic, order, **extra):
    return kit.sprite(f"house/{pic}", order, **extra)


def area(name, pic, pos, points, order, path=None, children=(), **fields):
    """An area whose points are its first children; `path` is its path when it is not a root."""
    path = path or name
    pod = {"type": "PlacingObjectData", "arrayOfPoints": [f"{path}/P{i + 1}" for i in range(len(points))],
           "arrayOfObjectPlacedSounds": PLACE}
    comps = [{"type": "BoxCollider2D"}, pod]
    if pic:
        comps.insert(0, sprite(pic, order))
        pod["objectForReference_SP"] = path
    else:
        pod.update({"isManualMode": True, "sortingOrderOfPlacingObject": order + 1})
    kids = []
    for i, pt in enumerate(points):
        k = obj(f"P{i + 1}", pt[:2])
        if len(pt) > 2 and pt[2]:
            pt[2]["components"][0]["sortingOrder"] = order + 1  # what the area gives a placed thing
            k["children"] = [pt[2]]
        kids.append(k)
    return obj(name, pos, comps, kids + list(children), **fields)


def thing(name, pic, pos=(0, 0), order=None, **fields):
    """Something to carry around; `order` defaults to the draw order of its height."""
    it = {"type": "Interactable", "arrayOfAreasToCollideWith": AREAS, "tappingSound": "sounds/pick.wav",
          "arrayOfObjectPlacedSounds": PLACE}
    it.update(fields)
    return obj(name, pos, [sprite(pic, height_order(pos[1]) if order is None else order),
                           {"type": "BoxCollider2D"}, it])


def on(name, pic, **extra):
    """A thing sitting on a point (its position is the point's); `pic` is a house picture or a
    path under pictures/."""
    t = thing(name, pic if "/" not in pic else "x", (0, 0), order=0)
    if "/" in pic:
        t["components"][0]["sprite"] = f"pictures{pic}.svg"
    t.update(extra)
    return t


def put(area_obj, i, t):
    """Stands `t` on point i of an area built by area()."""
    comps = {c["type"]: c for c in area_obj["components"]}
    pod = comps["PlacingObjectData"]
    order = pod.get("sortingOrderOfPlacingObject", comps.get("SpriteRenderer", {}).get("sortingOrder", 0) + 1)
    t["components"][0]["sortingOrder"] = order if pod.get("isManualMode") else order
    area_obj["children"][i]["children"] = [t]


def build_scene():
    music = obj("Music", comps=[{"type": "AudioSource", "clip": "sounds/music_loop.wav", "loop": True,
                                 "volume": 0.2, "playOnAwake": True}])
    objects = kit.rig("House", "house/house", background="#fff1c9", sounds=[music]) + kit.ground(40)

    # --- the fridge (its name is the one the lolly machine hums with) ---
    fridge_x = -16.7
    foods = ["Egg", "Cheese", "Milk", "Carrot"]
    basket = obj("FoodBasket", (0.35, -1.45), [
        sprite("basket", 26), {"type": "BoxCollider2D"},
        {"type": "ObjectGenerator", "arrayOfObjectsHolding": [f"FridgeShelves/FoodBasket/{f}" for f in foods],
         "isObjectToHideAutoAtStart": True, "isObjectPickWhenClick": True, "isGenerateInfinite": True,
         "tappingSound": "sounds/house_pop.wav"}],
        [obj("Slot", (0, 0.3))] + [thing(f, f.lower(), (0, 0.45), order=27) for f in foods])
    shelves = area("FridgeShelves", None, (fridge_x, -0.55), [
        (-0.8, 1.05, on("Yogurt", "yogurt")), (0.05, 1.0), (0.8, 1.2, on("Juice", "juice")),
        (-0.6, -0.55, on("Butter", "butter")), (0.6, -0.55)], 22, children=[basket])
    shelves["components"][0]["size"] = [2.7, 3.7]
    lollies = ["LollyRed", "LollyGreen", "LollyYellow"]
    fridge = obj("Fridge", (fridge_x, 0.25), [
        sprite("fridge", 20),
        {"type": "AudioSource", "clip": "sounds/house_fridge_hum.wav", "loop": True, "playOnAwake": False,
         "volume": 0.5}], [
        obj("Inside", (0, -0.8), [sprite("fridge_inside", 21)]),
        obj("IceMaker", (0, 2.05), [
            sprite("ice_maker", 24), {"type": "BoxCollider2D"},
            {"type": "Animator", "controller": "anim/house_machine.controller.json", "enabled": False},
            {"type": "ObjectGenerator2", "arrayOfObjectsHolding": [f"Fridge/IceMaker/{n}" for n in lollies],
             "isObjectToHideAutoAtStart": True, "instantiationPoint": "Fridge/IceMaker/Spout",
             "Mac": "Fridge/IceMaker", "tappingSound": "sounds/house_pop.wav"}],
            [obj("Frost", (0.5, 0.3), [{"type": "ParticleSystem", "playOnAwake": False, "duration": 1.5,
                                        "startLifetime": 1.2, "startSpeed": 0.8, "startSize": 0.25,
                                        "rateOverTime": 14, "shape": "Circle", "shapeRadius": 0.5,
                                        "sprite": "pictures/house/snowflake.svg", "sortingOrder": 30}]),
             obj("Spout", (1.55, -0.05))]
            + [thing(n, n.lower().replace("lolly", "lolly_"), (0.8, 0), order=25) for n in lollies]),
    ])
    door = obj("FridgeDoor", (fridge_x + 1.5, -0.55), [
        sprite("fridge_door", 60),
        {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["FridgeShelves"], "isToHideAlsoWhenClosed": True,
         "isAngleXBased": False, "rotationAngleY": 125, "openingSound": "sounds/house_door_open.wav",
         "closingSound": "sounds/house_door_close.wav"}])
    objects += [fridge, shelves, door]

    # --- the counter with two drawers, the cupboard above it ---
    cx = -10.0
    objects.append(area("Counter", "counter", (cx, -1.6), [(x, 1.25) for x in (-2.6, -1.3, 0, 1.3, 2.6)], 70))
    # Only the worktop catches drops, so that the open drawers below it get theirs.
    objects[-1]["components"][1].update({"size": [6.6, 0.8], "offset": [0, 0.9]})
    put(objects[-1], 0, on("Bread", "bread"))
    put(objects[-1], 3, on("Teapot", "teapot"))
    lying = {"Spoon": {"rotation": [0, 0, 90], "scale": [0.55, 0.55, 1]},
             "Fork": {"rotation": [0, 0, 90], "scale": [0.55, 0.55, 1]},
             "Cupcake": {"scale": [0.6, 0.6, 1]}, "Cookie": {"scale": [0.6, 0.6, 1]}}
    for i, (dx, contents) in enumerate(((-1.6, ("Spoon", "Fork")), (1.6, ("Cupcake", "Cookie"))), start=1):
        inside = area(f"DrawerInside{i}", "drawer_inside", (cx + dx, -1.5),
                      [(-0.4, 0.0, on(contents[0], contents[0].lower(), **lying.get(contents[0], {}))),
                       (0.4, 0.0, on(contents[1], contents[1].lower(), **lying.get(contents[1], {})))], 72)
        objects.append(inside)
        objects.append(obj(f"Drawer{i}", (cx + dx, -1.5), [
            sprite("drawer", 90),
            {"type": "LockerObject", "arrayOfAreaUnderConsidration": [f"DrawerInside{i}"],
             "isToHideAlsoWhenClosed": True, "isAngleBased": False, "isMovingXBased": False,
             "rotationAngleY": -2.3, "OpenStateImage": f"Drawer{i}Open", "CloseStateImage": f"Drawer{i}",
             "openingSound": "sounds/house_swish.wav", "closingSound": "sounds/house_door_close.wav"}]))
        # Where the drawer front is when open: its touch area then (never drawn).
        objects.append(obj(f"Drawer{i}Open", (cx + dx, -2.3), [sprite("drawer", 89, color=[1, 1, 1, 0])]))
    cup_x, cup_y = cx, 2.3
    shelf = area("Shelf", None, (0, -0.1), [(-1.1, -0.1, on("Plate", "plate")), (0, 0.0, on("Bowl", "bowl")),
                                            (1.1, 0.1, on("Mug", "mug"))], 34, path="Cupboard/Shelf")
    shelf["components"][0]["size"] = [3.3, 1.0]
    objects.append(obj("Cupboard", (cup_x, cup_y), [
        {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["Cupboard/Shelf"], "isToHideAlsoWhenClosed": True,
         "isAngleBased": False, "isMovingBased": False, "OpenStateImage": "Cupboard/Open",
         "CloseStateImage": "Cupboard/Closed", "openingSound": "sounds/house_door_open.wav",
         "closingSound": "sounds/house_door_close.wav"}], [
        obj("Inside", comps=[sprite("cupboard_inside", 32)]),
        # The open picture is the left door; the right one comes with it. Touching the left door
        # closes the cupboard, taking a dish out of it does not.
        obj("Open", (-2.35, 0), [sprite("cupboard_flap_left", 41)], [
            obj("RightFlap", (4.7, 0), [sprite("cupboard_flap_right", 41)])], active=False),
        obj("Closed", comps=[sprite("cupboard_closed", 40)]),
        shelf]))

    # --- the window and its blind ---
    objects.append(obj("Window", (-3.9, 1.7), [sprite("window", 30)]))
    objects.append(obj("Blind", (-3.9, 1.8), [
        sprite("blind_up", 31), {"type": "BoxCollider2D", "size": [2.9, 2.6]},
        {"type": "StateChangerObject", "isSpriteBased": True, "tappingSound": "sounds/house_swish.wav",
         "arrayOfSpritesToChangeWith": [f"pictures/house/{n}.svg" for n in ("blind_half", "blind_down", "blind_up")]}]))

    # --- the dining table ---
    objects.append(area("Table", "dining_table", (1.8, -1.7), [(x, 1.1) for x in (-1.5, -0.5, 0.5, 1.5)],
                        height_order(-2.6)))
    put(objects[-1], 1, on("Apple", "/apple"))
    put(objects[-1], 2, on("Pear", "/banana"))

    # --- the living room ---
    objects.append(area("Sofa", "sofa", (7.4, -1.75), [(x, 0.55) for x in (-1.4, 0, 1.4)], height_order(-2.7)))
    put(objects[-1], 1, on("Teddy", "/teddy"))
    objects.append(area("WallShelf", "wall_shelf", (7.4, 1.9), [(x, y) for y in (0.75, -0.45) for x in (-1.4, 0, 1.4)],
                        20))
    put(objects[-1], 0, on("Book", "/book"))
    put(objects[-1], 4, on("Flowers", "flower_pot"))
    lamp_x = 11.3
    objects.append(obj("Lamp", (lamp_x, -1.05), [
        sprite("lamp", height_order(-2.6)), {"type": "BoxCollider2D", "size": [1.7, 3.3]},
        {"type": "SwitcherObject", "arrayOfToTurnOn": ["LampGlow", "Lamp/Lit"], "tappingSound": "sounds/house_switch.wav"}],
        [obj("Lit", (0, 1.05), [sprite("lamp_lit", height_order(-2.6) + 1)], active=False)]))
    objects.append(obj("LampGlow", (lamp_x, 0.1), [sprite("lamp_glow", 19)], active=False))
    tv_x = 15.4
    objects.append(area("TvStand", "tv_stand", (tv_x, -2.05), [(-1.3, 0.75), (1.3, 0.75)], height_order(-2.7)))
    objects.append(obj("Tv", (tv_x, 0.1), [
        sprite("tv", 30), {"type": "BoxCollider2D"},
        {"type": "SwitcherObject", "arrayOfToTurnOn": ["Tv/Show"], "tappingSound": "sounds/house_switch.wav"}],
        [obj("Show", (0, 0.12), [sprite("tv_show", 31)], active=False)]))
    objects.append(obj("SideTable", (18.5, -1.75), [sprite("side_table", height_order(-2.6))]))
    objects.append(obj("Radio", (18.5, -0.4), [
        sprite("radio_off", height_order(-2.6) + 1), {"type": "BoxCollider2D"},
        {"type": "StateChangerObject", "isSpriteBased": True, "tappingSound": "sounds/house_radio.wav",
         "arrayOfSpritesToChangeWith": [f"pictures/house/{n}.svg" for n in ("radio_tune1", "radio_tune2", "radio_off")]}]))

    # --- things on the floor ---
    for name, pic, pos in (("Pot", "bowl", (-5.5, -3.3)), ("Ball", None, (4.6, -3.5)), ("Duck", None, (13.0, -3.9)),
                           ("Banana", None, (-12.6, -3.8))):
        t = thing(name, pic or "bowl", pos)
        if pic is None:
            t["components"][0]["sprite"] = f"pictures/{name.lower()}.svg"
        objects.append(t)
    # The arch between the rooms has a door: a tap opens it (a bell button shows over it, ringing
    # a doorbell), a tap on the open door closes it; closed again at every visit.
    objects.append(obj("ArchDoor", (-1.5, 0.75), [
        {"type": "DoorScripts", "openDoor": ["ArchDoor/Open", "ArchDoor/Open"], "closeDoor": "ArchDoor/Closed",
         "nextButton": "ArchDoorUI/Bell", "openingSound": "sounds/ding.wav", "closingSound": "sounds/click.wav"}],
        [obj("Closed", (0, 0), [sprite("arch_door_closed", 2), {"type": "BoxCollider2D", "isTrigger": True}]),
         obj("Open", (0, 0), [sprite("arch_door_open", 2), {"type": "BoxCollider2D", "isTrigger": True}])]))
    # The bell stands beside the door, below the strip the corner buttons take at the top of the
    # screen, and off the door's boxes (a tap there would close the door).
    objects.append(obj("ArchDoorUI", (0.1, 2.2), [{"type": "Canvas", "renderMode": "WorldSpace"},
                                                  {"type": "UIRect", "sizeDelta": [130, 130]}],
                       [obj("Bell", comps=[{"type": "UIRect", "sizeDelta": [120, 120]},
                                           {"type": "UIImage", "sprite": "pictures/house/bell_button.svg",
                                            "preserveAspect": True},
                                           {"type": "UIButton", "onClick": [
                                               {"target": "ArchDoorUI", "component": "AudioSource",
                                                "method": "Play"}]}]),
                        ], scale=[0.01, 0.01, 1]))
    objects[-1]["components"].append({"type": "AudioSource", "clip": "sounds/ding.wav", "playOnAwake": False})
    objects.append(kit.navigation("House"))
    furnish(objects)
    return {"scene": "House", "objects": objects}


CHARACTER_AREAS = ["Sofa"]


def furnish(objects):
    """What makes the house answer everywhere: furniture that wiggles with a sound, a few more
    things to carry, two children at home and the others in the character bar."""
    kit.answers.write_anims()
    for name, sound in (("Sofa", "sounds/place2.wav"), ("WallShelf", "sounds/house_pop.wav"),
                        ("Table", "sounds/thud.wav"), ("SideTable", "sounds/thud.wav")):
        kit.answers.make_wiggle(kit.find(objects, name), sound, size=[2.6, 1.6] if name == "SideTable" else None)
    # A character put on the sofa sits down.
    pod = next(c for c in kit.find(objects, "Sofa")["components"] if c["type"] == "PlacingObjectData")
    pod["clipToPlay"] = mc.SIT_CLIP
    # Pot plants in both rooms rustle when tapped.
    for i, (x, y) in enumerate(((-19.0, -2.0), (-2.9, -2.3), (13.2, 3.3))):
        plant = obj(f"PotPlant{i + 1}", (x, y), [kit.sprite("plant", height_order(y) if y < 0 else 25)])
        objects.append(kit.answers.make_wiggle(plant, "sounds/house_swish.wav"))
    for name, pic, pos in (("Block", None, (-14.4, -4.3)), ("Cup", None, (-7.8, -3.9)), ("Car", None, (16.6, -4.4)),
                           ("Star", None, (9.4, -4.6)), ("Book2", "book", (-12.8, -3.4))):
        t = thing(name, "bowl", pos)
        t["components"][0]["sprite"] = f"pictures/{pic or name.lower()}.svg"
        objects.append(t)
    # A present: tagged "Gift", its animator starts over (a bounce) every time it lands.
    svg("present.svg", 150, 150, f'''
<rect x="14" y="50" width="122" height="92" rx="10" fill="#8ecae6" {st(6)}/>
<rect x="8" y="34" width="134" height="30" rx="8" fill="#b8e0f6" {st(6)}/>
<rect x="64" y="34" width="22" height="108" fill="#ff5d8f" {st(4)}/>
<path d="M75 34 q-40 -40 -40 -6 q0 10 40 6 q40 4 40 -6 q0 -34 -40 6 z" fill="#ff5d8f" {st(5)}/>''')
    bounce = kit.write_json("anim/house_present_bounce.anim.json", {"name": "Bounce", "loop": False, "curves": [
        {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.12, [1.15, 0.85, 1]], [0.3, [0.92, 1.12, 1]],
                                                        [0.45, [1.04, 0.97, 1]], [0.6, [1, 1, 1]]]}]})
    ctrl = kit.write_json("anim/house_present.controller.json",
                          {"defaultState": "Bounce", "states": [{"name": "Bounce", "clip": bounce}]})
    present = thing("Present", "present", (6.6, -4.45))
    present["tag"] = "Gift"
    present["components"].insert(2, {"type": "Animator", "controller": ctrl})
    objects.append(present)
    # Mia cooks, Leo watches TV; Zoe and Kai wait in the bar.
    home = []
    for name, x, y in (("Mia", -7.0, -2.9), ("Leo", 10.0, -3.1)):
        home.append(mc.character(name, (x, y, 0), order=kit.character_order(y), areas=CHARACTER_AREAS))
    waiting = kit.bar.in_bar(mc, ["Zoe", "Kai", "Ava"], CHARACTER_AREAS)
    objects.extend(home)
    kit.bar.idle_sounds(home + waiting)
    kit.bar.add(objects, waiting)


def draw_door_pictures():
    # The arch's door: 140 x 590 pixels, the arch's own shape.
    shape = "M0 590 L0 90 Q70 0 140 90 L140 590 Z"
    svg("arch_door_closed.svg", 140, 590, f'''
<path d="{shape}" fill="#b5835a" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
<rect x="22" y="130" width="96" height="170" rx="12" fill="#c99668" stroke="{INK}" stroke-width="5"/>
<rect x="22" y="330" width="96" height="220" rx="12" fill="#c99668" stroke="{INK}" stroke-width="5"/>
<circle cx="112" cy="330" r="11" fill="#ffd166" stroke="{INK}" stroke-width="4"/>''')
    svg("arch_door_open.svg", 140, 590, f'''
<path d="M0 590 L0 90 Q20 40 40 60 L40 590 Z" fill="#b5835a" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>
<circle cx="30" cy="330" r="8" fill="#ffd166"/>''')
    svg("bell_button.svg", 160, 160, f'''
<circle cx="80" cy="80" r="72" fill="#ffd166" stroke="{INK}" stroke-width="7"/>
<path d="M50 108 Q50 56 80 48 Q110 56 110 108 Z" fill="#ffffff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<circle cx="80" cy="118" r="10" fill="#ffffff" stroke="{INK}" stroke-width="5"/>''')


def main():
    draw_door_pictures()
    draw_pictures()
    draw_sounds()
    draw_anims()
    kit.write_scene(build_scene(), "scenes/house.json")


if __name__ == "__main__":
    main()
