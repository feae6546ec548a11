#!/usr/bin/env python3
"""Draws the chat-mode room's pictures (the room backgrounds and the top gifter's crown loop) and
lists them in the packages' manifests. Run it after changing a drawing; the SVG files are kept
in the tree."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Warm stage colours per background: top, bottom, and two light spots.
BACKGROUNDS = [
    ("#3A1730", "#120A10", "#FF4F9A", "#FFB547"),
    ("#2A1640", "#0E0A18", "#8B7BFF", "#FF4F9A"),
    ("#3C1E14", "#140C08", "#FFB547", "#FF5543"),
    ("#142A36", "#080E14", "#33D1C1", "#8B7BFF"),
    ("#34142A", "#100810", "#FF5543", "#33D1C1"),
    ("#1E2038", "#0A0A14", "#FF8376", "#FFB547"),
]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text.strip() + "\n")


def background(top, bottom, spot_a, spot_b):
    dots = []
    for i in range(28):
        x = (i * 97) % 360
        y = (i * 53) % 420 + 20
        r = 1 + (i % 3) * 0.6
        dots.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="{0.10 + (i % 4) * 0.05:.2f}"/>')
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="360" height="640" viewBox="0 0 360 640">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{top}"/>
      <stop offset="1" stop-color="{bottom}"/>
    </linearGradient>
    <radialGradient id="a" cx="0.2" cy="0.18" r="0.55">
      <stop offset="0" stop-color="{spot_a}" stop-opacity="0.45"/>
      <stop offset="1" stop-color="{spot_a}" stop-opacity="0"/>
    </radialGradient>
    <radialGradient id="b" cx="0.85" cy="0.42" r="0.5">
      <stop offset="0" stop-color="{spot_b}" stop-opacity="0.35"/>
      <stop offset="1" stop-color="{spot_b}" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="360" height="640" fill="url(#g)"/>
  <rect width="360" height="640" fill="url(#a)"/>
  <rect width="360" height="640" fill="url(#b)"/>
  {"".join(dots)}
  <path d="M0 560 Q90 520 180 548 T360 536 V640 H0 Z" fill="#000000" fill-opacity="0.25"/>
</svg>'''


def crown_frame(step, count):
    """A golden ring round the top gifter's avatar with a light running along it."""
    angle = 2 * math.pi * step / count
    sparks = []
    for k in range(3):
        a = angle + k * 2 * math.pi / 3
        x = 40 + 33 * math.cos(a)
        y = 40 + 33 * math.sin(a)
        sparks.append(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{3.2 - k * 0.6:.1f}" fill="#FFF3C4"/>')
    glow = 0.35 + 0.25 * math.sin(angle)
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <circle cx="40" cy="40" r="33" fill="none" stroke="#FFB547" stroke-width="4"/>
  <circle cx="40" cy="40" r="36" fill="none" stroke="#FFE08A" stroke-opacity="{glow:.2f}" stroke-width="3"/>
  <path d="M27 9 L32 16 L40 6 L48 16 L53 9 L51 20 H29 Z" fill="#FFC83D" stroke="#B8741A" stroke-width="1"/>
  {"".join(sparks)}
</svg>'''


def add_entries(manifest, entries, tag):
    path = os.path.join(HERE, manifest)
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    known = {entry["address"] for entry in data["entries"]}
    for address, file in entries:
        if address not in known:
            data["entries"].append({"address": address, "file": file, "tags": [tag]})
    with open(path, "w", encoding="utf-8") as out:
        out.write(json.dumps(data, indent=2, ensure_ascii=False) + "\n")


def main():
    common = []
    for number, colours in enumerate(BACKGROUNDS, start=1):
        file = f"chatmode/bg{number}_2x.svg"
        write(os.path.join(HERE, "CommonPackage", file), background(*colours))
        common.append((f"chatmode_bg{number}_2x", file))
    add_entries("CommonPackage/package.json", common, "GUI")
    svga = []
    for step in range(1, 30):
        file = f"frames/bangyidage_{step}.svg"
        write(os.path.join(HERE, "SvgaPackage", file), crown_frame(step - 1, 29))
        svga.append((f"Svga_bangyidage_{step}", file))
    add_entries("SvgaPackage/package.json", svga, "Svga")


if __name__ == "__main__":
    main()
