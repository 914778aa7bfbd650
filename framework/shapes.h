// Rectangles and discs in world units, the shapes that programs draw with and without a
// picture. What fills them is the rendering state: with TV_TEXTURING on they show the active
// texture (TvTextureActivate) tinted by TV_DRAW_COLOUR; with TV_TEXTURING 0 they are filled
// with TV_DRAW_COLOUR alone.
#ifndef FRAMEWORK_SHAPES_H
#define FRAMEWORK_SHAPES_H

// The four corners of the rectangle from (left, top) to (right, bottom), for a primitive of
// quadrilaterals the caller has begun (TvPrimitiveBegin(TV_QUADS) .. TvPrimitiveEnd): each
// corner's texture coordinate, then its vertex at z 0, clockwise on the y-down screen from the
// top left, which carries texture coordinate (0, 0); the whole texture is shown once.
// Many shapes put into one primitive draw faster than one primitive each.
void putRectangle(double left, double top, double right, double bottom);

// One rectangle of the given size from its top-left corner, as a primitive of its own.
void drawRectangle(double left, double top, double width, double height);

// A disc of the given centre and radius for a begun primitive of quadrilaterals: the square
// around it, so the picture of a disc (transparent around it) shows it round. Without a
// texture the square is filled.
void putDisc(double x, double y, double radius);

// One disc as a primitive of its own.
void drawDisc(double x, double y, double radius);

#endif
