#include "model/ColourDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorp {

namespace {

double labF(double t)
{
    constexpr double delta = 6.0 / 29.0;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29.0;
}

constexpr double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
constexpr double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Hue angle in degrees 0..360; a colour without chroma has hue 0.
double hueDegrees(double b, double a)
{
    if (a == 0 && b == 0)
        return 0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

double linearFromSrgb(int channel)
{
    const double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab labFromRgb(int red, int green, int blue)
{
    return labFromLinear(linearFromSrgb(red), linearFromSrgb(green), linearFromSrgb(blue));
}

Lab labFromLinear(double r, double g, double b)
{
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ciede2000(const Lab& first, const Lab& second)
{
    // Powers by multiplication and the four cosines of T from one sine and cosine of the mean hue, as the
    // nearest-colour search measures this some ten thousand times for a new palette.
    const double pow25to7 = 6103515625.0;  // 25^7
    auto seventh = [](double x) {
        const double x2 = x * x;
        return x2 * x2 * x2 * x;
    };
    const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
    const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
    const double meanC7 = seventh((c1 + c2) / 2);
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + pow25to7)));
    const double a1 = first.a * (1 + g);
    const double a2 = second.a * (1 + g);
    const double cp1 = std::sqrt(a1 * a1 + first.b * first.b);
    const double cp2 = std::sqrt(a2 * a2 + second.b * second.b);
    const double hp1 = hueDegrees(first.b, a1);
    const double hp2 = hueDegrees(second.b, a2);

    const double deltaL = second.L - first.L;
    const double deltaC = cp2 - cp1;
    double deltaHue = 0;
    if (cp1 * cp2 != 0) {
        deltaHue = hp2 - hp1;
        if (deltaHue > 180)
            deltaHue -= 360;
        else if (deltaHue < -180)
            deltaHue += 360;
    }
    const double deltaH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(deltaHue / 2));

    const double meanL = (first.L + second.L) / 2;
    const double meanCp = (cp1 + cp2) / 2;
    double meanHue = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180)
            meanHue /= 2;
        else
            meanHue = hp1 + hp2 < 360 ? (meanHue + 360) / 2 : (meanHue - 360) / 2;
    }
    // T = 1 - 0.17 cos(h - 30) + 0.24 cos(2h) + 0.32 cos(3h + 6) - 0.20 cos(4h - 63), by the multiple angles of h.
    const double cos1 = std::cos(radians(meanHue)), sin1 = std::sin(radians(meanHue));
    const double cos2 = 2 * cos1 * cos1 - 1, sin2 = 2 * sin1 * cos1;
    const double cos3 = cos1 * cos2 - sin1 * sin2, sin3 = sin1 * cos2 + cos1 * sin2;
    const double cos4 = 2 * cos2 * cos2 - 1, sin4 = 2 * sin2 * cos2;
    static const double cos30 = std::cos(radians(30)), sin30 = std::sin(radians(30));
    static const double cos6 = std::cos(radians(6)), sin6 = std::sin(radians(6));
    static const double cos63 = std::cos(radians(63)), sin63 = std::sin(radians(63));
    const double t = 1 - 0.17 * (cos1 * cos30 + sin1 * sin30) + 0.24 * cos2 + 0.32 * (cos3 * cos6 - sin3 * sin6) -
                     0.20 * (cos4 * cos63 + sin4 * sin63);
    const double deltaTheta = 30 * std::exp(-((meanHue - 275) / 25) * ((meanHue - 275) / 25));
    const double meanCp7 = seventh(meanCp);
    const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + pow25to7));
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * deltaTheta)) * rc;
    const double lTerm = deltaL / sl, cTerm = deltaC / sc, hTerm = deltaH / sh;
    return std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rt * cTerm * hTerm);
}

double ciede2000LowerBound(const Lab& first, const Lab& second)
{
    const double c1 = std::sqrt(first.a * first.a + first.b * first.b);
    const double c2 = std::sqrt(second.a * second.a + second.b * second.b);
    const double meanC = (c1 + c2) / 2;
    const double meanC2 = meanC * meanC;
    const double meanC7 = meanC2 * meanC2 * meanC2 * meanC;
    const double pow25to7 = 6103515625.0;
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + pow25to7)));
    const double a1 = first.a * (1 + g), a2 = second.a * (1 + g);
    const double cp1 = std::sqrt(a1 * a1 + first.b * first.b);
    const double cp2 = std::sqrt(a2 * a2 + second.b * second.b);
    const double meanL = (first.L + second.L) / 2;
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double meanCp = (cp1 + cp2) / 2;
    const double lTerm = (second.L - first.L) / sl;
    const double cTerm = std::abs(cp2 - cp1) / (1 + 0.045 * meanCp);
    // The hue difference: |dH'|^2 = |a'b' distance|^2 - dC'^2 exactly; a little is taken off for the rounding of
    // the subtraction. The weighting T of the hue term is at most 1.5726 over all hues.
    const double da = a2 - a1, db = second.b - first.b, dc = cp2 - cp1;
    const double plane = da * da + db * db;
    const double hue2 = std::max(0.0, plane - dc * dc - 1e-9 * (plane + dc * dc + 1));
    const double hTermMin = std::sqrt(hue2) / (1 + 0.015 * meanCp * 1.5726);
    // The rotation term RT = -sin(2 dTheta) RC, with dTheta at most 30 degrees: |RT| <= RC sin 60.
    const double meanCp2 = meanCp * meanCp;
    const double meanCp7 = meanCp2 * meanCp2 * meanCp2 * meanCp;
    const double k = 0.8660254038 * 2 * std::sqrt(meanCp7 / (meanCp7 + pow25to7)) * (1 + 1e-9);
    // The least of h^2 - k c h over h >= hTermMin (c = cTerm), with the rest of the sum as it is.
    const double h = std::max(hTermMin, k * cTerm / 2);
    const double sum = lTerm * lTerm + cTerm * cTerm + h * h - k * cTerm * h;
    return std::sqrt(std::max(0.0, sum)) * (1 - 1e-9);
}

int nearestC64Colour(const C64PaletteTable& palette, ColourDistance distance, int red, int green, int blue)
{
    red = std::clamp(red, 0, 255);
    green = std::clamp(green, 0, 255);
    blue = std::clamp(blue, 0, 255);
    int best = 0;
    if (distance == ColourDistance::Rgb) {
        long bestDistance = -1;
        for (int i = 0; i < 16; ++i) {
            const PcColor entry = palette[static_cast<size_t>(i)];
            const long dr = red - redOf(entry), dg = green - greenOf(entry), db = blue - blueOf(entry);
            const long d = dr * dr + dg * dg + db * db;
            if (bestDistance < 0 || d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }
    const Lab colour = labFromRgb(red, green, blue);
    double bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const PcColor entry = palette[static_cast<size_t>(i)];
        const double d = ciede2000(colour, labFromRgb(redOf(entry), greenOf(entry), blueOf(entry)));
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace zorp
