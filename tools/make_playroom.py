#!/usr/bin/env python3
"""Writes the playroom scene (content/scenes/playroom.json): a room twice as wide as the screen,
floor strips, a shelf, a table, a toy box that swallows toys and a dance mat, a dozen toys."""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from navigation import navigation  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "playroom.json")
PLACE = ["sounds/place1.wav", "sounds/place2.wav", "sounds/place3.wav"]
AREAS = ["Shelf", "Table", "ToyBox", "DanceMat"]


def obj(name, pos=(0, 0, 0), comps=(), children=(), **extra):
    o = {"name": name, "position": list(pos), "components": list(comps)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def sprite(pic, order, layer="Default"):
    return {"type": "SpriteRenderer", "sprite": f"pictures/{pic}.svg", "sortingOrder": order, "sortingLayerName": layer}


def area(name, pic, pos, points, order, **fields):
    pod = {"type": "PlacingObjectData", "isAutoGet": True, "objectForReference_SP": name,
           "arrayOfObjectPlacedSounds": PLACE}
    pod.update(fields)
    return obj(name, pos, [sprite(pic, order), {"type": "BoxCollider2D"}, pod],
               [obj(f"Point{i + 1}", p) for i, p in enumerate(points)])


def height_order(y):
    # Lower on the screen is drawn in front: the same rule the game applies after a drop.
    return abs(540 - int(y * 100))


def toy(name, pic, pos):
    return obj(name, pos, [
        sprite(pic, height_order(pos[1])),
        {"type": "BoxCollider2D"},
        {"type": "Animator", "controller": "anim/toy.controller.json"},
        {"type": "Interactable", "arrayOfAreasToCollideWith": AREAS, "tappingSound": "sounds/pick.wav",
         "arrayOfObjectPlacedSounds": PLACE},
    ])


objects = [
    obj("Main Camera", (-9.6, 0, -10), [
        {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#ffe9c7"},
        {"type": "MainScript", "bgTransform": "Room"},
        {"type": "CameraController"},
        {"type": "ItemMover", "interactableLayer": ["InteractableObject"]},
    ], tag="MainCamera", children=[
        # Stars that rain over the view when the party button is pressed.
        # Each star starts at its own height, speed, size and angle, so they fall as a shower.
        obj("Confetti", (0, 6.6, 10), [
            {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1,
             "startLifetime": 4.5, "startSpeed": 0.5, "startSize": 0.6, "gravityModifier": 0.3,
             "startLifetimeVariation": 0.25, "startSpeedVariation": 0.9, "startSizeVariation": 0.4,
             "startRotationVariation": 180,
             "rateOverTime": 0, "bursts": [{"time": 0, "count": 45}], "shape": "Box",
             "shapeBoxSize": [19, 2, 0], "simulationSpace": "World", "sprite": "pictures/star.svg",
             "colorOverLifetime": True, "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0],
             "sortingLayerName": "Drag_Layer", "sortingOrder": 5000},
            {"type": "AudioSource", "clip": "sounds/ding.wav", "playOnAwake": False},
        ]),
    ]),
    obj("EventSystem", comps=[{"type": "EventSystem"}]),
    obj("UI", comps=[{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                      "matchWidthOrHeight": 1}],
        children=[obj("PartyButton", comps=[
            # Top right beside the next-place button: above every spot a toy can be put on.
            {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
             "anchoredPosition": [-240, -45], "sizeDelta": [170, 170]},
            {"type": "UIImage", "sprite": "pictures/button_party.svg", "preserveAspect": True},
            {"type": "UIButton", "onClick": [
                {"target": "Main Camera/Confetti", "component": "ParticleSystem", "method": "Play"},
                {"target": "Main Camera/Confetti", "component": "AudioSource", "method": "Play"}]},
        ])]),
    obj("Sound", comps=[{"type": "SoundManager", "effectSource": "Sound/Effects", "loopSource": "Sound/Loop",
                         "buttonClick": "sounds/click.wav"}],
        children=[obj("Effects", comps=[{"type": "AudioSource", "playOnAwake": False}]),
                  # The music is the home scene's keeper's, playing on through every scene.
                  obj("Loop", comps=[{"type": "AudioSource", "playOnAwake": False, "loop": True}])]),
    obj("Room", (0, 0, 0), [sprite("room", -100)]),
    # The height an object falls to is the strip's own y.
    obj("FloorBack", (0, -2.6, 0), [{"type": "BoxCollider2D", "size": [38.4, 0.8]}], tag="Ground"),
    obj("FloorFront", (0, -4.2, 0), [{"type": "BoxCollider2D", "size": [38.4, 2.4]}], tag="Ground"),
    # Each row's spots hold a toy up to 1.4 tall standing on its board.
    area("Shelf", "shelf", (-6, 1.4, 0), [(x, y, 0) for y in (1.0, -1.0) for x in (-2.1, 0, 2.1)], 10),
    area("Table", "table", (4, -1.7, 0), [(x, 2.0, 0) for x in (-2.0, 0, 2.0)], height_order(-3.3)),
    # Three spots: toys dropped in quick succession are all swallowed, none left behind the box.
    area("ToyBox", "toybox", (12.5, -2.6, 0), [(x, 1.3, 0) for x in (0, -0.6, 0.6)], height_order(-4.1),
         isTouchedObjectReset=True,
         arrayOfObjectPlacedSounds=["sounds/squeak.wav"]),
    # A rug: drawn below anything standing on the floor over it; toys on its spots get the order
    # of their height, like the toys around them.
    area("DanceMat", "dancemat", (-3, -3.9, 0), [(x, 0.65, 0) for x in (-1.6, 0, 1.6)], height_order(-2.6) - 50,
         clipToPlay="anim/wiggle.anim.json", arrayOfObjectPlacedSounds=["sounds/ding.wav"],
         isManualMode=True, sortingOrderOfPlacingObject=height_order(-3.9 + 0.65)),
]

toys = [("Ball", "ball", (-16.5, -3.6)), ("Teddy", "teddy", (-14, -2.9)), ("Duck", "duck", (-9.5, -4.5)),
        ("Apple", "apple", (-7, -3.2)), ("Banana", "banana", (1.8, -4.7)), ("Cup", "cup", (2.5, -3.95)),
        ("Book", "book", (7.5, -4.4)), ("Car", "car", (9.5, -3.4)), ("Block", "block", (15.5, -4.0)),
        ("Drum", "drum", (17.2, -3.0)), ("Plant", "plant", (-18.2, -2.7)), ("Star", "star", (-12.5, -4.6))]
for name, pic, (x, y) in toys:
    objects.append(toy(name, pic, (x, y, 0)))
objects.append(navigation("Playroom"))

# Characters standing about, a sofa that seats them and clothes, shoes and gloves to dress them
# with (pictures, clips and the object builders in tools/make_characters.py).
import make_characters as mc


def character_order(y):
    # The characters' own floor order: 42 per 0.1 units below the top, plus 10 for one alone.
    return 42 * abs(int(5.4 * 10) - int(y * 10)) + 10


CHARACTER_AREAS = ["Sofa"]
WEARABLE_AREAS = ["Shelf", "Table", "ToyBox"]
objects.append(mc.sofa("Sofa", (-15.2, -1.45, 0), order=height_order(-2.6)))
for name, x, y in [("Mia", -8.8, -2.9), ("Leo", 7.4, -2.9), ("Zoe", 15.2, -3.4)]:
    objects.append(mc.character(name, (x, y, 0), order=character_order(y), areas=CHARACTER_AREAS))
shelf = next(o for o in objects if o["name"] == "Shelf")
table = next(o for o in objects if o["name"] == "Table")
for i in range(3):
    # Folded clothes on the top shelf, shoes on the lower one, gloves on the table.
    shelf["children"][i].setdefault("children", []).append(mc.cloth(f"Clothes{i}", i, order=11, areas=WEARABLE_AREAS))
    shelf["children"][3 + i].setdefault("children", []).append(
        mc.shoes(f"Shoes{i}", i, pos=(0, 0.1, 0), order=11, areas=WEARABLE_AREAS))
    table["children"][i].setdefault("children", []).append(
        mc.gloves(f"Gloves{i}", i, pos=(0, 0.1, 0), order=height_order(-3.3) + 1, areas=WEARABLE_AREAS))
# The others wait in the bar (drawn on its layer, at the bar's scale); pulled out they are as big
# as the ones in the room. The dolls' house visitors are small copies of everyone.
in_bar = [mc.character(n, scale=0.7, layer="Character_Layer", in_bar=True, areas=CHARACTER_AREAS,
                       path=f"Main Camera/CharacterBar/Stand{i + 1}/{n}")
          for i, n in enumerate(["Sam", "Ava", "Kai", "Lily", "Max"])]
for c in in_bar:
    c["scale"] = [0.5, 0.5, 1]
visitors = [mc.character(n, order=3, object_name=f"Little{n}", path=f"Visitors/Little{n}") for n in mc.NAMES]

# --- the character bar, the tethered balloon, held-toy effects, the dolls' house (tools/playroom_bar.py) ---
import playroom_bar
templates = {}
playroom_bar.add_to_playroom(objects, templates, accepts=["Shelf", "Table"], characters=in_bar, visitors=visitors)
# --- end of the character bar's block ---

scene = {"scene": "Playroom", "objects": objects, "templates": templates}
import saverlists  # the scene state saver's lists, worked out from the tree above
saverlists.add_saver(scene)

os.makedirs(os.path.dirname(OUT), exist_ok=True)
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
