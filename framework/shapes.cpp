#include "framework/shapes.h"

#include <cmath>

namespace {

TvQuadCorner corner(double x, double y, double s, double t) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(s), static_cast<float>(t)};
}

TvQuad quadOf(const TvQuadCorner (&corners)[4], const ShapeColour& colour) {
    return {{corners[0], corners[1], corners[2], corners[3]},
            colour.red,
            colour.green,
            colour.blue,
            colour.alpha};
}

// The polygon's corners on a circle of radius 1 around the origin, at half steps from +x so
// that the edges touch the unit circle at whole steps: the corners lie 1 / cos(pi / sides) out
// but never beyond the square from -1 to 1, so texture coordinates stay within 0..1.
struct UnitPolygon {
    double x[discSides];
    double y[discSides];
};

const UnitPolygon& unitPolygon() {
    static const UnitPolygon polygon = [] {
        UnitPolygon made{};
        const double pi = std::acos(-1.0);
        const double out = 1.0 / std::cos(pi / discSides);
        for (int i = 0; i < discSides; ++i) {
            const double angle = (i + 0.5) * 2.0 * pi / discSides;
            made.x[i] = out * std::cos(angle);
            made.y[i] = out * std::sin(angle);
        }
        return made;
    }();
    return polygon;
}

// The list of the shapes drawn one at a time, kept so that they allocate only once.
std::vector<TvQuad>& singleShape() {
    static std::vector<TvQuad> quads;
    quads.clear();
    return quads;
}

void drawList(const std::vector<TvQuad>& quads) {
    TvQuadsDraw(quads.data(), static_cast<int>(quads.size()));
}

}  // namespace

void putRectangle(double left, double top, double right, double bottom) {
    TvPutTexvertex(0.0, 0.0);
    TvPutVertex(left, top, 0.0);
    TvPutTexvertex(1.0, 0.0);
    TvPutVertex(right, top, 0.0);
    TvPutTexvertex(1.0, 1.0);
    TvPutVertex(right, bottom, 0.0);
    TvPutTexvertex(0.0, 1.0);
    TvPutVertex(left, bottom, 0.0);
}

void addRectangle(std::vector<TvQuad>& quads, double left, double top, double right, double bottom,
                  const ShapeColour& colour) {
    quads.push_back(quadOf({corner(left, top, 0.0, 0.0), corner(right, top, 1.0, 0.0),
                            corner(right, bottom, 1.0, 1.0), corner(left, bottom, 0.0, 1.0)},
                           colour));
}

void addDiscPicture(std::vector<TvQuad>& quads, double x, double y, double radius,
                    const ShapeColour& colour) {
    addRectangle(quads, x - radius, y - radius, x + radius, y + radius, colour);
}

void addDisc(std::vector<TvQuad>& quads, double x, double y, double radius, const ShapeColour& colour) {
    const UnitPolygon& unit = unitPolygon();
    const auto at = [&](int i) {
        const int k = i % discSides;
        return corner(x + radius * unit.x[k], y + radius * unit.y[k], 0.5 + 0.5 * unit.x[k],
                      0.5 + 0.5 * unit.y[k]);
    };
    for (int i = 0; i < discSides; i += 2)
        quads.push_back(quadOf({corner(x, y, 0.5, 0.5), at(i), at(i + 1), at(i + 2)}, colour));
}

void drawRectangle(double left, double top, double width, double height) {
    std::vector<TvQuad>& quads = singleShape();
    addRectangle(quads, left, top, left + width, top + height);
    drawList(quads);
}

void drawDisc(double x, double y, double radius) {
    std::vector<TvQuad>& quads = singleShape();
    addDisc(quads, x, y, radius);
    drawList(quads);
}
