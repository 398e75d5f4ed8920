#!/usr/bin/python3
"""Writes the game's vector art into content/art/: icons, ticket symbols, dice, cards, marks, letter tiles, the
scratch foil, the logo, the digit glyphs of the rich-text sprite tags and the sprite-asset table (sprites.json).

Run from anywhere: /usr/bin/python3 tools/artgen.py (needs Debian's python3-fonttools, a developer tool only). The output is committed; run it again after
changing a drawing here.
Everything is flat vector shapes in the look's palette: one highlight per shape and one outline weight. Letters
and digits are DejaVu Sans Bold outlines (the game's own font), turned into paths so the files need no font.
Only SVG features that SDL_image's rasteriser draws are used: paths and basic shapes, linear and radial gradients,
fill and stroke with opacity, transforms. No text, filters, clip paths or patterns.
"""
import json
import math
import os
import sys

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "art")
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Palette (see the design's look page).
GOLD, GOLD_RIM, GOLD_LIGHT, GOLD_DEEP = "#FFD54A", "#B8860B", "#FFF0A8", "#F0A820"
CYAN, CYAN_RIM, CYAN_LIGHT = "#3EC6FF", "#1877B5", "#B8ECFF"
RED, RED_RIM, RED_LIGHT = "#E84545", "#9E1F2C", "#FF9A9A"
GREEN, GREEN_RIM = "#34C759", "#1E8E34"
BLUE, BLUE_RIM = "#3D7BF7", "#2553C9"
ORANGE, ORANGE_RIM = "#FF9F1C", "#E0680A"
PANEL, INK = "#2A1F5C", "#1B1140"
PANEL_RIM = "#F5C542"
SILVER_TOP, SILVER_BOTTOM = "#C9CED6", "#9AA1AD"
WHITE, MUTED = "#FFFFFF", "#B9B3D9"

STROKE = 8  # the one outline weight, in a 256 x 256 box
SIZE = 256

_font = None


def font():
    global _font
    if _font is None:
        if not os.path.exists(FONT):
            sys.exit("artgen: the font %s is missing (Debian package fonts-dejavu-core)" % FONT)
        _font = TTFont(FONT)
    return _font


def text_path(text, size, cx, baseline, spacing=0.0):
    """Path data of text set in DejaVu Sans Bold at a size in px, centred on cx, with its baseline at baseline."""
    f = font()
    glyphs = f.getGlyphSet()
    cmap = f.getBestCmap()
    scale = size / f["head"].unitsPerEm
    names = [cmap[ord(c)] for c in text]
    widths = [glyphs[n].width * scale for n in names]
    total = sum(widths) + spacing * size * (len(text) - 1)
    x = cx - total / 2
    parts = []
    for name, w in zip(names, widths):
        pen = SVGPathPen(glyphs)
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, x, baseline)))
        parts.append(pen.getCommands())
        x += w + spacing * size
    return " ".join(parts), total


def i_dot_centre(text, size, cx, baseline, spacing=0.0):
    """Centre of the dot of the first "i" of text laid out as text_path lays it out."""
    from fontTools.pens.boundsPen import BoundsPen
    f = font()
    glyphs = f.getGlyphSet()
    cmap = f.getBestCmap()
    scale = size / f["head"].unitsPerEm
    widths = [glyphs[cmap[ord(c)]].width * scale for c in text]
    x = cx - (sum(widths) + spacing * size * (len(text) - 1)) / 2
    for c, w in zip(text, widths):
        if c == "i":
            pen = BoundsPen(glyphs)
            glyphs[cmap[ord("i")]].draw(pen)
            x0, _, x1, top = pen.bounds
            xpen = BoundsPen(glyphs)
            glyphs[cmap[ord("x")]].draw(xpen)
            xheight = xpen.bounds[3]
            return x + (x0 + x1) / 2 * scale, baseline - (top + xheight) / 2 * scale - 0.04 * size
        x += w + spacing * size
    raise ValueError("no i in " + text)


class Svg:
    def __init__(self, w=SIZE, h=SIZE):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def gid(self):
        self.n += 1
        return "g%d" % self.n

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        i = self.gid()
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%g"' % a if a < 1 else "")
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        # Bounding-box fractions are written as percentages: the rasteriser reads bare numbers as pixels.
        self.defs.append('<linearGradient id="%s" x1="%g%%" y1="%g%%" x2="%g%%" y2="%g%%">%s</linearGradient>'
                         % (i, x1 * 100, y1 * 100, x2 * 100, y2 * 100, s))
        return "url(#%s)" % i

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5):
        i = self.gid()
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (o, c, ' stop-opacity="%g"' % a if a < 1 else "")
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        self.defs.append('<radialGradient id="%s" cx="%g%%" cy="%g%%" r="%g%%">%s</radialGradient>'
                         % (i, cx * 100, cy * 100, r * 100, s))
        return "url(#%s)" % i

    def add(self, tag, fill="none", stroke=None, sw=STROKE, opacity=1.0, extra="", **attrs):
        a = " ".join('%s="%s"' % (k.replace("_", "-"), _fmt(v)) for k, v in attrs.items())
        st = ' stroke="%s" stroke-width="%g" stroke-linejoin="round" stroke-linecap="round"' % (stroke, sw) \
            if stroke else ""
        op = ' opacity="%g"' % opacity if opacity < 1 else ""
        self.body.append('<%s %s fill="%s"%s%s%s/>' % (tag, a, fill, st, op, extra))

    def path(self, d, fill="none", stroke=None, sw=STROKE, opacity=1.0, **attrs):
        self.add("path", fill, stroke, sw, opacity, d=d, **attrs)

    def circle(self, cx, cy, r, fill="none", stroke=None, sw=STROKE, opacity=1.0):
        self.add("circle", fill, stroke, sw, opacity, cx=cx, cy=cy, r=r)

    def ellipse(self, cx, cy, rx, ry, fill="none", stroke=None, sw=STROKE, opacity=1.0, rotate=0):
        extra = ' transform="rotate(%g %g %g)"' % (rotate, cx, cy) if rotate else ""
        self.add("ellipse", fill, stroke, sw, opacity, extra, cx=cx, cy=cy, rx=rx, ry=ry)

    def rect(self, x, y, w, h, r=0, fill="none", stroke=None, sw=STROKE, opacity=1.0):
        self.add("rect", fill, stroke, sw, opacity, x=x, y=y, width=w, height=h, rx=r, ry=r)

    def poly(self, pts, fill="none", stroke=None, sw=STROKE, opacity=1.0):
        self.path("M" + " L".join("%s %s" % (_fmt(x), _fmt(y)) for x, y in pts) + " Z", fill, stroke, sw, opacity)

    def highlight(self, cx, cy, rx, ry, opacity=0.45, rotate=-30):
        """The one highlight: a soft white ellipse near the top left of a shape."""
        self.ellipse(cx, cy, rx, ry, fill=WHITE, opacity=opacity, rotate=rotate)

    def text(self, s, size, cx, baseline, fill, stroke=None, sw=STROKE, spacing=0.0):
        d, _ = text_path(s, size, cx, baseline, spacing)
        if stroke:
            self.path(d, fill=stroke, stroke=stroke, sw=sw)
        self.path(d, fill=fill)

    def write(self, name):
        out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
               % (self.w, self.h, self.w, self.h)]
        if self.defs:
            out.append("<defs>" + "".join(self.defs) + "</defs>")
        out.extend(self.body)
        out.append("</svg>\n")
        path = os.path.join(OUT, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("\n".join(out))
        WRITTEN.append(name)


def _fmt(v):
    if isinstance(v, float):
        return ("%.2f" % v).rstrip("0").rstrip(".")
    return str(v)


WRITTEN = []


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180.0 * i / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star(cx, cy, ro, ri, n=5):
    """A star path with softly rounded points (quadratic corners)."""
    pts = star_points(cx, cy, ro, ri, n)
    d = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * 0.12, p1[1] + (p0[1] - p1[1]) * 0.12)
        b = (p1[0] + (p2[0] - p1[0]) * 0.12, p1[1] + (p2[1] - p1[1]) * 0.12)
        d.append(("M" if i == 0 else "L") + "%.1f %.1f Q%.1f %.1f %.1f %.1f" % (a[0], a[1], p1[0], p1[1], b[0], b[1]))
    return " ".join(d) + " Z"


