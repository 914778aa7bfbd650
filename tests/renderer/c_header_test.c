/* TarvoCore.h as a C program sees it: it compiles as C, its ids have the numbers that
 * renderer/README.md gives them, an empty handle is as the library expects, and (in the
 * Windows build, linked with TarvoCore.dll) its functions are called by their C names.
 * Exit code 0 when every check holds; each failure is printed. */
#include <TarvoCore.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void expect(const char* what, long actual, long expected) {
    if (actual != expected) {
        printf("FAILED %s: %ld, expected %ld\n", what, actual, expected);
        ++failures;
    }
}

int main(void) {
    const struct {
        const char* name;
        long value;
        long documented;
    } ids[] = {
        {"TV_VIEWPORT_WIDTH", TV_VIEWPORT_WIDTH, 78},
        {"TV_VIEWPORT_HEIGHT", TV_VIEWPORT_HEIGHT, 79},
        {"TV_DEPTH_NEAR", TV_DEPTH_NEAR, 81},
        {"TV_DEPTH_FAR", TV_DEPTH_FAR, 82},
        {"TV_CLEAR_MASK", TV_CLEAR_MASK, 92},
        {"TV_TEXTURING", TV_TEXTURING, 100},
        {"TV_BLENDING", TV_BLENDING, 146},
        {"TV_BLEND_FACTORS", TV_BLEND_FACTORS, 147},
        {"TV_CLEAR_COLOUR", TV_CLEAR_COLOUR, 236},
        {"TV_DRAW_COLOUR", TV_DRAW_COLOUR, 237},
        {"TV_CLEAR_COLOUR_BIT", TV_CLEAR_COLOUR_BIT, 1},
        {"TV_CLEAR_DEPTH_BIT", TV_CLEAR_DEPTH_BIT, 2},
        {"TV_CLEAR_COLOUR_AND_DEPTH", TV_CLEAR_COLOUR_AND_DEPTH, 35},
        {"TV_BLEND_SOURCE_ALPHA", TV_BLEND_SOURCE_ALPHA, 156},
        {"TV_BLEND_ONE_MINUS_SOURCE_ALPHA", TV_BLEND_ONE_MINUS_SOURCE_ALPHA, 157},
        {"TV_TEXTURE_MIN_FILTER", TV_TEXTURE_MIN_FILTER, 213},
        {"TV_TEXTURE_MAG_FILTER", TV_TEXTURE_MAG_FILTER, 214},
        {"TV_FILTER_NEAREST", TV_FILTER_NEAREST, 218},
        {"TV_FILTER_LINEAR", TV_FILTER_LINEAR, 219},
        {"TV_TEXTURE_WIDTH", TV_TEXTURE_WIDTH, 234},
        {"TV_TEXTURE_HEIGHT", TV_TEXTURE_HEIGHT, 235},
        {"TV_QUADS", TV_QUADS, 9},
        {"TV_FORMAT_RGBA_DEPTH", TV_FORMAT_RGBA_DEPTH, 68},
        {"TV_FLAG_ACCELERATED", TV_FLAG_ACCELERATED, 1},
    };
    for (size_t i = 0; i < sizeof ids / sizeof ids[0]; ++i)
        expect(ids[i].name, ids[i].value, ids[i].documented);

    /* An empty handle: `empty` 1, every other byte 0, two 32-bit words. */
    const TextureHandle texture = TV_EMPTY_HANDLE;
    const RenderTargetHandle target = TV_EMPTY_HANDLE;
    const unsigned char emptyBytes[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    expect("sizeof(TextureHandle)", (long)sizeof texture, 8);
    expect("sizeof(RenderTargetHandle)", (long)sizeof target, 8);
    expect("TV_EMPTY_HANDLE texture bytes", memcmp(&texture, emptyBytes, 8), 0);
    expect("TV_EMPTY_HANDLE target bytes", memcmp(&target, emptyBytes, 8), 0);

#ifdef TV_C_HEADER_TEST_CALLS_LIBRARY
    /* From +x toward +y, in degrees; an empty handle's query answers 0. */
    TvInitiation();
    expect("TvDirectionAlpha(0, 0, 0, 0, 1, 0)", (long)TvDirectionAlpha(0.0, 0.0, 0.0, 0.0, 1.0, 0.0), 90);
    expect("TvTextureGet(empty, TV_TEXTURE_WIDTH)", *TvTextureGet(texture, TV_TEXTURE_WIDTH), 0);
    /* At a height of the font's line in its own units, the width is the advances' sum. */
    expect("TvTextWidth(2384, \"42\")", (long)TvTextWidth(2384.0, "42"), 2606);
    TvTextDraw(0.0, 0.0, 16.0, "no render target: nothing drawn");
    {
        const TvQuad quad = {{{0.0f, 0.0f, 0.0f, 0.0f},
                              {1.0f, 0.0f, 1.0f, 0.0f},
                              {1.0f, 1.0f, 1.0f, 1.0f},
                              {0.0f, 1.0f, 0.0f, 1.0f}},
                             1.0f,
                             1.0f,
                             1.0f,
                             1.0f};
        TvQuadsDraw(&quad, 1); /* no render target: nothing drawn */
    }
    TvClosure();
#endif

    if (failures == 0) printf("TarvoCore.h in C: all checks hold\n");
    return failures == 0 ? 0 : 1;
}
