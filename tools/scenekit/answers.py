"""Small answers for furniture and scenery: a tap wiggles the thing with a sound (an animation
state changer playing the next of its clips), and the animations it plays."""
from .core import box
from .files import write_json

CONTROLLER = "anim/furniture.controller.json"
# Each clip ends where it started (no turn, no squash), so a thing at rest looks as authored.
CLIPS = {
    "Still": {"name": "Still", "loop": True, "length": 1, "curves": []},
    "Wiggle": {"name": "Wiggle", "loop": False, "curves": [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.1, 4], [0.25, -4], [0.4, 2], [0.5, 0]]}]},
    "Jiggle": {"name": "Jiggle", "loop": False, "curves": [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.06, -2.5], [0.12, 2.5], [0.18, -2.5],
                                                                 [0.24, 2.5], [0.3, 0]]}]},
}


def write_anims():
    clips = {n: write_json(f"anim/furniture_{n.lower()}.anim.json", c) for n, c in CLIPS.items()}
    write_json(CONTROLLER, {"defaultState": "Still", "states": [{"name": n, "clip": p} for n, p in clips.items()]})
    return clips


def wiggle(sound, size=None, offset=None, looks=None):
    """The components that make a tap wiggle a thing with `sound`: a trigger collider (so thrown
    balls and falling toys pass), its animator and the state changer. With `looks` (picture
    paths) each tap shows the next look instead of wiggling."""
    b = box(size, isTrigger=True)
    if offset:
        b["offset"] = list(offset)
    if looks:
        return [b, {"type": "StateChangerObject", "isSpriteBased": True, "tappingSound": sound,
                    "arrayOfSpritesToChangeWith": list(looks)}]
    return [b, {"type": "Animator", "controller": CONTROLLER},
            {"type": "StateChangerObject", "tappingSound": sound,
             "arrayOfAnimatioinClips": ["anim/furniture_wiggle.anim.json", "anim/furniture_jiggle.anim.json"]}]


def make_wiggle(o, sound, size=None, offset=None, looks=None):
    """Adds wiggle() to object `o` (keeping a collider it has) and returns it."""
    comps = wiggle(sound, size, offset, looks)
    if any(c["type"] == "BoxCollider2D" for c in o["components"]):
        comps = comps[1:]
    o["components"] += comps
    return o
