// Many quadrilaterals in one call: client-side vertex arrays drawn as GL_QUADS, so that the
// driver gets thousands of corners per call rather than one call per corner.
#include "library.h"

namespace {

// Quadrilaterals per glDrawArrays: the arrays are fixed, so a batch of any size allocates
// nothing (and cannot fail for memory).
constexpr int quadsPerChunk = 256;
constexpr int cornersPerChunk = quadsPerChunk * 4;

struct CornerArrays {
    GLfloat positions[cornersPerChunk * 2];           // x, y per corner, world units
    GLfloat textureCoordinates[cornersPerChunk * 2];  // s, t per corner
    GLfloat colours[cornersPerChunk * 4];             // red, green, blue, alpha per corner, 0..1
};

CornerArrays& cornerArrays() {
    static CornerArrays arrays;
    return arrays;
}

void fillChunk(CornerArrays& arrays, const TvQuad* quads, int count, const GLfloat drawColour[4]) {
    for (int quad = 0; quad < count; ++quad) {
        const TvQuad& source = quads[quad];
        const GLfloat colour[4] = {source.red * drawColour[0], source.green * drawColour[1],
                                   source.blue * drawColour[2], source.alpha * drawColour[3]};
        for (int corner = 0; corner < 4; ++corner) {
            const int at = quad * 4 + corner;
            arrays.positions[at * 2] = source.corners[corner].x;
            arrays.positions[at * 2 + 1] = source.corners[corner].y;
            arrays.textureCoordinates[at * 2] = source.corners[corner].s;
            arrays.textureCoordinates[at * 2 + 1] = source.corners[corner].t;
            for (int channel = 0; channel < 4; ++channel)
                arrays.colours[at * 4 + channel] = colour[channel];
        }
    }
}

}  // namespace

void drawQuads(const TvQuad* quads, int count) {
    const Library& lib = library();
    if (quads == nullptr || count <= 0 || lib.inPrimitive || Library::active() == nullptr) return;
    clearIfPending();
    CornerArrays& arrays = cornerArrays();
    glVertexPointer(2, GL_FLOAT, 0, arrays.positions);
    glTexCoordPointer(2, GL_FLOAT, 0, arrays.textureCoordinates);
    glColorPointer(4, GL_FLOAT, 0, arrays.colours);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    for (int first = 0; first < count; first += quadsPerChunk) {
        const int chunk = count - first < quadsPerChunk ? count - first : quadsPerChunk;
        fillChunk(arrays, quads + first, chunk, lib.state.drawColour);
        glDrawArrays(GL_QUADS, 0, chunk * 4);
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // A colour array leaves the current colour undefined: the single calls' colour again.
    glColor4fv(lib.state.drawColour);
}

extern "C" {

void TvQuadsDraw(const TvQuad* quads, int count) {
    drawQuads(quads, count);
}

}  // extern "C"
