// Immediate primitives.
#include "library.h"

namespace {

// The one primitive mode: every four vertices form one filled quadrilateral.
constexpr int quadrilateralMode = 9;

}  // namespace

extern "C" {

// An unknown mode, a begin inside a primitive or no current context: the call and the
// vertices up to the next end are ignored.
void TvPrimitiveBegin(int mode) {
    Library& lib = library();
    if (mode != quadrilateralMode || lib.inPrimitive || Library::active() == nullptr) return;
    clearIfPending();
    glBegin(GL_QUADS);
    lib.inPrimitive = true;
}

void TvPutTexvertex(double s, double t) {
    if (library().inPrimitive) glTexCoord2d(s, t);
}

void TvPutVertex(double x, double y, double z) {
    if (library().inPrimitive) glVertex3d(x, y, z);
}

void TvPrimitiveEnd(void) {
    Library& lib = library();
    if (!lib.inPrimitive) return;
    glEnd();
    lib.inPrimitive = false;
}

}  // extern "C"
