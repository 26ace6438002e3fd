"""Scene-building helpers shared by tools/make_farm.py and tools/make_playground.py: objects,
sprites, areas, the play-scene rig (camera with the touch core, sound players), ground strips and
world-space canvases, and the draw order from height the game itself applies."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
HALF_HEIGHT = 5.4  # half the backgrounds' height: MainScript.maxHeightFromCenter
PLACE = ["sounds/place1.wav", "sounds/place2.wav", "sounds/place3.wav"]


def obj(name, pos=(0, 0, 0), comps=(), children=(), **extra):
    o = {"name": name, "position": [float(v) for v in pos] + ([0.0] if len(pos) == 2 else []), "components": list(comps)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def height_order(y):
    # |trunc(maxHeightFromCenter x 100) - trunc(y x 100)|: lower on the screen is drawn in front.
    return abs(int(HALF_HEIGHT * 100) - int(y * 100))


def sprite(pic, order, **fields):
    s = {"type": "SpriteRenderer", "sprite": f"pictures/{pic}.svg", "sortingOrder": order}
    s.update(fields)
    return s


def box(size=None, **fields):
    b = {"type": "BoxCollider2D"}
    if size:
        b["size"] = list(size)
    b.update(fields)
    return b


def area(name, pos, size, points, order, pic=None, pic_order=None, comps=(), children=(), **fields):
    """A placement area with points named P0, P1, ... (its first children)."""
    pod = {"type": "PlacingObjectData", "isManualMode": True, "sortingOrderOfPlacingObject": order,
           "arrayOfPoints": [f"{name}/P{i}" for i in range(len(points))], "arrayOfObjectPlacedSounds": PLACE}
    pod.update(fields)
    cs = ([sprite(pic, pic_order if pic_order is not None else order - 5)] if pic else []) + [box(size), pod] + list(comps)
    return obj(name, pos, cs, [obj(f"P{i}", p) for i, p in enumerate(points)] + list(children))


def rig(bg, camera_x=-9.6):
    """The camera with the touch core, the sound players, the event system and the background."""
    return [
        obj("Main Camera", (camera_x, 0, -10), [
            {"type": "Camera", "orthographicSize": HALF_HEIGHT, "backgroundColor": "#bfe8ff"},
            {"type": "MainScript", "bgTransform": "Background"},
            {"type": "CameraController"},
            {"type": "ItemMover", "interactableLayer": ["InteractableObject"]},
        ], tag="MainCamera"),
        obj("EventSystem", comps=[{"type": "EventSystem"}]),
        obj("Sound", comps=[{"type": "SoundManager", "effectSource": "Sound/Effects", "loopSource": "Sound/Loop",
                             "buttonClick": "sounds/click.wav"}],
            children=[obj("Effects", comps=[{"type": "AudioSource", "playOnAwake": False}]),
                      obj("Loop", comps=[{"type": "AudioSource", "playOnAwake": False, "loop": True}])]),
        obj("Background", (0, 0, 0), [sprite(bg, -1000)]),
    ]


def ground(y_back=-3.0, y_front=-4.5, width=38.4, solid=True):
    # The height an object falls to is the strip's own y.
    return [obj("GroundBack", (0, y_back, 0), [box((width, 0.6), isTrigger=not solid)], tag="Ground"),
            obj("GroundFront", (0, y_front, 0), [box((width, 1.8), isTrigger=not solid)], tag="Ground")]


def world_canvas(name, pos, size, children, scale=0.01):
    """UI living in the scene: `size` in canvas units, `scale` world units per canvas unit."""
    return obj(name, pos, [{"type": "Canvas", "renderMode": "WorldSpace"},
                           {"type": "UIRect", "sizeDelta": list(size)}],
               children, scale=[scale, scale, 1])


def ui_button(name, pos, size, picture, calls, active=True):
    o = obj(name, comps=[
        {"type": "UIRect", "anchoredPosition": list(pos), "sizeDelta": list(size)},
        {"type": "UIImage", "sprite": f"pictures/{picture}.svg", "preserveAspect": True},
        {"type": "UIButton", "onClick": calls},
    ])
    if not active:
        o["active"] = False
    return o


def ui_image(name, pos, size, picture, target=False):
    return obj(name, comps=[
        {"type": "UIRect", "anchoredPosition": list(pos), "sizeDelta": list(size)},
        {"type": "UIImage", "sprite": f"pictures/{picture}.svg", "preserveAspect": True, "raycastTarget": target},
    ])


def write_json(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def anim_writers(folder):
    """clip() and controller() writing animation clips and controllers under `folder`; each returns
    the path it wrote, for an Animator's fields."""
    def clip(name, curves, events=(), loop=False, length=None):
        c = {"name": name, "loop": loop, "curves": curves}
        if events:
            c["events"] = list(events)
        if length:
            c["length"] = length
        write_json(f"{folder}/{name.lower()}.anim.json", c)
        return f"{folder}/{name.lower()}.anim.json"

    def controller(name, states):
        write_json(f"{folder}/{name}.controller.json", {"defaultState": states[0][0],
                                                       "states": [{"name": n, "clip": c} for n, c in states]})
        return f"{folder}/{name}.controller.json"

    return clip, controller


def add_to_build_list(name, rel, index):
    """Puts the scene into its fixed slot of content/project.json (by name if the slot is taken)."""
    path = os.path.join(ROOT, "project.json")
    with open(path) as f:
        project = json.load(f)
    build = project["buildList"]
    for e in build:
        if e.get("name") == name:
            e.pop("reserved", None)
            e["file"] = rel
            break
    else:
        build.append({"name": name, "file": rel})
    with open(path, "w") as f:
        json.dump(project, f, indent=2)
        f.write("\n")
