"""Scene objects and the components every generator writes."""
import os

CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
INK = "#4a3b52"    # the outline colour of every picture
PX = 100           # picture pixels per world unit
RATE = 22050       # sample rate of every sound
HALF_HEIGHT = 5.4  # half the backgrounds' height: MainScript.maxHeightFromCenter
PLACE = ["sounds/place1.wav", "sounds/place2.wav", "sounds/place3.wav"]


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def obj(name, pos=(0, 0, 0), comps=(), children=(), z=None, **extra):
    """A scene object; a two-value `pos` stands at depth `z` (0 unless given)."""
    p = list(pos)
    if len(p) == 2:
        p.append(0 if z is None else z)
    elif z is not None:
        p[2] = z
    o = {"name": name, "position": p, "components": list(comps)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def sprite(pic, order, layer=None, **fields):
    """A sprite of `pic`: an asset path ending in .svg, or a name under pictures/ without it."""
    s = {"type": "SpriteRenderer", "sprite": pic if pic.endswith(".svg") else f"pictures/{pic}.svg",
         "sortingOrder": order}
    if layer:
        s["sortingLayerName"] = layer
    s.update(fields)
    return s


def box(size=None, **fields):
    b = {"type": "BoxCollider2D"}
    if size:
        b["size"] = list(size)
    b.update(fields)
    return b


def height_order(y):
    # |trunc(maxHeightFromCenter x 100) - trunc(y x 100)|: lower on the screen is drawn in front,
    # the rule the game applies after a drop.
    return abs(int(HALF_HEIGHT * 100) - int(y * 100))


def character_order(y):
    # The characters' own floor order: 42 per 0.1 units below the top, plus 10 for one alone.
    return 42 * abs(int(HALF_HEIGHT * 10) - int(y * 10)) + 10
