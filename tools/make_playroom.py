#!/usr/bin/env python3
"""Writes the playroom scene (content/scenes/playroom.json): a room twice as wide as the screen,
floor strips, a shelf, a table, a toy box that swallows toys and a dance mat, a dozen toys,
characters with clothes to dress them in, the character bar, a tethered balloon and the dolls'
house visitor. Pictures and sounds: tools/make_pictures.py, make_sounds.py, make_bar_pictures.py."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenekit as kit  # noqa: E402
from scenekit import PLACE, bar, height_order, obj  # noqa: E402
import make_characters as mc  # noqa: E402

AREAS = ["Shelf", "Table", "ToyBox", "DanceMat"]
CHARACTER_AREAS = ["Sofa"]
WEARABLE_AREAS = ["Shelf", "Table", "ToyBox"]


def sprite(pic, order, layer="Default", **fields):
    return kit.sprite(pic, order, layer, **fields)


def area(name, pic, pos, points, order, **fields):
    pod = {"type": "PlacingObjectData", "isAutoGet": True, "objectForReference_SP": name,
           "arrayOfObjectPlacedSounds": PLACE}
    pod.update(fields)
    return obj(name, pos, [sprite(pic, order), {"type": "BoxCollider2D"}, pod],
               [obj(f"Point{i + 1}", p) for i, p in enumerate(points)])


def toy(name, pic, pos):
    return obj(name, pos, [
        sprite(pic, height_order(pos[1])),
        {"type": "BoxCollider2D"},
        {"type": "Animator", "controller": "anim/toy.controller.json"},
        {"type": "Interactable", "arrayOfAreasToCollideWith": AREAS, "tappingSound": "sounds/pick.wav",
         "arrayOfObjectPlacedSounds": PLACE},
    ])


def confetti():
    # Stars that rain over the view when the party button is pressed.
    # Each star starts at its own height, speed, size and angle, so they fall as a shower.
    return obj("Confetti", (0, 6.6, 10), [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 1,
         "startLifetime": 4.5, "startSpeed": 0.5, "startSize": 0.6, "gravityModifier": 0.3,
         "startLifetimeVariation": 0.25, "startSpeedVariation": 0.9, "startSizeVariation": 0.4,
         "startRotationVariation": 180,
         "rateOverTime": 0, "bursts": [{"time": 0, "count": 45}], "shape": "Box",
         "shapeBoxSize": [19, 2, 0], "simulationSpace": "World", "sprite": "pictures/star.svg",
         "colorOverLifetime": True, "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0],
         "sortingLayerName": "Drag_Layer", "sortingOrder": 5000},
        {"type": "AudioSource", "clip": "sounds/ding.wav", "playOnAwake": False},
    ])


def party_button():
    # Top right beside the next-place button: above every spot a toy can be put on.
    return obj("PartyButton", comps=[
        {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-240, -45], "sizeDelta": [170, 170]},
        {"type": "UIImage", "sprite": "pictures/button_party.svg", "preserveAspect": True},
        {"type": "UIButton", "onClick": [
            {"target": "Main Camera/Confetti", "component": "ParticleSystem", "method": "Play"},
            {"target": "Main Camera/Confetti", "component": "AudioSource", "method": "Play"}]},
    ])


def balloon_rail():
    """Three hooks on the wall left of the window, each holding a balloon above it."""
    return obj("BalloonRail", (-16.0, 1.0, 0), [
        sprite("balloon_rail", 5),
        {"type": "BoxCollider2D", "size": [3.4, 2.6], "offset": [0, 0.8]},
        {"type": "PlacingObjectData", "isAutoGet": True, "objectForReference_SP": "BalloonRail",
         "arrayOfObjectPlacedSounds": ["sounds/place2.wav"]},
    ], [obj(f"Hook{i + 1}", (x, 1.2, 0)) for i, x in enumerate((-1.0, 0.0, 1.0))])


def balloon(accepts):
    """A balloon tied to a weight on the floor: carry it onto the hooks, the shelf or the table,
    let go anywhere else and it floats back over its weight."""
    weight = obj("BalloonWeight", (-11.5, -2.75, 0), [sprite("balloon_weight", height_order(-3.3))],
                 [obj("Ring", (0, 0.28, 0))])
    b = obj("Balloon", (-11.5, 0.6, 0), [
        sprite("balloon", height_order(0.6)),
        {"type": "BoxCollider2D"},
        {"type": "AttacherObjects", "arrayOfAreasToCollideWith": accepts, "tappingSound": "sounds/pick.wav",
         "startingStaticPoint": "BalloonWeight/Ring", "endingMovingPoint": "Balloon/Knot",
         "ThreadPrefab": "#BalloonCord", "threadMaterial": "pictures/cord.svg",
         "threadColor": "#fff0f6", "threadWidth": 0.09,
         "arrayOfObjectPlacedSounds": ["sounds/place1.wav"]},
        # The cord lives with the weight it is tied to.
        {"type": "makeLineRendererAsChild", "needToSetActiveFall": "BalloonWeight", "muftiQlander": "Balloon"},
    ], [obj("Knot", (0, -0.8, 0))])
    cord = {"name": "BalloonCord", "components": [
        {"type": "LineRenderer", "sortingOrder": height_order(0.6) - 5},
        {"type": "ThreadRenderer", "arrayOfThreadPoints": ["BalloonCord/Start", "BalloonCord/End"]},
    ], "children": [{"name": "Start"}, {"name": "End"}]}
    return [weight, b], {"BalloonCord": cord}


def sparkles(pic, order):
    return obj("Sparkles", comps=[
        {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "startLifetime": 0.9,
         "startSpeed": 1.1, "startSize": 0.35, "gravityModifier": -0.05, "rateOverTime": 14, "shape": "Circle",
         "shapeRadius": 0.45, "simulationSpace": "World", "sprite": f"pictures/{pic}.svg",
         "colorOverLifetime": True, "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0],
         "sortingLayerName": "Drag_Layer", "sortingOrder": order},
    ])


# Toy name: (tilt while held, particle picture or None, loop, picture while held).
HELD = {
    "Teddy": (12, "heart", "sounds/twinkle_loop.wav", "teddy_hug"),
    "Duck": (-18, None, "sounds/squeak.wav", "duck_quack"),
    "Star": (25, "sparkle", "sounds/twinkle_loop.wav", "star_glow"),
    "Drum": (-10, "sparkle", "sounds/thud.wav", None),
}


def held_effects(objects):
    for name, (angle, particles, loop, picture) in HELD.items():
        t = kit.find(objects, name)
        fx = {"type": "InteractableEventHandler", "rotationAngle": angle, "soundToPlay": loop}
        if picture:
            fx["Spritereplacer"] = f"pictures/{picture}.svg"
        if particles:
            t.setdefault("children", []).append(sparkles(particles, 4000))
            fx["grainPS"] = f"{name}/Sparkles"
        t["components"].append(fx)


def dollhouse(visitors):
    """The dolls' house on top of the shelf: a second after the room opens, one of the little
    visitors (all kept out of sight below the room) looks out of its window."""
    # The visitor is drawn at order 3 and up: the house behind it, the window frame in front.
    house = obj("DollHouse", (-6, 4.45, 0), [sprite("dollhouse", 1)],
                [obj("Sill", comps=[sprite("dollhouse_sill", 200)]),
                 obj("Window", (0, -0.45, 0))], scale=[0.7, 0.7, 1])
    parked = obj("Visitors", (0, -40, 0), children=visitors)
    spot = obj("VisitorSpot", comps=[
        {"type": "GenerateCharacter", "AllChar": [f"Visitors/{v['name']}" for v in visitors],
         "placeCharWhereNeeded": "DollHouse/Window"}])
    return [house, parked, spot]


def build_scene():
    objects = kit.rig("Room", "room", background="#ffe9c7", camera_children=[confetti()])
    objects[-1]["components"][0]["sortingLayerName"] = "Default"
    objects.insert(2, bar.ui_canvas([party_button()]))
    objects += kit.ground(38.4)
    objects += [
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
    objects.append(kit.navigation("Playroom"))

    # Characters standing about, a sofa that seats them and clothes, shoes and gloves to dress them
    # with (pictures, clips and the object builders in tools/make_characters.py).
    objects.append(mc.sofa("Sofa", (-15.2, -1.45, 0), order=height_order(-2.6)))
    for name, x, y in [("Mia", -8.8, -2.9), ("Leo", 7.4, -2.9), ("Zoe", 15.2, -3.4)]:
        objects.append(mc.character(name, (x, y, 0), order=kit.character_order(y), areas=CHARACTER_AREAS))
    shelf, table = kit.find(objects, "Shelf"), kit.find(objects, "Table")
    for i in range(3):
        # Folded clothes on the top shelf, shoes on the lower one, gloves on the table.
        shelf["children"][i].setdefault("children", []).append(mc.cloth(f"Clothes{i}", i, order=11, areas=WEARABLE_AREAS))
        shelf["children"][3 + i].setdefault("children", []).append(
            mc.shoes(f"Shoes{i}", i, pos=(0, 0.1, 0), order=11, areas=WEARABLE_AREAS))
        table["children"][i].setdefault("children", []).append(
            mc.gloves(f"Gloves{i}", i, pos=(0, 0.1, 0), order=height_order(-3.3) + 1, areas=WEARABLE_AREAS))
    # The others wait in the bar; the dolls' house visitors are small copies of everyone.
    waiting = bar.in_bar(mc, ["Sam", "Ava", "Kai", "Lily", "Max"], CHARACTER_AREAS)
    visitors = [mc.character(n, order=3, object_name=f"Little{n}", path=f"Visitors/Little{n}") for n in mc.NAMES]

    bar.idle_sounds([o for o in objects if o.get("tag") == "Character"] + waiting)
    # Left edge, above the open strip and the plant, clear of the party button on the right.
    bar.add(objects, waiting)
    things, templates = balloon(["BalloonRail", "Shelf", "Table"])
    objects.append(balloon_rail())
    objects.extend(things)
    held_effects(objects)
    objects.extend(dollhouse(visitors))
    return {"scene": "Playroom", "objects": objects, "templates": templates}


def main():
    kit.write_scene(build_scene(), "scenes/playroom.json")


if __name__ == "__main__":
    main()
