#!/usr/bin/env python3
"""Draws the desktop ad stand-ins' pictures (content/pictures/ads/): two house ads showing our own
scenes, the round close button, the banner strips, the big 300x250 banner and the reward star;
and the cross-promotion app icons as PNG (content/pictures/promo/), which the local promotion
server of the tests and the example serve. Pictures only, no words."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(__file__), "..", "content", "pictures")
INK = "#4a3b52"


def svg(name, w, h, body):
    path = os.path.join(ROOT, "ads", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def stroke(width=5):
    return f'stroke="{INK}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"'


def ball(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ff5d5d" {stroke(r / 11)}/>'
            f'<path d="M{cx - r * .92} {cy - r * .07} Q{cx} {cy - r * .8} {cx + r * .92} {cy - r * .07}" fill="none" stroke="#ffffff" stroke-width="{r / 5}"/>'
            f'<path d="M{cx - r * .86} {cy + r * .37} Q{cx} {cy + r * .95} {cx + r * .86} {cy + r * .37}" fill="none" stroke="#ffd84d" stroke-width="{r / 5}"/>')


def star(cx, cy, r, fill="#ffd60a"):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append(f"{cx + rr * math.cos(a):.1f},{cy + rr * math.sin(a):.1f}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" {stroke(max(3, r / 12))}/>'


def teddy(cx, cy, s):
    return (f'<g transform="translate({cx - 90 * s} {cy - 105 * s}) scale({s})">'
            f'<circle cx="45" cy="40" r="28" fill="#b07a4f" {stroke(5)}/><circle cx="135" cy="40" r="28" fill="#b07a4f" {stroke(5)}/>'
            f'<ellipse cx="90" cy="150" rx="62" ry="55" fill="#c98e5d" {stroke(5)}/>'
            f'<circle cx="90" cy="75" r="55" fill="#c98e5d" {stroke(5)}/>'
            f'<ellipse cx="90" cy="95" rx="24" ry="17" fill="#f0d2b0"/>'
            f'<circle cx="70" cy="65" r="7" fill="{INK}"/><circle cx="110" cy="65" r="7" fill="{INK}"/>'
            f'<ellipse cx="90" cy="88" rx="8" ry="6" fill="{INK}"/></g>')


def duck(cx, cy, s):
    return (f'<g transform="translate({cx - 85 * s} {cy - 70 * s}) scale({s})">'
            f'<ellipse cx="90" cy="95" rx="72" ry="40" fill="#ffd93d" {stroke(5)}/>'
            f'<circle cx="55" cy="50" r="34" fill="#ffd93d" {stroke(5)}/>'
            f'<path d="M20 52 L0 60 L22 66 Z" fill="#ff8c1a" {stroke(4)}/>'
            f'<circle cx="48" cy="42" r="6" fill="{INK}"/>'
            f'<path d="M95 85 Q125 70 140 95" fill="none" {stroke(5)}/></g>')


def play_badge(cx, cy, r):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#06d6a0" {stroke(r / 9)}/>'
            f'<path d="M{cx - r * .3} {cy - r * .45} L{cx + r * .5} {cy} L{cx - r * .3} {cy + r * .45} Z" fill="#ffffff" {stroke(r / 14)}/>')


# --- house ad of network A: our playroom, a toy shelf and a big play badge (16:9) ---
def main():
    W, H = 1600, 900
    floor = 640
    p = [f'<rect width="{W}" height="{floor}" fill="#ffe9c7"/>']
    for x in range(0, W, 120):
        p.append(f'<rect x="{x}" y="0" width="60" height="{floor}" fill="#ffdfb0" opacity="0.6"/>')
    p.append(f'<rect y="{floor}" width="{W}" height="{H - floor}" fill="#c98b5a"/>')
    p.append(f'<rect y="{floor - 30}" width="{W}" height="30" fill="#d99a6c"/>')
    p.append(f'<rect x="120" y="90" width="360" height="300" rx="24" fill="#9fd8ff" {stroke(10)}/>')
    p.append('<circle cx="390" cy="170" r="45" fill="#fff6a8"/>')
    p.append(f'<line x1="300" y1="90" x2="300" y2="390" {stroke(10)}/><line x1="120" y1="240" x2="480" y2="240" {stroke(10)}/>')
    p.append(f'<rect x="980" y="160" width="500" height="30" rx="10" fill="#c98550" {stroke(7)}/>')
    p.append(f'<rect x="980" y="380" width="500" height="30" rx="10" fill="#c98550" {stroke(7)}/>')
    p.append(ball(1080, 320, 58) + duck(1260, 325, 0.75) + star(1400, 310, 62))
    p.append(teddy(1100, 120, 0.6) + star(1330, 110, 45, "#ff9aa2"))
    p.append(f'<ellipse cx="{W / 2}" cy="{floor + 150}" rx="560" ry="80" fill="#8fd3c8" opacity="0.85"/>')
    p.append(teddy(560, 620, 1.25) + ball(880, 745, 70) + duck(1180, 760, 0.9))
    p.append(play_badge(800, 330, 130))
    svg("house_ad.svg", W, H, "\n".join(p))

    # --- house ad of network B: a sunny farm with a duck pond and the same play badge ---
    p = [f'<rect width="{W}" height="{H}" fill="#bde7ff"/>',
         '<circle cx="1380" cy="170" r="95" fill="#ffe066"/>',
         f'<path d="M0 560 Q400 400 800 540 Q1200 420 1600 540 L1600 900 L0 900 Z" fill="#8fd694" {stroke(8)}/>',
         f'<path d="M0 700 Q500 610 1000 690 Q1300 650 1600 700 L1600 900 L0 900 Z" fill="#6cc070"/>',
         f'<ellipse cx="420" cy="760" rx="260" ry="70" fill="#7cc6ff" {stroke(7)}/>',
         duck(360, 735, 0.8), duck(520, 760, 0.6),
         f'<rect x="1020" y="430" width="300" height="230" fill="#e76f51" {stroke(8)}/>',
         f'<path d="M990 440 L1170 300 L1350 440 Z" fill="#b23a48" {stroke(8)}/>',
         f'<rect x="1130" y="540" width="80" height="120" fill="#fdf0d5" {stroke(6)}/>']
    for i, x in enumerate(range(700, 980, 70)):
        p.append(f'<circle cx="{x}" cy="{640 + (i % 2) * 20}" r="26" fill="#ff8c42" {stroke(5)}/>'
                 f'<path d="M{x} {612 + (i % 2) * 20} l-8 -22 M{x} {612 + (i % 2) * 20} l10 -20" {stroke(6)}/>')
    p.append(play_badge(800, 300, 130))
    svg("house_ad_b.svg", W, H, "\n".join(p))

    # --- the close button: a white disc with a dark cross ---
    svg("close.svg", 200, 200, f'''
<circle cx="100" cy="100" r="88" fill="#ffffff" {stroke(12)}/>
<path d="M65 65 L135 135 M135 65 L65 135" fill="none" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>''')

    # --- banners: a 320x50 strip, a full-width strip, the 300x250 big banner ---
    def strip(w, h, count):
        q = [f'<rect width="{w}" height="{h}" rx="{h / 5}" fill="#ffd6e8"/>']
        step = w / count
        for i in range(count):
            cx = step * (i + 0.5)
            kind = i % 4
            r = h * 0.36
            if kind == 0:
                q.append(ball(cx, h / 2, r))
            elif kind == 1:
                q.append(star(cx, h / 2, r * 1.1))
            elif kind == 2:
                q.append(duck(cx, h / 2, r / 60))
            else:
                q.append(play_badge(cx, h / 2, r))
        return "\n".join(q)


    svg("banner.svg", 640, 100, strip(640, 100, 6))
    svg("banner_wide.svg", 2400, 100, strip(2400, 100, 22))
    p = [f'<rect width="600" height="500" rx="40" fill="#fff1c1"/>',
         f'<rect x="30" y="30" width="540" height="300" rx="30" fill="#ffe9c7" {stroke(8)}/>',
         teddy(180, 200, 0.9), ball(360, 250, 55), star(470, 150, 55),
         play_badge(300, 415, 62)]
    svg("big_banner.svg", 600, 500, "\n".join(p))
    svg("reward_star.svg", 300, 300, star(150, 155, 135))


    # --- promotion icons as PNG (what a promotion server serves) ---
    def png(path, w, h, pixel):
        rows = bytearray()
        for y in range(h):
            rows.append(0)
            for x in range(w):
                rows.extend(pixel(x, y))
        def chunk(kind, data):
            c = kind + data
            return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xffffffff)
        out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
        out += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(out)


    def icon(bg, fg, shape):
        S = 192
        bgc = tuple(int(bg[i:i + 2], 16) for i in (1, 3, 5))
        fgc = tuple(int(fg[i:i + 2], 16) for i in (1, 3, 5))
        ink = (0x4a, 0x3b, 0x52)

        def inside_round(x, y, r, pad):
            cx = min(max(x, pad + r), S - pad - r)
            cy = min(max(y, pad + r), S - pad - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r

        def star_in(x, y, r):
            a = math.atan2(y - S / 2, x - S / 2) + math.pi / 2
            d = math.hypot(x - S / 2, y - S / 2)
            k = (a % (2 * math.pi / 5)) / (2 * math.pi / 5)
            edge = r * (0.45 + 0.55 * abs(1 - 2 * k))
            return d <= edge

        def pixel(x, y):
            if not inside_round(x, y, 40, 4):
                return (0, 0, 0, 0)
            if not inside_round(x, y, 34, 10):
                return ink + (255,)
            d = math.hypot(x - S / 2, y - S / 2)
            hit = (shape == "circle" and d <= 52) or (shape == "star" and star_in(x, y, 66)) or \
                  (shape == "square" and abs(x - S / 2) <= 46 and abs(y - S / 2) <= 46)
            return (fgc if hit else bgc) + (255,)
        return S, S, pixel


    for name, (bg, fg, shape) in {"app_ball": ("#8ecae6", "#ff5d5d", "circle"),
                                  "app_star": ("#b8f2e6", "#ffd60a", "star"),
                                  "app_blocks": ("#ffd6e8", "#ff9f1c", "square")}.items():
        w, h, px = icon(bg, fg, shape)
        png(os.path.join(ROOT, "promo", name + ".png"), w, h, px)

    # --- the frame a promotion panel shows around its app's picture, with a play badge ---
    svg("promo_frame.svg", 170, 170, f'''
<rect x="6" y="6" width="158" height="158" rx="34" fill="none" stroke="#ffffff" stroke-width="12"/>
<rect x="6" y="6" width="158" height="158" rx="34" fill="none" {stroke(5)}/>
{play_badge(140, 140, 24)}''')


if __name__ == "__main__":
    main()
