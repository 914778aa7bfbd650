/* The rendering library's functions and the ids it gives a meaning to. Valid C and C++: C
 * linkage, the default C calling convention, every function exported by its plain name.
 * renderer/README.md describes every call and value in full. Unknown ids are ignored. Every
 * function accepts an empty or unknown handle without harm. Angles are in degrees. */
#ifndef TARVO_CORE_H
#define TARVO_CORE_H

#include <stdint.h>

/* On Windows the calling convention is written out, so that a caller compiled to another
 * default (MSVC's /Gz: stdcall on 32-bit x86) still calls cdecl and links against the plain
 * names; the compilers that build for Windows take it at the head of the declaration. */
#if defined(_WIN32) && defined(TARVO_BUILDING_LIBRARY)
#define TARVO_API __declspec(dllexport) __cdecl
#elif defined(_WIN32)
#define TARVO_API __declspec(dllimport) __cdecl
#else
#define TARVO_API
#endif

/* State ids of TvSetState, with the values each takes. */
enum TvStateId {
    TV_VIEWPORT_WIDTH = 78,  /* int: viewport width in pixels, applied by TvRenderViewport */
    TV_VIEWPORT_HEIGHT = 79, /* int: viewport height in pixels */
    TV_DEPTH_NEAR = 81,      /* double: nearest z the camera keeps, world units */
    TV_DEPTH_FAR = 82,       /* double: farthest z the camera keeps, world units */
    TV_CLEAR_MASK = 92,      /* int: what TvRenderScene clears, of the TV_CLEAR_ bits */
    TV_TEXTURING = 100,      /* int: 0 off, otherwise primitives take the active texture */
    TV_BLENDING = 146,       /* int: 0 off, otherwise drawn colours mix by the blend factors */
    TV_BLEND_FACTORS = 147,  /* two ints of the TV_BLEND_ factors: drawn colour, colour there */
    TV_CLEAR_COLOUR = 236,   /* four doubles: red, green, blue, alpha in 0..1 */
    TV_DRAW_COLOUR = 237     /* four doubles: red, green, blue, alpha; multiplies the texture */
};

/* Bits of TV_CLEAR_MASK. */
enum TvClearBit {
    TV_CLEAR_COLOUR_BIT = 1,       /* the colour buffer */
    TV_CLEAR_DEPTH_BIT = 2,        /* the depth buffer */
    TV_CLEAR_COLOUR_AND_DEPTH = 35 /* both, as the demo writes it (bit 32 is unused) */
};

/* Blend factors of TV_BLEND_FACTORS; any other value leaves the factors as they are. */
enum TvBlendFactor {
    TV_BLEND_SOURCE_ALPHA = 156,          /* the drawn colour's alpha */
    TV_BLEND_ONE_MINUS_SOURCE_ALPHA = 157 /* one minus the drawn colour's alpha */
};

/* Parameter ids of TvTextureParameter, and their values (passed as floats). */
enum TvTextureParameterId {
    TV_TEXTURE_MIN_FILTER = 213, /* the filter when the picture is drawn smaller */
    TV_TEXTURE_MAG_FILTER = 214  /* the filter when the picture is drawn larger */
};
enum TvTextureFilter {
    TV_FILTER_NEAREST = 218, /* the nearest pixel */
    TV_FILTER_LINEAR = 219   /* linear between the four nearest pixels */
};

/* Queries of TvTextureGet. */
enum TvTextureQuery {
    TV_TEXTURE_WIDTH = 234, /* pixels */
    TV_TEXTURE_HEIGHT = 235 /* pixels */
};

/* Primitive modes of TvPrimitiveBegin. */
enum TvPrimitiveMode {
    TV_QUADS = 9 /* every four vertices form one filled quadrilateral */
};

/* Render target formats and flags of TvRenderTargetCreate. */
enum TvRenderTargetFormat {
    TV_FORMAT_RGBA_DEPTH = 68 /* double-buffered RGBA with a 24-bit depth buffer */
};
enum TvRenderTargetFlag {
    TV_FLAG_ACCELERATED = 1 /* lowest byte of the flags: ask for hardware acceleration */
};

/* Two 32-bit words; the library fills them. A handle the library has not filled holds
 * TV_EMPTY_HANDLE: `empty` 1, everything else 0. In C++ a declared handle starts so. */
#ifdef __cplusplus
#define TV_STARTS_AT(value) = value
#else
#define TV_STARTS_AT(value)
#endif
#define TV_EMPTY_HANDLE \
    { 1, 0, 0, 0 }

typedef struct RenderTargetHandle {
    uint8_t empty TV_STARTS_AT(1);  /* 1: no object behind the handle; 0: filled by the library */
    uint8_t kind TV_STARTS_AT(0);   /* the library's own tag */
    uint16_t spare TV_STARTS_AT(0); /* always 0 */
    uint32_t id TV_STARTS_AT(0);    /* the library's object number */
} RenderTargetHandle;

typedef struct TextureHandle {
    uint8_t empty TV_STARTS_AT(1);  /* 1: no object behind the handle; 0: filled by the library */
    uint8_t kind TV_STARTS_AT(0);   /* the library's own tag */
    uint16_t spare TV_STARTS_AT(0); /* always 0 */
    uint32_t id TV_STARTS_AT(0);    /* the library's object number */
} TextureHandle;

#undef TV_STARTS_AT

