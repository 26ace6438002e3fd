#!/usr/bin/env python3
"""Draws the Clinic (a doctor's and a vet's room, two screens wide) and writes its scene file
(content/scenes/clinic.json), its pictures (content/pictures/clinic/) and sounds
(content/sounds/clinic/).

Doctor's room: a door that opens on a tap (its star button shows while it is open), a bath that
tilts a pet under running water with a coloured light chosen by the pet (green, pink, purple,
yellow), a springy cannon that throws a pet across the room and brings it back, a lamp on a hinged
arm that follows the finger. Vet's room: a scale with its display, an X-ray booth that takes a pet
in and gives it back with its picture, a torch holder that lights the torch and darkens the room,
a CD player that shows a CD's label, shelves to put things on."""
import json, math, os, random, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import scenekit as kit  # noqa: E402
from scenekit import INK, PX, RATE, character_order, height_order, obj, sprite, stroke  # noqa: E402
import make_characters as mc  # noqa: E402

svg = kit.svg_writer("clinic")
write_wav = kit.wav_writer("clinic")
ANIM = os.path.join(kit.CONTENT, "anim", "clinic")
ROOM_W, ROOM_H = 38.4, 10.8
FLOOR_TOP = -2.2


def ypix(y):
    return (ROOM_H / 2 - y) * PX


# ------------------------------------------------------------------ pictures

