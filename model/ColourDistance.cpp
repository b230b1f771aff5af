#include "model/ColourDistance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorp {

namespace {

double linearFromSrgb(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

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

Lab labFromRgb(int red, int green, int blue)
{
    const double r = linearFromSrgb(std::clamp(red, 0, 255));
    const double g = linearFromSrgb(std::clamp(green, 0, 255));
    const double b = linearFromSrgb(std::clamp(blue, 0, 255));
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labF(x), fy = labF(y), fz = labF(z);
    return Lab{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double ciede2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC = (c1 + c2) / 2;
    const double meanC7 = std::pow(meanC, 7);
    const double pow25to7 = 6103515625.0;  // 25^7
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + pow25to7)));
    const double a1 = first.a * (1 + g);
    const double a2 = second.a * (1 + g);
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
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
    const double t = 1 - 0.17 * std::cos(radians(meanHue - 30)) + 0.24 * std::cos(radians(2 * meanHue)) +
                     0.32 * std::cos(radians(3 * meanHue + 6)) - 0.20 * std::cos(radians(4 * meanHue - 63));
    const double deltaTheta = 30 * std::exp(-((meanHue - 275) / 25) * ((meanHue - 275) / 25));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rc = 2 * std::sqrt(meanCp7 / (meanCp7 + pow25to7));
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * meanCp;
    const double sh = 1 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2 * deltaTheta)) * rc;
    const double lTerm = deltaL / sl, cTerm = deltaC / sc, hTerm = deltaH / sh;
    return std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rt * cTerm * hTerm);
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
