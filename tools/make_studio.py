#!/usr/bin/env python3
"""Draws the Studio (an art room and a bathroom, three screens wide) and writes its scene file
(content/scenes/studio.json), its pictures (content/pictures/studio/) and its sounds
(content/sounds/studio/).

Art room: a chalkboard with notepads to slide, an easel whose sticky pad a pen draws red lines on
(a dot-to-dot star to connect), a spray can and pencils on the art table, a TV with its remote, an
ice-cream machine with cups, a torch. Bathroom: a window and pictures that change with the sun and
moon switch, a bath with a shower head, mud to sweep with the broom, a woolly sheep to trim, a toy
campfire and a fire extinguisher."""
import json, math, os, random, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenekit as kit  # noqa: E402
import make_characters as mc  # noqa: E402
from scenekit import INK, PX, RATE, height_order, obj, particles, sprite, stroke  # noqa: E402

svg = kit.svg_writer("studio")
write_wav = kit.wav_writer("studio")

# The room: three screens of 19.2 x 10.8 world units; the floor's top edge at y = -2.2.
ROOM_W, ROOM_H = 57.6, 10.8
FLOOR_TOP = -2.2


def ypix(y):  # world y to room-picture pixels (top-left origin)
    return (ROOM_H / 2 - y) * PX


# ------------------------------------------------------------------ pictures

def room():
    W, H = int(ROOM_W * PX), int(ROOM_H * PX)
    mid = W // 2  # the art room left, the bathroom right
    floor = int(ypix(FLOOR_TOP))
    p = [f'<rect width="{mid}" height="{floor}" fill="#efe3ff"/>']
    for x in range(0, mid, 180):
        p.append(f'<rect x="{x}" y="0" width="90" height="{floor}" fill="#e6d6fb"/>')
    # Bathroom tiles.
    p.append(f'<rect x="{mid}" width="{W - mid}" height="{floor}" fill="#d9f3f7"/>')
    for y in range(40, floor, 120):
        p.append(f'<line x1="{mid}" y1="{y}" x2="{W}" y2="{y}" stroke="#bfe6ec" stroke-width="6"/>')
    for i, y in enumerate(range(40, floor, 120)):
        for x in range(mid + (60 if i % 2 else 0), W, 120):
            p.append(f'<line x1="{x}" y1="{y}" x2="{x}" y2="{min(y + 120, floor)}" stroke="#bfe6ec" stroke-width="6"/>')
    # Skirting and floors: wooden planks in the art room, big tiles in the bathroom.
    p.append(f'<rect y="{floor - 36}" width="{mid}" height="36" fill="#c7a0e8"/>')
    p.append(f'<rect x="{mid}" y="{floor - 36}" width="{W - mid}" height="36" fill="#8fcfd8"/>')
    p.append(f'<rect y="{floor}" width="{mid}" height="{H - floor}" fill="#d6a26f"/>')
    for y in range(floor + 60, H, 70):
        p.append(f'<line x1="0" y1="{y}" x2="{mid}" y2="{y}" stroke="#c18b59" stroke-width="4"/>')
    for i, x in enumerate(range(90, mid, 280)):
        y0 = floor + 60 + (i % 4) * 70
        p.append(f'<line x1="{x}" y1="{y0}" x2="{x}" y2="{y0 + 70}" stroke="#c18b59" stroke-width="4"/>')
    p.append(f'<rect x="{mid}" y="{floor}" width="{W - mid}" height="{H - floor}" fill="#f4f1e8"/>')
    for x in range(mid, W, 160):
        p.append(f'<line x1="{x}" y1="{floor}" x2="{x}" y2="{H}" stroke="#dcd6c6" stroke-width="5"/>')
    for y in range(floor + 80, H, 80):
        p.append(f'<line x1="{mid}" y1="{y}" x2="{W}" y2="{y}" stroke="#dcd6c6" stroke-width="5"/>')
    # The door frame between the rooms.
    p.append(f'<rect x="{mid - 70}" y="60" width="140" height="{floor - 60}" rx="20" fill="#fff7e6" {stroke(8)}/>')
    p.append(f'<rect x="{mid - 40}" y="95" width="80" height="{floor - 95}" rx="12" fill="#ffd7a8"/>')
    # A paint-splash rug in the art room, a bath mat in the bathroom.
    p.append(f'<ellipse cx="{int(mid * 0.38)}" cy="{floor + 200}" rx="700" ry="90" fill="#ffe29a" opacity="0.9"/>')
    for i, c in enumerate(["#ff8fab", "#8ecae6", "#b8e986", "#ffb86b"]):
        p.append(f'<circle cx="{int(mid * 0.38) - 450 + i * 300}" cy="{floor + 200 + (i % 2) * 20 - 10}" r="34" fill="{c}"/>')
    p.append(f'<rect x="{int(W * 0.64)}" y="{floor + 150}" width="700" height="120" rx="50" fill="#b5e8d0" {stroke(6)}/>')
    return svg("room", W, H, "\n".join(p))


