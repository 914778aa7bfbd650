// The built-in font: a glyph for each printable ASCII character (32 to 126) and one
// replacement glyph, rasterised at build time from DejaVu Sans into one atlas of coverage
// values (renderer/font/font_atlas_generator.cpp writes the data; its licence notice is
// renderer/font/LICENSE-DejaVu.txt). The glyph table is portable, so host code lays text out
// exactly as the library does; the atlas is linked only where glyphs are drawn.
#ifndef RENDERER_FONT_ATLAS_H
#define RENDERER_FONT_ATLAS_H

#include <cstdint>

namespace font {

constexpr int firstCharacter = 32;                                    // ' '
constexpr int lastCharacter = 126;                                    // '~'
constexpr int replacementGlyph = lastCharacter - firstCharacter + 1;  // index of the glyph for any other byte
constexpr int glyphCount = replacementGlyph + 1;
// A line of the atlas is this many pixels from ascent to descent: sharp up to 48 pixels, and
// mipmaps for smaller sizes. Glyphs keep 8 empty texels between them, so the levels down to
// an eighth (6 pixels a line) do not mix neighbours.
constexpr int rasterLineHeight = 48;  // pixels
constexpr int atlasPadding = 8;       // texels
constexpr int atlasWidth = 512;       // texels; powers of two, as OpenGL 1.1 needs
constexpr int atlasHeight = 512;      // texels

struct FontGlyph {
    std::int32_t advance;  // font units: how far the pen moves after the glyph
    double left;           // raster pixels from the pen to the picture's left edge
    double top;            // raster pixels from the line's top to the picture's top edge
    std::uint16_t atlasX;  // texels: the picture's left edge in the atlas
    std::uint16_t atlasY;  // texels: the picture's top edge in the atlas
    std::uint16_t width;   // texels, with one empty texel on every side
    std::uint16_t height;  // texels, likewise
};

extern const std::int32_t lineUnits;    // font units from the ascent to the descent: a line's height
extern const std::int32_t ascentUnits;  // font units from the line's top to the baseline
extern const FontGlyph glyphs[glyphCount];
extern const std::uint8_t atlasCoverage[atlasWidth * atlasHeight];  // 0..255, rows top first

}  // namespace font

#endif
