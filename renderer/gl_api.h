// The Windows and OpenGL 1.1 declarations the library uses (immediate primitives, textures,
// and the client-side vertex arrays that TvQuadsDraw draws from), from the cross compiler's SDK.
#ifndef RENDERER_GL_API_H
#define RENDERER_GL_API_H

#include <windows.h>
#include <GL/gl.h>

// OpenGL 1.2's edge clamping; drivers without it keep the default wrap and report an error
// that the library ignores.
constexpr GLint glClampToEdge = 0x812F;

#endif