def pictures():
    pics = {}
    pics["room"] = room()
    # Chalkboard 560 x 340 with a wooden frame and a chalk tray.
    pics["chalkboard"] = svg("chalkboard", 560, 340, f'''
<rect x="8" y="8" width="544" height="314" rx="18" fill="#b5793f" {stroke(7)}/>
<rect x="30" y="28" width="500" height="270" rx="8" fill="#2f6f57"/>
<path d="M70 80 Q110 50 150 80 T230 80" fill="none" stroke="#e8f5e9" stroke-width="6" opacity="0.5"/>
<path d="M380 240 L420 200 L460 240" fill="none" stroke="#e8f5e9" stroke-width="6" opacity="0.5"/>
<rect x="40" y="300" width="480" height="26" rx="8" fill="#c98a4e" {stroke(5)}/>
<rect x="90" y="292" width="50" height="14" rx="6" fill="#ffffff"/><rect x="170" y="292" width="40" height="14" rx="6" fill="#ffd6e0"/>''')
    notes = [("note_sun", "#fff59d", '<circle cx="60" cy="60" r="22" fill="#ffb300"/>' + "".join(
        f'<line x1="{60 + 30 * math.cos(a):.0f}" y1="{60 + 30 * math.sin(a):.0f}" x2="{60 + 42 * math.cos(a):.0f}" y2="{60 + 42 * math.sin(a):.0f}" stroke="#ffb300" stroke-width="7" stroke-linecap="round"/>'
        for a in [i * math.pi / 4 for i in range(8)])),
             ("note_heart", "#ffccdd", '<path d="M60 95 C20 65 25 30 45 30 C55 30 60 40 60 45 C60 40 65 30 75 30 C95 30 100 65 60 95 Z" fill="#ff4d6d"/>'),
             ("note_house", "#c8f0ff", '<path d="M30 60 L60 32 L90 60 Z" fill="#ef476f"/><rect x="38" y="60" width="44" height="36" fill="#ffd166"/><rect x="54" y="72" width="14" height="24" fill="#8d5524"/>')]
    for name, color, art in notes:
        pics[name] = svg(name, 120, 120, f'''
<rect x="6" y="10" width="108" height="104" rx="6" fill="{color}" {stroke(5)}/>
<rect x="40" y="2" width="40" height="16" rx="4" fill="#ffffff" opacity="0.8"/>
{art}''')
    # Easel and its sticky pad with a dot-to-dot star (the dots are what the child connects).
    pics["easel"] = svg("easel", 380, 560, f'''
<path d="M60 540 L150 40 M320 540 L230 40 M190 40 L190 500" fill="none" stroke="#a8713f" stroke-width="26" stroke-linecap="round"/>
<path d="M60 540 L150 40 M320 540 L230 40" fill="none" {stroke(4)} opacity="0.5"/>
<rect x="30" y="200" width="320" height="30" rx="10" fill="#c98a4e" {stroke(6)}/>''')
    dots = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 105 if i % 2 == 0 else 45
        dots.append((160 + r * math.cos(a), 140 + r * math.sin(a)))
    dot_svg = "".join(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="9" fill="{INK}"/>' for x, y in dots)
    pics["pad"] = svg("pad", 320, 280, f'''
<rect x="6" y="6" width="308" height="268" rx="10" fill="#fffdf4" {stroke(6)}/>
<rect x="6" y="6" width="308" height="30" rx="10" fill="#ffe066"/>
<path d="{"M" + " L".join(f"{x:.0f} {y:.0f}" for x, y in dots)} Z" fill="none" stroke="#e3d9c6" stroke-width="4"/>
{dot_svg}''')
    # The pen: its pivot is the tip, so the tip is the point that draws.
    pics["pen"] = svg("pen", 60, 200, f'''
<path d="M30 196 L16 150 L44 150 Z" fill="#ffe0b5" {stroke(4)}/>
<path d="M30 196 L24 176 L36 176 Z" fill="#e63946"/>
<rect x="14" y="20" width="32" height="132" rx="8" fill="#e63946" {stroke(5)}/>
<rect x="14" y="10" width="32" height="30" rx="8" fill="#ffb4a2" {stroke(5)}/>''', pivot=(0.5, 0.02))
    pics["pen_tray"] = svg("pen_tray", 200, 50, f'''
<rect x="6" y="8" width="188" height="34" rx="14" fill="#c98a4e" {stroke(5)}/>''')
    # Art table, spray can, pencils.
    pics["art_table"] = svg("art_table", 420, 260, f'''
<rect x="10" y="10" width="400" height="50" rx="16" fill="#8ecae6" {stroke(7)}/>
<circle cx="80" cy="35" r="10" fill="#ff4d6d"/><circle cx="300" cy="30" r="12" fill="#ffd166"/><circle cx="340" cy="42" r="8" fill="#06d6a0"/>
<rect x="40" y="60" width="36" height="190" rx="10" fill="#5aa9e6" {stroke(5)}/>
<rect x="344" y="60" width="36" height="190" rx="10" fill="#5aa9e6" {stroke(5)}/>''')
    pics["spray_can"] = svg("spray_can", 90, 170, f'''
<rect x="15" y="40" width="60" height="124" rx="14" fill="#9b5de5" {stroke(5)}/>
<rect x="15" y="80" width="60" height="36" fill="#f15bb5"/>
<rect x="30" y="18" width="30" height="26" rx="6" fill="#dddddd" {stroke(5)}/>
<rect x="52" y="8" width="22" height="14" rx="4" fill="#ffffff" {stroke(4)}/>''')
    pics["paint_dot"] = svg("paint_dot", 40, 40, '<circle cx="20" cy="20" r="17" fill="#ffffff"/>')
    for name, c in [("pencil_red", "#ef476f"), ("pencil_blue", "#118ab2"), ("pencil_green", "#06d6a0")]:
        pics[name] = svg(name, 40, 190, f'''
<path d="M20 8 L8 40 L32 40 Z" fill="#ffe0b5" {stroke(4)}/><path d="M20 8 L15 22 L25 22 Z" fill="{c}"/>
<rect x="8" y="40" width="24" height="142" rx="5" fill="{c}" {stroke(4)}/>''')
    pics["pencil_pot"] = svg("pencil_pot", 130, 130, f'''
<path d="M10 20 L120 20 L108 124 L22 124 Z" fill="#ffd166" {stroke(6)}/>
<path d="M20 60 L112 60" stroke="#ef476f" stroke-width="10"/>''')
    # TV on its cabinet, the screen's glow, the remote (the button that switches it).
    pics["tv"] = svg("tv", 400, 300, f'''
<rect x="10" y="10" width="380" height="250" rx="26" fill="#5c4d6b" {stroke(7)}/>
<rect x="36" y="34" width="328" height="200" rx="14" fill="#2b2a33"/>
<path d="M150 290 L200 260 L250 290" fill="none" {stroke(10)}/>''')
    pics["tv_glow"] = svg("tv_glow", 328, 200, '''
<rect width="328" height="200" rx="14" fill="#8be9ff"/>
<circle cx="100" cy="90" r="40" fill="#ffe066"/>
<path d="M0 200 L0 150 Q80 110 160 150 T328 140 L328 200 Z" fill="#7bd389"/>
<path d="M190 70 Q220 40 250 70 Q270 60 280 80 L180 80 Q175 72 190 70 Z" fill="#ffffff"/>''')
    pics["cabinet"] = svg("cabinet", 460, 220, f'''
<rect x="10" y="10" width="440" height="190" rx="20" fill="#f4a261" {stroke(7)}/>
<rect x="40" y="40" width="170" height="130" rx="12" fill="#f7b982" {stroke(5)}/>
<rect x="250" y="40" width="170" height="130" rx="12" fill="#f7b982" {stroke(5)}/>
<circle cx="190" cy="105" r="9" fill="{INK}"/><circle cx="270" cy="105" r="9" fill="{INK}"/>''')
    pics["remote"] = svg("remote", 90, 190, f'''
<rect x="10" y="10" width="70" height="170" rx="22" fill="#3d405b" {stroke(6)}/>
<circle cx="45" cy="48" r="20" fill="#ff4d6d" {stroke(4)}/>
<path d="M45 34 L45 48 M35 40 Q28 52 36 60 Q45 66 54 60 Q62 52 55 40" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>
<circle cx="30" cy="100" r="9" fill="#8ecae6"/><circle cx="60" cy="100" r="9" fill="#ffd166"/>
<circle cx="30" cy="135" r="9" fill="#06d6a0"/><circle cx="60" cy="135" r="9" fill="#f15bb5"/>''')
    # Ice-cream machine (its spout pours into the cup placed under it) and cups.
    pics["icecream_machine"] = svg("icecream_machine", 300, 420, f'''
<rect x="20" y="40" width="260" height="160" rx="30" fill="#ffafcc" {stroke(7)}/>
<circle cx="90" cy="110" r="34" fill="#fff1e6" {stroke(5)}/><circle cx="210" cy="110" r="34" fill="#cdb4db" {stroke(5)}/>
<rect x="125" y="196" width="50" height="50" rx="10" fill="#e5e5e5" {stroke(6)}/>
<rect x="40" y="190" width="30" height="200" rx="10" fill="#ffc8dd" {stroke(6)}/>
<rect x="230" y="190" width="30" height="200" rx="10" fill="#ffc8dd" {stroke(6)}/>
<rect x="20" y="380" width="260" height="30" rx="12" fill="#ff8fab" {stroke(6)}/>
<path d="M150 10 Q175 20 165 40 L135 40 Q125 20 150 10 Z" fill="#ffd166" {stroke(5)}/>''')
    for name, c, s in [("cup_pink", "#ff8fab", "#ffe5ec"), ("cup_mint", "#52b788", "#d8f3dc"), ("cup_choc", "#9c6644", "#ede0d4")]:
        pics[name] = svg(name, 120, 150, f'''
<path d="M24 50 Q20 8 60 10 Q100 8 96 50 Z" fill="{s}" {stroke(5)}/>
<circle cx="60" cy="8" r="9" fill="#e63946" {stroke(3)}/>
<path d="M12 50 L108 50 L94 142 L26 142 Z" fill="{c}" {stroke(5)}/>
<path d="M22 80 L98 80" stroke="#ffffff" stroke-width="8"/>''')
    # Torch with its beam.
    pics["torch"] = svg("torch", 200, 90, f'''
<rect x="10" y="25" width="120" height="44" rx="16" fill="#ffb703" {stroke(6)}/>
<path d="M130 18 L180 6 L180 86 L130 74 Z" fill="#fb8500" {stroke(6)}/>
<rect x="40" y="35" width="30" height="24" rx="8" fill="#ffffff" {stroke(4)}/>''')
    pics["torch_beam"] = svg("torch_beam", 900, 420, '''
<path d="M0 170 L900 0 L900 420 L0 250 Z" fill="#fff6a5" opacity="0.55"/>
<path d="M0 190 L900 90 L900 330 L0 230 Z" fill="#ffffff" opacity="0.45"/>''')
    pics["wall_shelf"] = svg("wall_shelf", 300, 60, f'''
<rect x="6" y="6" width="288" height="30" rx="10" fill="#c98a4e" {stroke(6)}/>
<path d="M40 36 L70 56 M260 36 L230 56" {stroke(8)}/>''')
    # Window with a day and a night look; pictures with two looks each; the sun-moon switch.
    def window(night):
        sky = "#1d3557" if night else "#9fd8ff"
        extra = ('<circle cx="260" cy="90" r="40" fill="#fff3b0"/><circle cx="278" cy="78" r="36" fill="#1d3557"/>'
                 '<circle cx="90" cy="70" r="6" fill="#ffffff"/><circle cx="150" cy="140" r="5" fill="#ffffff"/>'
                 '<circle cx="60" cy="200" r="5" fill="#ffffff"/><circle cx="300" cy="220" r="6" fill="#ffffff"/>') if night else \
                ('<circle cx="260" cy="90" r="44" fill="#ffe066"/><ellipse cx="110" cy="200" rx="70" ry="30" fill="#ffffff"/>')
        return f'''
<rect x="10" y="10" width="340" height="300" rx="26" fill="{sky}" {stroke(10)}/>
{extra}
<line x1="180" y1="10" x2="180" y2="310" {stroke(10)}/><line x1="10" y1="160" x2="350" y2="160" {stroke(10)}/>'''
    pics["window_day"] = svg("window_day", 360, 320, window(False))
    pics["window_night"] = svg("window_night", 360, 320, window(True))
    frame = lambda inner: f'<rect x="8" y="8" width="204" height="164" rx="14" fill="#ffffff" {stroke(8)}/>{inner}'
    pics["frame_fish"] = svg("frame_fish", 220, 180, frame(
        '<rect x="24" y="24" width="172" height="132" rx="8" fill="#a2d2ff"/>'
        '<path d="M60 90 Q100 50 140 90 Q100 130 60 90 Z M140 90 L170 65 L170 115 Z" fill="#ff9f1c"/><circle cx="85" cy="85" r="6" fill="#4a3b52"/>'))
    pics["frame_fish_night"] = svg("frame_fish_night", 220, 180, frame(
        '<rect x="24" y="24" width="172" height="132" rx="8" fill="#3a506b"/>'
        '<path d="M60 90 Q100 50 140 90 Q100 130 60 90 Z M140 90 L170 65 L170 115 Z" fill="#ffbf69"/><path d="M75 85 Q85 78 95 85" fill="none" stroke="#4a3b52" stroke-width="5"/>'))
    pics["frame_duck"] = svg("frame_duck", 220, 180, frame(
        '<rect x="24" y="24" width="172" height="132" rx="8" fill="#caffbf"/>'
        '<ellipse cx="115" cy="110" rx="55" ry="30" fill="#ffd93d"/><circle cx="80" cy="75" r="25" fill="#ffd93d"/><path d="M55 75 L38 82 L56 88 Z" fill="#ff8c1a"/>'))
    pics["frame_duck_night"] = svg("frame_duck_night", 220, 180, frame(
        '<rect x="24" y="24" width="172" height="132" rx="8" fill="#2c3e50"/>'
        '<ellipse cx="115" cy="110" rx="55" ry="30" fill="#e0b93a"/><circle cx="80" cy="75" r="25" fill="#e0b93a"/><path d="M70 72 Q80 66 90 72" fill="none" stroke="#4a3b52" stroke-width="5"/>'))
    pics["sunmoon_switch"] = svg("sunmoon_switch", 160, 220, f'''
<rect x="10" y="10" width="140" height="200" rx="30" fill="#ffffff" {stroke(7)}/>
<circle cx="80" cy="65" r="30" fill="#ffd166" {stroke(4)}/>
<circle cx="80" cy="155" r="30" fill="#5e60ce" {stroke(4)}/><circle cx="94" cy="145" r="24" fill="#ffffff"/>''')
    # Bath, shower head and tap, water drops.
    pics["bathtub"] = svg("bathtub", 620, 300, f'''
<rect x="10" y="40" width="600" height="40" rx="20" fill="#ffffff" {stroke(7)}/>
<path d="M30 80 L590 80 Q590 250 460 260 L160 260 Q30 250 30 80 Z" fill="#ffffff" {stroke(7)}/>
<path d="M60 100 L560 100 Q555 200 450 225 L170 225 Q65 200 60 100 Z" fill="#bde0fe"/>
<circle cx="150" cy="110" r="24" fill="#ffffff" opacity="0.9"/><circle cx="190" cy="100" r="18" fill="#ffffff" opacity="0.9"/>
<circle cx="420" cy="105" r="22" fill="#ffffff" opacity="0.9"/>
<rect x="110" y="255" width="40" height="40" rx="12" fill="#ffd166" {stroke(5)}/><rect x="470" y="255" width="40" height="40" rx="12" fill="#ffd166" {stroke(5)}/>''')
    pics["shower_head"] = svg("shower_head", 130, 220, f'''
<rect x="50" y="60" width="30" height="150" rx="14" fill="#b8c0ff" {stroke(5)}/>
<path d="M15 60 Q65 -10 115 60 Z" fill="#e0e1ff" {stroke(6)}/>
<circle cx="45" cy="50" r="5" fill="{INK}"/><circle cx="65" cy="46" r="5" fill="{INK}"/><circle cx="85" cy="50" r="5" fill="{INK}"/>''')
    pics["shower_hook"] = svg("shower_hook", 80, 60, f'''<rect x="10" y="10" width="60" height="40" rx="14" fill="#cccccc" {stroke(5)}/>''')
    pics["tap"] = svg("tap", 160, 120, f'''
<path d="M20 100 L20 40 Q20 20 40 20 L130 20 L130 50 L55 50 L55 100 Z" fill="#d0d6e2" {stroke(6)}/>
<circle cx="90" cy="15" r="14" fill="#ef476f" {stroke(4)}/>''')
    pics["drop"] = svg("drop", 30, 40, '<path d="M15 2 Q28 22 24 30 Q15 42 6 30 Q2 22 15 2 Z" fill="#4cc9f0"/>')
    # Mud, broom, dust.
    rnd = random.Random(5)
    for k in range(3):
        pts = []
        for i in range(12):
            a = 2 * math.pi * i / 12
            r = 60 + rnd.uniform(-18, 14)
            pts.append((100 + r * 1.4 * math.cos(a), 60 + r * 0.6 * math.sin(a)))
        d = "M" + " ".join(f"{x:.0f} {y:.0f}" for x, y in pts) + " Z"
        pics[f"mud{k}"] = svg(f"mud{k}", 200, 120, f'''
<path d="{d}" fill="#7f5539"/><circle cx="{60 + 20 * k}" cy="50" r="10" fill="#9c6644"/><circle cx="140" cy="70" r="8" fill="#9c6644"/>''')
    pics["broom"] = svg("broom", 120, 340, f'''
<rect x="50" y="10" width="20" height="230" rx="10" fill="#bc6c25" {stroke(5)}/>
<path d="M30 230 L90 230 L112 330 L8 330 Z" fill="#ffd166" {stroke(6)}/>
<path d="M35 250 L25 325 M60 250 L60 325 M85 250 L95 325" {stroke(4)}/>
<rect x="28" y="222" width="64" height="22" rx="8" fill="#e76f51" {stroke(5)}/>''')
    pics["dust"] = svg("dust", 40, 40, '<circle cx="20" cy="20" r="17" fill="#d5bdaf" opacity="0.9"/>')
    # Sheep with wool tufts, trimmer, wool bits.
    pics["sheep"] = svg("sheep", 360, 300, f'''
<rect x="90" y="200" width="26" height="90" rx="10" fill="{INK}"/><rect x="240" y="200" width="26" height="90" rx="10" fill="{INK}"/>
<ellipse cx="180" cy="160" rx="140" ry="90" fill="#ffffff" {stroke(6)}/>
<ellipse cx="40" cy="120" rx="44" ry="52" fill="#4a3b52"/>
<circle cx="28" cy="110" r="9" fill="#ffffff"/><circle cx="30" cy="111" r="4" fill="{INK}"/>
<ellipse cx="14" cy="140" rx="8" ry="5" fill="#ff8fab"/>
<ellipse cx="70" cy="80" rx="22" ry="12" fill="#4a3b52" transform="rotate(-30 70 80)"/>''')
    tuft = lambda: "".join(f'<circle cx="{50 + 30 * math.cos(a):.0f}" cy="{50 + 30 * math.sin(a):.0f}" r="24" fill="#fffaf0" {stroke(4)}/>'
                           for a in [i * math.pi / 3 for i in range(6)]) + '<circle cx="50" cy="50" r="30" fill="#fffaf0"/>'
    pics["wool"] = svg("wool", 100, 100, tuft())
    pics["wool_bit"] = svg("wool_bit", 40, 40, '<circle cx="20" cy="20" r="16" fill="#fffaf0" stroke="#d9d0c1" stroke-width="3"/>')
    pics["trimmer"] = svg("trimmer", 230, 110, f'''
<rect x="10" y="30" width="150" height="56" rx="26" fill="#06d6a0" {stroke(6)}/>
<rect x="150" y="22" width="30" height="72" rx="8" fill="#adb5bd" {stroke(5)}/>
<path d="M180 26 L222 30 M180 44 L222 46 M180 62 L222 62 M180 80 L222 78" {stroke(5)}/>
<circle cx="70" cy="58" r="12" fill="#ffd166" {stroke(4)}/>''')
    pics["stool"] = svg("stool", 220, 200, f'''
<rect x="10" y="10" width="200" height="40" rx="16" fill="#ffafcc" {stroke(6)}/>
<path d="M40 50 L30 190 M180 50 L190 190 M60 120 L160 120" {stroke(10)}/>''')
    # Toy campfire, extinguisher, its wall bracket, foam.
    pics["campfire"] = svg("campfire", 240, 200, f'''
<path d="M120 20 Q170 80 150 130 Q180 110 175 80 Q210 130 170 175 L70 175 Q30 130 65 80 Q60 110 90 130 Q70 80 120 20 Z" fill="#ff8c42" {stroke(6)}/>
<path d="M120 80 Q145 115 130 150 L110 150 Q95 115 120 80 Z" fill="#ffd166"/>
<rect x="30" y="160" width="180" height="26" rx="13" fill="#8d5524" {stroke(5)}/>
<rect x="50" y="172" width="140" height="24" rx="12" fill="#a0522d" {stroke(5)}/>''')
    pics["extinguisher"] = svg("extinguisher", 130, 260, f'''
<rect x="20" y="60" width="80" height="190" rx="30" fill="#e63946" {stroke(6)}/>
<rect x="20" y="120" width="80" height="50" fill="#ffffff"/>
<path d="M45 140 L60 125 L75 140 M60 125 L60 160" fill="none" stroke="#e63946" stroke-width="7" stroke-linecap="round"/>
<rect x="40" y="30" width="40" height="36" rx="8" fill="#343a40" {stroke(5)}/>
<path d="M80 40 L115 30 L122 48" fill="none" stroke="#343a40" stroke-width="12" stroke-linecap="round"/>''')
    pics["bracket"] = svg("bracket", 120, 60, f'''<rect x="8" y="12" width="104" height="36" rx="14" fill="#adb5bd" {stroke(5)}/>''')
    pics["foam"] = svg("foam", 40, 40, '<circle cx="20" cy="20" r="18" fill="#ffffff" stroke="#cfe8ff" stroke-width="3"/>')
    pics["spark"] = svg("spark", 40, 40, '<path d="M20 2 L25 15 L38 20 L25 25 L20 38 L15 25 L2 20 L15 15 Z" fill="#ffffff"/>')
    return pics


# ------------------------------------------------------------------ sounds





def loop_noise(seconds, vol, smooth, seed, wobble=0.0):
    # Filtered noise whose ends meet, so it loops without a click.
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    out, last = [], 0.0
    for i in range(n):
        last = last * smooth + rnd.uniform(-1, 1) * (1 - smooth)
        w = 1 + wobble * math.sin(2 * math.pi * 3 * i / n)
        out.append(last * vol * w)
    fade = int(0.05 * RATE)
    for i in range(fade):  # cross-fade the tail into the head
        k = i / fade
        out[i] = out[i] * k + out[n - fade + i] * (1 - k)
    return out[: n - fade]


def sounds():
    s = {}
    s["shower"] = write_wav("shower_loop.wav", loop_noise(2.0, 0.9, 0.35, 11, 0.15))
    s["steam"] = write_wav("steam_loop.wav", loop_noise(1.5, 1.4, 0.6, 12, 0.3))
    pour = [0.35 * math.sin(2 * math.pi * (180 + 40 * math.sin(2 * math.pi * 6 * i / RATE)) * i / RATE) * 0.5
            for i in range(int(1.5 * RATE))]
    s["pour"] = write_wav("pour_loop.wav", [a + b for a, b in zip(pour, loop_noise(1.55, 0.25, 0.8, 13))])
    return s


# ------------------------------------------------------------------ scene

def scene(P, S):
    PLACE = kit.PLACE
    objects = []

    def add(o):
        objects.append(o)
        return o

    area = kit.point_area

    def tool(name, pic, pos, areas, extra=(), children=(), order=None, collider=None):
        comps = [sprite(pic, height_order(pos[1]) if order is None else order),
                 {"type": "BoxCollider2D", **({"size": list(collider)} if collider else {})},
                 {"type": "Interactable", "arrayOfAreasToCollideWith": areas, "tappingSound": "sounds/pick.wav",
                  "arrayOfObjectPlacedSounds": PLACE}]
        return obj(name, pos, comps + list(extra), children, layer="InteractableObject")

    objects += kit.rig("Room", P["room"], background="#efe3ff", camera_x=-19.2)
    # The extinguisher's steam loop, played through the shared loop player.
    objects.insert(3, obj("Steam", comps=[{"type": "Soundss", "sound1": S["steam"]}]))
    objects += kit.ground(ROOM_W)

    # --- art room ---
    # Torch on a wall shelf: hold it to light the dark room.
    add(obj("TorchShelf", (-27.0, 1.2), [sprite(P["wall_shelf"], 8)]))
    add(obj("Torch", (-27.0, 1.75), [sprite(P["torch"], 12), {"type": "BoxCollider2D", "size": [2.0, 1.2]},
                                      {"type": "Collider1", "BG": "Room"}],
            [obj("Beam", (5.3, 0), [sprite(P["torch_beam"], 3000, "Drag_Layer")], active=False)]))
    # Chalkboard with notepads that slide inside it.
    notes = [obj(n, p, [sprite(P[n], 21 + i)]) for i, (n, p) in
             enumerate([("note_sun", (-1.6, 0.55)), ("note_heart", (0.1, -0.35)), ("note_house", (1.7, 0.5))])]
    add(obj("Chalkboard", (-21.8, 1.3), [sprite(P["chalkboard"], 20),
                                          {"type": "BlackBoardObject", "getAutoChilds": True}], notes))
    # Easel, its sticky pad and the pen that draws on it (the pen's pivot is its tip).
    add(obj("Easel", (-16.0, -1.2), [sprite(P["easel"], 4)]))
    add(obj("Pad", (-16.0, 1.5), [sprite(P["pad"], 5), {"type": "BoxCollider2D", "isTrigger": True}]))
    add(area("PenTray", None, (-16.0, -0.55), [(1.1, 0.25)], 6, size=(3.2, 0.4)))
    add(tool("Pen", P["pen"], (-14.9, -0.3), ["PenTray"], order=30, collider=(0.6, 2.0)))
    objects[-1]["components"][1]["offset"] = [0, 1.0]
    add(obj("Drawing", comps=[{"type": "DotManager", "dot": "#RedLine", "stickypad": "Pad", "pointerToPoint": "Pen"}]))
    # Art table with a spray can and pencils.
    add(obj("ArtTable", (-11.0, -1.5), [sprite(P["art_table"], height_order(-2.8))]))
    add(obj("SprayCan", (-12.3, 0.55), [sprite(P["spray_can"], 830), {"type": "BoxCollider2D"},
                                         {"type": "SprayParticle", "spr": "SprayCan/Paint"}],
            [obj("Paint", (0.3, 0.85), [particles(P["paint_dot"], startLifetime=1.2, startSpeed=2.5, startSize=0.25,
                                                  rateOverTime=40, shape="Cone", shapeAngle=25, gravityModifier=0.2,
                                                  startColor=[0.95, 0.35, 0.75, 1], colorOverLifetime=True,
                                                  colorOverLifetimeStart=[1, 1, 1, 1], colorOverLifetimeEnd=[1, 1, 1, 0])],
                 rotation=[0, 0, -45])]))
    add(obj("PencilPot", (-9.6, 0.35), [sprite(P["pencil_pot"], 832)]))
    for i, (n, c) in enumerate([("Red", [0.94, 0.28, 0.44, 1]), ("Blue", [0.07, 0.54, 0.7, 1]),
                                ("Green", [0.02, 0.84, 0.63, 1])]):
        add(obj(f"Pencil{n}", (-9.95 + i * 0.35, 0.95 + (i % 2) * 0.12),
                [sprite(P[f"pencil_{n.lower()}"], 831), {"type": "BoxCollider2D"},
                 {"type": "ChangePencilColor", "PencilColor": c}],
                rotation=[0, 0, 12 - 12 * i]))
    # TV on its cabinet; the remote switches it on (and dims the room) and off.
    add(obj("Cabinet", (-6.2, -1.5), [sprite(P["cabinet"], height_order(-2.6))]))
    add(obj("TV", (-6.6, 1.15), [sprite(P["tv"], 40)],
            [obj("Screen", (0, 0.2), [sprite(P["tv_glow"], 41)], active=False)]))
    add(obj("TvLight", (-4.3, 0.5), [sprite(P["remote"], 450), {"type": "BoxCollider2D"},
                                      {"type": "Collider1", "Light": "TV/Screen", "BG": "Room", "isAllow": True}],
            rotation=[0, 0, -15]))
    # Ice-cream machine: a cup under the spout fills with the pouring sound.
    add(area("IceCreamMachine", P["icecream_machine"], (-2.1, -1.5), [(0, -1.0)], height_order(-3.6),
             size=(2.6, 4.0), isLoopType=True, arrayOfObjectPlacedSounds=[S["pour"]], ClipVolume=0.6))
    objects[-1]["components"].append({"type": "IceCreamPouring"})
    for name, pic, pos in [("CupPink", "cup_pink", (-5.4, -3.9)), ("CupMint", "cup_mint", (-4.1, -4.4)),
                           ("CupChoc", "cup_choc", (-0.6, -4.0))]:
        add(tool(name, P[pic], pos, ["IceCreamMachine"]))

    # --- bathroom ---
    add(obj("Window", (4.4, 1.6), [sprite(P["window_day"], 10),
                                   {"type": "ContainerLid", "Collections": [P["window_day"], P["window_night"]]}]))
    add(obj("FishPicture", (8.2, 2.4), [sprite(P["frame_fish"], 10),
                                        {"type": "ContainerLid", "Collections": [P["frame_fish"], P["frame_fish_night"]]}]))
    add(obj("DuckPicture", (8.2, 0.3), [sprite(P["frame_duck"], 10),
                                        {"type": "ContainerLid", "Collections": [P["frame_duck"], P["frame_duck_night"]]}]))
    add(obj("BgChanger", (1.7, 0.4), [sprite(P["sunmoon_switch"], 12), {"type": "BoxCollider2D"},
                                      {"type": "Collider1", "isAllow": True,
                                       "CollectionOFGameObjectsTobeReplacedBySprite": ["Window", "FishPicture", "DuckPicture"]}]))
    # Bath with the shower head on its hook; the tap is the "Shower" sound. The water and the foam
    # are switched on by their tool when it is picked up, and start spraying as they come on.
    # Drawn as if it stood at the back floor's line: a toy let go over it lands on the floor behind
    # and must stay in sight, in front of the tub.
    add(obj("Bathtub", (13.6, -2.3), [sprite(P["bathtub"], height_order(-2.5))]))
    add(obj("Shower", (16.2, -0.45), [sprite(P["tap"], height_order(-2.5) + 1),
                                      {"type": "AudioSource", "clip": S["shower"], "loop": True, "playOnAwake": False,
                                       "volume": 0.5}]))
    add(area("ShowerHook", P["shower_hook"], (12.0, 2.7), [(0, -0.9)], 30, size=(1.6, 1.2)))
    add(tool("ShowerHead", P["shower_head"], (12.0, 1.8), ["ShowerHook"], order=35,
             extra=[{"type": "ForParticles"}],
             children=[obj("Water", (0, 0.6), [particles(P["drop"], startLifetime=1.4, startSpeed=1.5, startSize=0.3,
                                                          rateOverTime=60, shape="Cone", shapeAngle=20, gravityModifier=0.6,
                                                          playOnAwake=True)],
                           rotation=[0, 0, 180], active=False)]))
    # Mud to sweep, and the broom.
    for i, (x, y) in enumerate([(9.8, -3.6), (17.6, -4.5), (21.2, -4.7), (25.8, -4.4)]):
        add(obj(f"Mud{i + 1}", (x, y), [sprite(P[f"mud{i % 3}"], height_order(y) - 60),
                                        {"type": "BoxCollider2D", "isTrigger": True}], tag="Mud"))
    add(tool("Broom", P["broom"], (24.6, -1.2), [], extra=[{"type": "Sweepr"}], collider=(1.2, 3.4),
             children=[obj("Dust", (0, -1.4), [particles(P["dust"], startLifetime=0.8, startSpeed=1.2, startSize=0.35,
                                                          rateOverTime=30, shape="Circle", shapeRadius=0.6,
                                                          gravityModifier=-0.1)])]))
    # A woolly sheep and the trimmer on its stool.
    wool = [obj(f"Wool{i + 1}", p, [sprite(P["wool"], height_order(-3.0) + 2 + i),
                                    {"type": "CircleCollider2D", "radius": 0.45, "isTrigger": True}], tag="SheepPart")
            for i, p in enumerate([(-0.6, 0.9), (0.3, 1.0), (1.0, 0.5), (-0.2, 0.3), (0.7, -0.2)])]
    add(obj("Sheep", (19.6, -2.4), [sprite(P["sheep"], height_order(-3.0))], wool))
    add(obj("Stool", (22.6, -3.2), [sprite(P["stool"], height_order(-4.2))]))
    add(area("StoolTop", None, (22.6, -2.3), [(0, 0.5)], height_order(-4.2) + 1, size=(2.0, 0.5)))
    add(tool("Trimmer", P["trimmer"], (22.6, -1.8), ["StoolTop"], extra=[{"type": "Trimmer"}],
             children=[obj("Fluff", (1.0, 0), [particles(P["wool_bit"], startLifetime=1.0, startSpeed=1.8, startSize=0.3,
                                                            rateOverTime=35, shape="Circle", shapeRadius=0.3,
                                                            gravityModifier=0.5)])]))
    # Toy campfire and the fire extinguisher on its bracket.
    add(obj("Campfire", (26.6, -2.8), [sprite(P["campfire"], height_order(-3.8))]))
    add(area("Bracket", P["bracket"], (28.0, 0.0), [(0, 1.35)], 30, size=(1.4, 0.8)))
    add(tool("Extinguisher", P["extinguisher"], (28.0, 1.35), ["Bracket"], order=35,
             extra=[{"type": "ForFireExtiguisherParticles"}],
             children=[obj("Foam", (0.9, 0.7), [particles(P["foam"], startLifetime=1.2, startSpeed=3.0, startSize=0.4,
                                                           rateOverTime=70, shape="Cone", shapeAngle=15, gravityModifier=0.4,
                                                           playOnAwake=True)],
                           rotation=[0, 0, -80], active=False)]))

    # --- more to do in both rooms: toys on the rug, rubber ducks, furniture that answers, a sofa,
    # children at play and the character bar ---
    kit.answers.write_anims()
    add(kit.answers.make_wiggle(mc.sofa("Sofa", (-25.4, -1.75, 0), order=height_order(-2.9)), "sounds/place2.wav"))
    for name, pic, pos in (("Ball", "ball", (-18.4, -4.0)), ("Block", "block", (-13.7, -4.3)),
                           ("Book", "book", (-27.2, -4.3)), ("Car", "car", (-22.6, -4.5)),
                           ("Duck", "duck", (6.6, -4.4)), ("Duck2", "duck", (12.2, -4.6)),
                           ("ToyCar", "car", (16.4, -4.5))):
        add(tool(name, f"pictures/{pic}.svg", pos, ["Sofa"]))
    for i, (x, y) in enumerate(((-28.0, -2.3), (0.4, -2.4), (27.8, -2.3))):
        add(kit.answers.make_wiggle(obj(f"PotPlant{i + 1}", (x, y), [sprite("pictures/plant.svg", height_order(y))]),
                                    "sounds/squeak.wav"))
    for name in ("Bathtub", "Campfire"):
        kit.answers.make_wiggle(next(o for o in objects if o["name"] == name), S["shower"] if name == "Bathtub" else
                                "sounds/pop.wav", size=(4.0, 2.0) if name == "Bathtub" else (1.8, 1.4))
    # The bubble machine: a tap starts a stream of bubbles with its hum, the next tap stops it.
    bubble = svg("bubble", 80, 80, f'<circle cx="40" cy="40" r="32" fill="#bde0fe" opacity="0.7" {stroke(4)}/>'
                                   '<circle cx="28" cy="28" r="8" fill="#ffffff"/>')
    machine = svg("bubble_machine", 170, 150, f'''
<rect x="14" y="40" width="142" height="100" rx="24" fill="#ff70a6" {stroke(7)}/>
<circle cx="120" cy="40" r="26" fill="#bde0fe" {stroke(6)}/><circle cx="120" cy="40" r="12" fill="#ffffff"/>
<circle cx="50" cy="90" r="14" fill="#ffd166" {stroke(5)}/><circle cx="90" cy="100" r="8" fill="#06d6a0" {stroke(4)}/>''')
    add(obj("BubbleMachine", (10.1, -1.75), [
        sprite(machine, height_order(-2.5)), {"type": "BoxCollider2D", "isTrigger": True},
        {"type": "AudioSource", "loop": True, "playOnAwake": False, "volume": 0.5},
        {"type": "SwitcherObject", "isParticleSystemBased": True, "arrayOfParticleSystems": ["BubbleMachine/Bubbles"],
         "isParticleLoopBased": True, "tappingSound": "sounds/twinkle_loop.wav"}],
        [obj("Bubbles", (0.2, 0.45), [particles(bubble, startLifetime=2.6, startSpeed=1.3, startSize=0.45,
                                                rateOverTime=8, shape="Cone", shapeAngle=30, gravityModifier=-0.05,
                                                startSizeVariation=0.5, colorOverLifetime=True,
                                                colorOverLifetimeStart=[1, 1, 1, 1], colorOverLifetimeEnd=[1, 1, 1, 0])],
             rotation=[0, 0, 20])]))
    home = [mc.character(n, (x, y, 0), order=kit.character_order(y), areas=["Sofa"], outfit=outfit)
            for n, x, y, outfit in (("Mia", -20.6, -3.3, (0, 0, 2)), ("Sam", -8.2, -3.4, (2, 2, 1)),
                                    ("Zoe", 23.2, -3.5, (1, 1, 0)))]
    waiting = kit.bar.in_bar(mc, ["Leo", "Ava", "Kai", "Lily"], ["Sofa"])
    objects.extend(home)
    kit.bar.idle_sounds(home + waiting)
    kit.bar.add(objects, waiting)
    add(kit.navigation("Studio"))

    # The pen's line: drawn on the pad, orders counting up from 10 (the pad is at 5).
    templates = {"RedLine": {"name": "RedLine", "components": [
        {"type": "LineRenderer", "positions": [[0, 0, 0]], "startWidth": 0.14, "endWidth": 0.14,
         "numCapVertices": 4, "numCornerVertices": 4, "sortingLayerName": "Default"}]}}
    return {"scene": "Studio", "objects": objects, "templates": templates}


def main():
    P = pictures()
    S = sounds()
    kit.write_scene(scene(P, S), "scenes/studio.json")  # the saver remembers the studio between visits


if __name__ == "__main__":
    main()