# ---------------------------------------------------------------------------------------------------------------
# Icons


def coin(name="coin"):
    s = Svg()
    s.circle(128, 128, 112, fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
    s.circle(128, 128, 82, fill=s.linear([(0, GOLD_DEEP), (1, GOLD)]), stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.path(rounded_star(128, 130, 54, 24), fill=GOLD_LIGHT, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.highlight(86, 72, 40, 20)
    s.write(name)


def diamond(name="diamond"):
    s = Svg()
    top, mid, bot = 44, 100, 226
    outline = [(56, top), (200, top), (240, mid), (128, bot), (16, mid)]
    s.poly(outline, fill=s.linear([(0, CYAN_LIGHT), (0.45, CYAN), (1, CYAN_RIM)]), stroke=CYAN_RIM)
    # Facets: crown triangles and pavilion.
    s.poly([(56, top), (92, mid), (16, mid)], fill=CYAN_LIGHT, opacity=0.7)
    s.poly([(92, mid), (128, top), (164, mid)], fill=WHITE, opacity=0.35)
    s.poly([(200, top), (240, mid), (164, mid)], fill=CYAN_RIM, opacity=0.35)
    s.poly([(92, mid), (164, mid), (128, bot)], fill=CYAN_LIGHT, opacity=0.45)
    s.poly([(164, mid), (240, mid), (128, bot)], fill=CYAN_RIM, opacity=0.3)
    for a, b in [((16, mid), (240, mid)), ((56, top), (92, mid)), ((128, top), (92, mid)), ((128, top), (164, mid)),
                 ((200, top), (164, mid)), ((92, mid), (128, bot)), ((164, mid), (128, bot))]:
        s.path("M%g %g L%g %g" % (a + b), stroke=CYAN_RIM, sw=STROKE * 0.5)
    s.highlight(70, 66, 22, 10, 0.6)
    s.write(name)


def star(name="star", fill=GOLD, rim=GOLD_RIM, light=GOLD_LIGHT):
    s = Svg()
    s.path(rounded_star(128, 138, 118, 52), fill=s.linear([(0, light), (0.55, fill), (1, GOLD_DEEP)]), stroke=rim)
    s.highlight(98, 92, 26, 14, 0.55)
    s.write(name)


def padlock():
    s = Svg()
    s.path("M76 118 V84 A52 52 0 0 1 180 84 V118", stroke="#5A5F6E", sw=30)
    s.path("M76 118 V84 A52 52 0 0 1 180 84 V118", stroke="#C9CED6", sw=14)
    s.rect(40, 112, 176, 124, 28, fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
    s.path("M128 146 a20 20 0 0 1 12 36 l6 30 h-36 l6 -30 a20 20 0 0 1 12 -36 Z", fill=INK)
    s.highlight(82, 134, 28, 10, 0.5, -10)
    s.write("padlock")


def chest():
    s = Svg()
    wood = s.linear([(0, "#C97A3A"), (1, "#8A4A1C")])
    s.path("M28 112 Q28 44 128 44 Q228 44 228 112 Z", fill=s.linear([(0, "#E0944F"), (1, "#A65A24")]),
           stroke="#5C2E0E")
    s.rect(28, 112, 200, 110, 14, fill=wood, stroke="#5C2E0E")
    for x in (58, 178):
        s.rect(x, 48, 20, 172, 4, fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.6)
    s.path("M28 112 H228", stroke="#5C2E0E", sw=STROKE)
    s.rect(106, 96, 44, 54, 10, fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.circle(128, 118, 7, fill=INK)
    s.rect(125, 118, 6, 18, 2, fill=INK)
    s.highlight(96, 66, 40, 10, 0.35, -8)
    s.write("chest")


def piggy():
    s = Svg()
    pink, rim, light = "#FF8FB1", "#C2466E", "#FFD0DE"
    for x in (78, 158):
        s.rect(x, 180, 28, 44, 10, fill=pink, stroke=rim)
    s.path("M70 84 L84 40 L114 74 Z", fill=pink, stroke=rim)
    s.ellipse(124, 136, 100, 80, fill=s.linear([(0, light), (0.5, pink), (1, "#F06A96")]), stroke=rim)
    s.ellipse(212, 140, 24, 30, fill="#FFB3CA", stroke=rim)
    s.ellipse(206, 134, 5, 8, fill=rim)
    s.ellipse(218, 146, 5, 8, fill=rim)
    s.circle(166, 112, 9, fill=INK)
    s.rect(98, 62, 56, 12, 6, fill=rim)
    s.path("M24 130 q-18 -10 -6 -26", stroke=rim, sw=STROKE)
    s.highlight(84, 104, 30, 14, 0.5)
    s.write("piggy")


def gift():
    s = Svg()
    box = s.linear([(0, "#FF7A7A"), (1, "#C62F3B")])
    s.rect(36, 112, 184, 116, 12, fill=box, stroke=RED_RIM)
    s.rect(24, 80, 208, 44, 12, fill=s.linear([(0, "#FF9A9A"), (1, RED)]), stroke=RED_RIM)
    s.rect(112, 80, 32, 148, 4, fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.6)
    s.path("M128 80 C96 30 52 52 76 80 Z", fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.path("M128 80 C160 30 204 52 180 80 Z", fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.highlight(66, 94, 30, 8, 0.5, -5)
    s.write("gift")


def gear():
    s = Svg()
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / 2
        r = 112 if (i % 4) in (1, 2) else 86
        pts.append((128 + r * math.cos(a), 128 + r * math.sin(a)))
    s.poly(pts, fill=s.linear([(0, "#D5D9E6"), (1, "#7E86A0")]), stroke="#4A5068")
    s.circle(128, 128, 34, fill=PANEL, stroke="#4A5068")
    s.highlight(96, 80, 30, 12, 0.45)
    s.write("gear")


def trophy():
    s = Svg()
    g = s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)])
    s.path("M64 60 H32 Q28 120 84 130", stroke=GOLD_RIM, sw=22)
    s.path("M192 60 H224 Q228 120 172 130", stroke=GOLD_RIM, sw=22)
    s.path("M64 60 H32 Q28 120 84 130", stroke=GOLD, sw=10)
    s.path("M192 60 H224 Q228 120 172 130", stroke=GOLD, sw=10)
    s.path("M56 32 H200 V84 Q200 164 128 164 Q56 164 56 84 Z", fill=g, stroke=GOLD_RIM)
    s.rect(112, 160, 32, 34, 4, fill=GOLD_DEEP, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.rect(68, 190, 120, 40, 10, fill=s.linear([(0, "#7A4A12"), (1, "#4A2A08")]), stroke="#2B1A05")
    s.path(rounded_star(128, 92, 34, 15), fill=GOLD_LIGHT, stroke=GOLD_RIM, sw=STROKE * 0.6)
    s.highlight(84, 64, 18, 26, 0.45, 0)
    s.write("trophy")


def arrow():
    s = Svg()
    s.path("M40 100 H140 V48 L228 128 L140 208 V156 H40 Q28 156 28 144 V112 Q28 100 40 100 Z",
           fill=s.linear([(0, WHITE), (1, "#E4E0F5")]), stroke=PANEL)
    s.highlight(78, 112, 34, 6, 0.5, 0)
    s.write("arrow")


def hand():
    """A pointing hand: the index finger stretched up and to the right beside the thumb, the other fingers curled
    into the palm, tilted as a pointer."""
    s = Svg()
    rim = PANEL
    fill = s.linear([(0, WHITE), (1, "#DCD7F0")])
    body = []
    # The index finger, leaning right, and the fist it grows from, with the thumb folded along its side.
    body.append(('M96 132 L96 40 Q96 20 116 20 Q136 20 136 40 L136 118', None))
    s.path("M96 140 L96 42 Q96 18 116 18 Q136 18 136 42 L136 122", fill=fill, stroke=rim)
    s.path("M80 132 Q80 114 100 114 H194 Q214 114 214 136 V184 Q214 238 156 238 H122 Q80 238 80 196 Z",
           fill=fill, stroke=rim)
    # The curled fingers: three knuckle lines across the fist, right of the pointing finger.
    for x in (160, 186):
        s.path("M%d 118 V150" % x, stroke=rim, sw=STROKE * 0.75)
    s.path("M138 118 V150", stroke=rim, sw=STROKE * 0.75)
    # The thumb folded over the front of the fist, beside the index finger.
    s.path("M82 152 Q56 146 54 170 Q58 196 112 196 Q132 196 134 180", fill=fill, stroke=rim)
    s.highlight(108, 52, 7, 20, 0.6, 0)
    s.write("hand_upright")
    # The drawing used by the hints, angled as a pointer.
    body_svg = open(os.path.join(OUT, "hand_upright.svg")).read()
    os.remove(os.path.join(OUT, "hand_upright.svg"))
    WRITTEN.remove("hand_upright")
    inner = body_svg.split(">", 1)[1].rsplit("</svg>", 1)[0]
    with open(os.path.join(OUT, "hand.svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">\n'
                '<g transform="rotate(-25 128 140) translate(4 6) scale(0.94)">%s</g>\n</svg>\n' % inner)
    WRITTEN.append("hand")


# ---------------------------------------------------------------------------------------------------------------
# Ticket symbols


def clover():
    s = Svg()
    leaf = s.linear([(0, "#7BE08F"), (1, GREEN_RIM)])
    s.path("M128 150 Q150 200 186 236", stroke="#1E6E2A", sw=16)
    for ang in (0, 90, 180, 270):
        s.body.append('<g transform="rotate(%d 128 124)">' % ang)
        s.path("M128 124 C100 108 76 80 90 56 C102 36 124 44 128 62 C132 44 154 36 166 56 C180 80 156 108 128 124 Z",
               fill=leaf, stroke="#14602A")
        s.body.append("</g>")
    s.circle(128, 124, 10, fill="#14602A")
    s.highlight(98, 62, 14, 8, 0.5)
    s.write("symbol_clover")


def horseshoe():
    s = Svg()
    d = "M60 40 V120 A68 68 0 0 0 196 120 V40"
    s.path(d, stroke="#5A5F6E", sw=56)
    s.path(d, stroke=s.linear([(0, "#F1F3F7"), (1, "#9AA1AD")]), sw=40)
    for x, y in [(60, 60), (60, 104), (196, 60), (196, 104), (92, 168), (164, 168)]:
        s.circle(x, y, 6, fill="#4A5068")
    s.rect(40, 24, 40, 24, 8, fill="#C9CED6", stroke="#5A5F6E", sw=STROKE * 0.75)
    s.rect(176, 24, 40, 24, 8, fill="#C9CED6", stroke="#5A5F6E", sw=STROKE * 0.75)
    s.highlight(56, 90, 6, 26, 0.6, 0)
    s.write("symbol_horseshoe")


def bell():
    s = Svg()
    s.circle(128, 214, 22, fill=GOLD_DEEP, stroke=GOLD_RIM)
    s.path("M128 28 C84 28 68 70 68 110 C68 150 56 170 32 192 H224 C200 170 188 150 188 110 C188 70 172 28 128 28 Z",
           fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)], 0, 0, 1, 0), stroke=GOLD_RIM)
    s.rect(112, 14, 32, 22, 10, fill=GOLD_DEEP, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.highlight(98, 88, 12, 34, 0.55, 10)
    s.write("symbol_bell")


def seven():
    s = Svg()
    d = "M48 36 H212 V72 Q150 140 130 228 H76 Q92 144 150 82 H48 Z"
    s.path(d, fill=s.linear([(0, "#FF8A8A"), (0.5, RED), (1, RED_RIM)]), stroke="#6A0F1A", sw=STROKE * 1.25)
    s.highlight(96, 54, 36, 7, 0.55, 0)
    s.write("symbol_seven")


def cherry():
    s = Svg()
    s.path("M86 150 Q110 70 168 36", stroke="#2E7D32", sw=10)
    s.path("M176 160 Q170 90 168 36", stroke="#2E7D32", sw=10)
    s.path("M168 36 Q206 18 228 48 Q196 66 168 36 Z", fill=GREEN, stroke=GREEN_RIM, sw=STROKE * 0.75)
    for cx, cy in ((80, 180), (176, 186)):
        s.circle(cx, cy, 50, fill=s.radial([(0, "#FF8080"), (0.6, RED), (1, "#9E1F2C")], 0.4, 0.35, 0.7),
                 stroke="#6A0F1A")
        s.highlight(cx - 18, cy - 20, 14, 8, 0.6)
    s.write("symbol_cherry")


def crown():
    s = Svg()
    d = "M32 200 L20 74 L80 124 L128 44 L176 124 L236 74 L224 200 Z"
    s.path(d, fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
    s.rect(28, 192, 200, 34, 8, fill=GOLD_DEEP, stroke=GOLD_RIM)
    for x, c in ((76, RED), (128, CYAN), (180, GREEN)):
        s.circle(x, 168, 14, fill=c, stroke=GOLD_RIM, sw=STROKE * 0.6)
    for x, y in ((20, 74), (128, 44), (236, 74)):
        s.circle(x, y, 12, fill=GOLD_LIGHT, stroke=GOLD_RIM, sw=STROKE * 0.6)
    s.highlight(84, 150, 30, 8, 0.5, 0)
    s.write("symbol_crown")


def heart():
    s = Svg()
    d = "M128 228 C60 176 16 136 16 88 C16 52 44 28 76 28 C100 28 118 42 128 62 C138 42 156 28 180 28 " \
        "C212 28 240 52 240 88 C240 136 196 176 128 228 Z"
    s.path(d, fill=s.linear([(0, "#FF8FA0"), (0.5, "#F0455A"), (1, "#B01C34")]), stroke="#6A0F1A")
    s.highlight(74, 70, 28, 14, 0.55)
    s.write("symbol_heart")


def moon():
    s = Svg()
    d = "M160 20 A108 108 0 1 0 236 168 A88 88 0 1 1 160 20 Z"
    s.path(d, fill=s.linear([(0, "#FFF6C8"), (0.6, "#FFE27A"), (1, "#E8B830")]), stroke=GOLD_RIM)
    s.circle(92, 150, 10, fill="#E8B830", opacity=0.7)
    s.circle(70, 104, 6, fill="#E8B830", opacity=0.7)
    s.highlight(64, 76, 10, 26, 0.5, 20)
    s.write("symbol_moon")


def gold_bar():
    s = Svg()
    s.poly([(20, 200), (64, 92), (192, 92), (236, 200)],
           fill=s.linear([(0, GOLD_LIGHT), (0.4, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
    s.poly([(64, 92), (192, 92), (176, 66), (80, 66)], fill=GOLD_LIGHT, stroke=GOLD_RIM)
    s.poly([(192, 92), (236, 200), (236, 176), (176, 66)], fill=GOLD_DEEP, stroke=GOLD_RIM)
    s.rect(96, 130, 64, 32, 6, fill=GOLD_DEEP, opacity=0.6)
    s.highlight(90, 110, 30, 6, 0.55, 0)
    s.write("symbol_goldbar")


def symbol_diamond():
    s = Svg()
    s.poly([(128, 16), (232, 128), (128, 240), (24, 128)],
           fill=s.linear([(0, "#FFB3E6"), (0.5, "#E84FB0"), (1, "#9C1F74")]), stroke="#6A0F4E")
    s.poly([(128, 16), (172, 128), (128, 240), (84, 128)], fill=WHITE, opacity=0.22)
    s.path("M24 128 H232 M128 16 L84 128 L128 240 L172 128 Z", stroke="#6A0F4E", sw=STROKE * 0.5)
    s.highlight(90, 84, 22, 9, 0.6, -45)
    s.write("symbol_diamond")


# ---------------------------------------------------------------------------------------------------------------
# Dice, cards, marks, tiles


def dice():
    spots = {1: [(0, 0)], 2: [(-1, -1), (1, 1)], 3: [(-1, -1), (0, 0), (1, 1)],
             4: [(-1, -1), (1, -1), (-1, 1), (1, 1)], 5: [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)],
             6: [(-1, -1), (1, -1), (-1, 0), (1, 0), (-1, 1), (1, 1)]}
    for n, pips in spots.items():
        s = Svg()
        s.rect(20, 20, 216, 216, 40, fill=s.linear([(0, WHITE), (1, "#DAD6EC")]), stroke=PANEL)
        for x, y in pips:
            s.circle(128 + 58 * x, 128 + 58 * y, 22, fill=RED if n == 1 else INK)
        s.highlight(70, 52, 36, 10, 0.6, 0)
        s.write("dice_%d" % n)


def suit_path(suit, cx, cy, k):
    """Path of a card suit centred at (cx, cy), about 2k wide."""
    def P(pts):
        return " ".join(c if isinstance(c, str) else "%.1f" % c for c in pts)
    if suit == "hearts":
        return P(["M", cx, cy + k, "C", cx - 1.3 * k, cy + 0.1 * k, cx - 1.1 * k, cy - 0.9 * k, cx - 0.5 * k,
                  cy - 0.9 * k, "C", cx - 0.2 * k, cy - 0.9 * k, cx, cy - 0.7 * k, cx, cy - 0.45 * k, "C", cx,
                  cy - 0.7 * k, cx + 0.2 * k, cy - 0.9 * k, cx + 0.5 * k, cy - 0.9 * k, "C", cx + 1.1 * k,
                  cy - 0.9 * k, cx + 1.3 * k, cy + 0.1 * k, cx, cy + k, "Z"])
    if suit == "diamonds":
        return P(["M", cx, cy - k, "Q", cx + 0.35 * k, cy - 0.35 * k, cx + 0.8 * k, cy, "Q", cx + 0.35 * k,
                  cy + 0.35 * k, cx, cy + k, "Q", cx - 0.35 * k, cy + 0.35 * k, cx - 0.8 * k, cy, "Q",
                  cx - 0.35 * k, cy - 0.35 * k, cx, cy - k, "Z"])
    if suit == "spades":
        return P(["M", cx, cy - k, "C", cx + 1.3 * k, cy - 0.1 * k, cx + 1.1 * k, cy + 0.75 * k, cx + 0.5 * k,
                  cy + 0.75 * k, "C", cx + 0.25 * k, cy + 0.75 * k, cx + 0.1 * k, cy + 0.6 * k, cx + 0.05 * k,
                  cy + 0.45 * k, "L", cx + 0.35 * k, cy + k, "L", cx - 0.35 * k, cy + k, "L", cx - 0.05 * k,
                  cy + 0.45 * k, "C", cx - 0.1 * k, cy + 0.6 * k, cx - 0.25 * k, cy + 0.75 * k, cx - 0.5 * k,
                  cy + 0.75 * k, "C", cx - 1.1 * k, cy + 0.75 * k, cx - 1.3 * k, cy - 0.1 * k, cx, cy - k, "Z"])
    # clubs: three lobes and a stem
    r = 0.42 * k
    lobes = [(cx, cy - 0.5 * k), (cx - 0.52 * k, cy + 0.22 * k), (cx + 0.52 * k, cy + 0.22 * k)]
    d = " ".join("M%.1f %.1f a%.1f %.1f 0 1 0 %.1f 0 a%.1f %.1f 0 1 0 %.1f 0 Z" % (x - r, y, r, r, 2 * r, r, r, -2 * r)
                 for x, y in lobes)
    d += P([" M", cx - 0.12 * k, cy, "L", cx + 0.12 * k, cy, "L", cx + 0.38 * k, cy + k, "L", cx - 0.38 * k,
            cy + k, "Z"])
    return d


SUIT_COLOUR = {"hearts": RED, "diamonds": RED, "clubs": INK, "spades": INK}


def cards():
    for suit in ("hearts", "diamonds", "clubs", "spades"):
        s = Svg()
        s.path(suit_path(suit, 128, 128, 100), fill=SUIT_COLOUR[suit])
        s.highlight(92, 80, 18, 9, 0.35)
        s.write("suit_%s" % suit)
    for rank in ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]:
        for colour, fill in (("red", RED), ("black", INK)):
            s = Svg()
            s.text(rank, 200 if rank != "10" else 170, 128, 204, fill, spacing=-0.06)
            s.write("rank_%s_%s" % (rank, colour))
    s = Svg(180, 256)
    s.rect(6, 6, 168, 244, 20, fill=s.linear([(0, WHITE), (1, "#ECE9F7")]), stroke="#C9C3E6", sw=STROKE * 0.75)
    s.highlight(50, 30, 36, 8, 0.8, 0)
    s.write("card_face")
    s = Svg(180, 256)
    s.rect(6, 6, 168, 244, 20, fill=s.linear([(0, BLUE), (1, BLUE_RIM)]), stroke=WHITE, sw=STROKE)
    s.rect(26, 26, 128, 204, 12, stroke=GOLD, sw=STROKE * 0.5)
    s.path(rounded_star(90, 128, 40, 18), fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.5)
    s.write("card_back")


def marks():
    s = Svg()
    d = "M56 56 L200 200 M200 56 L56 200"
    s.path(d, stroke="#6A0F1A", sw=56)
    s.path(d, stroke=s.linear([(0, "#FF8A8A"), (1, RED)]), sw=36)
    s.write("mark_x")
    s = Svg()
    s.circle(128, 128, 84, stroke=BLUE_RIM, sw=56)
    s.circle(128, 128, 84, stroke=s.linear([(0, "#8FB6FF"), (1, BLUE)]), sw=36)
    s.ellipse(92, 70, 20, 8, fill=WHITE, opacity=0.5, rotate=-35)
    s.write("mark_o")


def letter_tiles():
    for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        s = Svg()
        s.circle(128, 128, 114, fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
        s.circle(128, 128, 92, fill=WHITE, opacity=0.18)
        s.text(c, 150, 128, 182, INK)
        s.highlight(82, 66, 34, 14, 0.45)
        s.write("tile_%s" % c)


# ---------------------------------------------------------------------------------------------------------------
# Scratch foil, logo, sparkle


def foil(name, tint=None, w=600, h=400):
    """The scratch cover: silver foil with the faint diagonal pattern and the motif of a coin scraping a wavy trail.
    No words: the call to scratch is a translated label over it."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.linear([(0, SILVER_TOP), (1, SILVER_BOTTOM)]))
    if tint:
        s.rect(0, 0, w, h, 0, fill=s.linear([(0, tint[0]), (1, tint[1])], 0, 0, 1, 1), opacity=0.22)
    for x in range(-h, w, 28):
        s.path("M%d %d L%d 0" % (x, h, x + h), stroke=WHITE, sw=6, opacity=0.12)
    cy = h * 0.40
    k = w / 600.0
    d = "M%g %g Q%g %g %g %g T%g %g T%g %g" % (170 * k, cy, 215 * k, cy - 45 * k, 260 * k, cy, 350 * k, cy, 440 * k, cy)
    s.path(d, stroke="#7E8594", sw=14 * k)
    s.path(d, stroke=WHITE, sw=5 * k, opacity=0.7)
    s.circle(440 * k, cy, 36 * k, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), stroke=GOLD_RIM, sw=6 * k)
    s.circle(440 * k, cy, 22 * k, stroke=GOLD_RIM, sw=4 * k)
    s.rect(6, 6, w - 12, h - 12, 18, stroke="#FFFFFF", sw=5, opacity=0.35)
    s.write(name)


def scratch_foil():
    foil("scratch_foil")


def load_catalogue():
    with open(os.path.join(ROOT, "content", "tickets.json")) as f:
        return json.load(f)["tickets"]


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(int(round(x + (y - x) * t)) for x, y in zip(ca, cb))


def slug(name):
    return "".join(c if c.isalnum() else "_" for c in name.lower())


def ticket_art():
    """The ticket art package tickets_lq: per ticket of the catalogue its background in its two-colour theme (a
    glossy card with a gold rim, a header band and a play panel) and its scratch cover, foil tinted with the theme,
    named by the package's rule (the ticket's id + 1, "_", a name), and the art table SpriteDB.json listing the
    pairs at the same index, sorted by the scratch layer's name."""
    w, h = 520, 840
    pairs = []
    for t in load_catalogue():
        base = "%d_%s" % (t["id"] + 1, slug(t["name"]))
        pairs.append((base + "_fg", base + "_bg"))
        top, bottom = t["look"]["theme"]
        s = Svg(w, h)
        s.rect(4, 4, w - 8, h - 8, 40, fill=s.linear([(0, top), (1, bottom)]), stroke=GOLD_RIM, sw=8)
        s.rect(14, 14, w - 28, h - 28, 32, stroke=GOLD, sw=4, opacity=0.9)
        # Rays from the header, the theme's light colour.
        for i in range(9):
            a = -70 + i * 17.5
            s.path("M260 120 L%g %g L%g %g Z" % (260 + 900 * __import__("math").sin(__import__("math").radians(a - 4)),
                                               120 - 900 * __import__("math").cos(__import__("math").radians(a - 4)),
                                               260 + 900 * __import__("math").sin(__import__("math").radians(a + 4)),
                                               120 - 900 * __import__("math").cos(__import__("math").radians(a + 4))),
                   fill=WHITE, opacity=0.06)
        s.rect(24, 24, w - 48, 170, 26, fill=s.linear([(0, mix(top, "#FFFFFF", 0.25)), (1, top)]), opacity=0.55)
        s.highlight(130, 52, 90, 16, 0.35, 0)
        # The play panel under the cover.
        s.rect(20, 200, w - 40, 600, 26, fill=s.linear([(0, mix(bottom, INK, 0.55)), (1, mix(bottom, INK, 0.75))]),
               stroke=GOLD, sw=4)
        # Sparkles in the corners.
        for (x, y, r) in ((40, 214, 10), (w - 40, 214, 10), (44, 790, 8), (w - 44, 790, 8)):
            s.poly(star_points(x, y, r, r * 0.4, 4), fill=GOLD_LIGHT, opacity=0.9)
        s.write("tickets_lq/" + base + "_bg")
        foil("tickets_lq/" + base + "_fg", (top, bottom), 480, 590)
    pairs.sort()
    table = {"ticketsFG": [fg for fg, _ in pairs], "ticketsBG": [bg for _, bg in pairs]}
    with open(os.path.join(OUT, "tickets_lq", "SpriteDB.json"), "w") as f:
        json.dump(table, f, indent=2)
        f.write("\n")


def card_parts():
    """Cell tiles and card overlays."""
    s = Svg(200, 200)
    s.rect(8, 8, 184, 184, 34, fill=s.linear([(0, "#FFFFFF"), (1, "#E6E1F7")]), stroke="#FFFFFF", sw=4, opacity=0.16)
    s.write("cell_tile")
    # A light tile for cells whose text is the muted slate of letters and multipliers.
    s = Svg(200, 200)
    s.rect(8, 8, 184, 184, 34, fill=s.linear([(0, "#FFFFFF"), (1, "#DCD6F2")]), stroke=GOLD, sw=6)
    s.highlight(60, 40, 40, 10, 0.5, 0)
    s.write("cell_tile_light")
    s = Svg(200, 200)
    s.circle(100, 100, 92, fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM, sw=8)
    s.circle(100, 100, 72, fill=WHITE, opacity=0.22)
    s.highlight(66, 52, 26, 10, 0.45)
    s.write("cell_disc")
    s = Svg(200, 200)
    s.rect(6, 6, 188, 188, 30, fill=WHITE, opacity=0.14)
    s.write("board_tile")
    s = Svg(520, 840)
    s.rect(4, 4, 512, 832, 40, fill=INK)
    s.write("card_shade")
    s = Svg(520, 840)
    s.rect(4, 4, 512, 832, 40, fill=s.linear([(0, PANEL), (1, INK)]), stroke=GOLD, sw=8)
    s.write("card_back_side")


def logo():
    w, h = 900, 420
    s = Svg(w, h)
    d, width = text_path("Quibb", 250, w / 2, 300, -0.02)
    # Shadow, thick outline, then the glossy gold face with a hard gloss line across its middle.
    s.body.append('<g transform="translate(0 14)">')
    s.path(d, fill="#0D0826", stroke="#0D0826", sw=44, opacity=0.55)
    s.body.append("</g>")
    s.path(d, fill=PANEL, stroke=PANEL, sw=40)
    s.path(d, fill=ORANGE_RIM, stroke=ORANGE_RIM, sw=20)
    s.path(d, fill=s.linear([(0, "#FFF7C2"), (0.46, "#FFE066"), (0.5, "#FFC21C"), (1, "#F08A0A")], 0, 0.2, 0, 0.95))
    # A star dots the i.
    ix, dot_y = i_dot_centre("Quibb", 250, w / 2, 300, -0.02)
    s.path(rounded_star(ix, dot_y, 46, 19), fill=WHITE, stroke=PANEL, sw=10)
    s.path(rounded_star(ix, dot_y, 46, 19), fill=s.linear([(0, WHITE), (1, "#FFF0A8")]), stroke=GOLD, sw=5)
    s.write("logo")


def sparkle():
    s = Svg(128, 128)
    s.circle(64, 64, 60, fill=s.radial([(0, WHITE, 0.8), (0.35, "#FFF0A8", 0.35), (1, "#FFD54A", 0)]))
    s.path("M64 4 Q70 58 124 64 Q70 70 64 124 Q58 70 4 64 Q58 58 64 4 Z", fill=WHITE)
    s.write("sparkle")
    s = Svg(128, 128)
    s.circle(64, 64, 64, fill=s.radial([(0, WHITE, 1), (0.5, WHITE, 0.35), (1, WHITE, 0)]))
    s.write("glow")


def rays():
    """The burst of light behind the big-win titles: white wedges from the centre, fading outwards. One path, so
    the gradient spans the whole drawing rather than each wedge."""
    s = Svg(512, 512)
    n = 16
    d = []
    for k in range(n):
        a0 = math.radians(360.0 * k / n - 360.0 / n / 4)
        a1 = math.radians(360.0 * k / n + 360.0 / n / 4)
        d.append("M256 256 L%s %s L%s %s Z" % (_fmt(256 + 256 * math.cos(a0)), _fmt(256 + 256 * math.sin(a0)),
                                               _fmt(256 + 256 * math.cos(a1)), _fmt(256 + 256 * math.sin(a1))))
    s.path(" ".join(d), fill=s.radial([(0, WHITE, 0.9), (0.55, WHITE, 0.35), (1, WHITE, 0)]))
    s.write("rays")


# ---------------------------------------------------------------------------------------------------------------
# Missions, the main menu's buttons, the loading spinner and the digit wheel


def coin_at(s, cx, cy, r):
    """A coin face of radius r at (cx, cy), drawn as the coin icon is."""
    k = r / 112.0
    s.circle(cx, cy, r, fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM,
             sw=STROKE * max(k, 0.6))
    s.circle(cx, cy, r * 0.73, fill=s.linear([(0, GOLD_DEEP), (1, GOLD)]), stroke=GOLD_RIM, sw=STROKE * 0.75 * k)
    s.path(rounded_star(cx, cy + 2 * k, 48 * k, 21 * k), fill=GOLD_LIGHT, stroke=GOLD_RIM, sw=STROKE * 0.6 * k)
    s.highlight(cx - 40 * k, cy - 52 * k, 34 * k, 16 * k)


def coin_edge(s, cx, cy, rx, ry):
    """A coin lying flat, seen from the side: its rim and its top face."""
    s.ellipse(cx, cy + ry * 0.55, rx, ry, fill=GOLD_DEEP, stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.ellipse(cx, cy, rx, ry, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD)]), stroke=GOLD_RIM, sw=STROKE * 0.75)
    s.ellipse(cx, cy, rx * 0.62, ry * 0.62, fill=GOLD, opacity=0.8)


def coin_piles():
    """The reward icons of the missions: a small pile of coins and a big heap with a coin standing in front."""
    s = Svg()
    for cx, cy in [(80, 196), (176, 196), (128, 206)]:
        for k in range(3):
            coin_edge(s, cx, cy - k * 20, 58, 24)
    coin_at(s, 128, 104, 70)
    s.write("coins_small")
    s = Svg()
    s.path("M20 236 Q30 120 128 92 Q226 120 236 236 Z", fill=s.linear([(0, GOLD), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
    for cx, cy, rx in [(64, 214, 40), (192, 214, 40), (128, 190, 44), (92, 160, 34), (164, 160, 34)]:
        coin_edge(s, cx, cy, rx, rx * 0.42)
    coin_at(s, 82, 132, 52)
    coin_at(s, 170, 118, 60)
    s.highlight(72, 168, 30, 8, 0.35, -15)
    s.write("coins_big")


def diamonds_pile():
    s = Svg()

    def gem(cx, cy, w):
        k = w / 224.0
        top, mid, bot = cy - 84 * k, cy - 28 * k, cy + 98 * k
        l, r = cx - 112 * k, cx + 112 * k
        s.poly([(cx - 72 * k, top), (cx + 72 * k, top), (r, mid), (cx, bot), (l, mid)],
               fill=s.linear([(0, CYAN_LIGHT), (0.45, CYAN), (1, CYAN_RIM)]), stroke=CYAN_RIM, sw=STROKE * 0.8)
        s.poly([(cx - 36 * k, mid), (cx, top), (cx + 36 * k, mid)], fill=WHITE, opacity=0.35)
        s.poly([(cx - 36 * k, mid), (cx + 36 * k, mid), (cx, bot)], fill=CYAN_LIGHT, opacity=0.45)
        s.path("M%s %s L%s %s" % (_fmt(l), _fmt(mid), _fmt(r), _fmt(mid)), stroke=CYAN_RIM, sw=STROKE * 0.5)
        s.highlight(cx - 48 * k, top + 20 * k, 20 * k, 9 * k, 0.6)

    gem(74, 168, 132)
    gem(182, 168, 132)
    gem(128, 112, 176)
    s.write("diamonds_pile")


def stopwatch():
    s = Svg()
    s.rect(108, 10, 40, 30, 8, fill=s.linear([(0, "#D5D9E6"), (1, "#7E86A0")]), stroke="#4A5068")
    s.path("M196 52 L214 34", stroke="#4A5068", sw=22)
    s.path("M196 52 L214 34", stroke="#D5D9E6", sw=10)
    s.circle(128, 144, 100, fill=s.linear([(0, "#FFFFFF"), (1, "#DCD7F0")]), stroke=PANEL, sw=STROKE * 1.5)
    s.circle(128, 144, 80, stroke=MUTED, sw=STROKE * 0.5)
    for i in range(12):
        a = math.radians(30 * i)
        s.path("M%s %s L%s %s" % (_fmt(128 + 70 * math.sin(a)), _fmt(144 - 70 * math.cos(a)),
                                  _fmt(128 + 80 * math.sin(a)), _fmt(144 - 80 * math.cos(a))), stroke=PANEL,
               sw=STROKE * 0.6)
    s.path("M128 144 L128 86", stroke=RED, sw=STROKE * 1.2)
    s.path("M128 144 L170 160", stroke=PANEL, sw=STROKE * 1.2)
    s.circle(128, 144, 12, fill=PANEL)
    s.highlight(88, 96, 30, 12, 0.5)
    s.write("clock")


def hourglass():
    s = Svg()
    wood = s.linear([(0, "#E0944F"), (1, "#8A4A1C")])
    s.rect(40, 16, 176, 30, 12, fill=wood, stroke="#5C2E0E")
    s.rect(40, 210, 176, 30, 12, fill=wood, stroke="#5C2E0E")
    glass = "M64 46 Q64 112 118 128 Q64 144 64 210 H192 Q192 144 138 128 Q192 112 192 46 Z"
    s.path(glass, fill=CYAN_LIGHT, stroke=PANEL, sw=STROKE * 0.8, opacity=0.9)
    s.path("M92 86 Q128 104 164 86 Q156 112 128 122 Q100 112 92 86 Z", fill=GOLD)
    s.path("M128 130 V196", stroke=GOLD, sw=6)
    s.path("M80 206 Q128 160 176 206 Z", fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.5)
    s.highlight(86, 70, 8, 22, 0.7, 0)
    s.write("hourglass")


def check():
    s = Svg()
    s.circle(128, 128, 114, fill=s.linear([(0, "#7BE08F"), (0.5, GREEN), (1, GREEN_RIM)]), stroke="#145C24")
    s.path("M70 132 L112 174 L190 90", stroke="#145C24", sw=44)
    s.path("M70 132 L112 174 L190 90", stroke=WHITE, sw=26)
    s.highlight(86, 70, 36, 16, 0.45)
    s.write("check")


def play():
    s = Svg()
    s.circle(128, 128, 110, fill=s.linear([(0, "#FFFFFF"), (1, "#FFE2C4")]), stroke=ORANGE_RIM)
    s.path("M102 74 L186 128 L102 182 Z", fill=s.linear([(0, ORANGE), (1, ORANGE_RIM)]), stroke=ORANGE_RIM,
           sw=STROKE * 0.75)
    s.highlight(90, 70, 30, 12, 0.5)
    s.write("play")


def missions_icon():
    """The daily missions: a clipboard with a checklist, a gold star on its clip."""
    s = Svg()
    s.rect(40, 34, 176, 212, 22, fill=s.linear([(0, "#C97A3A"), (1, "#8A4A1C")]), stroke="#5C2E0E")
    s.rect(58, 56, 140, 172, 12, fill=s.linear([(0, WHITE), (1, "#E4E0F5")]), stroke=PANEL, sw=STROKE * 0.6)
    for i, y in enumerate((96, 142, 188)):
        s.rect(72, y - 16, 32, 32, 8, fill=WHITE, stroke=PANEL, sw=STROKE * 0.6)
        if i < 2:
            s.path("M78 %d L88 %d L102 %d" % (y, y + 10, y - 10), stroke=GREEN_RIM, sw=STROKE * 1.1)
        s.rect(116, y - 7, 68, 14, 7, fill=MUTED)
    s.rect(84, 14, 88, 44, 16, fill=s.linear([(0, "#D5D9E6"), (1, "#7E86A0")]), stroke="#4A5068")
    s.path(rounded_star(128, 36, 18, 8), fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.5)
    s.highlight(76, 80, 14, 30, 0.35, 0)
    s.write("missions")


def burst():
    """The floating mission button's spinning backing: a red twelve-pointed burst, and its soft shadow."""
    s = Svg()
    s.path(rounded_star(128, 128, 124, 96, 12), fill=s.radial([(0, "#FF7A7A"), (0.7, RED), (1, RED_RIM)]),
           stroke=RED_RIM, sw=STROKE * 0.6)
    s.write("burst_red")
    s = Svg()
    s.path(rounded_star(128, 128, 126, 100, 12), fill=INK, opacity=0.55)
    s.write("burst_shadow")


def menu_icons():
    """The leaderboard (a podium with the places) and the statistics (a bar chart)."""
    s = Svg()
    s.rect(92, 92, 72, 148, 10, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), stroke=GOLD_RIM)
    s.rect(20, 140, 72, 100, 10, fill=s.linear([(0, "#E8ECF4"), (1, "#9AA1AD")]), stroke="#5A5F6E")
    s.rect(164, 168, 72, 72, 10, fill=s.linear([(0, "#E0944F"), (1, "#8A4A1C")]), stroke="#5C2E0E")
    s.text("1", 64, 128, 186, INK)
    s.text("2", 56, 56, 208, INK)
    s.text("3", 52, 200, 222, INK)
    s.path(rounded_star(128, 50, 36, 16), fill=GOLD, stroke=GOLD_RIM, sw=STROKE * 0.6)
    s.write("leaderboard")
    s = Svg()
    s.rect(24, 24, 208, 208, 30, fill=s.linear([(0, WHITE), (1, "#DCD7F0")]), stroke=PANEL)
    for x, h, c, r in [(52, 70, GREEN, GREEN_RIM), (100, 120, BLUE, BLUE_RIM), (148, 94, ORANGE, ORANGE_RIM)]:
        s.rect(x, 200 - h, 36, h, 6, fill=c, stroke=r, sw=STROKE * 0.6)
    s.path("M44 116 L96 90 L136 104 L206 54", stroke=RED, sw=STROKE)
    s.circle(206, 54, 10, fill=RED)
    s.path("M44 204 H214", stroke=PANEL, sw=STROKE * 0.75)
    s.write("statistics")


def mission_flags():
    """The number badges of the mission rows: a gold ribbon flag with the slot's number."""
    for n in (1, 2, 3, 4):
        s = Svg(200, 256)
        s.path("M24 12 H176 V232 L100 192 L24 232 Z", fill=s.linear([(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DEEP)]),
               stroke=GOLD_RIM)
        s.path("M40 28 H160 V204 L100 172 L40 204 Z", fill=ORANGE_RIM, opacity=0.18)
        s.text(str(n), 130, 100, 150, PANEL, stroke=WHITE, sw=14)
        s.highlight(62, 52, 18, 30, 0.4, 0)
        s.write("mission_flag_%d" % n)


def spinner():
    """The loading spinner's twelve frames: a coin turning about its upright axis, front and back alike."""
    for i in range(12):
        s = Svg()
        k = abs(math.cos(math.pi * i / 12.0))
        w = max(k, 0.08)
        s.body.append('<g transform="translate(128 0) scale(%s 1) translate(-128 0)">' % _fmt(round(w, 3)))
        s.ellipse(128 + 10 * (1 - k), 128, 112, 112, fill=GOLD_DEEP, stroke=GOLD_RIM)
        s.body.append("</g>")
        s.body.append('<g transform="translate(128 0) scale(%s 1) translate(-128 0)">' % _fmt(round(w, 3)))
        coin_at(s, 128, 128, 108)
        s.body.append("</g>")
        s.write("spinner_%d" % i)


def slot_strip():
    """The digit wheel's strip: its thirteen symbols top to bottom, one 128 x 128 cell each."""
    symbols = ["$", "-", ".", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"]
    s = Svg(128, 128 * len(symbols))
    s.rect(0, 0, 128, 128 * len(symbols), fill=s.linear([(0, PANEL), (1, INK)]))
    for i, c in enumerate(symbols):
        fill = GOLD if c == "$" else WHITE
        s.text(c, 104, 64, 128 * i + 100, fill, stroke=INK, sw=12)
    s.write("slot_strip")


def slot_reel_art():
    """The slot reels: the drum face behind the pictures (ivory with faint bands every 64 px, so the picture
    continues across its top and bottom edges when it scrolls), the cylinder's shading over the window (dark at the
    top and bottom, clear in the middle row) and the machine's icon for the main menu."""
    s = Svg(256, 256)
    s.rect(0, 0, 256, 256, fill=s.linear([(0, "#FFF8E6"), (0.5, WHITE), (1, "#FFF8E6")], 0, 0, 1, 0))
    for y in (0, 64, 128, 192):
        s.rect(0, y, 256, 6, fill="#E9DFC4", opacity=0.8)
        s.rect(0, y + 32, 256, 2, fill="#F3EAD2", opacity=0.8)
    s.write("slot_drum")
    s = Svg(64, 256)
    s.add("rect", x=0, y=0, width=64, height=256,
          fill=s.linear([(0, INK, 0.92), (0.3, INK, 0.0), (0.7, INK, 0.0), (1, INK, 0.92)]))
    s.write("slot_shade")
    # The machine: a red cabinet with a gold top, a window of three sevens and a lever.
    s = Svg()
    s.rect(36, 56, 160, 176, 24, fill=s.linear([(0, RED_LIGHT), (0.25, RED), (1, RED_RIM)]), stroke=PANEL)
    s.rect(52, 28, 128, 44, 20, fill=s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), stroke=PANEL)
    s.rect(52, 96, 128, 72, 12, fill=WHITE, stroke=PANEL)
    for i in range(3):
        cx = 74 + 42 * i
        s.text("7", 52, cx, 152, RED, stroke=RED_RIM, sw=3)
    s.rect(64, 188, 104, 24, 12, fill=GOLD, stroke=PANEL)
    s.path("M196 84 H220 V156 H196", stroke=PANEL, sw=10)
    s.circle(220, 70, 18, fill=s.radial([(0, GOLD_LIGHT), (1, GOLD_DEEP)]), stroke=PANEL)
    s.highlight(90, 76, 30, 8)
    s.write("slot_machine")


def xp_stripes():
    """The experience bar's stripes: diagonal bands every 64 px, so the picture continues across its edges."""
    s = Svg(256, 64)
    for x in (0, 64, 128, 192):
        s.poly([(x, 64), (x + 32, 64), (x + 64, 0), (x + 32, 0)], fill=WHITE)
    s.write("xp_stripes")


# ---------------------------------------------------------------------------------------------------------------
# Digit glyphs of the rich-text sprite tags, and the sprite-asset table


def glyph(name, text, w=160, size=190, baseline=200, fill_top="#FFF7C2", fill_bottom="#F0A820"):
    s = Svg(w, 256)
    d, _ = text_path(text, size, w / 2, baseline)
    s.path(d, fill=PANEL, stroke=PANEL, sw=22)
    s.path(d, fill=s.linear([(0, fill_top), (0.5, GOLD), (1, fill_bottom)], 0, 0.25, 0, 0.8))
    s.write(name)


def glyphs():
    for digit in "0123456789":
        glyph("glyph_%s" % digit, digit)
    glyph("glyph_K", "K", 180)
    glyph("glyph_M", "M", 210)
    glyph("glyph_plus", "+", 170)
    glyph("glyph_dot", ".", 80)
    # The frame glyph that stands before and after a prize: a small gold diamond ornament.
    s = Svg(90, 256)
    s.poly([(45, 96), (80, 140), (45, 184), (10, 140)], fill=s.linear([(0, GOLD_LIGHT), (1, GOLD_DEEP)]),
           stroke=PANEL, sw=10)
    s.write("glyph_frame")


def flags():
    """The country flags of the fake-win banner, simplified to flat shapes in a rounded frame with one gloss."""
    w, h = 240, 160
    def flag(name, draw):
        s = Svg(w, h)
        draw(s)
        s.rect(4, 4, w - 8, h - 8, 16, stroke=INK, sw=STROKE)
        s.highlight(60, 30, 44, 8, 0.3, 0)
        s.write("flag_" + name)

    def bands(colours, vertical=False):
        def draw(s):
            n = len(colours)
            for i, c in enumerate(colours):
                if vertical:
                    s.rect(4 + (w - 8) * i / n, 4, (w - 8) / n + 0.5, h - 8, fill=c)
                else:
                    s.rect(4, 4 + (h - 8) * i / n, w - 8, (h - 8) / n + 0.5, fill=c)
        return draw

    def brazil(s):
        s.rect(4, 4, w - 8, h - 8, fill="#229E45")
        s.poly([(120, 20), (220, 80), (120, 140), (20, 80)], fill="#F8E509")
        s.circle(120, 80, 36, fill="#2B49A3")
        s.path("M86 74 Q120 62 154 84", stroke=WHITE, sw=6)

    def china(s):
        s.rect(4, 4, w - 8, h - 8, fill="#DE2910")
        s.poly(star_points(52, 50, 26, 10), fill="#FFDE00")
        for (x, y) in ((96, 22), (112, 40), (112, 66), (96, 84)):
            s.poly(star_points(x, y, 9, 3.6), fill="#FFDE00")

    def czechia(s):
        bands([WHITE, "#D7141A"])(s)
        s.poly([(4, 4), (124, 80), (4, 156)], fill="#11457E")

    def slovakia(s):
        bands([WHITE, "#0B4EA2", "#EE1C25"])(s)
        s.path("M56 40 H120 V92 Q120 122 88 134 Q56 122 56 92 Z", fill="#EE1C25", stroke=WHITE, sw=5)
        s.path("M85 56 H91 V68 H104 V74 H91 V86 H110 V92 H91 V112 H85 V92 H66 V86 H85 V74 H72 V68 H85 Z", fill=WHITE)
        s.path("M62 116 Q75 100 88 112 Q101 100 114 116 Q100 128 88 132 Q76 128 62 116 Z", fill="#0B4EA2")

    def spain(s):
        s.rect(4, 4, w - 8, h - 8, fill="#AA151B")
        s.rect(4, 42, w - 8, 76, fill="#F1BF00")

    def turkey(s):
        s.rect(4, 4, w - 8, h - 8, fill="#E30A17")
        s.circle(96, 80, 40, fill=WHITE)
        s.circle(106, 80, 32, fill="#E30A17")
        s.poly(star_points(152, 80, 20, 8, 5, -162), fill=WHITE)

    def united_kingdom(s):
        s.rect(4, 4, w - 8, h - 8, fill="#012169")
        s.path("M4 4 L236 156 M236 4 L4 156", stroke=WHITE, sw=30)
        s.path("M4 4 L236 156 M236 4 L4 156", stroke="#C8102E", sw=10)
        s.rect(100, 4, 40, h - 8, fill=WHITE)
        s.rect(4, 60, w - 8, 40, fill=WHITE)
        s.rect(108, 4, 24, h - 8, fill="#C8102E")
        s.rect(4, 68, w - 8, 24, fill="#C8102E")

    flag("brazil", brazil)
    flag("china", china)
    flag("czechia", czechia)
    flag("germany", bands(["#1A1A1A", "#DD0000", "#FFCE00"]))
    flag("france", bands(["#0055A4", WHITE, "#EF4135"], True))
    flag("italy", bands(["#009246", WHITE, "#CE2B37"], True))
    flag("poland", bands([WHITE, "#DC143C"]))
    flag("russia", bands([WHITE, "#0039A6", "#D52B1E"]))
    flag("slovakia", slovakia)
    flag("spain", spain)
    flag("turkey", turkey)
    flag("unitedkingdom", united_kingdom)


def stats_art():
    """The statistics panels' background (the app's resources under Graphics/Stats): the panel fill with the gold
    rim, a header band for the ticket's name and a darker well behind the prize table."""
    w, h = 960, 1010
    s = Svg(w, h)
    s.rect(4, 4, w - 8, h - 8, 36, fill=s.linear([(0, mix(PANEL, "#FFFFFF", 0.06)), (1, INK)]), stroke=PANEL_RIM,
           sw=6)
    s.rect(20, 18, w - 40, 150, 26, fill=s.linear([(0, mix(BLUE, PANEL, 0.35)), (1, mix(BLUE_RIM, PANEL, 0.5))]))
    s.highlight(170, 44, 130, 14, 0.25, 0)
    s.rect(40, 180, w - 80, 590, 24, fill=INK, opacity=0.55)
    s.rect(40, 800, w - 80, 190, 24, fill=INK, opacity=0.35)
    s.write("Graphics/Stats/stats_panel_bg")


def vip_art():
    """The VIP card art (the app's resources under Graphics/vip): one card face per card kind, in its metal or
    gem colours, with a crowned star badge and the kind's name."""
    kinds = [("bronze", "#E0A070", "#8A4F24"), ("silver", "#E6EAF0", "#8C95A3"), ("gold", GOLD_LIGHT, GOLD_DEEP),
             ("diamond", CYAN_LIGHT, CYAN_RIM), ("obsidian", "#5A5470", "#15121F"), ("ruby", "#FF7A8A", "#A3122A"),
             ("emerald", "#7BE3A0", "#137A3E"), ("sapphire", "#7FA8FF", "#1D3F9E")]
    w, h = 520, 760
    for name, light, deep in kinds:
        s = Svg(w, h)
        s.rect(4, 4, w - 8, h - 8, 40, fill=s.linear([(0, light), (1, deep)]), stroke=INK, sw=STROKE)
        s.rect(22, 22, w - 44, h - 44, 30, stroke=WHITE, sw=4, opacity=0.5)
        s.circle(w / 2, 300, 150, fill=INK, opacity=0.25)
        s.path(rounded_star(w / 2, 300, 120, 54), fill=s.linear([(0, WHITE), (1, light)]), stroke=INK, sw=6)
        s.poly([(200, 170), (220, 120), (245, 150), (260, 105), (275, 150), (300, 120), (320, 170)], fill=GOLD,
               stroke=GOLD_RIM, sw=5)
        s.text(name.upper(), 64, w / 2, 590, WHITE, stroke=INK, sw=12)
        s.text("VIP", 56, w / 2, 680, GOLD, stroke=INK, sw=10)
        s.highlight(150, 70, 110, 16, 0.4, 0)
        s.write("Graphics/vip/vip_card_" + name)


def vip_bar_fill():
    """The VIP progress bar's fill: a gold band with a lighter top and diagonal stripes, drawn sliced."""
    s = Svg(256, 64)
    s.rect(0, 0, 256, 64, 0, fill=s.linear([(0, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DEEP)]))
    for x in (0, 64, 128, 192):
        s.poly([(x, 64), (x + 24, 64), (x + 56, 0), (x + 32, 0)], fill=WHITE, opacity=0.25)
    s.rect(0, 6, 256, 10, 0, fill=WHITE, opacity=0.35)
    s.write("vip_bar_fill")


def hammer():
    """The piggy page's hammer: a wooden handle and a steel head, drawn upright with the head at the top left."""
    s = Svg()
    s.rect(116, 70, 28, 170, 12, fill=s.linear([(0, "#D89A5B"), (1, "#9A5F2A")]), stroke=INK)
    s.rect(40, 30, 176, 70, 18, fill=s.linear([(0, "#E6EAF0"), (1, "#8C95A3")]), stroke=INK)
    s.rect(30, 40, 26, 50, 8, fill="#C9CED6", stroke=INK)
    s.highlight(100, 46, 46, 10, 0.6, 0)
    s.write("hammer")


def sprite_table():
    digits_one_first = ["glyph_%d" % d for d in range(1, 10)] + ["glyph_0"]
    table = {
        "_comment": "Sprite assets of the rich-text sprite tags: asset name -> art names by index "
                    "(written by tools/artgen.py).",
        # Icons most texts show: "<sprite=1>" diamond, "<sprite=2>" coin.
        "Default": ["star", "diamond", "coin"],
        # The digit set of ticket prize labels: 1 to 9 at 0 to 8, 0 at 9, the frame at 10.
        "TicketDigits": digits_one_first + ["glyph_frame"],
        "numbers": ["glyph_%d" % d for d in range(10)],
        "Font02_NEW": digits_one_first + ["glyph_frame", "glyph_plus", "glyph_dot", "glyph_M", "glyph_K"],
        "font2_bodka": ["glyph_dot"],
        "CoinIcon": ["coin"],
        "IconPackMasterBar": ["star", "diamond", "coin"],
        "IconyZreb": ["diamond", "coin"],
    }
    with open(os.path.join(OUT, "sprites.json"), "w") as f:
        json.dump(table, f, indent=2)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    for folder, _, files in os.walk(OUT):
        for old in files:
            if old.endswith(".svg"):
                os.remove(os.path.join(folder, old))
    coin()
    diamond()
    star()
    padlock()
    chest()
    piggy()
    gift()
    gear()
    trophy()
    arrow()
    hand()
    clover()
    horseshoe()
    bell()
    seven()
    cherry()
    symbol_diamond()
    crown()
    star("symbol_star", "#FFE45C", "#C98A0B", "#FFFBD6")
    heart()
    moon()
    coin("symbol_coin")
    gold_bar()
    dice()
    cards()
    marks()
    letter_tiles()
    scratch_foil()
    ticket_art()
    card_parts()
    logo()
    sparkle()
    rays()
    glyphs()
    coin_piles()
    diamonds_pile()
    stopwatch()
    hourglass()
    check()
    play()
    missions_icon()
    burst()
    menu_icons()
    mission_flags()
    spinner()
    slot_strip()
    slot_reel_art()
    xp_stripes()
    flags()
    stats_art()
    vip_art()
    vip_bar_fill()
    hammer()
    sprite_table()
    print("artgen: wrote %d drawings and sprites.json to %s" % (len(WRITTEN), os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
