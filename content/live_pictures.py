#!/usr/bin/env python3
"""Draws the live room's pictures (the beauty item icons, normal and red, the filter swatches and
the settings screen's icons), writes the beauty catalogue, and lists them in the packages'
manifests. Run it after changing an item or a drawing; the files are kept in the tree."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
LIVE = os.path.join(HERE, "LivePackage")
COMMON = os.path.join(HERE, "CommonPackage")

WHITE = "#FFFFFF"
RED = "#FF5543"

# Beauty items: type, icon stem, title, and a line drawing on a 24 square.
FACE = [
    (0, "whitening", "美白", '<circle cx="12" cy="12" r="5"/><path d="M12 3v2M12 19v2M3 12h2M19 12h2M5.6 5.6l1.4 1.4M17 17l1.4 1.4M5.6 18.4 7 17M17 7l1.4-1.4"/>'),
    (1, "smoothing", "磨皮", '<path d="M5 15c3-6 11-6 14 0"/><path d="M7 18c2-3 8-3 10 0"/><circle cx="12" cy="8" r="2"/>'),
    (2, "rosiness", "红润", '<path d="M12 20s-7-4.4-7-10a4 4 0 0 1 7-2.6A4 4 0 0 1 19 10c0 5.6-7 10-7 10z"/>'),
    (3, "sharpness", "锐化", '<path d="M12 3 20 20H4z"/><path d="M12 9v6"/>'),
    (4, "brightness", "亮度", '<circle cx="12" cy="12" r="7"/><path d="M12 5v14"/><path d="M12 5a7 7 0 0 1 0 14" fill="#FFFFFF"/>'),
    (5, "darkcircle", "去黑眼圈", '<circle cx="8" cy="11" r="2.5"/><circle cx="16" cy="11" r="2.5"/><path d="M5 15c2 1.5 4 1.5 6 0M13 15c2 1.5 4 1.5 6 0"/>'),
    (6, "nasolabial", "去法令纹", '<path d="M9 7c-2 4-2 8 0 11M15 7c2 4 2 8 0 11"/><path d="M10 17h4"/>'),
]
FACE_RANGE = {0: 70, 1: 80, 2: 10, 3: 5, 4: 0, 5: 70, 6: 0}

EYE = '<ellipse cx="12" cy="12" rx="8" ry="4.5"/><circle cx="12" cy="12" r="2"/>'
CHEEK = '<path d="M6 5c0 9 2 14 6 15 4-1 6-6 6-15"/>'
NOSE = '<path d="M12 4v10l-3 3h6"/>'
MOUTH = '<path d="M6 12c3 4 9 4 12 0M6 12c3-2 9-2 12 0"/>'
HEAD = '<ellipse cx="12" cy="12" rx="7" ry="9"/>'
RESHAPE = [
    (10, "eyeenlarging", "大眼", EYE + '<path d="M3 5l2 2M21 5l-2 2"/>'),
    (11, "eyerounding", "圆眼", '<circle cx="12" cy="12" r="6"/><circle cx="12" cy="12" r="2"/>'),
    (12, "eyespace", "眼距", EYE.replace('rx="8"', 'rx="5"') + '<path d="M2 12h2M20 12h2"/>'),
    (13, "eyecorner", "眼角", EYE + '<path d="M20 12l2-2"/>'),
    (14, "eyecornerenlarging", "开眼角", EYE + '<path d="M4 12H2"/>'),
    (20, "cheekthinning", "瘦脸", CHEEK + '<path d="M3 12h2M21 12h-2"/>'),
    (21, "cheekvshaping", "V脸", '<path d="M6 5l6 15 6-15"/>'),
    (22, "cheeknarrowing", "窄脸", CHEEK.replace("M6 5", "M7 5").replace("6-6 6-15", "5-6 5-15")),
    (23, "cheekbone", "瘦颧骨", CHEEK + '<path d="M8 10h2M14 10h2"/>'),
    (24, "jawbone", "下颌骨", CHEEK + '<path d="M8 17l4 3 4-3"/>'),
    (25, "temple", "太阳穴", HEAD + '<path d="M4 8h2M18 8h2"/>'),
    (26, "headlessening", "小头", HEAD.replace('rx="7" ry="9"', 'rx="5" ry="7"')),
    (27, "facelessening", "小脸", CHEEK + '<path d="M9 8h6"/>'),
    (28, "cheekshortening", "短脸", CHEEK.replace("M6 5", "M6 8")),
    (30, "noseenlarging", "鼻子大小", NOSE + '<circle cx="12" cy="16" r="4"/>'),
    (31, "nosethinning", "瘦鼻", NOSE + '<path d="M8 10h1M15 10h1"/>'),
    (32, "noseapex", "鼻头", NOSE + '<circle cx="12" cy="16" r="1.5"/>'),
    (33, "noseroot", "山根", NOSE + '<path d="M10 4h4"/>'),
    (40, "mouthtrimming", "嘴型", MOUTH),
    (41, "mouthsmiling", "微笑嘴角", '<path d="M5 10c3 6 11 6 14 0"/>'),
    (0, "chintrimming", "下巴", CHEEK + '<path d="M10 20h4"/>'),
    (1, "foreheadtrimming", "额头", HEAD + '<path d="M8 6h8"/>'),
    (2, "philtrum", "人中", '<path d="M12 5v9"/>' + MOUTH.replace("12c", "16c").replace("M6 12", "M6 16").replace("M6 16c3-2", "M6 16c3-2")),
]
RESHAPE_RANGE = {10: 60, 20: 30, 21: 50, 25: 50, 31: 40}

# Filters: the name the effect knows, icon stem, title, and the swatch's two colours.
FILTERS = [
    ("natural", "natural", "自然", "#F2C7A5", "#C98C6A"),
    ("fresh", "fresh", "清新", "#BFEFD8", "#6CC7B0"),
    ("warm", "warm", "暖阳", "#FFD27A", "#E9803C"),
    ("cool", "cool", "冷调", "#A8D4FF", "#4C7FD1"),
    ("pink", "pink", "粉嫩", "#FFC2DA", "#E76FA0"),
    ("vintage", "vintage", "复古", "#E3C99A", "#8E6A3E"),
    ("mono", "mono", "黑白", "#E6E6E6", "#4A4A4A"),
]

ICONS = {
    "live_close": '<path d="M6 6l12 12M18 6 6 18"/>',
    "live_reset": '<path d="M4 12a8 8 0 1 0 2.3-5.7"/><path d="M4 4v4h4"/>',
}


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text.strip() + "\n")


def line_icon(body, colour):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" '
            f'stroke="{colour}" stroke-width="2" stroke-linecap="round" stroke-linejoin="round">'
            f'{body.replace("#FFFFFF", colour)}</svg>')


def swatch(top, bottom):
    # A face in a soft light, coloured as the filter would: the swatch shows the look.
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36">
<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient></defs>
<rect width="36" height="36" rx="6" fill="url(#g)"/>
<circle cx="18" cy="15" r="7" fill="#FFFFFF" fill-opacity="0.55"/>
<path d="M6 36c1-8 6-12 12-12s11 4 12 12z" fill="#FFFFFF" fill-opacity="0.45"/>
</svg>'''


def main():
    entries = []

    def add(address, file, scale=None):
        entry = {"address": address, "file": file, "tags": ["AssetsBundles"]}
        if scale:
            entry["scale"] = scale
        entries.append(entry)

    for name, body in ICONS.items():
        write(os.path.join(LIVE, "gui", name + ".svg"), line_icon(body, WHITE))
    for kind in (FACE, RESHAPE):
        for _, stem, _, body in kind:
            write(os.path.join(LIVE, "beauty", stem + ".svg"), line_icon(body, WHITE))
            write(os.path.join(LIVE, "beauty", stem + "_red.svg"), line_icon(body, RED))
            add(f"Beauty_{stem}_2x", f"beauty/{stem}.svg")
            add(f"Beauty_{stem}_red_2x", f"beauty/{stem}_red.svg")
    for _, stem, _, top, bottom in FILTERS:
        write(os.path.join(LIVE, "beauty", "filter_" + stem + ".svg"), swatch(top, bottom))
        add(f"Beauty_filter_{stem}_2x", f"beauty/filter_{stem}.svg")

    catalogue = {"livesetting": {
        "face": [{"bigtype": 1, "type": t, "icon": stem, "title": title, "defaut": FACE_RANGE[t], "min": 0, "max": 100}
                 for t, stem, title, _ in FACE],
        "reshape": [{"bigtype": 2, "type": t, "icon": stem, "title": title, "defaut": RESHAPE_RANGE.get(t, 0)}
                    for t, stem, title, _ in RESHAPE],
        "filter": [{"bigtype": 3, "type": 0, "name": name, "icon": "filter_" + stem, "title": title}
                   for name, stem, title, _, _ in FILTERS],
    }}
    write(os.path.join(COMMON, "config", "beauty_info.json"), json.dumps(catalogue, ensure_ascii=False, indent=2))

    manifest_path = os.path.join(LIVE, "package.json")
    with open(manifest_path, encoding="utf-8") as source:
        manifest = json.load(source)
    ours = ("layouts/", "gui/", "beauty/")
    kept = [e for e in manifest["entries"] if not e["file"].startswith(ours)]
    layouts = [{"address": "GUI_" + os.path.splitext(f)[0], "file": "layouts/" + f, "tags": ["AssetsBundles"]}
               for f in sorted(os.listdir(os.path.join(LIVE, "layouts")))]
    pictures = [{"address": "GUI_" + os.path.splitext(f)[0], "file": "gui/" + f, "tags": ["AssetsBundles"]}
                for f in sorted(os.listdir(os.path.join(LIVE, "gui")))]
    manifest["entries"] = kept + layouts + pictures + entries
    write(manifest_path, json.dumps(manifest, ensure_ascii=False, indent=2))

    common_path = os.path.join(COMMON, "package.json")
    with open(common_path, encoding="utf-8") as source:
        common = json.load(source)
    if not any(e["address"] == "Config_beauty_info" for e in common["entries"]):
        common["entries"].append({"address": "Config_beauty_info", "file": "config/beauty_info.json",
                                  "tags": ["AssetsBundles"]})
        write(common_path, json.dumps(common, ensure_ascii=False, indent=2))


if __name__ == "__main__":
    main()