def pictures():
    P = {}
    W, H = int(ROOM_W * PX), int(ROOM_H * PX)
    mid = W // 2
    floor = int(ypix(FLOOR_TOP))
    p = [f'<rect width="{mid}" height="{floor}" fill="#dff5ec"/>',
         f'<rect x="{mid}" width="{W - mid}" height="{floor}" fill="#ffeede"/>']
    for x in range(0, mid, 200):
        p.append(f'<rect x="{x}" y="0" width="100" height="{floor}" fill="#d2efe3"/>')
    for x in range(mid + 60, W, 240):
        for y in range(80, floor - 100, 240):
            p.append(f'<circle cx="{x}" cy="{y}" r="22" fill="#ffd9bd"/>')  # paw-dot wallpaper
    p.append(f'<rect y="{floor - 36}" width="{W}" height="36" fill="#9ad1bd"/>')
    p.append(f'<rect y="{floor}" width="{W}" height="{H - floor}" fill="#c9d6df"/>')
    for x in range(0, W, 180):
        p.append(f'<line x1="{x}" y1="{floor}" x2="{x}" y2="{H}" stroke="#b7c5cf" stroke-width="5"/>')
    for y in range(floor + 90, H, 90):
        p.append(f'<line x1="0" y1="{y}" x2="{W}" y2="{y}" stroke="#b7c5cf" stroke-width="5"/>')
    # A red cross on the doctor's wall, a paw sign on the vet's.
    p.append(f'<rect x="{mid - 1300}" y="110" width="70" height="200" rx="14" fill="#ff6b6b"/>')
    p.append(f'<rect x="{mid - 1365}" y="175" width="200" height="70" rx="14" fill="#ff6b6b"/>')
    p.append(f'<circle cx="{mid + 700}" cy="200" r="60" fill="#ffb38a"/>')
    for dx, dy in [(-60, -80), (-20, -105), (25, -105), (65, -80)]:
        p.append(f'<circle cx="{mid + 700 + dx}" cy="{200 + dy}" r="24" fill="#ffb38a"/>')
    p.append(f'<ellipse cx="{mid}" cy="{floor + 230}" rx="1200" ry="80" fill="#e4ecf1"/>')
    P["room"] = svg("room", W, H, "\n".join(p))

    P["door_closed"] = svg("door_closed", 240, 460, f'''
<rect x="10" y="10" width="220" height="440" rx="18" fill="#8ecae6" {stroke(7)}/>
<rect x="40" y="40" width="160" height="160" rx="12" fill="#a9d6ea" {stroke(5)}/>
<rect x="40" y="230" width="160" height="190" rx="12" fill="#a9d6ea" {stroke(5)}/>
<circle cx="195" cy="240" r="14" fill="#ffd166" {stroke(4)}/>''')
    P["door_open"] = svg("door_open", 240, 460, f'''
<rect x="10" y="10" width="220" height="440" rx="18" fill="#3d3350" {stroke(7)}/>
<circle cx="120" cy="300" r="50" fill="#c98e5d" {stroke(5)}/><circle cx="82" cy="262" r="20" fill="#b07a4f"/><circle cx="158" cy="262" r="20" fill="#b07a4f"/>
<circle cx="104" cy="292" r="7" fill="{INK}"/><circle cx="136" cy="292" r="7" fill="{INK}"/><ellipse cx="120" cy="315" rx="12" ry="8" fill="{INK}"/>
<path d="M10 10 L-30 40 L-30 420 L10 450 Z" fill="#8ecae6" {stroke(6)}/>''')
    P["star_button"] = svg("star_button", 160, 160, f'''
<circle cx="80" cy="80" r="72" fill="#ffd166" {stroke(7)}/>
<path d="M80 28 L94 62 L132 64 L102 88 L112 126 L80 104 L48 126 L58 88 L28 64 L66 62 Z" fill="#ffffff" {stroke(5)}/>''')
    P["sparkle"] = svg("sparkle", 40, 40, '<path d="M20 2 L25 15 L38 20 L25 25 L20 38 L15 25 L2 20 L15 15 Z" fill="#ffd166"/>')
    # The washing scanner: a tub on legs, a shower arm and a light panel.
    P["scanner"] = svg("scanner", 440, 420, f'''
<rect x="300" y="20" width="40" height="200" rx="14" fill="#adb5bd" {stroke(6)}/>
<path d="M320 30 Q320 0 250 10 L170 20" fill="none" stroke="#adb5bd" stroke-width="22" stroke-linecap="round"/>
<path d="M120 10 L220 10 L200 50 L140 50 Z" fill="#dee2e6" {stroke(5)}/>
<path d="M30 230 L410 230 Q400 330 330 340 L110 340 Q40 330 30 230 Z" fill="#ffffff" {stroke(7)}/>
<path d="M60 250 L380 250 Q370 310 320 318 L120 318 Q70 310 60 250 Z" fill="#bde0fe"/>
<rect x="90" y="335" width="30" height="80" rx="10" fill="#8d99ae" {stroke(5)}/><rect x="320" y="335" width="30" height="80" rx="10" fill="#8d99ae" {stroke(5)}/>''')
    P["glow"] = svg("glow", 300, 120, '<ellipse cx="150" cy="60" rx="150" ry="60" fill="#ffffff" opacity="0.8"/>')
    P["drop"] = svg("drop", 30, 40, '<path d="M15 2 Q28 22 24 30 Q15 42 6 30 Q2 22 15 2 Z" fill="#4cc9f0"/>')
    # The springy cannon.
    P["cannon"] = svg("cannon", 360, 320, f'''
<rect x="40" y="240" width="280" height="70" rx="26" fill="#ef476f" {stroke(7)}/>
<path d="M90 240 L110 150 L250 150 L270 240 Z" fill="#ffd166" {stroke(6)}/>
<path d="M120 150 Q140 120 120 95 Q100 70 130 50 M240 150 Q220 120 240 95 Q260 70 230 50" fill="none" {stroke(8)}/>
<rect x="100" y="30" width="160" height="30" rx="12" fill="#06d6a0" {stroke(6)}/>
<circle cx="80" cy="310" r="10" fill="{INK}"/><circle cx="280" cy="310" r="10" fill="{INK}"/>''')
    # The lamp on its hinged arm.
    P["arm_base"] = svg("arm_base", 160, 80, f'<rect x="10" y="10" width="140" height="60" rx="20" fill="#adb5bd" {stroke(6)}/>')
    P["arm_bone"] = svg("arm_bone", 240, 50, f'<rect x="5" y="5" width="230" height="40" rx="20" fill="#ffb703" {stroke(6)}/><circle cx="25" cy="25" r="10" fill="{INK}"/>')
    P["lamp_head"] = svg("lamp_head", 180, 160, f'''
<path d="M20 20 L160 20 L130 110 L50 110 Z" fill="#ffffff" {stroke(7)}/>
<ellipse cx="90" cy="112" rx="44" ry="14" fill="#fff3b0" {stroke(5)}/>''')
    P["lamp_light"] = svg("lamp_light", 400, 500, '<path d="M150 0 L250 0 L400 500 L0 500 Z" fill="#fff6a5" opacity="0.45"/>')
    # The scale and its display panel.
    P["scale"] = svg("scale", 360, 200, f'''
<rect x="10" y="120" width="340" height="70" rx="24" fill="#90e0ef" {stroke(7)}/>
<rect x="30" y="90" width="300" height="40" rx="16" fill="#caf0f8" {stroke(6)}/>
<rect x="150" y="10" width="60" height="90" rx="12" fill="#00b4d8" {stroke(6)}/>''')
    P["display"] = svg("display", 240, 150, f'''
<rect x="10" y="10" width="220" height="130" rx="24" fill="#2b2d42" {stroke(7)}/>
<rect x="30" y="30" width="180" height="90" rx="14" fill="#b5e48c"/>''')
    # The X-ray booth, and the picture that comes out.
    P["booth"] = svg("booth", 420, 560, f'''
<rect x="20" y="20" width="380" height="520" rx="30" fill="#b8c0ff" {stroke(8)}/>
<rect x="70" y="80" width="280" height="330" rx="20" fill="#1d3557" {stroke(6)}/>
<circle cx="110" cy="460" r="24" fill="#ff6b6b" {stroke(5)}/><circle cx="210" cy="460" r="24" fill="#ffd166" {stroke(5)}/><circle cx="310" cy="460" r="24" fill="#06d6a0" {stroke(5)}/>''')
    P["booth_light"] = svg("booth_light", 280, 330, f'''
<rect width="280" height="330" rx="20" fill="#4cc9f0" opacity="0.85"/>
<path d="M140 60 L140 260 M90 110 L190 110 M100 160 L180 160 M105 210 L175 210" stroke="#ffffff" stroke-width="14" stroke-linecap="round"/>
<circle cx="140" cy="50" r="30" fill="none" stroke="#ffffff" stroke-width="12"/>''')
    P["xray"] = svg("xray", 220, 180, f'''
<rect x="10" y="10" width="200" height="160" rx="16" fill="#1d3557" {stroke(7)}/>
<circle cx="110" cy="60" r="24" fill="none" stroke="#ffffff" stroke-width="9"/>
<path d="M110 84 L110 140 M80 104 L140 104 M85 124 L135 124" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>
<path d="M170 30 L178 46 L195 48 L182 59 L186 76 L170 67 L154 76 L158 59 L145 48 L162 46 Z" fill="#ffd166"/>''')
    # Torch, its light, the wall holder.
    P["holder"] = svg("holder", 200, 120, f'<path d="M20 20 L180 20 L150 100 L50 100 Z" fill="#cdb4db" {stroke(7)}/>')
    P["pen_torch"] = svg("pen_torch", 200, 70, f'''
<rect x="10" y="18" width="140" height="34" rx="14" fill="#ffb703" {stroke(6)}/>
<path d="M150 12 L190 4 L190 66 L150 58 Z" fill="#fb8500" {stroke(6)}/>''')
    P["torch_light"] = svg("torch_light", 700, 360, '<path d="M0 150 L700 0 L700 360 L0 210 Z" fill="#fff6a5" opacity="0.55"/>')
    # CD player and CDs (the label shows once a CD sits in the player).
    P["cd_player"] = svg("cd_player", 380, 220, f'''
<rect x="10" y="40" width="360" height="170" rx="26" fill="#ff8fab" {stroke(7)}/>
<circle cx="110" cy="125" r="56" fill="#ffe5ec" {stroke(6)}/><circle cx="270" cy="125" r="40" fill="#ffc2d1" {stroke(6)}/>
<rect x="150" y="10" width="80" height="40" rx="10" fill="#c9184a" {stroke(5)}/>''')
    for name, c, art in [("cd_blue", "#a2d2ff", '<path d="M60 45 L75 75 M75 75 L60 105" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'),
                         ("cd_green", "#b9fbc0", '<circle cx="75" cy="45" r="12" fill="#ffffff"/>'),
                         ("cd_gold", "#ffe066", '<path d="M75 35 L82 50 L98 52 L86 62 L90 78 L75 70 L60 78 L64 62 L52 52 L68 50 Z" fill="#ffffff"/>')]:
        P[name] = svg(name, 150, 150, f'<circle cx="75" cy="75" r="68" fill="{c}" {stroke(6)}/><circle cx="75" cy="75" r="14" fill="#ffffff" {stroke(4)}/>')
        P[name + "_label"] = svg(name + "_label", 150, 150, f'''
<circle cx="75" cy="75" r="68" fill="{c}" {stroke(6)}/><circle cx="75" cy="75" r="50" fill="#ffffff" opacity="0.6"/>
{art}<circle cx="75" cy="75" r="14" fill="{c}" {stroke(4)}/>
<path d="M40 105 Q75 125 110 105" fill="none" {stroke(6)}/>''')
    # Pets, each with a colour of its own for the bath's light.
    def pet(name, body, ear, extra=""):
        return svg(name, 200, 180, f'''
<ellipse cx="100" cy="120" rx="70" ry="48" fill="{body}" {stroke(6)}/>
{ear}
<circle cx="100" cy="72" r="46" fill="{body}" {stroke(6)}/>
<circle cx="84" cy="66" r="7" fill="{INK}"/><circle cx="116" cy="66" r="7" fill="{INK}"/>
<ellipse cx="100" cy="84" rx="9" ry="6" fill="{INK}"/>{extra}
<rect x="55" y="150" width="20" height="26" rx="8" fill="{body}" {stroke(5)}/><rect x="125" y="150" width="20" height="26" rx="8" fill="{body}" {stroke(5)}/>''')
    P["puppy"] = pet("puppy", "#f4d6a0", f'<ellipse cx="58" cy="70" rx="18" ry="34" fill="#b07a4f" {stroke(5)}/><ellipse cx="142" cy="70" rx="18" ry="34" fill="#b07a4f" {stroke(5)}/>')
    P["kitten"] = pet("kitten", "#ffc8dd", f'<path d="M62 50 L70 10 L95 40 Z M138 50 L130 10 L105 40 Z" fill="#ffc8dd" {stroke(5)}/>',
                      '<path d="M60 86 L35 80 M60 92 L35 96 M140 86 L165 80 M140 92 L165 96" stroke="#4a3b52" stroke-width="3"/>')
    P["bunny"] = pet("bunny", "#e0c3fc", f'<ellipse cx="80" cy="20" rx="14" ry="40" fill="#e0c3fc" {stroke(5)}/><ellipse cx="120" cy="20" rx="14" ry="40" fill="#e0c3fc" {stroke(5)}/>')
    P["duckling"] = pet("duckling", "#ffe066", "", '<path d="M100 80 L125 88 L100 96 Z" fill="#ff8c1a"/>')
    P["pole"] = svg("pole", 40, 200, f'<rect x="8" y="0" width="24" height="200" rx="8" fill="#00b4d8" {stroke(5)}/>')
    P["wardrobe"] = svg("wardrobe", 300, 380, f'''
<rect x="20" y="20" width="260" height="30" rx="12" fill="#b5838d" {stroke(7)}/>
<path d="M40 50 L40 370 M260 50 L260 370" {stroke(12)}/>
<rect x="20" y="340" width="260" height="30" rx="12" fill="#e5989b" {stroke(6)}/>
<path d="M150 50 L150 80 Q150 92 138 92" fill="none" {stroke(5)}/>''')
    P["shelf"] = svg("shelf", 520, 60, f'<rect x="6" y="6" width="508" height="34" rx="12" fill="#f4a261" {stroke(6)}/><path d="M50 40 L80 58 M470 40 L440 58" {stroke(8)}/>')
    P["desk"] = svg("desk", 560, 260, f'''
<rect x="10" y="10" width="540" height="50" rx="16" fill="#ffffff" {stroke(7)}/>
<rect x="40" y="60" width="200" height="190" rx="14" fill="#e9ecef" {stroke(6)}/>
<rect x="480" y="60" width="40" height="190" rx="10" fill="#e9ecef" {stroke(6)}/>
<rect x="70" y="100" width="140" height="50" rx="10" fill="#f8f9fa" {stroke(5)}/><rect x="70" y="170" width="140" height="50" rx="10" fill="#f8f9fa" {stroke(5)}/>''')
    P["bandage"] = svg("bandage", 160, 70, f'<rect x="10" y="10" width="140" height="50" rx="25" fill="#ffd6a5" {stroke(5)}/><rect x="55" y="10" width="50" height="50" fill="#ffe8cc"/>')
    P["bottle"] = svg("bottle", 90, 150, f'<rect x="15" y="40" width="60" height="100" rx="16" fill="#caffbf" {stroke(5)}/><rect x="28" y="10" width="34" height="34" rx="8" fill="#ff6b6b" {stroke(5)}/><path d="M45 70 L45 110 M25 90 L65 90" stroke="#ff6b6b" stroke-width="9"/>')
    P["stethoscope"] = svg("stethoscope", 160, 160, f'<path d="M40 20 Q30 90 80 100 Q130 90 120 20" fill="none" {stroke(9)}/><path d="M80 100 L80 130" {stroke(9)}/><circle cx="80" cy="138" r="18" fill="#adb5bd" {stroke(6)}/>')
    return P


