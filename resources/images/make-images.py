#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the program's own pictures as SVG and renders them to PNG.

    resources/images/make-images.py

Writes, beside this script, the two 16 x 16 LED lamps (green: the display is
editable, grey: it is not), the tape toolbar's six 16 x 16 pictures in three
looks each (normal, hot for the pointer over a button, disabled) and the
application icon (SVG and PNG in the usual sizes) and the About box's 48 x 48
picture. The SVG and PNG files are
committed; run this script again after changing a drawing. Needs rsvg-convert
(Debian package librsvg2-bin).
"""

import pathlib
import subprocess

HERE = pathlib.Path(__file__).resolve().parent


def svg(size, body, defs=""):
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
        f'viewBox="0 0 {size} {size}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def render(name, text, sizes):
    (HERE / f"{name}.svg").write_text(text)
    for size in sizes:
        suffix = "" if len(sizes) == 1 else f"-{size}"
        subprocess.run(
            ["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
             str(HERE / f"{name}{suffix}.png"), str(HERE / f"{name}.svg")],
            check=True)


# --- LED lamps -----------------------------------------------------------------

def led(name, light, dark, rim):
    defs = (
        f'<radialGradient id="g" cx="6.5" cy="6" r="7.5" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="#ffffff"/><stop offset="0.25" stop-color="{light}"/>'
        f'<stop offset="1" stop-color="{dark}"/></radialGradient>')
    body = (f'<circle cx="8" cy="8" r="6.5" fill="url(#g)" stroke="{rim}" stroke-width="1"/>')
    render(name, svg(16, body, defs), [16])


led("led-green", "#5cff5c", "#008a00", "#004d00")
led("led-grey", "#d8d8d8", "#7a7a7a", "#4d4d4d")


# --- Tape toolbar --------------------------------------------------------------
# Three looks of every picture: normal colours, brighter "hot" colours while
# the pointer is over the button, and grey for a disabled command.

LOOKS = {
    "normal": {"ink": "#1f3f7f", "accent": "#2e7d32", "paper": "#fbfbf2", "edge": "#6b6b6b",
               "warn": "#b05a00"},
    "hot": {"ink": "#1f5fdf", "accent": "#00b020", "paper": "#ffffff", "edge": "#303030",
            "warn": "#ff8000"},
    "disabled": {"ink": "#a0a0a0", "accent": "#b4b4b4", "paper": "#f0f0f0", "edge": "#b0b0b0",
                 "warn": "#a8a8a8"},
}


def paper(c, x=2.5, y=0.5, w=11, h=15):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c["paper"]}" '
            f'stroke="{c["edge"]}" stroke-width="1"/>')


def tape_lines(c, ys, x1=4.5, x2=11.5):
    return "".join(f'<line x1="{x1}" y1="{y}" x2="{x2}" y2="{y}" stroke="{c["edge"]}" '
                   f'stroke-width="1"/>' for y in ys)


def pencil(c):
    # A small pencil lying from the lower left to the upper right corner.
    return (f'<path d="M9.5 13.5 L15 8 L16 9 L10.5 14.5 Z" fill="{c["warn"]}" '
            f'stroke="{c["edge"]}" stroke-width="0.6"/>'
            f'<path d="M9.5 13.5 L10.5 14.5 L8.6 15.4 Z" fill="{c["edge"]}"/>')


def change_number(c):
    # A tape with one number drawn in the accent colour, and a pencil.
    return (paper(c) + tape_lines(c, [3.5, 12.5]) +
            f'<text x="3.5" y="10.5" font-family="DejaVu Sans" font-weight="bold" '
            f'font-size="7.5" fill="{c["accent"]}">12</text>' + pencil(c))


def change_operator(c):
    # A tape with a plus sign in the accent colour, and a pencil.
    return (paper(c) + tape_lines(c, [3.5, 12.5]) +
            f'<path d="M8 5.5 V11.5 M5 8.5 H11" stroke="{c["accent"]}" stroke-width="2"/>' +
            pencil(c))


def roll_back(c):
    # A tape whose last lines are cut: an arrow pointing up to the kept line.
    return (paper(c, h=9) + tape_lines(c, [3.5, 6.5]) +
            f'<path d="M8 15.5 V11" stroke="{c["ink"]}" stroke-width="2"/>'
            f'<path d="M4.5 11.5 L8 8 L11.5 11.5 Z" fill="{c["ink"]}"/>')


def new_tape(c):
    # A clean sheet with a folded corner and a star.
    return (f'<path d="M2.5 0.5 H10 L13.5 4 V15.5 H2.5 Z" fill="{c["paper"]}" '
            f'stroke="{c["edge"]}" stroke-width="1"/>'
            f'<path d="M10 0.5 V4 H13.5" fill="none" stroke="{c["edge"]}" stroke-width="1"/>'
            f'<path d="M8 6 L8.9 8.6 L11.5 8.8 L9.4 10.4 L10.2 13 L8 11.4 L5.8 13 L6.6 10.4 '
            f'L4.5 8.8 L7.1 8.6 Z" fill="{c["warn"]}"/>')


def undo(c):
    # A curved arrow turning back to the left.
    return (f'<path d="M13.5 13 C13.5 7 10 5.5 5.5 5.5" fill="none" stroke="{c["ink"]}" '
            f'stroke-width="2.2"/>'
            f'<path d="M0.8 5.5 L6.3 1.2 L6.3 9.8 Z" fill="{c["ink"]}"/>')


def note(c):
    # A tape with one line and, beside it, a speech-bubble note with text lines.
    return (paper(c, w=7) + tape_lines(c, [3.5, 12.5], x2=7.5) +
            f'<path d="M7.5 2.5 H15.5 V10.5 H11 L8.5 13 V10.5 H7.5 Z" fill="{c["paper"]}" '
            f'stroke="{c["ink"]}" stroke-width="1"/>' +
            tape_lines({"edge": c["accent"]}, [5, 8], x1=9.5, x2=13.5))


# Image order of the toolbar: 0 change number, 1 change operator, 2 roll back,
# 3 new tape, 4 undo, 5 note.
PICTURES = {
    "tb-change-number": change_number,
    "tb-change-operator": change_operator,
    "tb-roll-back": roll_back,
    "tb-new-tape": new_tape,
    "tb-undo": undo,
    "tb-note": note,
}

for name, draw in PICTURES.items():
    for look, colours in LOOKS.items():
        render(f"{name}-{look}", svg(16, draw(colours)), [16])


# --- Application icon ----------------------------------------------------------

ICON = svg(64, """
<path d="M30 24 V6 L33 3 L36 6 L39 3 L42 6 L45 3 L48 6 L51 3 L54 6 V24 Z" fill="#fbfbf2"
      stroke="#6b6b6b" stroke-width="1.5"/>
