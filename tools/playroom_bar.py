"""The Playroom's character bar, tethered balloon, held-toy effects and dolls'-house visitor.
Used by tools/make_playroom.py (one call, `add_to_playroom(objects)`), kept apart so that the
other generators' blocks and this one never touch the same lines. Pictures and sounds come from
tools/make_bar_pictures.py."""
from make_bar_pictures import BAR_H, SPOTS

CAMERA, UI = "Main Camera", "UI"
BAR = "CharacterBar"
BAR_LAYER = "Character_Layer"
# A standing point's height above the strip's centre: a character's feet (its origin) rest on
# the spot drawn under it; at the bar's scale a character then just fits the strip's height.
POINT_Y = -0.8
BAR_SCALE = 0.5


def _obj(name, pos=(0, 0, 0), comps=(), children=(), **extra):
    o = {"name": name, "position": list(pos), "components": list(comps)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def _sprite(pic, order, layer="Default", **extra):
    s = {"type": "SpriteRenderer", "sprite": f"pictures/{pic}.svg", "sortingOrder": order, "sortingLayerName": layer}
    s.update(extra)
    return s


def _find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def _height_order(y):
    return abs(540 - int(y * 100))


def stand_path(i):
    """The scene path of standing point i (0 the leftmost)."""
    return f"{CAMERA}/{BAR}/Stand{i + 1}"


def character_bar(characters=()):
    """The strip under the view, riding with the camera (its child, at depth 0 in the world), with
    one standing point per spot. `characters` (paths written for Stand1, Stand2, ...) stand on the
    first points: packed from the row's left end, so room-making only ever moves a character's
    neighbours one point, never the whole row past free points."""
    points = []
    for i, x in enumerate(SPOTS):
        kids = [characters[i]] if i < len(characters) else []
        points.append(_obj(f"Stand{i + 1}", (x, POINT_Y, 0), children=kids))
    return _obj(BAR, (0, -5.4 - BAR_H / 200, 10), [
        _sprite("bar_strip", 0, BAR_LAYER),
        {"type": "CharacterBarController", "isAutoGetStandingPoints": True,
         "CharacterScalingUpFactor": BAR_SCALE, "characterPanelTransform": f"{UI}/BarButton"},
    ], points)


def bar_button():
    # Left edge, above the open strip and the plant, clear of the party button on the right.
    return _obj("BarButton", comps=[
        {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
         "anchoredPosition": [40, 420], "sizeDelta": [170, 170]},
        {"type": "UIImage", "sprite": "pictures/button_friends.svg", "preserveAspect": True},
        {"type": "UIButton"},
    ])


def balloon_rail():
    """Three hooks on the wall left of the window, each holding a balloon above it."""
    return _obj("BalloonRail", (-16.0, 1.0, 0), [
        _sprite("balloon_rail", 5),
        {"type": "BoxCollider2D", "size": [3.4, 2.6], "offset": [0, 0.8]},
        {"type": "PlacingObjectData", "isAutoGet": True, "objectForReference_SP": "BalloonRail",
         "arrayOfObjectPlacedSounds": ["sounds/place2.wav"]},
    ], [_obj(f"Hook{i + 1}", (x, 1.2, 0)) for i, x in enumerate((-1.0, 0.0, 1.0))])


def balloon(accepts):
    """A balloon tied to a weight on the floor: carry it onto the hooks, the shelf or the table,
    let go anywhere else and it floats back over its weight."""
    weight = _obj("BalloonWeight", (-11.5, -2.75, 0), [_sprite("balloon_weight", _height_order(-3.3))],
                  [_obj("Ring", (0, 0.28, 0))])
    b = _obj("Balloon", (-11.5, 0.6, 0), [
        _sprite("balloon", _height_order(0.6)),
        {"type": "BoxCollider2D"},
        {"type": "AttacherObjects", "arrayOfAreasToCollideWith": accepts, "tappingSound": "sounds/pick.wav",
         "startingStaticPoint": "BalloonWeight/Ring", "endingMovingPoint": "Balloon/Knot",
         "ThreadPrefab": "#BalloonCord", "threadMaterial": "pictures/cord.svg",
         "threadColor": "#fff0f6", "threadWidth": 0.09,
         "arrayOfObjectPlacedSounds": ["sounds/place1.wav"]},
    ], [_obj("Knot", (0, -0.8, 0))])
    cord = {"name": "BalloonCord", "components": [
        {"type": "LineRenderer", "sortingOrder": _height_order(0.6) - 5},
        {"type": "ThreadRenderer", "arrayOfThreadPoints": ["BalloonCord/Start", "BalloonCord/End"]},
    ], "children": [{"name": "Start"}, {"name": "End"}]}
    return [weight, b], {"BalloonCord": cord}


def _particles(pic, order):
    return _obj("Sparkles", comps=[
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
        toy = _find(objects, name)
        fx = {"type": "InteractableEventHandler", "rotationAngle": angle, "soundToPlay": loop}
        if picture:
            fx["Spritereplacer"] = f"pictures/{picture}.svg"
        if particles:
            toy.setdefault("children", []).append(_particles(particles, 4000))
            fx["grainPS"] = f"{name}/Sparkles"
        toy["components"].append(fx)


def dollhouse(visitors):
    """The dolls' house on top of the shelf: a second after the room opens, one of the little
    visitors (all kept out of sight below the room) looks out of its window."""
    # The visitor is drawn at order 3 and up: the house behind it, the window frame in front.
    house = _obj("DollHouse", (-6, 4.45, 0), [_sprite("dollhouse", 1)],
                 [_obj("Sill", comps=[_sprite("dollhouse_sill", 200)]),
                  _obj("Window", (0, -0.45, 0))], scale=[0.7, 0.7, 1])
    parked = _obj("Visitors", (0, -40, 0), children=visitors)
    spot = _obj("VisitorSpot", comps=[
        {"type": "GenerateCharacter", "AllChar": [f"Visitors/{v['name']}" for v in visitors],
         "placeCharWhereNeeded": "DollHouse/Window"}])
    return [house, parked, spot]


def idle_variations(objects, characters):
    """Every character standing free (those on the floor, and those taken out of the bar) giggles
    or hums now and then while it plays its idle variations."""
    for c in [o for o in objects if o.get("tag") == "Character"] + list(characters):
        c["components"].append({"type": "IdleCharacter", "relVantSound": ["sounds/idle_giggle.wav", "sounds/idle_hum.wav"]})


def add_to_playroom(objects, templates, accepts, characters=(), visitors=()):
    idle_variations(objects, characters)
    _find(objects, CAMERA).setdefault("children", []).append(character_bar(characters))
    _find(objects, UI).setdefault("children", []).append(bar_button())
    things, cord = balloon(["BalloonRail", *accepts])
    objects.append(balloon_rail())
    objects.extend(things)
    templates.update(cord)
    held_effects(objects)
    if visitors:
        objects.extend(dollhouse(visitors))
