#pragma once

namespace Ulvane {

// The microphone of a seated user; travels as its number.
enum class MiconphoneState { Close = 0, Open = 1 };

}  // namespace Ulvane
