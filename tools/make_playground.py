#!/usr/bin/env python3
"""Writes the Playground (content/scenes/playground.json, build index 5) and its animations
(content/anim/playground/): a ball to flick that bounces off the fences, the sand and the sky, a
beach ball that plays and rests on a tap, the tennis machine and the trampoline that start when a
toy is put in, a gate with its button, the ping-pong tray, balloons, clouds and birds. Run
tools/props_art.py and tools/make_props_sounds.py for its pictures and sounds."""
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


CHARACTER_AREAS = ["Slide", "Climber", "Springer"]


def more_to_do(objects, toy, HOLDERS):
    """The climbing tower (a child put on its top climbs up and comes down the steps), the spring
    rider (a child on it hops), the sandpit with its toys, balloons that wiggle when tapped, more
    toys about, a third child and the character bar."""
    kit.answers.write_anims()
    holders = HOLDERS + ["Sandpit"]

    def toy2(name, pic, pos, scale, size):
        t = toy(name, pic, pos, scale, size)
        t["components"][2]["arrayOfAreasToCollideWith"] = holders
        return t

    objects.append(area("Climber", (-4.6, -0.9), (2.2, 1.0), [(0.9, 0.7, 0)], height_order(-2.2) + 20,
                        pic="playground/climber", pic_order=height_order(-2.2),
                        comps=[{"type": "Slide2"}], arrayOfObjectPlacedSounds=["sounds/pop.wav"]))
    objects[-1]["scale"] = [0.75, 0.75, 1]
    objects.append(area("Springer", (17.3, -3.2), (1.8, 1.6), [(0.0, 0.2, 0)], height_order(-4.3) + 20,
                        pic="playground/springer", pic_order=height_order(-4.3),
                        comps=[{"type": "Slide3"}], arrayOfObjectPlacedSounds=["sounds/boing.wav"]))
    objects.append(area("Sandpit", (1.0, -4.4), (3.6, 1.0), [(x, 0.15, 0) for x in (-1.1, 0, 1.1)],
                        height_order(-4.6) + 20, pic="playground/sandpit", pic_order=height_order(-4.0),
                        arrayOfObjectPlacedSounds=["sounds/pop.wav"]))
    objects[-1]["scale"] = [0.7, 0.7, 1]
    sandpit = objects[-1]
    for i, (name, pic, size) in enumerate((("Bucket", "playground/bucket", (1.2, 1.2)),
                                           ("Spade", "playground/spade", (0.8, 1.6)))):
        t = toy2(name, pic, (0, 0, 0), 1.0, size)
        t["components"][0]["sortingOrder"] = height_order(-4.6) + 20
        sandpit["children"][i * 2]["children"] = [t]
    objects.append(toy2("Teddy", "playground/teddy", (1.0, -4.2), 0.9, (1.4, 1.6)))
    objects[-1]["position"] = [0, 0, 0]
    sandpit["children"][1]["children"] = [objects.pop()]
    for name, pic, pos, scale, size in (("Duck", "duck", (-4.4, -4.3), 0.9, (1.5, 1.2)),
                                        ("Block", "block", (-17.6, -4.4), 0.9, (1.1, 1.1)),
                                        ("Kite", "playground/kite", (-8.0, -1.4), 0.8, (1.5, 2.0)),
                                        ("Car", "car", (14.0, -4.5), 0.9, (1.8, 1.1)),
                                        ("Star", "star", (11.3, -4.6), 0.8, (1.2, 1.2)),
                                        ("TennisBall3", "playground/tennis", (8.6, -4.6), 0.8, (0.9, 0.9))):
        objects.append(toy2(name, pic, pos, scale, size))
    for o in objects:
        if o["name"].startswith("Balloon") and o["name"][-1].isdigit():
            kit.answers.make_wiggle(o, "sounds/squeak.wav", size=(1.3, 1.6), offset=(0, 0.3))
    # The party popper: every tap bursts confetti with a pop.
    objects.append(obj("PartyPopper", (17.4, -0.7), [
        sprite("playground/popper", height_order(-1.3)), box((1.2, 1.6), isTrigger=True),
        {"type": "AudioSource", "playOnAwake": False},
        {"type": "SwitcherObject", "isParticleSystemBased": True, "arrayOfParticleSystems": ["PartyPopper/Confetti"],
         "isParticleLoopBased": False, "tappingSound": "sounds/pop.wav"}],
        [obj("Confetti", (0, 0.8), [kit.particles("pictures/star.svg", looping=False, duration=0.6, rateOverTime=0,
                                                  bursts=[{"time": 0, "count": 30}], startLifetime=1.4, startSpeed=4.5,
                                                  startSize=0.35, startSizeVariation=0.5, gravityModifier=0.6,
                                                  shape="Cone", shapeAngle=35, startRotationVariation=180)],
             rotation=[0, 0, 0])]))
    # The toy chest: a tap lifts its lid on a star; a tap on the open lid shuts it again.
    chest_order = height_order(-4.3)
    objects.append(obj("ToyChest", (-8.0, -4.05), [
        box((1.5, 1.2), isTrigger=True),
        {"type": "LockerObject", "arrayOfAreaUnderConsidration": ["ToyChest/Hold"], "isToHideAlsoWhenClosed": True,
         "isAngleBased": False, "isMovingBased": False, "OpenStateImage": "ToyChest/Open",
         "CloseStateImage": "ToyChest/Closed", "openingSound": "sounds/creak.wav", "closingSound": "sounds/pop.wav"}], [
        obj("Body", comps=[sprite("playground/chest", chest_order)]),
        obj("Open", (0, 0.55), [sprite("playground/chest_lid_open", chest_order - 2)], active=False),
        obj("Closed", (0, 0.3), [sprite("playground/chest_lid", chest_order + 3)]),
        area("Hold", (0, 0.2), (1.3, 0.6), [(0, 0.25, 0)], chest_order + 1, children=[]),
    ], scale=[0.9, 0.9, 1]))
    hold = objects[-1]["children"][3]
    hold["children"][0]["children"] = [toy2("ChestStar", "star", (0, 0, 0), 0.8, (1.2, 1.2))]
    hold["children"][0]["children"][0]["components"][0]["sortingOrder"] = chest_order + 1
    hold["components"][-1]["arrayOfPoints"] = ["ToyChest/Hold/P0"]
    holders.append("ToyChest/Hold")
    for o in objects:
        for c in o["components"]:
            if c["type"] == "CharacterManager":
                c["arrayOfAreasToCollideWith"] = list(CHARACTER_AREAS)
    home = [mc.character("Zoe", (3.4, -4.3, 0), order=kit.character_order(-4.3), areas=CHARACTER_AREAS)]
    waiting = kit.bar.in_bar(mc, ["Leo", "Lily", "Kai"], CHARACTER_AREAS)
    objects.extend(home)
    kit.bar.idle_sounds([o for o in objects if o.get("tag") == "Character"] + waiting)
    kit.bar.add(objects, waiting)