# ------------------------------------------------------------------ sounds and animations





def sounds():
    rnd = random.Random(21)
    n = int(1.6 * RATE)
    water, last = [], 0.0
    for i in range(n):
        last = last * 0.4 + rnd.uniform(-1, 1) * 0.6
        water.append(last * 0.7)
    S = {"water": write_wav("water_loop.wav", water)}
    S["door_open"] = write_wav("door_open.wav", [0.5 * math.sin(2 * math.pi * (300 + 500 * i / (0.25 * RATE)) * i / RATE)
                                                 * (1 - i / (0.25 * RATE)) for i in range(int(0.25 * RATE))])
    S["door_close"] = write_wav("door_close.wav", [0.6 * math.sin(2 * math.pi * (260 - 120 * i / (0.2 * RATE)) * i / RATE)
                                                   * (1 - i / (0.2 * RATE)) for i in range(int(0.2 * RATE))])
    S["boing"] = write_wav("boing.wav", [0.5 * math.sin(2 * math.pi * (200 + 150 * math.sin(i / RATE * 30)) * i / RATE)
                                         * (1 - i / (0.5 * RATE)) for i in range(int(0.5 * RATE))])
    return S


def anims():
    os.makedirs(ANIM, exist_ok=True)
    A = {}
    colours = {"Green": [0.55, 1, 0.6, 1], "Pink": [1, 0.6, 0.8, 1], "Purple": [0.75, 0.6, 1, 1], "Yellow": [1, 0.95, 0.5, 1]}
    states = [{"name": "Off", "clip": "anim/clinic/glow_off.anim.json"}]
    with open(os.path.join(ANIM, "glow_off.anim.json"), "w") as f:
        json.dump({"name": "Off", "length": 0.1, "curves": [{"path": "", "property": "color", "keys": [[0, [1, 1, 1, 0]]],
                                                              "interpolation": "step"}]}, f)
    for name, c in colours.items():
        # Flashes for the three seconds of a wash, then fades out.
        keys = [[t * 0.5, c if t % 2 == 0 else [1, 1, 1, 0.4]] for t in range(6)] + [[3.0, [c[0], c[1], c[2], 0]]]
        clip = {"name": name, "loop": False, "length": 3.0, "curves": [{"path": "", "property": "color", "keys": keys}]}
        with open(os.path.join(ANIM, f"glow_{name.lower()}.anim.json"), "w") as f:
            json.dump(clip, f)
        states.append({"name": name, "clip": f"anim/clinic/glow_{name.lower()}.anim.json"})
    with open(os.path.join(ANIM, "bath.controller.json"), "w") as f:
        json.dump({"defaultState": "Off", "states": states}, f, indent=1)
    A["bath"] = "anim/clinic/bath.controller.json"
    # The booth's lights, and the cannon's idle wobble.
    with open(os.path.join(ANIM, "booth_scan.anim.json"), "w") as f:
        json.dump({"name": "Scan", "loop": True, "length": 0.8, "curves": [
            {"path": "Light", "property": "active", "keys": [[0, 1], [0.4, 0], [0.8, 1]], "interpolation": "step"}]}, f)
    with open(os.path.join(ANIM, "booth.controller.json"), "w") as f:
        json.dump({"defaultState": "Scan", "states": [{"name": "Scan", "clip": "anim/clinic/booth_scan.anim.json"}]}, f)
    A["booth"] = "anim/clinic/booth.controller.json"
    with open(os.path.join(ANIM, "cannon_wobble.anim.json"), "w") as f:
        json.dump({"name": "Wobble", "loop": True, "length": 2.0, "curves": [
            {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [1.0, [1.03, 0.97, 1]], [2.0, [1, 1, 1]]]}]}, f)
    with open(os.path.join(ANIM, "cannon.controller.json"), "w") as f:
        json.dump({"defaultState": "Wobble", "states": [{"name": "Wobble", "clip": "anim/clinic/cannon_wobble.anim.json"}]}, f)
    A["cannon"] = "anim/clinic/cannon.controller.json"
    return A


