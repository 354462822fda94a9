#pragma once

#include <QColor>

namespace kq {

struct UiProfile;

// The colours a footswitch name is drawn in. The name shows its LED colour, but always at a contrast of at
// least 4.5:1 (WCAG) against what it is drawn on, whatever that colour: a musician reads it on a dim stage.
class NameColours {
  public:
    static constexpr double kReadable = 4.5;

    // The WCAG contrast ratio of two colours (1 to 21).
    static double contrast(const QColor& a, const QColor& b);

    // A name in the LED colour `colourIndex` on `background`: the LED's display colour where it reads, else
    // that colour blended towards the profile's light text until it does; no LED ("none") in a neutral grey.
    static QColor onBackground(const UiProfile& profile, int colourIndex, const QColor& background);

    // A name on a background of the LED colour itself (a footswitch a preset switches on): black or white,
    // whichever reads better.
    static QColor onLed(const QColor& led);

    // The grey of a name whose footswitch has no LED colour.
    static QColor noLed() { return QColor(0xAA, 0xAA, 0xAA); }
};

} // namespace kq
