/*
 * Picks text colours by contrast ratio: both choosers compare candidates through contrast(), which
 * rests on the relative luminance of each colour.
 */
#include "NameColours.h"

#include "UiProfile.h"

#include <algorithm>
#include <cmath>

namespace kq {

namespace {

// Linearises the sRGB channels before weighting them; black gives 0 and white 1.
double luminance(const QColor& c) {
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

QColor blend(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

} // namespace

double NameColours::contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Blends in steps of a twentieth and returns the first colour that reads, so the LED colour
// changes as little as needed. Near a luminance of 0.18 white and black both reach about 4.6:1, so
// the target chosen on either side passes kReadable; changing the threshold can break that.
QColor NameColours::onBackground(const UiProfile& profile, int colourIndex, const QColor& background) {
    const QColor led = colourIndex == 0 ? noLed() : profile.color(colourIndex);
    // Towards white on a dark background, towards black on a light one: the hue stays recognisable.
    const QColor target = luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step <= 20; ++step) {
        const QColor shown = blend(led, target, step / 20.0);
        if (contrast(shown, background) >= kReadable) {
            return shown;
        }
    }
    return target;
}

// A tie goes to black.
QColor NameColours::onLed(const QColor& led) {
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrast(black, led) >= contrast(white, led) ? black : white;
}

} // namespace kq
