#!/usr/bin/env python3
"""Cross promotion in the home scene: the manager with the promoted apps and their panels in the
menu's right edge, one above the other. The addresses are scene data; they point at the local promotion server
(tools/promo_server.py), so `make run` with that server running shows the panels, and without it
(or with --offline) they stay hidden. tools/make_menus.py puts these into the home scene."""

PORT = 8765
BASE = f"http://127.0.0.1:{PORT}/promo"
APPS = ["app_ball", "app_star", "app_blocks"]


def manager():
    links = [{"name": app, "TextUrl": f"{BASE}/{app}/link.txt", "statusUrl": f"{BASE}/{app}/status.txt",
              "ImageUrl": f"{BASE}/{app}/icon.png"} for app in APPS]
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
