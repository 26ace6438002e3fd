"""The kit every place generator in tools/ builds its scene with: scene objects and components,
the play-scene rig (camera with the touch core, sound players, floor strips), placement areas,
world-space buttons, the character bar, and the writers of pictures, sounds, animations and
scene files (all deterministic: the same inputs write the same bytes).

    import scenekit as kit
    objects = kit.rig("Room", "studio/room", background="#efe3ff")
    objects.append(kit.obj("Lamp", (2, -1), [kit.sprite("studio/lamp", kit.height_order(-1))]))
    kit.write_scene("Studio", objects, "scenes/studio.json")
"""
from .core import (CONTENT, HALF_HEIGHT, INK, PLACE, PX, RATE, box, character_order, height_order, obj, sprite,
                   stroke)
from .files import add_to_build_list, anim_writers, svg_writer, wav_writer, write_json, write_scene
from .rig import (area, find, ground, outdoor_ground, outdoor_rig, particles, point_area, rig, sound_rig, ui_button, ui_image,
                  world_canvas)
from .navigation import navigation
from . import answers, bar

__all__ = ["CONTENT", "HALF_HEIGHT", "INK", "PLACE", "PX", "RATE", "box", "character_order", "height_order", "obj",
           "sprite", "stroke", "add_to_build_list", "anim_writers", "svg_writer", "wav_writer", "write_json",
           "write_scene", "area", "find", "ground", "outdoor_ground", "outdoor_rig", "particles", "point_area", "rig", "sound_rig", "ui_button",
           "ui_image", "world_canvas", "navigation", "answers", "bar"]