# ------------------------------------------------------------------ scene

CHARACTER_AREAS = ["Booth", "Scale", "Cannon/Seat", "Bath"]


def scene(P, S, A):
    PLACE = kit.PLACE
    MACHINES = ["Bath", "Cannon/Seat", "Scale", "Booth", "Holder", "Player", "ShelfLeft", "ShelfRight", "Desk"]
    objects = []
    add = objects.append

    area = kit.point_area

    def toy(name, pic, pos, tag="Untagged", extra=(), children=()):
        return obj(name, pos, [sprite(P[pic], height_order(pos[1])), {"type": "BoxCollider2D"},
                               {"type": "Interactable", "arrayOfAreasToCollideWith": MACHINES,
                                "tappingSound": "sounds/pick.wav", "arrayOfObjectPlacedSounds": PLACE}] + list(extra),
                   children, layer="InteractableObject", tag=tag)

    objects += kit.rig("Room", P["room"], background="#dff5ec") + kit.ground(ROOM_W)

    # --- doctor's room ---
    # The door: tap it to open (a star button shows while open), tap the open door to close it.
    add(obj("Door", (-17.4, -0.2), [{"type": "DoorScripts", "openDoor": ["Door/Open", "Door/Open/Inside"],
                                      "closeDoor": "Door/Closed", "nextButton": "DoorUI/Star",
                                      "openingSound": S["door_open"], "closingSound": S["door_close"]}],
            [obj("Closed", (0, 0), [sprite(P["door_closed"], 10), {"type": "BoxCollider2D"}]),
             obj("Open", (0, 0), [sprite(P["door_open"], 10), {"type": "BoxCollider2D"}],
                 [obj("Inside", (0, 0.6), [{"type": "BoxCollider2D", "size": [1.6, 1.6]}])])]))
    # World-space canvases: scale 0.01 makes 100 canvas units one world unit.
    # Beside the door at its middle: above it, the home button's corner covered it.
    add(obj("DoorUI", (-15.8, 0.9), [{"type": "Canvas", "renderMode": "WorldSpace"},
                                    {"type": "UIRect", "sizeDelta": [160, 160]}],
            [obj("Star", comps=[{"type": "UIRect", "sizeDelta": [120, 120]},
                                {"type": "UIImage", "sprite": P["star_button"], "preserveAspect": True},
                                {"type": "UIButton", "onClick": [
                                    {"target": "DoorStars", "component": "ParticleSystem", "method": "Play"}]}])],
            scale=[0.01, 0.01, 1]))
    add(obj("DoorStars", (-17.4, 1.0), [{"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5,
                                         "startLifetime": 1.2, "startSpeed": 3, "startSize": 0.35, "rateOverTime": 0,
                                         "bursts": [{"time": 0, "count": 25}], "shape": "Circle", "shapeRadius": 0.4,
                                         "gravityModifier": 0.4, "sprite": P["sparkle"], "simulationSpace": "World",
                                         "sortingLayerName": "Drag_Layer", "sortingOrder": 4000}]))
    # The bath: a pet tilts under the shower with a coloured light (by its tag), then goes home.
    # The point glows itself (a point holds nothing but what is placed on it).
    bath_point = obj("Point1", (0.9, 0.1), [dict(sprite(P["glow"], height_order(-3.3) + 1), color=[1, 1, 1, 0]),
                                            {"type": "Animator", "controller": A["bath"]}])
    add(obj("Bath", (-12.4, -1.2), [sprite(P["scanner"], height_order(-3.3)), {"type": "BoxCollider2D", "size": [4.4, 2.4]},
                                    {"type": "PlacingObjectData", "arrayOfPoints": ["Bath/Point1"], "isManualMode": True,
                                     "sortingOrderOfPlacingObject": height_order(-3.3) + 2,
                                     "arrayOfObjectPlacedSounds": PLACE},
                                    {"type": "ScaningMAchine2", "AllLayerAnim": ["Green", "Pink", "Purple", "Yellow"],
                                     "WaterSound": "Bath/Water"}],
            [bath_point, obj("Water", (0, 1.5), [{"type": "AudioSource", "clip": S["water"], "loop": True,
                                                  "playOnAwake": False, "volume": 0.4}])]))
    # Pets (each carries its own splash as its first child).
    def splash():
        return obj("Splash", (0, 0.9), [{"type": "ParticleSystem", "playOnAwake": False, "startLifetime": 1.0,
                                         "startSpeed": 1.5, "startSize": 0.3, "rateOverTime": 30, "shape": "Cone",
                                         "shapeAngle": 40, "gravityModifier": 0.5, "sprite": P["drop"],
                                         "simulationSpace": "World", "sortingLayerName": "Drag_Layer",
                                         "sortingOrder": 4000}])
    for name, pic, pos, tag in [("Puppy", "puppy", (-15.2, -3.6), "green"), ("Kitten", "kitten", (-8.8, -4.4), "pink"),
                                ("Bunny", "bunny", (-3.8, -3.9), "purple"), ("Duckling", "duckling", (4.8, -4.5), "yellow")]:
        add(toy(name, pic, pos, tag, children=[splash()]))
    # The springy cannon throws a pet across the room and brings it back.
    add(obj("Cannon", (-1.6, -2.2), [],
            [area("Seat", P["cannon"], (0, 0), [(0, 1.6)], height_order(-3.6), size=(3.2, 2.6),
                  comps=[{"type": "Animator", "controller": A["cannon"]},
                         {"type": "ScaningMAchine", "TukaSound": "Cannon/Boing"}]),
             obj("Boing", comps=[{"type": "AudioSource", "clip": S["boing"], "playOnAwake": False}])]))
    # The lamp on a hinged arm: drag its head, the arm bends after it.
    lamp_head = obj("Head", (2.3, 0), [sprite(P["lamp_head"], 61), {"type": "BoxCollider2D", "size": [1.8, 1.6]},
                                       {"type": "HingeMachinesObjects", "IK_CCD": "LampTarget", "focusPoint": "LampFocus"}],
                    [obj("Beam", (0, -3.2), [sprite(P["lamp_light"], 3000, "Drag_Layer")])])
    bone2 = obj("Bone2", (2.3, 0), [sprite(P["arm_bone"], 59)], [lamp_head])
    bone1 = obj("Bone1", (0, 0), [sprite(P["arm_bone"], 58)], [bone2])
    add(obj("LampArm", (-8.0, 4.0), [sprite(P["arm_base"], 57),
                                     {"type": "CCDSolver2D", "effector": "LampArm/Bone1/Bone2/Head", "target": "LampTarget",
                                      "chainLength": 2}], [bone1], rotation=[0, 0, -30]))
    add(obj("LampTarget", (-4.4, 1.2)))
    add(obj("LampFocus", (-4.0, -6.0)))
    # Desk and shelf with things to put around.
    add(area("Desk", P["desk"], (-6.6, -1.5), [(-1.8, 1.45), (0, 1.45), (1.8, 1.45)], height_order(-2.8), size=(5.6, 1.0)))
    add(area("ShelfLeft", P["shelf"], (-14.0, 2.2), [(-1.6, 0.55), (0, 0.55), (1.6, 0.55)], 20, size=(5.2, 0.6)))
    for name, pic, pos in [("Bandage", "bandage", (-15.6, 2.75)), ("Bottle", "bottle", (-14.0, 2.95)),
                           ("Stethoscope", "stethoscope", (-6.6, -0.05))]:
        add(toy(name, pic, pos))

    # --- vet's room ---
    # The scale with its display.
    add(area("Scale", P["scale"], (2.2, -2.7), [(0, 0.75)], height_order(-3.7), size=(3.6, 1.4),
             comps=[{"type": "WeightingObject", "ChangeText": "ScaleDisplay/Screen/Number"}]))
    add(obj("ScaleDisplay", (2.2, -0.3), [sprite(P["display"], 30)],
            [obj("Screen", (0, 0), [{"type": "Canvas", "renderMode": "WorldSpace"},
                                    {"type": "UIRect", "sizeDelta": [180, 90]}],
                 [obj("Number", comps=[{"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                       {"type": "UIText", "text": "0", "fontSize": 70, "alignment": "MiddleCenter",
                                        "color": [0.17, 0.18, 0.26, 1]}])],
                 scale=[0.01, 0.01, 1])]))
    add(obj("ScalePole", (2.2, -1.5), [sprite(P["pole"], 29)]))
    # The X-ray booth: a pet goes in, the booth scans, the pet comes out with its picture.
    # Its points are listed: the hidden light is a child too and must not take a drop.
    add(area("Booth", P["booth"], (9.3, -0.4), [(0, -1.5)], 40, size=(3.8, 5.0), isAutoGet=False,
             arrayOfPoints=["Booth/Point1"],
             comps=[{"type": "Animator", "controller": A["booth"], "enabled": False},
                    {"type": "CharacterScaning", "Qabar": "XRay"}],
             children=[obj("Light", (0, 0.45), [sprite(P["booth_light"], 41)], active=False)]))
    add(obj("XRay", (6.4, 2.2), [sprite(P["xray"], 45)], active=False))
    # Torch holder on the wall, and the pen torch.
    add(area("Holder", P["holder"], (13.2, 1.8), [(0, 0.55)], 30, size=(2.0, 1.2),
             comps=[{"type": "TorchHolder", "bg": "Room"}]))
    add(toy("PenTorch", "pen_torch", (12.0, -3.7), children=[obj("Light", (4.4, 0), [sprite(P["torch_light"], 3000, "Drag_Layer")],
                                                                    active=False)]))
    # CD player: a CD put in shows its label.
    add(area("Player", P["cd_player"], (16.4, -1.2), [(-0.75, 0.25)], height_order(-2.3), size=(3.8, 2.2),
             comps=[{"type": "S_CDPlace"}]))
    add(area("ShelfRight", P["shelf"], (16.4, 0.9), [(-1.6, 0.75), (0, 0.75), (1.6, 0.75)], 20, size=(5.2, 0.6)))
    for i, name in enumerate(["cd_blue", "cd_green", "cd_gold"]):
        add(toy(name.replace("cd_", "Cd").title().replace("cd", ""), name, (14.8 + 1.6 * i, 1.65),
                extra=[{"type": "InteractableEventHandler", "Spritereplacer": P[name + "_label"]}]))
    # Two children who visit, and a clothes rail that unfolds the clothes hung on it (characters,
    # clothes and their pictures from tools/make_characters.py).
    for name, x, y in [("Sam", -3.4, -2.9), ("Lily", 12.6, -3.3)]:
        add(mc.character(name, (x, y, 0), order=character_order(y), areas=CHARACTER_AREAS))
    add(area("Wardrobe", P["wardrobe"], (5.6, -0.9), [(0, 0.6)], 30, size=(2.6, 3.4), comps=[{"type": "Unfolded"}]))
    for i, x in enumerate([6.0, 7.3]):
        add(mc.cloth(f"Clothes{i}", i, pos=(x, -3.8, 0), order=height_order(-3.8), areas=["Wardrobe"]))
    # Furniture answers a tap; pot plants in both rooms; more to carry; two more visitors and the
    # character bar (patients in their own clothes).
    kit.answers.write_anims()
    for name, sound in (("Desk", S["door_close"]), ("ShelfLeft", "sounds/pop.wav"), ("ShelfRight", "sounds/pop.wav")):
        kit.answers.make_wiggle(next(o for o in objects if o["name"] == name), sound)
    for i, (x, y) in enumerate(((-18.6, -2.6), (11.6, -2.4))):
        add(kit.answers.make_wiggle(obj(f"PotPlant{i + 1}", (x, y), [sprite("plant", height_order(y))]),
                                    "sounds/squeak.wav"))
    add(toy("Bandage2", "bandage", (-5.2, -4.4)))
    add(toy("Bottle2", "bottle", (17.8, -4.4)))
    # A teddy patient, a rubber duck for the bath and a ball for the waiting room.
    for name, pos in (("Teddy", (-0.4, -4.5)), ("Duck", (-13.6, -4.6)), ("Ball", (8.0, -4.5))):
        t = toy(name, "bandage", pos)
        t["components"][0]["sprite"] = f"pictures/{name.lower()}.svg"
        add(t)
    home = [mc.character(n, (x, y, 0), order=character_order(y), areas=CHARACTER_AREAS)
            for n, x, y in (("Kai", -10.3, -3.0), ("Zoe", 15.4, -4.0))]
    waiting = kit.bar.in_bar(mc, ["Mia", "Leo", "Ava"], CHARACTER_AREAS)
    objects.extend(home)
    kit.bar.idle_sounds([o for o in objects if o.get("tag") == "Character"] + waiting)
    kit.bar.add(objects, waiting)
    add(kit.navigation("Clinic"))
    return {"scene": "Clinic", "objects": objects}


def main():
    P = pictures()
    S = sounds()
    A = anims()
    kit.write_scene(scene(P, S, A), "scenes/clinic.json")  # the saver remembers the clinic between visits


if __name__ == "__main__":
    main()