def main():
    clip, controller = anim_writers("anim/playground")


    still = clip("Still", [], loop=True, length=1)
    beach = controller("beachball", [("Default", still), ("Working", clip("Working", [
        {"path": "", "property": "localPosition.y", "keys": [[0, -3.0], [0.3, -1.6], [0.6, -3.0]]},
        {"path": "", "property": "localScale", "keys": [[0, [1.15, 0.85, 1]], [0.1, [1, 1, 1]], [0.5, [1, 1, 1]], [0.6, [1.15, 0.85, 1]]]},
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [0.6, -180]]}], loop=True))])
    machine = controller("machine", [("Play", clip("Play", [
        {"path": "Head", "property": "localEulerAngles.z", "keys": [[0, 0], [0.2, 10], [0.4, -10], [0.6, 0]]},
        {"path": "Holder/Cup", "property": "localPosition.y", "keys": [[0, 0], [0.3, 1.4], [0.6, 0]]}], loop=True))])
    bounce = controller("trampoline", [("Bounce", clip("Bounce", [
        {"path": "Spot", "property": "localPosition.y", "keys": [[0, 0.45], [0.45, 2.6], [0.9, 0.45]]},
        {"path": "", "property": "localScale", "keys": [[0, [1, 0.9, 1]], [0.12, [1, 1, 1]], [0.78, [1, 1, 1]], [0.9, [1, 0.9, 1]]]}],
        loop=True))])
    gate = controller("gate", [("Shut", still), ("Open", clip("GateOpen", [
        {"path": "Door", "property": "localPosition.x", "keys": [[0, -1.65], [0.8, 1.0], [3.3, 1.0], [4.1, -1.65]]}]))])
    hop = controller("hop", [("Hop", clip("Hop", [
        {"path": "", "property": "localPosition.y", "keys": [[0, 0], [0.2, 0.3], [0.4, 0], [1.6, 0]]}], loop=True))])

    objects = rig("playground/bg")
    # Toys stand on the back strip (a trigger, so the thrown ball passes it) and the solid sand in front.
    objects += [obj("GroundBack", (0, -3.0), [box((38.4, 0.6), isTrigger=True)], tag="Ground"),
                obj("GroundFront", (0, -4.6), [box((38.4, 1.8), bounciness=0.6)], tag="Ground")]
    # The ball's walls: the two fences and the sky.
    objects += [obj("FenceLeft", (-18.75, 0), [box((0.9, 12), bounciness=0.8)]),
                obj("FenceRight", (18.75, 0), [box((0.9, 12), bounciness=0.8)]),
                obj("Sky", (0, 6.3), [box((38.4, 1.0), bounciness=0.8)])]

    # The ball to flick, and the sound every bounce plays.
    objects.append(obj("bouncing-ball", comps=[{"type": "AudioSource", "clip": "sounds/boing.wav", "playOnAwake": False}]))
    objects.append(obj("Ball", (-12.0, -3.12), [
        sprite("playground/ball", 1500), {"type": "CircleCollider2D", "radius": 0.62, "bounciness": 0.75, "friction": 0.3},
        {"type": "Rigidbody2D", "mass": 0.02, "angularDrag": 0.5, "linearDrag": 0.1},
        {"type": "TestBallDrag"}], scale=[0.9, 0.9, 1]))

    # A beach ball that plays (bounces with a tune) on one tap and rests on the next.
    objects.append(obj("BeachBall", (-6.5, -3.0), [
        sprite("playground/beachball", height_order(-3.4)), box((1.4, 1.4), isTrigger=True),
        {"type": "Animator", "controller": beach},
        {"type": "PlayingBall", "PerformActivityOnItems": "BeachBall", "SoundToPlay": "BeachBall/Tune"}],
        [obj("Tune", comps=[{"type": "AudioSource", "clip": "sounds/toy_tune.wav", "playOnAwake": False, "loop": True}])],
        scale=[1.2, 1.2, 1]))

    HOLDERS = ["TennisMachine", "Trampoline"]


    def toy(name, pic, pos, scale=1.0, size=(1, 1)):
        return obj(name, pos, [sprite(pic, height_order(pos[1] - 0.4)), box(size, isTrigger=True),
                               {"type": "Interactable", "arrayOfAreasToCollideWith": HOLDERS, "tappingSound": "sounds/pick.wav",
                                "arrayOfObjectPlacedSounds": ["sounds/pop.wav"]}], scale=[scale, scale, 1])


    # The tennis machine: a ball put in its cup starts it half a second later.
    TY = -1.75
    objects.append(obj("TennisMachine", (-1.5, TY), [
        sprite("playground/machine", height_order(TY - 1.6)), box((3.4, 4), isTrigger=True),
        {"type": "PlacingObjectData", "isManualMode": True, "arrayOfPoints": ["TennisMachine/Holder/Cup"],
         "sortingOrderOfPlacingObject": height_order(TY - 1.6) + 30, "arrayOfObjectPlacedSounds": ["sounds/pop.wav"]},
        {"type": "Animator", "controller": machine, "enabled": False}], [
        obj("Holder", (0, 1.2), [{"type": "TenisBallGame"}], [obj("Cup", (0, 0))]),
        obj("Head", (0, 1.2), [sprite("playground/racket", height_order(TY - 1.6) + 10)], scale=[0.6, 0.6, 1])]))
    objects.append(toy("TennisBall1", "playground/tennis", (-3.8, -3.2), 0.8, (0.9, 0.9)))
    objects.append(toy("TennisBall2", "playground/tennis", (0.9, -3.3), 0.8, (0.9, 0.9)))

    # The ping-pong table: its button slides the tray down and pops the bats up, or tucks them away.
    objects.append(obj("PingPongTable", (4.6, -3.0), [sprite("playground/table", height_order(-3.9))]))
    objects.append(obj("PingPongTray", (4.6, -2.68), [sprite("playground/tray", height_order(-3.9) + 5)], [
        obj("Bat1", (-1.6, 0.75), [sprite("playground/paddle", height_order(-3.9) + 8)], scale=[0.8, 0.8, 1]),
        obj("Bat2", (1.6, 0.75), [sprite("playground/paddle", height_order(-3.9) + 8)], scale=[0.8, 0.8, 1]),
        obj("PingBall", (0, 0.4), [sprite("playground/pingball", height_order(-3.9) + 9)])]))
    objects.append(obj("PingPong", (4.6, -1.0), [{"type": "pinpongrotate", "Tray1": "PingPongTray",
                                                  "Abc2": ["PingPongTray/Bat1", "PingPongTray/Bat2", "PingPongTray/PingBall"]}]))
    objects.append(world_canvas("PingPongPanel", (4.6, -0.2), (140, 140), [
        ui_button("TrayButton", (0, 0), (130, 130), "playground/btn_tray",
                  [{"target": "PingPong", "component": "pinpongrotate", "method": "RayCallingOff"}])]))

    # The trampoline: a toy put on it starts jumping a second and a half later.
    objects.append(obj("Trampoline", (9.6, -3.3), [
        sprite("playground/trampoline", height_order(-3.9)), box((4.2, 1.8), isTrigger=True),
        {"type": "PlacingObjectData", "isManualMode": True, "arrayOfPoints": ["Trampoline/Spot"],
         "sortingOrderOfPlacingObject": height_order(-3.9) + 30, "arrayOfObjectPlacedSounds": ["sounds/boing.wav"]},
        {"type": "Animator", "controller": bounce, "enabled": False}], [
        obj("Spot", (0, 0.45), [{"type": "Jumping"}])]))

    objects.append(toy("Drum", "playground/drum", (-9.4, -3.4), 0.7, (1.9, 1.7)))

    # The gate: its button opens it; the button hides until the gate has shut again.
    GX, GY = 15.6, -2.25
    objects.append(obj("Gate", (GX, GY), [{"type": "Animator", "controller": gate},
                                          {"type": "GateBtncontroller", "Btn": "GatePanel/GateButton"}], [
        obj("Door", (-1.65, 0), [sprite("playground/gate", height_order(GY - 1.5))]),
        obj("PostLeft", (-3.45, 0.4), [sprite("playground/gate_post", height_order(GY - 1.5) + 5)]),
        obj("PostRight", (0.15, 0.4), [sprite("playground/gate_post", height_order(GY - 1.5) + 5)])]))
    objects.append(world_canvas("GatePanel", (GX - 1.65, GY + 2.6), (140, 140), [
        ui_button("GateButton", (0, 0), (130, 130), "playground/btn_gate",
                  [{"target": "Gate", "component": "Animator", "method": "Play", "arg": "Open"},
                   {"target": "Gate", "component": "AudioSource", "method": "Play"}])]))
    objects[-2]["components"].append({"type": "AudioSource", "clip": "sounds/creak.wav", "playOnAwake": False})

    # Balloons tied to a post, swaying.
    objects.append(obj("BalloonPost", (-16.4, -1.6), [sprite("playground/post", height_order(-2.9))]))
    for i, (x, y) in enumerate(((-17.2, 1.2), (-16.6, 1.9), (-16.0, 1.4), (-15.4, 2.1), (-15.9, 0.6))):
        objects.append(obj(f"Balloon{i + 1}", (x, y), [sprite(f"playground/balloon{i}", -200 + i), {"type": "BallonRandomRotation"}],
                           [], scale=[0.8, 0.8, 1]))

    # Sky and birds: clouds drift, stars twinkle, a bird hops when tapped (and stops on the next tap).
    objects.append(obj("Sun", (10.5, 4.1), [sprite("farm/sun", -950), {"type": "colorBlinks"}], scale=[0.7, 0.7, 1]))
    for i, (x, y, s) in enumerate(((-17, 4.2, 0.9), (-7, 3.5, 0.7), (1, 4.4, 1.0), (9, 3.9, 0.6))):
        objects.append(obj(f"Cloud{i + 1}", (x, y), [sprite("playground/cloud", -930 + i), {"type": "MoveToRandomPosition"}],
                           scale=[s, s, 1]))
    for i, (x, y) in enumerate(((-10, 3.0), (-2, 2.6), (6, 3.2), (15, 2.8))):
        objects.append(obj(f"Star{i + 1}", (x, y), [sprite("playground/star", -900 + i), {"type": "BlinkEffect"}],
                           scale=[0.5, 0.5, 1]))
    objects.append(obj("Bird", (-9.2, 0.2), [sprite("playground/bird", -400), box((1.4, 1), isTrigger=True),
                                             {"type": "Animator", "controller": hop}, {"type": "AnimationPlayer"}],
                       scale=[0.6, 0.6, 1]))
    objects.append(obj("Birdsong", comps=[{"type": "AudioSource", "clip": "sounds/chirp.wav", "playOnAwake": False,
                                           "volume": 0.5}, {"type": "SoundLopDelay"}]))

    # The scenery's slide works: a child put at the foot of its chute rides up it and slides back
    # down to the foot (a ride rises 2 units and comes back to where it started, so the start is the
    # foot: from the platform the rise left the screen). Two children play here (characters from
    # tools/make_characters.py).
    objects.append(area("Slide", (-8.5, -2.2), (2.6, 2.0), [(0, -0.7, 0)], height_order(-2.9),
                        comps=[{"type": "Slide"}]))
    for name, x, y in [("Ava", -14.2, -3.8), ("Max", 7.2, -3.9)]:
        objects.append(mc.character(name, (x, y, 0), order=42 * abs(54 - int(y * 10)) + 10, areas=["Slide"]))
    more_to_do(objects, toy, HOLDERS)
    objects.append(kit.navigation("Playground"))

    scene = {"scene": "Playground", "objects": objects}
    saverlists.add_saver(scene)  # the toys; the flicked ball is no draggable and rests where it lands
    write_json("scenes/playground.json", scene)
    add_to_build_list("Playground", "scenes/playground.json", 5)


if __name__ == "__main__":
    main()
