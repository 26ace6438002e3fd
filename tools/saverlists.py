#!/usr/bin/env python3
"""The scene state saver's lists for any scene, worked out from its object tree.

Scene generators import it and hand over the scene dict they are about to write:

    import saverlists
    saverlists.add_saver(scene)                  # fills the StateSaverAndLoader on the camera
    lists = saverlists.saver_lists(scene)        # or just the seven lists, as object paths

Run alone it fills the saver of a scene file in place:

    tools/saverlists.py content/scenes/house.json

What goes where (every entry an object path from the scene root):
- arrayOfObjectStateToSave: every draggable object (an Interactable or one of its subclasses).
- arrayOfAllObjects: every saved object, and every transform that can be a saved object's parent:
  the points of every placement area (an area without points is itself the parent), the holding
  points of characters' hands, the character bar's standing points, every dispenser (its held
  objects are its children until released), the authored parent of every saved object, and the
  parents of all of these up to the scene root (a listed transform whose parent is not listed
  would be restored at the root).
- arrayOfGeneratorsObjects, arrayOfSwitcherObjects, arrayOfStateChangerObjects: every
  ObjectGenerator, SwitcherObject and StateChangerObject.
- arrayOfPlacingObjectsToRefresh: the areas that hold draggable objects when the scene starts, and
  the areas characters can be put on; never an area inside a locker (a closed locker's area is
  switched off, so settling its contents would drop them out of it).
- arrayOfInteractableForInitStoringOrder: the saved objects that start free (no area above them),
  characters excepted (they sort themselves).
Templates ("template": "templates/x.json" or "#Name") are expanded as the scene loader does, so
objects inside copies are found too.
"""
import copy
import json
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SAVER = "StateSaverAndLoader"
DRAGGABLE = {"Interactable", "CharacterManager", "ClothAttacherObjects", "ShoeAttacher", "GloveAttacher",
             "AttacherObjects"}
CHARACTER = {"CharacterManager"}
DISPENSERS = {"ObjectGenerator", "ObjectGenerator2"}


def _expand(o, templates, content_root, depth=0):
    """The object as the loader builds it: its template first, then its own values on top."""
    if depth > 32:
        raise ValueError("templates nested too deep")
    ref = o.get("template")
    if ref is None:
        out = {k: v for k, v in o.items() if k != "children"}
        out["children"] = [_expand(c, templates, content_root, depth + 1) for c in o.get("children", [])]
        return out
    if ref.startswith("#"):
        base = templates[ref[1:]]
        inner = templates
    else:
        with open(os.path.join(content_root, ref)) as f:
            doc = json.load(f)
        base, inner = doc["template"], doc.get("templates", {})
    out = _expand(copy.deepcopy(base), inner, content_root, depth + 1)
    for k, v in o.items():
        if k in ("template", "components", "children"):
            continue
        out[k] = v
    claimed = set()
    comps = out.setdefault("components", [])
    for c in o.get("components", []):
        match = next((i for i, e in enumerate(comps) if e.get("type") == c.get("type") and i not in claimed), None)
        if match is None:
            comps.append(dict(c))
            claimed.add(len(comps) - 1)
        else:
            comps[match] = {**comps[match], **c}
            claimed.add(match)
    out["children"] = out.get("children", []) + [_expand(c, templates, content_root, depth + 1)
                                                 for c in o.get("children", [])]
    return out


def _walk(objs, prefix=""):
    for o in objs:
        path = prefix + o["name"]
        yield path, o
        yield from _walk(o.get("children", []), path + "/")


def _types(o):
    return {c.get("type"): c for c in o.get("components", [])}


