#!/usr/bin/env python3
"""Runs every generator in tools/ in the order their outputs feed each other (pictures and sounds
first, the characters before the places that dress them, the places before the menus that list
them). Regenerating gives the committed content/: after it `git status` shows nothing.

    python3 tools/regenerate.py            # all
    python3 tools/regenerate.py make_farm  # just these
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

ORDER = ["make_pictures", "make_sounds", "make_props_sounds", "props_art", "make_characters", "make_bar_pictures",
         "make_ads", "make_playroom", "make_house", "make_farm", "make_playground", "make_clinic", "make_studio",
         "make_menus"]


def main(names=None):
    for name in names or ORDER:
        if name not in ORDER:
            raise SystemExit(f"regenerate: no generator {name!r} (one of {', '.join(ORDER)})")
        importlib.import_module(name).main()


if __name__ == "__main__":
    main(sys.argv[1:])
