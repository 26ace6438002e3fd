"""Small pieces the place generators (make_studio.py, make_clinic.py) share: pictures and sounds
written into a place's own folders, and the scene objects they are put on."""
import json
import os
import struct
import wave

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
INK = "#4a3b52"
PX = 100  # pixels per world unit
RATE = 22050


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def svg_writer(place):
    """svg(name, w, h, body, pivot=None) writing content/pictures/<place>/<name>.svg (with a
    sidecar when the pivot is not the centre) and returning its asset path."""
    folder = os.path.join(CONTENT, "pictures", place)

    def svg(name, w, h, body, pivot=None):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".svg"), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                    f'{body}\n</svg>\n')
        side = os.path.join(folder, name + ".svg.json")
        if pivot:
            with open(side, "w") as f:
                json.dump({"pixelsPerUnit": PX, "pivot": list(pivot)}, f)
                f.write("\n")
        elif os.path.exists(side):
            os.remove(side)
        return f"pictures/{place}/{name}.svg"
    return svg


def wav_writer(place):
    """write_wav(name, samples) writing 16-bit mono content/sounds/<place>/<name> and returning
    its asset path."""
    folder = os.path.join(CONTENT, "sounds", place)

    def write_wav(name, samples):
        os.makedirs(folder, exist_ok=True)
        with wave.open(os.path.join(folder, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))
        return f"sounds/{place}/{name}"
    return write_wav


def obj(name, pos=(0, 0), comps=(), children=(), z=0, **extra):
    o = {"name": name, "position": [pos[0], pos[1], z], "components": list(comps)}
    if children:
        o["children"] = list(children)
    o.update(extra)
    return o


def sprite(pic, order, layer="Default", **more):
    c = {"type": "SpriteRenderer", "sprite": pic, "sortingOrder": order, "sortingLayerName": layer}
    c.update(more)
    return c


def height_order(y):
    # Lower on the screen is drawn in front: the rule the game applies after a drop.
    return abs(540 - int(y * 100))
