"""Writers of a place's pictures, sounds, animations and scene file."""
import json
import os
import struct
import wave

from .core import CONTENT, PX, RATE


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
    """write_wav(name, samples) writing 16-bit mono content/sounds/<place>/<name> (samples in
    -1..1) and returning its asset path; an empty place writes into content/sounds itself."""
    folder = os.path.join(CONTENT, "sounds", place)

    def write_wav(name, samples):
        os.makedirs(folder, exist_ok=True)
        with wave.open(os.path.join(folder, name), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 30000)) for s in samples))
        return "/".join(filter(None, ("sounds", place, name)))
    return write_wav


def write_json(rel, doc, indent=1):
    """Writes `doc` to content/<rel>; returns `rel`."""
    path = os.path.join(CONTENT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=indent)
        f.write("\n")
    return rel


def write_scene(doc, rel, saver=True):
    """Fills the scene's state saver (tools/saverlists.py) unless told not to, and writes it."""
    if saver:
        import saverlists
        saverlists.add_saver(doc)
    return write_json(rel, doc)


def anim_writers(folder):
    """clip() and controller() writing animation clips and controllers under `folder`; each returns
    the path it wrote, for an Animator's fields."""
    def clip(name, curves, events=(), loop=False, length=None):
        c = {"name": name, "loop": loop, "curves": curves}
        if events:
            c["events"] = list(events)
        if length:
            c["length"] = length
        return write_json(f"{folder}/{name.lower()}.anim.json", c)

    def controller(name, states):
        return write_json(f"{folder}/{name}.controller.json", {
            "defaultState": states[0][0], "states": [{"name": n, "clip": c} for n, c in states]})

    return clip, controller


def add_to_build_list(name, rel, index):
    """Puts the scene into its fixed slot of content/project.json (by name if the slot is taken)."""
    path = os.path.join(CONTENT, "project.json")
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
