#include "framework/shapes.h"

#include <TarvoCore.h>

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

void drawRectangle(double left, double top, double width, double height) {
    TvPrimitiveBegin(TV_QUADS);
    putRectangle(left, top, left + width, top + height);
    TvPrimitiveEnd();
}

void putDisc(double x, double y, double radius) {
    putRectangle(x - radius, y - radius, x + radius, y + radius);
}

void drawDisc(double x, double y, double radius) {
    TvPrimitiveBegin(TV_QUADS);
    putDisc(x, y, radius);
    TvPrimitiveEnd();
}
