// Text in the built-in font, laid out the same way wherever it is measured or drawn: each
// byte takes its glyph's advance (no kerning), a byte outside printable ASCII the replacement
// glyph's. A line is `height` world units from its top to its bottom (the font's ascent to
// its descent).
#ifndef RENDERER_TEXT_LAYOUT_H
#define RENDERER_TEXT_LAYOUT_H

#include <cstdint>

#include "font_atlas.h"

// The glyph drawn for one byte of text.
int glyphFor(unsigned char byte);

// World units from a line's top-left corner to the pen before glyph `advanceUnits`: the sum
// of the advances before it (font units) scaled to `height`, so that the last pen of a text
// is its width.
double penOffset(double height, std::int64_t advanceUnits);

// The width of `text` at `height` world units a line; 0 for no text or a height that is not
// above 0 (NaN included).
double textWidth(double height, const char* text);

// One glyph's picture: a rectangle in world units and its place in the atlas (0..1, (0, 0)
// the atlas' top-left corner).
struct GlyphQuad {
    double left, top, right, bottom;  // world units
    double s0, t0, s1, t1;            // atlas coordinates of the top-left and bottom-right corners
};

// Calls `visit(quad)` for every glyph of `text` that has a picture (a space has none), with the
// line's top-left corner at (x, y); nothing for no text or a height that is not above 0.
template <typename Visit>
void layOutText(double x, double y, double height, const char* text, Visit visit) {
    if (text == nullptr || !(height > 0.0)) return;
    const double pixel = height / font::rasterLineHeight;  // world units per atlas texel
    std::int64_t pen = 0;                                  // font units
    for (const char* at = text; *at != '\0'; ++at) {
        const font::FontGlyph& glyph = font::glyphs[glyphFor(static_cast<unsigned char>(*at))];
        if (glyph.width > 2 && glyph.height > 2) {
            GlyphQuad quad;
            quad.left = x + penOffset(height, pen) + glyph.left * pixel;
            quad.top = y + glyph.top * pixel;
            quad.right = quad.left + glyph.width * pixel;
            quad.bottom = quad.top + glyph.height * pixel;
            quad.s0 = static_cast<double>(glyph.atlasX) / font::atlasWidth;
            quad.t0 = static_cast<double>(glyph.atlasY) / font::atlasHeight;
            quad.s1 = static_cast<double>(glyph.atlasX + glyph.width) / font::atlasWidth;
            quad.t1 = static_cast<double>(glyph.atlasY + glyph.height) / font::atlasHeight;
            visit(quad);
        }
        pen += glyph.advance;
    }
}

#endif