<g stroke="#6b6b6b" stroke-width="1.5">
  <line x1="36" y1="10" x2="50" y2="10"/><line x1="40" y1="14" x2="50" y2="14"/>
</g>
<line x1="34" y1="18" x2="50" y2="18" stroke="#2e7d32" stroke-width="1.5"/>
<rect x="4" y="20" width="56" height="40" rx="5" fill="url(#body)" stroke="#26313d" stroke-width="2"/>
<rect x="10" y="25" width="44" height="10" rx="1.5" fill="#000000"/>
<text x="51" y="33.5" text-anchor="end" font-family="Liberation Sans" font-weight="bold"
      font-size="9" fill="#00ff00">12.5</text>
<g fill="#e9edf2" stroke="#26313d" stroke-width="1">
  <rect x="10" y="39" width="9" height="7" rx="1"/><rect x="22" y="39" width="9" height="7" rx="1"/>
  <rect x="34" y="39" width="9" height="7" rx="1"/><rect x="10" y="49" width="9" height="7" rx="1"/>
  <rect x="22" y="49" width="9" height="7" rx="1"/><rect x="34" y="49" width="9" height="7" rx="1"/>
</g>
<rect x="46" y="39" width="8" height="17" rx="1" fill="#2e7d32" stroke="#26313d" stroke-width="1"/>
""", """<linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#7d8fa3"/><stop offset="1" stop-color="#4a5a6c"/></linearGradient>""")

render("numarill", ICON, [16, 32, 48, 64, 128, 256])


# --- About box picture ---------------------------------------------------------
# "ABOUTME": a roll of adding-machine paper with a short calculation printed on
# the strip that hangs from it, 140 + 15 % = 161, the total in green and
# underlined.

ABOUTME = svg(48, """
<path d="M9 10 H39 V41 L36 44 L33 41 L30 44 L27 41 L24 44 L21 41 L18 44 L15 41 L12 44 L9 41 Z"
      fill="#fbfbf2" stroke="#6b6b6b" stroke-width="1"/>
<rect x="5" y="3" width="38" height="10" rx="5" fill="url(#roll)" stroke="#6b6b6b" stroke-width="1"/>
<ellipse cx="38" cy="8" rx="3" ry="4.4" fill="#d9d6c3" stroke="#6b6b6b" stroke-width="0.8"/>
<ellipse cx="38" cy="8" rx="1.1" ry="1.6" fill="#6b6b6b"/>
<g font-family="Liberation Sans" font-size="7" font-weight="bold" text-anchor="end">
  <text x="31" y="20.5" fill="#1f3f7f">140</text><text x="37" y="20.5" fill="#1f3f7f">+</text>
  <text x="31" y="28" fill="#1f3f7f">15</text><text x="37.5" y="28" fill="#1f3f7f">%</text>
  <text x="31" y="37" fill="#2e7d32">161</text><text x="37" y="37" fill="#2e7d32">T</text>
</g>
<line x1="13" y1="30.5" x2="37" y2="30.5" stroke="#6b6b6b" stroke-width="0.8"/>
<line x1="13" y1="38.5" x2="37" y2="38.5" stroke="#2e7d32" stroke-width="1"/>
""", """<linearGradient id="roll" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#ffffff"/><stop offset="0.5" stop-color="#ecead9"/>
<stop offset="1" stop-color="#b9b6a3"/></linearGradient>""")

render("aboutme", ABOUTME, [48])
