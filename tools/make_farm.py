#!/usr/bin/env python3
"""Writes the Farm (content/scenes/farm.json, build index 4) and its animations
(content/anim/farm/): two plots (one that plants at once, one that grows a sprout first) with a
seed packet for every seed name, vegetables to pick into a basket or a feed bowl, the incubator
with its doors, slots, lamp, neon row and world-space buttons, eggs in a nest that hatch into
chicks, bees, butterflies, drifting clouds, a clock, a windmill, a weathervane and birdsong.
Run tools/props_art.py and tools/make_props_sounds.py for its pictures and sounds."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_characters as mc  # noqa: E402
import saverlists  # noqa: E402
import scenekit as kit  # noqa: E402
from scenekit import (anim_writers, area, box, height_order, obj, sprite, ui_button, ui_image,  # noqa: E402
                      world_canvas, write_json, add_to_build_list)


rig = kit.outdoor_rig
ground = kit.outdoor_ground


FARM_OUTFIT = (2, 1, 1)  # overalls, yellow boots, green garden gloves
CHARACTER_AREAS = ["HayBales", "BarnDoor"]
ANIMAL_AREAS = ["BarnDoor", "HayBales"]
# The meadow's depth, from the fence foot to the track where the animals stand: they are
# authored there at their biggest, so none grows past the bottom of the place.
ANIMAL_DEPTH = {"farY": -0.6, "nearY": -4.0, "nearGrowth": 1.5}


def animals(objects, templates, clip, controller):
    """The animals to touch and carry, the pig that is fed apples from a basket, the barn door
    where hens and chicks go home, two farmers and the character bar."""
    furniture = list(kit.answers.write_anims().items())
    peck = controller("peck", [("Peck", clip("Peck", [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [1.2, 0], [1.35, 14], [1.5, 0], [1.65, 14],
                                                                 [1.8, 0], [3.0, 0]]}], loop=True))])
    wag = controller("wag", [("Wag", clip("Wag", [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.25, 3], [0.5, 0], [0.75, -3], [1.0, 0]]}],
        loop=True))])
    happy = clip("Happy", [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.15, 8], [0.3, -8], [0.45, 8], [0.6, -8],
                                                                 [0.75, 0]]}])
    pig_states = furniture + [("Happy", happy)]
    pig_ctrl = controller("pig", pig_states)

    # The barn door: hens, chicks and farmers put there line up at it.
    objects.append(area("BarnDoor", (14.4, -1.1), (3.4, 1.4), [(x, 0.0, 0) for x in (-1.2, -0.4, 0.4, 1.2)],
                        height_order(-1.3), arrayOfObjectPlacedSounds=["sounds/peep.wav"]))
    # Hay bales under the seed shelf: a farmer put there sits down.
    objects.append(area("HayBales", (-15.1, -0.85), (3.6, 0.8), [(-1.0, 0.1, 0), (1.0, 0.1, 0)], height_order(-1.2),
                        clipToPlay=mc.SIT_CLIP, arrayOfObjectPlacedSounds=["sounds/place2.wav"]))

    def animal(name, pic, pos, scale, sound, ctrl, tilt, size):
        return obj(name, pos, [
            sprite(f"farm/{pic}", height_order(pos[1]) + 5), box(size),
            {"type": "Animator", "controller": ctrl},
            {"type": "Interactable", "arrayOfAreasToCollideWith": ANIMAL_AREAS, "tappingSound": sound,
             "arrayOfObjectPlacedSounds": [sound]},
            # It calls while it is carried, and leans into the finger.
            {"type": "InteractableEventHandler", "rotationAngle": tilt, "soundToPlay": sound},
            # Smaller towards the fence, bigger on the track in front.
            {"type": "ScaleWithDepth", **ANIMAL_DEPTH},
        ], scale=[scale, scale, 1])

    objects.append(animal("HenWhite", "hen", (-8.4, -4.05), 0.9, "sounds/cluck.wav", peck, -12, (1.6, 1.5)))
    objects.append(animal("HenBrown", "hen_brown", (-5.4, -4.25), 0.9, "sounds/cluck.wav", peck, 12, (1.6, 1.5)))
    objects.append(animal("Dog", "dog", (2.2, -4.15), 0.95, "sounds/woof.wav", wag, -10, (2.0, 1.8)))
    # The cow moos and sways when tapped.
    cow = obj("Cow", (-9.9, -0.35), [sprite("farm/cow", height_order(-1.6) - 300)], scale=[0.95, 0.95, 1])
    objects.append(kit.answers.make_wiggle(cow, "sounds/moo.wav", size=(3.2, 2.4)))
    # The pig: tapped it oinks; an apple dropped at its snout makes it dance.
    pig = obj("Pig", (15.4, -2.45), [
        sprite("farm/pig", height_order(-3.2)), box((2.6, 1.9), isTrigger=True),
        {"type": "PlacingObjectData", "isManualMode": True, "arrayOfPoints": ["Pig/Snout"],
         "sortingOrderOfPlacingObject": height_order(-3.2) + 5, "arrayOfObjectPlacedSounds": ["sounds/munch.wav"]},
        {"type": "Animator", "controller": pig_ctrl},
        {"type": "StateChangerObject", "tappingSound": "sounds/oink.wav",
         "arrayOfAnimatioinClips": [p for n, p in furniture if n != "Still"]},
    ], [obj("Snout", (-1.05, -0.1, 0))], scale=[0.95, 0.95, 1])
    objects.append(pig)
    # The apple basket hands out five apples, one a tap, then is empty (it does not start again).
    apples = [obj(f"Apple{i + 1}", (0, 0.5), [
        sprite("farm/apple", height_order(-3.9) + 10), box((0.9, 1.0)),
        {"type": "Interactable", "arrayOfAreasToCollideWith": ["Pig", "FeedBowl"], "tappingSound": "sounds/pick.wav",
         "animationToTrigger": happy, "isAllowToDrag": i < 3,
         "arrayOfObjectPlacedSounds": ["sounds/munch.wav"]}], scale=[0.6, 0.6, 1], active=i < 3) for i in range(5)]
    objects.append(obj("AppleBasket", (10.4, -3.95), [
        sprite("farm/apple_basket", height_order(-3.95)), box((1.6, 1.2)),
        {"type": "ObjectGenerator", "arrayOfObjectsHolding": [f"AppleBasket/Apple{i + 1}" for i in range(3)],
         "isObjectToHideAutoAtStart": True, "isObjectPickWhenClick": True, "isGenerateInfinite": False,
         "instantiationPoint": "AppleBasket/Slot", "tappingSound": "sounds/pop.wav"}],
        [obj("Slot", (0, 0.6))] + apples, scale=[0.6, 0.6, 1]))
    # Flowers rustle.
    for o in objects:
        if o["name"].startswith("Flower"):
            kit.answers.make_wiggle(o, "sounds/whoosh.wav", size=(1.0, 1.4))
    # Two farmers in overalls and boots; the others wait in the bar, dressed for the farm too.
    home = [mc.character(n, (x, y, 0), order=kit.character_order(y), areas=CHARACTER_AREAS, outfit=FARM_OUTFIT)
            for n, x, y in (("Leo", -17.3, -3.95), ("Ava", 16.9, -2.9))]
    waiting = kit.bar.in_bar(mc, ["Mia", "Sam", "Kai"], CHARACTER_AREAS,
                             outfits={n: FARM_OUTFIT for n in ("Mia", "Sam", "Kai")})
    objects.extend(home)
    kit.bar.idle_sounds(home + waiting)
    kit.bar.add(objects, waiting)


def main():
    clip, controller = anim_writers("anim/farm")


    # ------------------------------------------------------------------ animations
    grow = controller("plant", [("Grow", clip("Grow", [
        {"path": "", "property": "localScale", "keys": [[0, [0.3, 0.3, 1]], [0.5, [1.15, 1.15, 1]], [0.8, [1, 1, 1]]]},
        {"path": "", "property": "localEulerAngles.z", "keys": [[0.8, 0], [1.1, 6], [1.4, -6], [1.7, 0]]},
    ], events=[{"time": 2.2, "function": "PickUpVegetable"}], length=2.3))])

    hatch = controller("hatch", [("Hatch", clip("Hatch", [
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.2, 12], [0.4, -12], [0.6, 10], [0.8, -10], [1.0, 0],
                                                                 [1.2, 8], [1.4, -8], [1.6, 0]]},
        {"path": "", "component": "SpriteRenderer", "property": "sprite",
         "keys": [[0, "pictures/farm/egg.svg"], [0.9, "pictures/farm/egg_cracked.svg"], [1.8, "pictures/farm/shell_bottom.svg"]]},
        {"path": "Chick", "property": "active", "keys": [[0, False], [1.8, True]]},
        {"path": "Chick", "property": "localPosition.y", "keys": [[1.8, 0.0], [2.0, 0.35], [2.2, 0.2]]},
    ], events=[{"time": 2.3, "function": "AfterEggHatch"}], length=2.4))])

    blades = controller("windmill", [("Spin", clip("Spin", [
        {"path": "Blades", "property": "localEulerAngles.z", "keys": [[0, 0], [4, -360]]}], loop=True))])

    tick = controller("clock", [("Tick", clip("Tick", [], events=[{"time": 0.99, "function": "ClockTikTik"}],
                                               loop=True, length=1))])

    vane = controller("vane", [("Turn", clip("Turn", [
        {"path": "", "property": "localScale", "keys": [[0, [1, 1, 1]], [0.15, [1.1, 0.9, 1]], [0.3, [1, 1, 1]]]}],
        events=[{"time": 0.3, "function": "cChes"}], loop=True, length=3))])

    flap = controller("flap", [("Flap", clip("Flap", [
        {"path": "", "property": "localScale.x", "keys": [[0, 1], [0.15, 0.35], [0.3, 1]]}], loop=True))])

    buzz = controller("buzz", [("Buzz", clip("Buzz", [
        {"path": "", "property": "localPosition.y", "keys": [[0, 0], [0.25, 0.08], [0.5, 0]]}], loop=True))])

    # ------------------------------------------------------------------ the scene
    objects = rig("farm/bg")
    objects += ground(-3.1, -4.6)

    # Sky: the sun (clear of the home button) and its glow fading in and out; clouds drift right and come back round.
    objects.append(obj("SunGlow", (-14.6, 3.4), [sprite("farm/glow", -950), {"type": "colorBlinks"}], scale=[1.2, 1.2, 1]))
    objects.append(obj("Sun", (-14.6, 3.4), [sprite("farm/sun", -940)], scale=[0.8, 0.8, 1]))
    for i, (x, y, s) in enumerate(((-18, 4.3, 1.0), (-9, 3.6, 0.7), (-1, 4.5, 0.9), (6, 3.8, 0.6), (12, 4.4, 0.8))):
        objects.append(obj(f"Cloud{i + 1}", (x, y), [sprite("farm/cloud", -930 + i), {"type": "MoveToRandomPosition"}],
                           scale=[s, s, 1]))

    # Birdsong every five seconds.
    objects.append(obj("Birdsong", comps=[{"type": "AudioSource", "clip": "sounds/chirp.wav", "playOnAwake": False,
                                           "volume": 0.6}, {"type": "SoundLopDelay"}]))

    # Windmill: tap it to stop or start its blades.
    objects.append(obj("Windmill", (-4.2, 1.6), [sprite("farm/windmill", -600), box((2.2, 5)),
                                                 {"type": "Animator", "controller": blades}, {"type": "AnimationPlayer"}],
                       [obj("Blades", (0, 1.9), [sprite("farm/blades", -590)])], scale=[0.9, 0.9, 1]))

    # The barn's clock ticks once a second; the weathervane turns round every three.
    objects.append(obj("BarnClock", (14.3, 2.85), [sprite("farm/clock", -800), {"type": "Animator", "controller": tick},
                                                   {"type": "ClockOcunter", "CLockNeedle": "BarnClock/Needle"}],
                       [obj("Needle", (0, 0, 0), [sprite("farm/needle", -790)],
                            children=[], scale=[0.8, 0.8, 1])], scale=[0.6, 0.6, 1]))
    objects.append(obj("Weathervane", (14.3, 4.75), [sprite("farm/rooster", -810), {"type": "Animator", "controller": vane},
                                                     {"type": "LoopRotation"}], scale=[0.5, 0.5, 1]))
    objects.append(obj("VanePole", (14.3, 4.0), [sprite("farm/pole", -820)], scale=[0.5, 0.3, 1]))

    # Sparkles that twinkle on the barn window and the incubator.
    for i, (x, y) in enumerate(((13.0, 3.1), (15.6, 2.4), (4.3, 1.9), (9.7, 1.6), (-12.5, 1.2))):
        objects.append(obj(f"Sparkle{i + 1}", (x, y), [sprite("farm/sparkle", 900 + i), {"type": "BlinkEffect"}],
                           scale=[0.6, 0.6, 1]))

    # Flowers with bees that fly off when tapped; butterflies drifting over the meadow.
    for i, x in enumerate((-7.2, -6.4, 2.6, 3.4, 18.2)):
        objects.append(obj(f"Flower{i + 1}", (x, -1.9), [sprite("farm/flower", height_order(-2.9))], scale=[0.8, 0.8, 1]))
    for i, (x, y) in enumerate(((-6.8, -0.6), (3.0, -0.5))):
        objects.append(obj(f"Bee{i + 1}", (x, y), [sprite("farm/bee", 950 + i), box((1.3, 1.0)), {"type": "BumbleBee"},
                                                   {"type": "AudioSource", "clip": "sounds/buzz.wav", "playOnAwake": False}],
                           scale=[0.6, 0.6, 1]))
    for k, (mx, my) in enumerate(((-19.0, 3.2), (-8.5, 3.0))):
        objects.append(obj(f"Meadow{k + 1}", (mx, my), scale=[0.01, 0.01, 1], children=[
            obj(f"Butterfly{j + 1}", (40 * j, -20 * j), [{"type": "ButerFlyMovement"}], [
                obj("Wings", comps=[sprite("farm/butterfly", 960 + 2 * k + j), {"type": "Animator", "controller": flap}])],
                scale=[55, 55, 1])
            for j in range(2)]))
    # A bird on the fence.
    objects.append(obj("Bird", (-0.8, 0.55), [sprite("farm/bird", -500), box((1.4, 1)), {"type": "Animator", "controller": buzz},
                                              {"type": "AnimationPlayer"}], scale=[0.6, 0.6, 1]))

    # ------------------------------------------------------------------ plots, seeds, vegetables
    # Templates cannot name scene objects, so what grows or hatches knows no areas: it stands where
    # it is let go (on the ground strips).
    VEG_AREAS = []


    def vegetable(kind, name):
        return obj(name, (0, 0.35), [
            sprite(f"farm/veg_{kind}", 1), box((1.2, 1.4)),
            {"type": "Interactable", "isAllowToDrag": False, "arrayOfAreasToCollideWith": VEG_AREAS,
             "tappingSound": "sounds/pick.wav", "arrayOfObjectPlacedSounds": ["sounds/pop.wav"]},
            {"type": "Veggies", "veg": f"pictures/farm/veg_{kind}_clean.svg"},
        ], scale=[0.7, 0.7, 1])


    def grown(kind, name, draggable):
        """A grown plant: leaves over a dirt mound around its vegetable, which it lets go of at the end of
    its growing animation (PickUpVegetable)."""
        comps = [sprite(f"farm/plant_{kind}", 0), {"type": "Animator", "controller": grow},
                 {"type": "VegetableController", "arrayOfDirt": [f"{name}/Dirt"], "VegetableObject": f"{name}/{kind.capitalize()}"}]
        if draggable:
            comps += [box((1.4, 1.6), enabled=False), {"type": "Interactable", "isAllowToDrag": False}]
        # Sorted where the template puts it (below the hole's centre, so in front of the hole),
        # then moved into the hole.
        return obj(name, (0, -0.35), comps, [
            vegetable(kind, kind.capitalize()),
            obj("Dirt", (0, -0.25), [sprite("farm/dirt", 2)], scale=[0.8, 0.8, 1])], scale=[0.8, 0.8, 1])


    def sprout(name):
        return obj(name, (0, 0.3), [sprite("farm/sprout", height_order(-2.95))], scale=[0.2, 0.2, 1])


    templates = {}
    instant = ["cabbage", "carrot", "corn", "wheat"]
    for k in instant:
        templates[f"Plant_{k}"] = grown(k, f"{k.capitalize()}Plant", False)
    growing = ["cabbage", "carrot", "moli"]
    for k in growing:
        templates[f"Sprout_{k}"] = sprout(f"{k.capitalize()}Sprout")
        templates[f"Grown_{k}"] = grown(k, f"{k.capitalize()}Plant", True)

    plot_y = -2.55
    objects.append(area("PlotA", (-11.0, plot_y), (8.6, 1.6), [(x, -0.05, 0) for x in (-3.3, -1.1, 1.1, 3.3)],
                        height_order(plot_y - 0.4), pic="farm/plot", pic_order=height_order(plot_y + 0.4),
                        comps=[{"type": "FarmManager", "arrayOfPlantsPrefabs": [f"#Plant_{k}" for k in instant]}],
                        arrayOfObjectPlacedSounds=["sounds/pop.wav"]))
    objects.append(area("PlotB", (-1.4, plot_y), (6.6, 1.6), [(x, -0.05, 0) for x in (-2.2, 0, 2.2)],
                        height_order(plot_y - 0.4), pic="farm/plot", pic_order=height_order(plot_y + 0.4),
                        comps=[{"type": "FarmManager2", "arrayOfPlantsPrefabs": [f"#Sprout_{k}" for k in growing],
                                "arrayOfPlantsPrefabs2": [f"#Grown_{k}" for k in growing]}],
                        arrayOfObjectPlacedSounds=["sounds/pop.wav"]))
    for plot in objects[-2:]:
        plot["scale"] = [1, 1, 1]
        for p in plot["children"]:
            p["components"] = [sprite("farm/hole", height_order(plot_y - 0.2))]

    # The seed shelf: a packet for every seed name; a packet dropped in a hole goes back to its place.
    objects.append(obj("SeedShelf", (-16.3, 0.2), [sprite("farm/shelf", height_order(0.2) - 450)], scale=[0.6, 0.6, 1]))
    for i, (name, kind) in enumerate((("CabbageSeed", "cabbage"), ("CarrotSeed", "carrot"), ("CornSeed", "corn"),
                                      ("WheatSeed", "wheat"), ("MoliSeed", "moli"))):
        x = -18.4 + 1.05 * i
        objects.append(obj(name, (x, 1.0), [
            sprite(f"farm/seed_{kind}", height_order(1.0) - 290 + i), box((1.3, 1.7)),
            # Only into the plots that grow its kind: a plot turns a seed it does not know into its
            # first plant, a cabbage.
            {"type": "Interactable",
             "arrayOfAreasToCollideWith": [p for p, kinds in (("PlotA", instant), ("PlotB", growing)) if kind in kinds]
             + ["FeedBowl"],
             "tappingSound": "sounds/pick.wav"},
        ], scale=[0.7, 0.7, 1]))

    # A bird feeder: a seed packet put in it makes hearts float up while it stays there.
    bowl = area("FeedBowl", (17.0, -3.75), (2.8, 1.2), [(0, 0.35, 0)], height_order(-4.2), pic="farm/bowl",
                pic_order=height_order(-4.5))
    bowl["children"][0]["components"] = [{"type": "CheckingGotChildOrNot", "IceCreamBtn": "Hearts"}]
    objects.append(bowl)
    objects.append(obj("Hearts", (17.0, -2.8), [{
        "type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "startLifetime": 1.5,
        "startSpeed": 1.2, "startSize": 0.45, "rateOverTime": 6, "shape": "Cone", "shapeAngle": 25, "shapeRadius": 0.4,
        "simulationSpace": "World", "sprite": "pictures/farm/heart.svg", "colorOverLifetime": True,
        "colorOverLifetimeStart": [1, 1, 1, 1], "colorOverLifetimeEnd": [1, 1, 1, 0], "sortingOrder": 2000}],
        rotation=[-90, 0, 0]))

    # ------------------------------------------------------------------ the incubator
    IX, IY, S = 7.0, -0.6, 0.8
    slot_y = -1.15  # local, in incubator units
    doors = []
    inc_children = [
        area("Tray", (0, slot_y), (6.0, 1.4), [], height_order(IY + slot_y * S) + 20),
        obj("Lamp", (0, 0.9), [sprite("farm/lamp", height_order(IY) + 10, color=[1, 1, 1, 0.8])], active=False),
        obj("Bulb", (0, 2.0), [sprite("farm/bulb", height_order(IY) + 12)], scale=[0.8, 0.8, 1]),
    ]
    # The tray's points are the slots, each the first child of its egg place.
    tray = inc_children[0]
    tray["components"][1]["arrayOfPoints"] = [f"Incubator/Place{i}/Slot" for i in range(3)]
    tray["components"][1]["sortingOrderOfPlacingObject"] = height_order(IY + slot_y * S) + 40
    tray["components"][1]["arrayOfObjectPlacedSounds"] = ["sounds/pop.wav"]
    for i, x in enumerate((-2.0, 0, 2.0)):
        inc_children.append(obj(f"Place{i}", (x, slot_y), [sprite("farm/slot", height_order(IY + slot_y * S) + 15)],
                                [obj("Slot", (0, 0.3))]))
    for i in range(4):
        inc_children.append(obj(f"Neon{i}", (-1.95 + 1.3 * i, -2.1), [sprite("farm/neon", height_order(IY) + 60)]))
        inc_children.append(obj(f"NeonOff{i}", (-1.95 + 1.3 * i, -2.1), [sprite("farm/neon_off", height_order(IY) + 59)]))
    for side, closed, opened in (("Left", -1.55, -4.75), ("Right", 1.55, 4.75)):
        inc_children.append(obj(f"Door{side}", (closed, 0.45), [
            sprite("farm/door", height_order(IY) + 250, color=[1, 1, 1, 0.7]),
            {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["Incubator/Tray"], "isWorkingIndependently": False,
             "isAngleBased": False, "isMovingBased": True, "isMovingYBased": False, "isMovingXBased": True,
             "rotationAngleX": opened, "openingSound": "sounds/whoosh.wav", "closingSound": "sounds/whoosh.wav"}]))
        doors.append(f"Incubator/Door{side}")

    panel = world_canvas("IncubatorPanel", (IX, IY - 3.05), (640, 140), [
        ui_button("OpenButton", (0, 0), (130, 130), "farm/btn_open", []),
        ui_button("CloseButton", (0, 0), (130, 130), "farm/btn_close", [], active=False),
        ui_button("CoolButton", (-245, 0), (110, 110), "farm/btn_cool", []),
        ui_button("WarmButton", (245, 0), (110, 110), "farm/btn_warm", []),
        ui_image("Thermometer", (-150, 0), (50, 120), "farm/thermometer"),
        obj("TempDisplay", comps=[{"type": "UIRect", "anchoredPosition": [150, 0], "sizeDelta": [110, 70]},
                                  {"type": "UIText", "text": "\u00b0C", "fontSize": 44, "alignment": "MiddleCenter",
                                   "color": [0.29, 0.23, 0.32, 1], "raycastTarget": False}]),
    ], scale=0.01)

    objects.append(obj("Incubator", (IX, IY), [sprite("farm/incubator", height_order(IY) - 10), {
        "type": "ChickMachine",
        "arrayOfChickPoints": [f"Incubator/Place{i}" for i in range(3)],
        "eggPrefab": "#HatchingEgg", "LightObject": "Incubator/Lamp",
        "onButton": "IncubatorPanel/OpenButton", "offButton": "IncubatorPanel/CloseButton",
        "arrayOfDoors": doors, "TempCounterDisplay": "IncubatorPanel/TempDisplay",
        "increaseTempButton": "IncubatorPanel/WarmButton", "deincreaseTempButton": "IncubatorPanel/CoolButton",
        "hatchingSound": "sounds/crack.wav",
        "NeonLight": [f"Incubator/Neon{i}" for i in range(4)],
        "arrayOfChickAreas": ["BarnDoor"]}], inc_children, scale=[S, S, 1]))
    objects.append(panel)

    # The nest of eggs; an egg on a slot hatches when the incubator is closed.
    objects.append(obj("Nest", (12.6, -3.55), [sprite("farm/nest", height_order(-3.9))], scale=[0.9, 0.9, 1]))
    for i, x in enumerate((11.9, 12.6, 13.3)):
        objects.append(obj(f"Egg{i + 1}", (x, -3.2), [
            sprite("farm/egg", height_order(-3.6) + i), box((0.9, 1.2)),
            {"type": "Interactable", "arrayOfAreasToCollideWith": ["Incubator/Tray"], "tappingSound": "sounds/pick.wav"},
        ], scale=[0.75, 0.75, 1]))

    EGG_ORDER = height_order(IY + slot_y * S) + 60  # in front of the window, behind the doors' glass
    templates["HatchingEgg"] = obj("HatchingEgg", (0, 0.2), [
        sprite("farm/egg", EGG_ORDER), {"type": "Animator", "controller": hatch},
        {"type": "AudioSource", "clip": "sounds/crack.wav"},
        {"type": "EggHatchController", "ChickObject": "HatchingEgg/Chick"}], [
        obj("Chick", (0, 0.2), [sprite("farm/chick", EGG_ORDER + 2), box((1.1, 1.1)),
                               {"type": "Interactable", "tappingSound": "sounds/peep.wav"}], active=False)], scale=[0.75, 0.75, 1])

    animals(objects, templates, clip, controller)
    objects.append(kit.navigation("Farm"))

    scene = {"scene": "Farm", "objects": objects, "templates": templates}
    # The saver keeps the seed packets where the child left them. Eggs are never in its lists: one
    # saved hidden after it hatched would be gone for good (chicks, plants and vegetables are new
    # objects no list can name anyway).
    saverlists.add_saver(scene)
    for o in objects:
        for c in o.get("components", []):
            if c.get("type") == saverlists.SAVER:
                for key, value in c.items():
                    if isinstance(value, list):
                        c[key] = [p for p in value if not p.startswith("Egg")]
    write_json("scenes/farm.json", scene)
    add_to_build_list("Farm", "scenes/farm.json", 4)


if __name__ == "__main__":
    main()
