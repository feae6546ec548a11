#!/usr/bin/env python3
"""Writes the 16 frames of the loading animation (loading_01.svg ... loading_16.svg).

A microphone that nods gently inside two rings of warm light that swell and fade, with three
coloured sparks circling it. One loop is 16 frames; run this after changing the drawing.
"""
import math
import pathlib

FRAMES = 16
HERE = pathlib.Path(__file__).resolve().parent


def ring(phase):
    radius = 21 + 17 * phase
    opacity = 0.85 * (1 - phase) ** 1.4
    width = 3.2 - 2.0 * phase
    return (f'<circle cx="40" cy="40" r="{radius:.2f}" fill="none" stroke="url(#ring)" '
            f'stroke-width="{width:.2f}" opacity="{opacity:.3f}"/>')


def spark(angle, color, size):
    x = 40 + 30 * math.cos(angle)
    y = 40 + 30 * math.sin(angle)
    return (f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{size * 2.2:.2f}" fill="{color}" opacity="0.35"/>'
            f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{size:.2f}" fill="{color}"/>')


def frame(index):
    t = index / FRAMES
    turn = 2 * math.pi * t
    tilt = 6 * math.sin(turn)
    glow = 0.55 + 0.25 * math.sin(turn)
    sparks = "".join(
        spark(turn + k * 2 * math.pi / 3 - math.pi / 2, color, 1.6 + 0.5 * math.sin(turn * 2 + k))
        for k, color in enumerate(["#FFB547", "#FF4F9A", "#8B7BFF"]))
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80" viewBox="0 0 80 80">
  <defs>
    <linearGradient id="ring" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#FFB547"/>
      <stop offset="1" stop-color="#FF5543"/>
    </linearGradient>
    <radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="#FF5543" stop-opacity="{glow:.3f}"/>
      <stop offset="1" stop-color="#FF5543" stop-opacity="0"/>
    </radialGradient>
    <linearGradient id="head" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#FF8A6E"/>
      <stop offset="1" stop-color="#FF5543"/>
    </linearGradient>
    <linearGradient id="handle" x1="0" y1="0" x2="1" y2="0">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#E9DCD6"/>
    </linearGradient>
  </defs>
  <circle cx="40" cy="40" r="26" fill="url(#halo)"/>
  {ring(t)}
  {ring((t + 0.5) % 1)}
  {sparks}
  <g transform="rotate({tilt:.2f} 40 52)">
    <path d="M35.5 45 h9 l-1.6 15.5 a2.9 2.9 0 0 1 -5.8 0 z" fill="url(#handle)"/>
    <rect x="33.5" y="43" width="13" height="4" rx="2" fill="#FFD2C4"/>
    <rect x="30" y="22" width="20" height="23" rx="10" fill="url(#head)"/>
    <path d="M33 30 h14 M32.6 35 h14.8 M33 40 h14" stroke="#FFFFFF" stroke-opacity="0.35"
          stroke-width="1.4" stroke-linecap="round"/>
    <ellipse cx="35.5" cy="27.5" rx="2.4" ry="3.6" fill="#FFFFFF" opacity="0.55"/>
  </g>
</svg>
'''


for i in range(FRAMES):
    (HERE / f"loading_{i + 1:02d}.svg").write_text(frame(i), encoding="utf-8")
