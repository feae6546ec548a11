#pragma once

namespace Ulvane {

// How a tip behaves when placed.
enum class CanvasType { Image = 0, Slider = 1, Text = 2 };

}  // namespace Ulvane
