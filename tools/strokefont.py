"""A small single-stroke capital font for pictures that carry text a parent reads (the privacy
policy). The game's picture loader does not draw SVG <text>, so letters become stroked paths.
Glyphs sit on a 4 x 6 grid, y up, baseline 0."""

G = {
    "A": [[(0, 0), (0, 4), (2, 6), (4, 4), (4, 0)], [(0, 3), (4, 3)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(3, 3), (4, 2), (4, 1), (3, 0), (0, 0)]],
    "C": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1)]],
    "D": [[(0, 0), (0, 6), (2, 6), (4, 4), (4, 2), (2, 0), (0, 0)]],
    "E": [[(4, 6), (0, 6), (0, 0), (4, 0)], [(0, 3), (3, 3)]],
    "F": [[(4, 6), (0, 6), (0, 0)], [(0, 3), (3, 3)]],
    "G": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0), (3, 0), (4, 1), (4, 3), (2, 3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(1, 6), (3, 6)], [(2, 6), (2, 0)], [(1, 0), (3, 0)]],
    "J": [[(4, 6), (4, 1), (3, 0), (1, 0), (0, 1)]],
    "K": [[(0, 0), (0, 6)], [(4, 6), (0, 2)], [(1, 3), (4, 0)]],
    "L": [[(0, 6), (0, 0), (4, 0)]],
    "M": [[(0, 0), (0, 6), (2, 3), (4, 6), (4, 0)]],
    "N": [[(0, 0), (0, 6), (4, 0), (4, 6)]],
    "O": [[(1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 1), (3, 0), (1, 0)]],
    "P": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)]],
    "Q": [[(1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5), (4, 1), (3, 0), (1, 0)], [(2, 2), (4, 0)]],
    "R": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(2, 3), (4, 0)]],
    "S": [[(4, 5), (3, 6), (1, 6), (0, 5), (0, 4), (1, 3), (3, 3), (4, 2), (4, 1), (3, 0), (1, 0), (0, 1)]],
    "T": [[(0, 6), (4, 6)], [(2, 6), (2, 0)]],
    "U": [[(0, 6), (0, 1), (1, 0), (3, 0), (4, 1), (4, 6)]],
    "V": [[(0, 6), (2, 0), (4, 6)]],
    "W": [[(0, 6), (1, 0), (2, 4), (3, 0), (4, 6)]],
    "X": [[(0, 6), (4, 0)], [(4, 6), (0, 0)]],
    "Y": [[(0, 6), (2, 3), (4, 6)], [(2, 3), (2, 0)]],
    "Z": [[(0, 6), (4, 6), (0, 0), (4, 0)]],
    ",": [[(2, 0.6), (1.2, -1)]],
    "-": [[(1, 3), (3, 3)]],
    "'": [[(2, 6), (2, 4.6)]],
    ".": "dot0",
    ":": "dot2",
}
ADVANCE = 6
SPACE = 4


def width(text):
    return sum(SPACE if c == " " else ADVANCE for c in text) - 2


def text_paths(text, x, y, size, color, stroke_w=None):
    """SVG for one line of capitals; (x, y) is the left end of the baseline in pixels, `size` the
    cap height in pixels."""
    u = size / 6.0
    sw = stroke_w or max(2.0, size * 0.16)
    parts = []
    cx = x
    for ch in text.upper():
        if ch == " ":
            cx += SPACE * u
            continue
        g = G.get(ch)
        if g is None:
            raise ValueError(f"no glyph for {ch!r}")
        if isinstance(g, str):
            dots = [0.3] if g == "dot0" else [0.6, 4.0]
            for dy in dots:
                parts.append(f'<circle cx="{cx + 2 * u:.1f}" cy="{y - dy * u:.1f}" r="{sw * 0.62:.1f}" fill="{color}"/>')
        else:
            for line in g:
                d = " ".join(f"{'M' if i == 0 else 'L'}{cx + px * u:.1f} {y - py * u:.1f}" for i, (px, py) in enumerate(line))
                parts.append(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{sw:.1f}" '
                             'stroke-linecap="round" stroke-linejoin="round"/>')
        cx += ADVANCE * u
    return "\n".join(parts)
