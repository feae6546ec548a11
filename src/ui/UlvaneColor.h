/*
 * Names the colours the UI draws with, as compile-time constants built by `ColorUtils::Create`
 * from hex values. Base shades come first, and several text, background and button names are
 * aliases of them, so changing `Red` also changes `TextRed` and `ButtonRed`. An alias has to stand
 * below the constant it copies, because a constexpr initialiser can read only a value already
 * defined.
 */
#pragma once
#include "ui/ColorUtils.h"

namespace Ulvane {

// The framework's fixed colours.
class UlvaneColor {
public:
    static constexpr Platform::Color White = ColorUtils::Create(0xFFFFFF);
    static constexpr Platform::Color Black = ColorUtils::Create(0x000000);
    static constexpr Platform::Color Gray = ColorUtils::Create(0x999999);
    static constexpr Platform::Color MediumGray = ColorUtils::Create(0x666666);
    static constexpr Platform::Color DarkGray = ColorUtils::Create(0x333333);
    static constexpr Platform::Color Red = ColorUtils::Create(0xFF5543);
    static constexpr Platform::Color Blue = ColorUtils::Create(0x198AFA);
    // Written with eight hex digits where the other base shades have six; `ButtonOrange` is a
    // separate value and does not follow it.
    static constexpr Platform::Color Orange = ColorUtils::Create(0xFFEC6C50);
    static constexpr Platform::Color BackgroundGray = ColorUtils::Create(0xF0F4F4);
    static constexpr Platform::Color BackgroundBlack = Black;
    static constexpr Platform::Color BackgroundWhite = White;
    static constexpr Platform::Color TextBlack = ColorUtils::Create(0x242625);
    static constexpr Platform::Color TextLightGray = ColorUtils::Create(0xB1B7C4);
    static constexpr Platform::Color TextGray = Gray;
    static constexpr Platform::Color TextMediumGray = MediumGray;
    static constexpr Platform::Color TextDarkGray = DarkGray;
    static constexpr Platform::Color TextBlue = Blue;
    static constexpr Platform::Color TextRed = Red;
    static constexpr Platform::Color TextVip = ColorUtils::Create(0x6E4B16);
    static constexpr Platform::Color TextWhite = White;
    // Eight digits again: 7F stands in front of the six digits of `White`, so this is no alias of
    // it.
    static constexpr Platform::Color TextWhiteTranslucent = ColorUtils::Create(0x7FFFFFFF);
    static constexpr Platform::Color ButtonRed = Red;
    static constexpr Platform::Color ButtonOrange = ColorUtils::Create(0xFF8A24);
    static constexpr Platform::Color ButtonBlue = Blue;
    static constexpr Platform::Color ButtonGray = ColorUtils::Create(0xE3E8EA);
    static constexpr Platform::Color ButtonGreen = ColorUtils::Create(0x11C9A8);
    static constexpr Platform::Color SwitchGreen = ColorUtils::Create(0x07C160);
    static constexpr Platform::Color Separator = ColorUtils::Create(0xE5E5E5);
};

}  // namespace Ulvane