/* A handle is two 32-bit words: a negative array size stops the build otherwise. */
typedef char TvRenderTargetHandleIsTwoWords[sizeof(RenderTargetHandle) == 8 ? 1 : -1];
typedef char TvTextureHandleIsTwoWords[sizeof(TextureHandle) == 8 ? 1 : -1];

/* One corner of a TvQuad: where it lies and which point of the texture it shows. */
typedef struct TvQuadCorner {
    float x, y; /* world units, at z 0 */
    float s, t; /* texture coordinates: (0, 0) the picture's top left, (1, 1) its bottom right */
} TvQuadCorner;

/* One quadrilateral of TvQuadsDraw: four corners in drawing order and a colour in 0..1 that
 * multiplies the drawing colour (TV_DRAW_COLOUR); 1, 1, 1, 1 draws it in the drawing colour. */
typedef struct TvQuad {
    TvQuadCorner corners[4];
    float red, green, blue, alpha;
} TvQuad;

#ifdef __cplusplus
extern "C" {
#endif

/* Lifetime: TvInitiation precedes every other call, TvClosure follows all. */
TARVO_API void TvInitiation(void);
TARVO_API void TvClosure(void);

/* Render target on a window, of format TV_FORMAT_RGBA_DEPTH; `flags`' lowest byte
 * TV_FLAG_ACCELERATED asks for hardware acceleration; `reserved` is 0. Returns 1 on success,
 * 0 on failure (the handle then holds TV_EMPTY_HANDLE). */
TARVO_API int TvRenderTargetCreate(RenderTargetHandle* target, void* window, int format, int colourDepth,
                                   uint32_t flags, int reserved);
TARVO_API void TvRenderTargetActivate(RenderTargetHandle target);
TARVO_API void TvRenderTargetDestroy(RenderTargetHandle target);

TARVO_API void TvRenderVsync(int interval);  /* display refreshes to wait per frame; 0: never */
TARVO_API void TvRenderViewport(void);       /* applies TV_VIEWPORT_WIDTH and TV_VIEWPORT_HEIGHT */
TARVO_API void TvRenderScene(int clearMask); /* shows the frame, then clears for the next as
                                                 TV_CLEAR_MASK says; the argument is not examined */

/* One state id of TvStateId, then its values as the id says. */
TARVO_API void TvSetState(int id, ...);

/* Orthographic camera: left, top, width, height of the visible world, and a turn in degrees. */
TARVO_API void TvCameraOrtho(double left, double top, double width, double height, double turn);

/* Matrix stack; the latest call acts first on vertices. */
TARVO_API void TvMatrixPush(void);
TARVO_API void TvMatrixPop(void);
TARVO_API void TvMatrixTranslate(double x, double y, double z);
TARVO_API void TvMatrixRotate(double degrees, double axisX, double axisY, double axisZ);
TARVO_API void TvMatrixScale(double x, double y, double z);

/* Immediate primitives of a TvPrimitiveMode: TV_QUADS draws every four vertices as one
 * quadrilateral, textured while TV_TEXTURING is on. */
TARVO_API void TvPrimitiveBegin(int mode);
TARVO_API void TvPutTexvertex(double s, double t);
TARVO_API void TvPutVertex(double x, double y, double z);
TARVO_API void TvPrimitiveEnd(void);
/* `count` quadrilaterals at once, each as a TV_QUADS primitive of its four corners would draw
 * it (the model matrix, texturing, the active texture and blending as they are), each in its
 * own colour times the drawing colour. Nothing inside a primitive or for a count not above 0. */
TARVO_API void TvQuadsDraw(const TvQuad* quads, int count);

/* Textures in the library's .tvt format. A file that cannot be read leaves a visible
 * fallback picture of a real size and one line on standard error. TvTextureParameter takes a
 * TvTextureParameterId and a TvTextureFilter. TvTextureGet always returns a pointer to a
 * valid int: the answer to a TvTextureQuery, anything else 0. */
TARVO_API void TvTextureCreate(TextureHandle* texture);
TARVO_API int TvTextureLoad(TextureHandle texture, const char* fileName, int mipmaps);
TARVO_API void TvTextureParameter(int id, float value);
TARVO_API int* TvTextureGet(TextureHandle texture, int what);
TARVO_API void TvTextureActivate(TextureHandle texture);
TARVO_API void TvTextureDestroy(TextureHandle texture);

/* Text in the library's built-in font (DejaVu Sans), drawn in the drawing colour
 * (TV_DRAW_COLOUR) and blended over what is there, through the model matrix like any
 * primitive. (x, y) is the top-left corner of the line and `height` its height from the
 * font's ascent to its descent, in world units; readable from about 12 to 48 pixels. `text`
 * is zero-terminated single-byte text: each byte from 32 to 126 is its ASCII character, every
 * other byte one visible replacement glyph. No text, or a height not above 0, draws nothing.
 * The states are as they were afterwards. */
TARVO_API void TvTextDraw(double x, double y, double height, const char* text);
/* The width in world units that TvTextDraw would take for `text` at `height` (the pen's
 * advance over every byte; no kerning); 0 for no text or a height not above 0. */
TARVO_API double TvTextWidth(double height, const char* text);

/* The angle about z, in degrees, of the direction from the first point to the second;
 * 0 for equal points. */
TARVO_API double TvDirectionAlpha(double x1, double y1, double z1, double x2, double y2, double z2);

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif
