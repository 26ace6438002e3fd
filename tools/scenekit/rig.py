"""The play-scene rig and the pieces places are put together from: placement areas, floor
strips, particle systems and world-space buttons."""
from .core import PLACE, box, obj, sprite


def sound_rig(extra=()):
    """The sound players: effects, the shared loop (the music is the home scene's keeper's,
    playing on through every scene) and any `extra` players."""
    return obj("Sound", comps=[{"type": "SoundManager", "effectSource": "Sound/Effects", "loopSource": "Sound/Loop",
                                "buttonClick": "sounds/click.wav"}],
               children=[obj("Effects", comps=[{"type": "AudioSource", "playOnAwake": False}]),
                         obj("Loop", comps=[{"type": "AudioSource", "playOnAwake": False, "loop": True}]),
                         *extra])


def rig(bg_name, bg_pic, background="#bfe8ff", camera_x=-9.6, bg_order=-100, camera_children=(), sounds=()):
    """The camera with the touch core (left end of the room in view), the event system, the sound
    players and the background picture `bg_pic` on object `bg_name` (the camera's limits)."""
    return [
        obj("Main Camera", (camera_x, 0, -10), [
            {"type": "Camera", "orthographicSize": 5.4, "backgroundColor": background},
            {"type": "MainScript", "bgTransform": bg_name},
            {"type": "CameraController"},
            {"type": "ItemMover", "interactableLayer": ["InteractableObject"]},
        ], camera_children, tag="MainCamera"),
        obj("EventSystem", comps=[{"type": "EventSystem"}]),
        sound_rig(sounds),
        obj(bg_name, (0, 0, 0), [sprite(bg_pic, bg_order)]),
    ]


def ground(width, back=(-2.6, 0.8), front=(-4.2, 2.4), names=("FloorBack", "FloorFront"), back_fields=None,
           front_fields=None):
    """The two strips things fall to: (y, height) each; the height an object falls to is the
    strip's own y."""
    return [obj(names[0], (0, back[0], 0), [box((width, back[1]), **(back_fields or {}))], tag="Ground"),
            obj(names[1], (0, front[0], 0), [box((width, front[1]), **(front_fields or {}))], tag="Ground")]


def outdoor_rig(bg):
    """The rig of an outdoor place: its background drawn behind everything."""
    return rig("Background", bg, bg_order=-1000)


def outdoor_ground(y_back=-3.0, y_front=-4.5, width=38.4, solid=True):
    """An outdoor place's back and front ground strips (triggers when not `solid`, so a thrown
    ball passes them)."""
    return ground(width, (y_back, 0.6), (y_front, 1.8), ("GroundBack", "GroundFront"),
                  {"isTrigger": not solid}, {"isTrigger": not solid})

def area(name, pos, size, points, order, pic=None, pic_order=None, comps=(), children=(), **fields):
    """A placement area with points named P0, P1, ... (its first children), each placed object
    drawn at `order`."""
    pod = {"type": "PlacingObjectData", "isManualMode": True, "sortingOrderOfPlacingObject": order,
           "arrayOfPoints": [f"{name}/P{i}" for i in range(len(points))], "arrayOfObjectPlacedSounds": PLACE}
    pod.update(fields)
    cs = ([sprite(pic, pic_order if pic_order is not None else order - 5)] if pic else []) + [box(size), pod] + list(comps)
    return obj(name, pos, cs, [obj(f"P{i}", p) for i, p in enumerate(points)] + list(children))


def point_area(name, pic, pos, points, order, size=None, comps=(), children=(), **fields):
    """A placement area finding its own points (Point1, Point2, ... its first children); what is
    put on it is drawn just in front of its picture."""
    pod = {"type": "PlacingObjectData", "isAutoGet": True, "arrayOfObjectPlacedSounds": PLACE,
           "isManualMode": True, "sortingOrderOfPlacingObject": order + 1}
    pod.update(fields)
    c = ([sprite(pic, order)] if pic else []) + [box(size)] + [pod]
    return obj(name, pos, c + list(comps), [obj(f"Point{i + 1}", p) for i, p in enumerate(points)] + list(children))


def particles(pic, **fields):
    """A looping particle system of `pic`, drawn over the room while it plays."""
    c = {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "sprite": pic,
         "simulationSpace": "World", "sortingLayerName": "Drag_Layer", "sortingOrder": 4000}
    c.update(fields)
    return c


def world_canvas(name, pos, size, children, scale=0.01):
    """UI living in the scene: `size` in canvas units, `scale` world units per canvas unit."""
    return obj(name, pos, [{"type": "Canvas", "renderMode": "WorldSpace"},
                           {"type": "UIRect", "sizeDelta": list(size)}],
               children, scale=[scale, scale, 1])


def ui_button(name, pos, size, picture, calls, active=True):
    o = obj(name, comps=[
        {"type": "UIRect", "anchoredPosition": list(pos), "sizeDelta": list(size)},
        {"type": "UIImage", "sprite": f"pictures/{picture}.svg", "preserveAspect": True},
        {"type": "UIButton", "onClick": calls},
    ])
    if not active:
        o["active"] = False
    return o


def ui_image(name, pos, size, picture, target=False):
    return obj(name, comps=[
        {"type": "UIRect", "anchoredPosition": list(pos), "sizeDelta": list(size)},
        {"type": "UIImage", "sprite": f"pictures/{picture}.svg", "preserveAspect": True, "raycastTarget": target},
    ])


def find(objects, name):
    """The root object called `name`."""
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)
