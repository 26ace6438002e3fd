"""The character bar every place has: a strip under the view, riding with the camera, with one
standing point per spot, and its button (pictures from tools/make_bar_pictures.py)."""
from .core import obj, sprite

CAMERA, UI = "Main Camera", "UI"
BAR = "CharacterBar"
BAR_LAYER = "Character_Layer"
# The strip's size in picture pixels.
BAR_W, BAR_H = 3000, 260
# Eight spots, all in view at 16:9 and clear of the top buttons (the outer ones a short swipe
# away at 4:3); the strip runs on either side so that it still fills a 21:9 view and can be swiped.
SPOTS = [round(-8.4 + 2.1 * i, 2) for i in range(8)]
# A standing point's height above the strip's centre: a character's feet (its origin) rest on
# the spot drawn under it; at the bar's scale a character then just fits the strip's height.
POINT_Y = -0.8
BAR_SCALE = 0.5
IDLE_SOUNDS = ["sounds/idle_giggle.wav", "sounds/idle_hum.wav"]


def stand_path(i):
    """The scene path of standing point i (0 the leftmost)."""
    return f"{CAMERA}/{BAR}/Stand{i + 1}"


def character_bar(characters=()):
    """The strip with its standing points. `characters` (paths written for Stand1, Stand2, ...)
    stand on the first points: packed from the row's left end, so room-making only ever moves a
    character's neighbours one point, never the whole row past free points."""
    points = []
    for i, x in enumerate(SPOTS):
        kids = [characters[i]] if i < len(characters) else []
        points.append(obj(f"Stand{i + 1}", (x, POINT_Y, 0), children=kids))
    return obj(BAR, (0, -5.4 - BAR_H / 200, 10), [
        sprite("bar_strip", 0, BAR_LAYER),
        {"type": "CharacterBarController", "isAutoGetStandingPoints": True,
         "CharacterScalingUpFactor": BAR_SCALE, "characterPanelTransform": f"{UI}/BarButton"},
    ], points)


def bar_button(pos=(240, -45), top=True):
    """The bar's button: by default in the top row beside the home button, where the sky or the
    wall is and nothing to touch; `top` false anchors `pos` at the bottom left corner instead."""
    corner = [0, 1] if top else [0, 0]
    return obj("BarButton", comps=[
        {"type": "UIRect", "anchorMin": corner, "anchorMax": corner, "pivot": corner,
         "anchoredPosition": list(pos), "sizeDelta": [170, 170]},
        {"type": "UIImage", "sprite": "pictures/button_friends.svg", "preserveAspect": True},
        {"type": "UIButton"},
    ])


def ui_canvas(children=()):
    """The place's screen canvas (the bar's button lives on it)."""
    return obj(UI, comps=[{"type": "Canvas", "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080],
                           "matchWidthOrHeight": 1}], children=list(children))


def in_bar(mc, names, areas, start=0, outfits=None):
    """Characters of tools/make_characters.py waiting in the bar from standing point `start` on,
    drawn on the bar's layer at its scale; pulled out they are as big as the ones in the room."""
    out = []
    for i, n in enumerate(names):
        c = mc.character(n, scale=0.7, layer=BAR_LAYER, in_bar=True, areas=areas,
                         path=f"{stand_path(start + i)}/{n}", outfit=(outfits or {}).get(n))
        c["scale"] = [0.5, 0.5, 1]
        out.append(c)
    return out


def idle_sounds(characters):
    """Every character standing free giggles or hums now and then while it plays its idle
    variations."""
    for c in characters:
        c["components"].append({"type": "IdleCharacter", "relVantSound": list(IDLE_SOUNDS)})


def add(objects, characters=(), button=(240, -45), top=True):
    """Puts the bar (with `characters` in it) on the camera and its button on the UI canvas,
    making the canvas when the place has none."""
    cam = next(o for o in objects if o["name"] == CAMERA)
    cam.setdefault("children", []).append(character_bar(characters))
    ui = next((o for o in objects if o["name"] == UI), None)
    if ui is None:
        ui = ui_canvas()
        objects.insert(2, ui)
    ui.setdefault("children", []).append(bar_button(button, top))
