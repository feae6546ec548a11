#!/usr/bin/env python3
"""Draws the seat pictures (seat icons, CP badges, avatar and CP frames) and lists them in the
packages' manifests. Run it after changing a drawing; the SVG files are kept in the tree."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(path, svg):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(svg.strip() + "\n")


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>')


LINE = 'fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"'

DEFAULT = {
    "karaoke_add_user": svg(44, 44, f'''
  <circle cx="22" cy="22" r="20" fill="#FFFFFF" fill-opacity="0.06" stroke="#FFFFFF" stroke-opacity="0.45" stroke-width="1.5" stroke-dasharray="4 3"/>
  <path d="M22 15v14M15 22h14" {LINE} stroke-opacity="0.8"/>'''),
    "seat_mic_open": svg(16, 16, '''
  <rect x="6" y="3" width="4" height="6.5" rx="2" fill="#FFFFFF"/>
  <path d="M4.2 8a3.8 3.8 0 0 0 7.6 0M8 11.8V13.4" fill="none" stroke="#FFFFFF" stroke-width="1.3" stroke-linecap="round"/>'''),
    "seat_mic_closed": svg(16, 16, '''
  <rect x="6" y="3" width="4" height="6.5" rx="2" fill="#FFFFFF" fill-opacity="0.7"/>
  <path d="M4.2 8a3.8 3.8 0 0 0 7.6 0M8 11.8V13.4" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="1.3" stroke-linecap="round"/>
  <path d="M3.5 3.5l9 9" stroke="#FF5543" stroke-width="1.6" stroke-linecap="round"/>'''),
    "seat_diamond": svg(10, 10, '''
  <path d="M2.5 1.5h5L9.5 4 5 9 0.5 4z" fill="#7FD8FF"/><path d="M0.5 4h9M3.5 1.5 5 9l1.5-7.5" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="0.6"/>'''),
    "seat_all_users": svg(24, 24, f'''
  <circle cx="9" cy="8" r="3.5" {LINE}/><path d="M2.5 20a6.5 6.5 0 0 1 13 0" {LINE}/>
  <path d="M15.5 4.6a3.5 3.5 0 0 1 0 6.8M18 14.2a6.5 6.5 0 0 1 3.5 5.8" {LINE}/>'''),
    "seat_invite": svg(24, 24, f'''
  <circle cx="10" cy="8" r="3.5" {LINE}/><path d="M3.5 20a6.5 6.5 0 0 1 11.5-4.2" {LINE}/>
  <path d="M18.5 14v6M15.5 17h6" {LINE}/>'''),
}

TIER_COLOURS = ["#FF8FB1", "#FF6F91", "#FF4F9A", "#C86BFA", "#8B7BFF", "#FFB547"]


def heart(cx, cy, size, colour):
    s = size / 24
    return (f'<path transform="translate({cx - 12 * s} {cy - 12 * s}) scale({s})" '
            f'd="M12 21s-7.5-4.6-9.6-9.2C0.9 8.3 3 4.5 6.6 4.5c2.2 0 3.9 1.3 5.4 3.2 1.5-1.9 3.2-3.2 5.4-3.2 '
            f'3.6 0 5.7 3.8 4.2 7.3C19.5 16.4 12 21 12 21z" fill="{colour}"/>')


def cp_pictures():
    pictures = {}
    for index in range(1, 7):
        colour = TIER_COLOURS[index - 1]
        rays = "".join(
            f'<circle cx="{11 + 9.5 * math.cos(a):.2f}" cy="{11 + 9.5 * math.sin(a):.2f}" r="1" fill="#FFFFFF" fill-opacity="0.8"/>'
            for a in [i * math.pi * 2 / index for i in range(index)]) if index > 1 else ""
        pictures[f"pic_k{index}"] = svg(22, 22, f'''
  <circle cx="11" cy="11" r="10" fill="#1E1418" fill-opacity="0.55"/>
  {heart(11, 11.5, 16, colour)}
  {rays}''')
    for grade in range(1, 31):
        tier = min((grade - 1) // 5, 5)
        stars = (grade - 1) % 5 + 1
        dots = "".join(f'<circle cx="{2.6 + i * 2.7:.1f}" cy="5" r="1" fill="#FFFFFF"/>' for i in range(stars))
        pictures[f"cp_v{grade}"] = svg(16, 10, f'''
  <rect x="0.5" y="0.5" width="15" height="9" rx="4.5" fill="{TIER_COLOURS[tier]}"/>
  {dots}''')
    return pictures


def ring(size, stroke, colour, opacity=1.0):
    c = size / 2
    return f'<circle cx="{c}" cy="{c}" r="{c - stroke}" fill="none" stroke="{colour}" stroke-opacity="{opacity}" stroke-width="{stroke}"/>'


def activity_frames(name, count, colour):
    frames = {}
    for n in range(1, count + 1):
        angle = (n - 1) * 2 * math.pi / count
        sparks = ""
        for k in range(3):
            a = angle + k * 2 * math.pi / 3
            x, y = 28 + 25 * math.cos(a), 28 + 25 * math.sin(a)
            sparks += (f'<path d="M{x:.1f} {y - 4:.1f}L{x + 1.2:.1f} {y - 1.2:.1f}L{x + 4:.1f} {y:.1f}L{x + 1.2:.1f} {y + 1.2:.1f}'
                       f'L{x:.1f} {y + 4:.1f}L{x - 1.2:.1f} {y + 1.2:.1f}L{x - 4:.1f} {y:.1f}L{x - 1.2:.1f} {y - 1.2:.1f}z" fill="#FFFFFF"/>')
        frames[f"{name}_{n}"] = svg(56, 56, f'''
  {ring(56, 3, colour)}
  {ring(56, 1.2, "#FFFFFF", 0.5)}
  {sparks}''')
    return frames


def cp_frames(name, sex, count):
    colour = "#4FA8FF" if sex == 1 else "#FF4F9A"
    frames = {}
    for k in range(1, count + 1):
        beat = 1 + 0.12 * math.sin(k * 2 * math.pi / count)
        hearts = ""
        for i in range(4):
            a = k * 2 * math.pi / count + i * math.pi / 2
            hearts += heart(32 + 27 * math.cos(a), 32 + 27 * math.sin(a), 9 * beat, colour)
        frames[f"{name}{sex}_{k}"] = svg(64, 64, f'''
  <circle cx="32" cy="32" r="28" fill="none" stroke="{colour}" stroke-width="2.5" stroke-opacity="0.9"/>
  {hearts}''')
    return frames


def manifest(package, folder, pictures, prefix, tag):
    path = os.path.join(HERE, package, "package.json")
    with open(path, encoding="utf-8") as source:
        data = json.load(source)
    entries = [e for e in data["entries"] if not e["file"].startswith(folder + "/")]
    for name in sorted(pictures):
        write(os.path.join(HERE, package, folder, name + ".svg"), pictures[name])
        entries.append({"address": prefix + name, "file": f"{folder}/{name}.svg", "tags": [tag]})
    return data, entries, path


def save(data, entries, path, extra=()):
    data["entries"] = entries + list(extra)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=2)
        out.write("\n")


ACTIVITY = [("frame_star", 8, 8, "#FFB547"), ("frame_rose", 6, 6, "#FF4F9A")]
CP = [("cp_heart", 9, 12)]

# Default package: the seat icons, beside the seat layouts.
data, entries, path = manifest("DefaultPackage", "seats/pictures", DEFAULT, "GUI_", "GUI")
entries = [e for e in entries if not (e["file"].startswith("seats/") and e["file"].endswith(".xml"))]
layouts = sorted(f for f in os.listdir(os.path.join(HERE, "DefaultPackage", "seats")) if f.endswith(".xml"))
save(data, entries, path, [{"address": "GUI_" + f[:-4], "file": "seats/" + f, "tags": ["GUI"]} for f in layouts])

# Common package: the popups' layouts, the CP pictures and the two frame catalogues.
data, entries, path = manifest("CommonPackage", "seats/cp", cp_pictures(), "Cp_", "GUI")
entries = [e for e in entries if not e["file"].startswith("seats/") or e["file"].startswith("seats/cp/")]
layouts = sorted(f for f in os.listdir(os.path.join(HERE, "CommonPackage", "seats")) if f.endswith(".xml"))
activity = {"framelist": [{"name": n, "framecount": c, "fps": f} for n, c, f, _ in ACTIVITY]}
frames = {"framelist": [{"level": list(range(1, 31)), "name": n, "fps": [f, f], "frames": [c, c], "scale": 130}
                        for n, c, f in CP]}
write(os.path.join(HERE, "CommonPackage", "seats", "Config_activity_info.json"), json.dumps(activity, indent=2))
write(os.path.join(HERE, "CommonPackage", "seats", "Config_image_frame.json"), json.dumps(frames, indent=2))
save(data, entries, path,
     [{"address": "GUI_" + f[:-4], "file": "seats/" + f, "tags": ["GUI"]} for f in layouts] +
     [{"address": "Config_activity_info", "file": "seats/Config_activity_info.json", "tags": ["AssetsBundles"]},
      {"address": "Config_image_frame", "file": "seats/Config_image_frame.json", "tags": ["AssetsBundles"]}])

# Activity package: the avatar frames.
pictures = {}
for n, c, _, colour in ACTIVITY:
    pictures.update(activity_frames(n, c, colour))
data, entries, path = manifest("ActivityPackage", "frames", pictures, "Activity_", "ImageFrame")
save(data, entries, path)

# SVGA package: the CP frames, per sex of the partner; a frame count n draws n - 1 pictures.
pictures = {}
for n, c, _ in CP:
    for sex in (0, 1):
        pictures.update(cp_frames(n, sex, c - 1))
data, entries, path = manifest("SvgaPackage", "frames", pictures, "Svga_", "Svga")
save(data, entries, path)
