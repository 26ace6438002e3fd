"""The navigation every play scene carries: a home button (top left) and a next-place button (top
right), pictures only, on a canvas of their own with the scene's NextSceneCalling. A scene's
generator adds it with one line:

    objects.append(kit.navigation("Farm"))

The next place is the next built play scene of the build list (content/project.json, indexes
2 to 7, reserved slots skipped), wrapping round; a scene that is the only place leads to the
scene selection instead."""
import json
import os

from .core import CONTENT

PROJECT = os.path.join(CONTENT, "project.json")
FIRST_PLACE, LAST_PLACE = 2, 7
SELECTION = 1


def built_places(project=PROJECT):
    """(build index, scene name) of every play scene that exists, in index order."""
    with open(project) as f:
        build = json.load(f)["buildList"]
    return [(i, e["name"]) for i, e in enumerate(build)
            if FIRST_PLACE <= i <= LAST_PLACE and not e.get("reserved")]


def next_place(scene, project=PROJECT):
    places = built_places(project)
    names = [n for _, n in places]
    if scene not in names or len(places) < 2:
        return SELECTION
    return places[(names.index(scene) + 1) % len(places)][0]


def _button(name, picture, anchor_x, call, arg=None):
    c = {"target": "Navigation", "component": "NextSceneCalling", "method": call}
    if arg is not None:
        c["arg"] = arg
    return {"name": name, "components": [
        {"type": "UIRect", "anchorMin": [anchor_x, 1], "anchorMax": [anchor_x, 1], "pivot": [anchor_x, 1],
         "anchoredPosition": [40 if anchor_x == 0 else -40, -40], "sizeDelta": [180, 180]},
        {"type": "UIImage", "sprite": picture, "preserveAspect": True},
        {"type": "UIButton", "onClick": [c]},
    ]}


def navigation(scene, project=PROJECT):
    return {"name": "Navigation", "components": [
        {"type": "Canvas", "sortingOrder": 40, "scaleMode": "ScaleWithScreenSize",
         "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
        {"type": "NextSceneCalling"},
    ], "children": [
        _button("HomeButton", "pictures/menu/nav_home.svg", 0, "CAllingHomeScene"),
        _button("NextButton", "pictures/menu/nav_next.svg", 1, "SelectAscene", next_place(scene, project)),
    ]}
