// Rectangles and discs in world units, the shapes that programs draw with and without a
// picture. What fills them is the rendering state: with TV_TEXTURING on they show the active
// texture (TvTextureActivate) tinted by TV_DRAW_COLOUR and the shape's own colour; with
// TV_TEXTURING 0 they are filled with those colours alone.
//
// Many shapes are gathered into a list of quadrilaterals (the add functions) and drawn by one
// TvQuadsDraw; a program keeps its list between frames and clears it, so that a frame
// allocates nothing once the list has grown.
#ifndef FRAMEWORK_SHAPES_H
#define FRAMEWORK_SHAPES_H

#include <vector>

#include <TarvoCore.h>

// A shape's colour, red, green, blue, alpha in 0..1, multiplying the drawing colour.
struct ShapeColour {
    float red = 1.0f;    // 0..1
    float green = 1.0f;  // 0..1
    float blue = 1.0f;   // 0..1
    float alpha = 1.0f;  // 0..1
};

// The four corners of the rectangle from (left, top) to (right, bottom), for a primitive of
// quadrilaterals the caller has begun (TvPrimitiveBegin(TV_QUADS) .. TvPrimitiveEnd): each
// corner's texture coordinate, then its vertex at z 0, clockwise on the y-down screen from the
// top left, which carries texture coordinate (0, 0); the whole texture is shown once.
void putRectangle(double left, double top, double right, double bottom);

// The same rectangle as one quadrilateral of a list, the corners in the same order.
void addRectangle(std::vector<TvQuad>& quads, double left, double top, double right, double bottom,
                  const ShapeColour& colour = {});

// The square around a disc, for a picture of a disc (transparent around it), which shows it
// round: one quadrilateral, the cheapest way to draw many pictured discs.
void addDiscPicture(std::vector<TvQuad>& quads, double x, double y, double radius,
                    const ShapeColour& colour = {});

// A disc round without a picture too: a regular polygon of discSides sides around the circle
// (so no point of the disc is left out), as discSides / 2 quadrilaterals from the centre. The
// texture's square is laid over the disc's, so a picture shows as on the square.
constexpr int discSides = 32;
void addDisc(std::vector<TvQuad>& quads, double x, double y, double radius, const ShapeColour& colour = {});

// One rectangle of the given size from its top-left corner, and one disc, each drawn at once
// by TvQuadsDraw in the drawing colour.
void drawRectangle(double left, double top, double width, double height);
void drawDisc(double x, double y, double radius);

#endif
