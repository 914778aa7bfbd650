// The library's own records: render targets, textures and the drawing state, one set per
// process, used from the program's one thread.
#ifndef RENDERER_LIBRARY_H
#define RENDERER_LIBRARY_H

#include <cstdint>
#include <vector>

#include "TarvoCore.h"
#include "gl_api.h"

// The `kind` byte of the handles the library fills; any other value is not ours.
constexpr std::uint8_t renderTargetKind = 'R';
constexpr std::uint8_t textureKind = 'T';

struct RenderTarget {
    HWND window = nullptr;        // the window drawn into
    HDC deviceContext = nullptr;  // the window's device context, held until destroy
    HGLRC context = nullptr;      // the OpenGL context on it
    GLuint fontTexture = 0;       // the built-in font's atlas in that context, 0 until text is drawn
    bool clearPending = false;    // true: the back buffer has not been cleared since activation
    bool live = false;            // created and not yet destroyed
};

struct Texture {
    GLuint name = 0;          // OpenGL texture object, 0 until a load with a current context
    int width = 0;            // pixels; 0 until loaded
    int height = 0;           // pixels; 0 until loaded
    std::uint32_t owner = 0;  // handle id of the render target whose context holds `name`
    bool live = false;        // created and not yet destroyed
};

// Everything TvSetState sets, kept so a newly activated context gets all of it.
struct RenderState {
    int viewportWidth = 0;                              // pixels; 0: leave the viewport as the context has it
    int viewportHeight = 0;                             // pixels
    double depthNear = -1.0;                            // world z units, nearest z the camera keeps
    double depthFar = 1.0;                              // world z units, farthest z the camera keeps
    bool texturing = false;                             // primitives take the active texture's colours
    GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // red, green, blue, alpha in 0..1
    GLfloat drawColour[4] = {1.0f, 1.0f, 1.0f, 1.0f};   // red, green, blue, alpha in 0..1
    bool blending = false;                              // mix drawn colours with the frame by the two factors
    GLenum blendSource = GL_ONE;                        // OpenGL factor for the drawn colour
    GLenum blendDestination = GL_ZERO;                  // OpenGL factor for the colour already there
    GLbitfield clearMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;  // what a frame starts from
    int swapInterval = -1;  // display refreshes to wait per shown frame; 0: never wait;
                            // -1: the driver's default, until TvRenderVsync
};

struct Library {
    std::vector<RenderTarget> renderTargets;  // by handle id - 1; destroyed ones stay, emptied
    std::vector<Texture> textures;            // by handle id - 1; destroyed ones stay, emptied
    std::uint32_t activeTarget = 0;           // handle id of the active render target; 0: none
    std::uint32_t parameterTexture = 0;       // handle id that TvTextureParameter changes: the
                                              // texture loaded or activated last; 0: none
    RenderState state;                        // the drawing state
    bool inPrimitive = false;                 // between an accepted TvPrimitiveBegin and its end
    bool skippingVertices = false;            // in a primitive after a second begin: vertices
                                              // are dropped until the end

    // The records behind a handle, or null for an empty, foreign, unknown or destroyed one.
    static RenderTarget* findTarget(const RenderTargetHandle& handle);
    static Texture* findTexture(const TextureHandle& handle);
    // The active render target with a current context, or null.
    static RenderTarget* active();
};

Library& library();

// Sends the whole state to the current context (after activation).
void applyRenderState(const RenderState& state);
// Clears the active target's back buffer once after activation, before anything is drawn.
void clearIfPending();
// Closes the primitive being drawn in the current context, if any.
void endPrimitive();
// Draws quadrilaterals as TvQuadsDraw does, for the library's own drawing too (text).
void drawQuads(const TvQuad* quads, int count);
// One line on standard error and on the debugger output.
void reportLine(const char* text);

#endif