def saver_lists(scene, content_root=CONTENT, draggable=DRAGGABLE):
    """The seven lists of the scene's saver, as object paths, in scene order."""
    tree = [_expand(o, scene.get("templates", {}), content_root) for o in scene["objects"]]
    nodes = list(_walk(tree))
    by_path = dict(nodes)
    parent_of = {p: p.rsplit("/", 1)[0] for p, _ in nodes if "/" in p}

    saved, characters, generators, switchers, changers = [], [], [], [], []
    areas, parents, locker_areas, character_areas = [], [], set(), set()
    for path, o in nodes:
        t = _types(o)
        if t.keys() & draggable:
            saved.append(path)
            if t.keys() & CHARACTER:
                characters.append(path)
                ch = next(t[k] for k in CHARACTER if k in t)
                character_areas.update(ch.get("arrayOfAreasToCollideWith", []))
                for hand in ch.get("arrayOfHands", []):
                    kids = by_path.get(hand, {}).get("children", []) if hand else []
                    if kids:
                        parents.append(hand + "/" + kids[0]["name"])  # the hand's holding point
        if "PlacingObjectData" in t:
            pod = t["PlacingObjectData"]
            areas.append(path)
            points = pod.get("arrayOfPoints", [])
            if pod.get("isAutoGet"):
                points = [path + "/" + c["name"] for c in o.get("children", [])]
            parents.extend(points if points else [path])
        if t.keys() & DISPENSERS:
            parents.append(path)
        if "ObjectGenerator" in t:
            generators.append(path)
        if "SwitcherObject" in t:
            switchers.append(path)
        if "StateChangerObject" in t:
            changers.append(path)
        if "GenerateCharacter" in t:
            # The visitor placed there is saved: its spot must be a parent the record can name.
            spot = t["GenerateCharacter"].get("placeCharWhereNeeded")
            if isinstance(spot, str):
                parents.append(spot)
        if "LockerObject" in t:
            locker_areas.update(t["LockerObject"].get("arrayOfAreaUnderConsidration", []))
        if "CharacterBarController" in t:
            bar = t["CharacterBarController"]
            if bar.get("isAutoGetStandingPoints"):
                parents.extend(path + "/" + c["name"] for c in o.get("children", []))
            else:
                parents.extend(v for v in bar.get("arrayOfStandingPoints", []) if isinstance(v, str))
    for path in saved:
        if path in parent_of:
            parents.append(parent_of[path])

    def unique(seq):
        seen, out = set(), []
        for s in seq:
            if s not in seen and s in by_path:
                seen.add(s)
                out.append(s)
        return out

    # A listed transform whose parent is not listed is restored at the scene root: list the whole
    # chain of parents above each one (the area above its points, the fridge above its shelf).
    chained = []
    for path in parents + saved:
        chain = []
        while path in parent_of:
            path = parent_of[path]
            chain.append(path)
        chained.extend(reversed(chain))
    all_objects = unique(chained + parents + saved)
    holding = set()
    for path in saved:
        if path in parent_of:
            holding.add(parent_of[path])
    refresh = []
    for a in areas:
        if a in locker_areas:
            continue
        holds = any(p.startswith(a + "/") for p in saved)
        if holds or a in character_areas:
            refresh.append(a)
    # Free at start: not below any area or dispenser.
    area_or_dispenser = set(areas) | {p for p, o in nodes if _types(o).keys() & DISPENSERS}
    free = [p for p in saved if p not in characters
            and not any(p.startswith(a + "/") for a in area_or_dispenser)]
    return {
        "arrayOfObjectStateToSave": saved,
        "arrayOfPlacingObjectsToRefresh": refresh,
        "arrayOfGeneratorsObjects": generators,
        "arrayOfSwitcherObjects": switchers,
        "arrayOfStateChangerObjects": changers,
        "arrayOfAllObjects": all_objects,
        "arrayOfInteractableForInitStoringOrder": free,
    }


def add_saver(scene, content_root=CONTENT, draggable=DRAGGABLE):
    """Puts the saver with its lists on the object carrying MainScript (the main camera), replacing
    the lists of one already there. Returns the lists."""
    lists = saver_lists(scene, content_root, draggable)
    for o in scene["objects"]:
        comps = o.get("components", [])
        if any(c.get("type") == "MainScript" for c in comps):
            saver = next((c for c in comps if c.get("type") == SAVER), None)
            if saver is None:
                saver = {"type": SAVER}
                comps.append(saver)
            saver.update(lists)
            return lists
    raise ValueError("the scene has no object with MainScript to carry the saver")


if __name__ == "__main__":
    for name in sys.argv[1:]:
        with open(name) as f:
            doc = json.load(f)
        add_saver(doc)
        with open(name, "w") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")
