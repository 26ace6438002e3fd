#!/usr/bin/env python3
"""Cross promotion in the home scene: the manager with the promoted apps and their panels in the
menu's right edge, one above the other. The addresses are relative: the build's promotion base
(ZENTAVO_PROMOTION_BASE, empty by default, so nothing is requested and the panels stay hidden)
or `zentavo play --promotion BASE` puts them somewhere. For a demo, run the local promotion
server (tools/promo_server.py) and `make run ARGS='--promotion http://127.0.0.1:8765/promo/'`.
tools/make_menus.py puts these into the home scene."""

APPS = ["app_ball", "app_star", "app_blocks"]


def manager():
    links = [{"name": app, "TextUrl": f"{app}/link.txt", "statusUrl": f"{app}/status.txt",
              "ImageUrl": f"{app}/icon.png"} for app in APPS]
    return {"name": "Promotion", "components": [{"type": "cpManager", "_links": links}]}


def panels(canvas_path="Menu"):
    out = []
    for i, app in enumerate(APPS):
        name = f"Promo{i + 1}"
        path = f"{canvas_path}/{name}"
        out.append({
            "name": name,
            "components": [
                {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                 "anchoredPosition": [-45, -40 - i * 185], "sizeDelta": [165, 165]},
                {"type": "UIRawImage"},
                {"type": "UIButton", "interactable": False,
                 "onClick": [{"target": path, "component": "LoadCp", "method": "OpenLink"}]},
                {"type": "LoadCp", "CpID": i, "YourRawImage": path}],
            "children": [{
                "name": "Frame", "active": False,
                "components": [
                    {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                    {"type": "UIImage", "sprite": "pictures/ads/promo_frame.svg", "raycastTarget": False}]}],
        })
    return out


def cue(canvas_path="Menu"):
    """A star that comes up beside the promoted apps a moment after the menu opens, to draw a
    parent's eye to them: the cue's clip calls CrossPromotion.CallCrossPromoAd, which shows it.
    Returns (the star for the menu's canvas, the cue object, the clip and controller to write)."""
    star = {"name": "PromoStar", "active": False, "components": [
        {"type": "UIRect", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
         "anchoredPosition": [-200, -45], "sizeDelta": [80, 80]},
        {"type": "UIImage", "sprite": "pictures/ads/reward_star.svg", "preserveAspect": True, "raycastTarget": False}]}
    clip = {"name": "PromoCue", "loop": False, "length": 2.6, "curves": [],
            "events": [{"time": 2.5, "function": "CallCrossPromoAd"}]}
    controller = {"defaultState": "PromoCue", "states": [{"name": "PromoCue", "clip": "anim/menu/promo_cue.anim.json"}]}
    obj = {"name": "PromoCue", "components": [
        {"type": "Animator", "controller": "anim/menu/promo_cue.controller.json"},
        {"type": "CrossPromotion", "AdsArray": [f"{canvas_path}/PromoStar"]}]}
    return star, obj, {"anim/menu/promo_cue.anim.json": clip, "anim/menu/promo_cue.controller.json": controller}
