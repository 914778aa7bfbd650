// The built-in font's glyph table and atlas, and text laid out from them: which glyph a byte
// takes, where each glyph's picture lands, and the atlas' room between glyphs that its
// mipmaps rely on.
#include "text_layout.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "font_atlas.h"

namespace {

std::vector<GlyphQuad> quadsOf(double x, double y, double height, const char* text) {
    std::vector<GlyphQuad> quads;
    layOutText(x, y, height, text, [&quads](const GlyphQuad& quad) { quads.push_back(quad); });
    return quads;
}

int coverageAt(int x, int y) {
    return font::atlasCoverage[y * font::atlasWidth + x];
}

TEST(TextLayout, EachPrintableByteHasItsGlyphAndEveryOtherTheReplacement) {
    EXPECT_EQ(glyphFor(' '), 0);
    EXPECT_EQ(glyphFor('A'), 'A' - 32);
    EXPECT_EQ(glyphFor('~'), 94);
    for (int byte : {0, 1, 9, 10, 31, 127, 128, 200, 255}) {
        EXPECT_EQ(glyphFor(static_cast<unsigned char>(byte)), font::replacementGlyph) << byte;
    }
}

// DejaVu Sans, in font units (a line, ascent to descent, is 2384): A 1401, W 2025, y 1212,
// digits 1303, space 651; the replacement glyph 2100.
TEST(TextLayout, TheTableHoldsTheFontsAdvances) {
    EXPECT_EQ(font::lineUnits, 2384);
    EXPECT_EQ(font::ascentUnits, 1901);
    EXPECT_EQ(font::glyphs[glyphFor('A')].advance, 1401);
    EXPECT_EQ(font::glyphs[glyphFor('W')].advance, 2025);
    EXPECT_EQ(font::glyphs[glyphFor('y')].advance, 1212);
    EXPECT_EQ(font::glyphs[glyphFor(' ')].advance, 651);
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_EQ(font::glyphs[glyphFor(digit)].advance, 1303) << digit;
    EXPECT_EQ(font::glyphs[font::replacementGlyph].advance, 2100);
}

TEST(TextLayout, WidthIsTheSumOfTheAdvancesScaledToTheHeight) {
    EXPECT_EQ(textWidth(2384.0, "AW y"), 1401.0 + 2025.0 + 651.0 + 1212.0);
    EXPECT_EQ(textWidth(2384.0, "\x01\xff"), 4200.0);
    EXPECT_EQ(textWidth(24.0, "A"), 1401.0 * 24.0 / 2384.0);
    EXPECT_EQ(textWidth(24.0, ""), 0.0);
    EXPECT_EQ(textWidth(24.0, nullptr), 0.0);
    EXPECT_EQ(textWidth(-1.0, "A"), 0.0);
    EXPECT_EQ(textWidth(0.0 / 0.0, "A"), 0.0);
}

TEST(TextLayout, EachGlyphStartsAtThePenAfterTheAdvancesBeforeIt) {
    const std::vector<GlyphQuad> one = quadsOf(10.0, 20.0, 48.0, "4");
    const std::vector<GlyphQuad> three = quadsOf(10.0, 20.0, 48.0, "A 4");
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(three.size(), 2u) << "a space has no picture";
    const double pen = (1401.0 + 651.0) * 48.0 / 2384.0;
    EXPECT_DOUBLE_EQ(three[1].left, one[0].left + pen);
    EXPECT_DOUBLE_EQ(three[1].right, one[0].right + pen);
    EXPECT_EQ(three[1].top, one[0].top);
    EXPECT_EQ(three[1].s0, one[0].s0);
}

TEST(TextLayout, QuadsScaleWithTheHeightAndMoveWithTheCorner) {
    const std::vector<GlyphQuad> small = quadsOf(0.0, 0.0, 16.0, "Wy42");
    const std::vector<GlyphQuad> large = quadsOf(0.0, 0.0, 48.0, "Wy42");
    const std::vector<GlyphQuad> moved = quadsOf(100.0, -7.0, 16.0, "Wy42");
    ASSERT_EQ(small.size(), 4u);
    ASSERT_EQ(large.size(), 4u);
    for (std::size_t i = 0; i < small.size(); ++i) {
        EXPECT_DOUBLE_EQ(large[i].left, 3.0 * small[i].left) << i;
        EXPECT_DOUBLE_EQ(large[i].bottom, 3.0 * small[i].bottom) << i;
        EXPECT_DOUBLE_EQ(moved[i].left, small[i].left + 100.0) << i;
        EXPECT_DOUBLE_EQ(moved[i].top, small[i].top - 7.0) << i;
        EXPECT_EQ(large[i].t1, small[i].t1) << "the same picture at every size";
    }
    EXPECT_TRUE(quadsOf(0.0, 0.0, 0.0, "W").empty());
    EXPECT_TRUE(quadsOf(0.0, 0.0, 16.0, nullptr).empty());
}

// At the atlas' own size a texel is a world unit: the quad is the picture's size, and the
// replacement glyph has one too.
TEST(TextLayout, AtTheAtlasSizeAQuadIsItsPictureTexelForTexel) {
    for (const char* text : {"A", "g", "\x01"}) {
        const font::FontGlyph& glyph = font::glyphs[glyphFor(static_cast<unsigned char>(text[0]))];
        const std::vector<GlyphQuad> quads = quadsOf(0.0, 0.0, font::rasterLineHeight, text);
        ASSERT_EQ(quads.size(), 1u) << text;
        EXPECT_DOUBLE_EQ(quads[0].right - quads[0].left, glyph.width) << text;
        EXPECT_DOUBLE_EQ(quads[0].bottom - quads[0].top, glyph.height) << text;
        EXPECT_DOUBLE_EQ(quads[0].s0 * font::atlasWidth, glyph.atlasX) << text;
        EXPECT_DOUBLE_EQ(quads[0].t1 * font::atlasHeight, glyph.atlasY + glyph.height) << text;
    }
}

// The rule, written out: glyph k's picture is its box in the table (from the pen and the line's
// top, in atlas pixels) scaled by height / 48, with the pen at the advances before it scaled
// by height / 2384; its atlas coordinates are its texels over 512.
TEST(TextLayout, AQuadIsItsGlyphsPictureScaledToTheLine) {
    const font::FontGlyph& a = font::glyphs[glyphFor('A')];
    const font::FontGlyph& four = font::glyphs[glyphFor('4')];
    const std::vector<GlyphQuad> quads = quadsOf(10.0, 20.0, 96.0, "A4");
    ASSERT_EQ(quads.size(), 2u);
    const double pen = 1401.0 * 96.0 / 2384.0;
    const struct {
        const GlyphQuad& quad;
        const font::FontGlyph& glyph;
        double pen;
    } cases[] = {{quads[0], a, 0.0}, {quads[1], four, pen}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(c.quad.left, 10.0 + c.pen + 2.0 * c.glyph.left);
        EXPECT_DOUBLE_EQ(c.quad.top, 20.0 + 2.0 * c.glyph.top);
        EXPECT_DOUBLE_EQ(c.quad.right, 10.0 + c.pen + 2.0 * (c.glyph.left + c.glyph.width));
        EXPECT_DOUBLE_EQ(c.quad.bottom, 20.0 + 2.0 * (c.glyph.top + c.glyph.height));
        EXPECT_DOUBLE_EQ(c.quad.s0, c.glyph.atlasX / 512.0);
        EXPECT_DOUBLE_EQ(c.quad.t0, c.glyph.atlasY / 512.0);
        EXPECT_DOUBLE_EQ(c.quad.s1, (c.glyph.atlasX + c.glyph.width) / 512.0);
        EXPECT_DOUBLE_EQ(c.quad.t1, (c.glyph.atlasY + c.glyph.height) / 512.0);
    }
    // A tiny height still lays out and measures.
    EXPECT_EQ(quadsOf(0.0, 0.0, 0.005, "A").size(), 1u);
    EXPECT_EQ(textWidth(0.005, "A"), 1401.0 * 0.005 / 2384.0);
}

// Every printable glyph's picture lies within its line, ascent to descent, but for the
// rounding of its box out to whole pixels ('_' and '|' reach a quarter pixel below).
TEST(FontAtlas, PrintableGlyphsStayWithinTheLine) {
    for (int i = 0; i < font::replacementGlyph; ++i) {
        const font::FontGlyph& glyph = font::glyphs[i];
        EXPECT_GE(glyph.top + 1.0, -1.0) << "glyph of " << i + 32;
        EXPECT_LE(glyph.top + glyph.height - 1.0, font::rasterLineHeight + 1.0) << "glyph of " << i + 32;
    }
}

// Pictures have ink inside and an empty border of one texel (so linear filtering fades at
// the quad's edge), and lie at least the padding apart and from the atlas' edges (so the
// mipmap levels down to an eighth do not mix neighbours).
TEST(FontAtlas, PicturesAreInkedBorderedAndApart) {
    const int pad = font::atlasPadding;
    std::vector<int> owner(font::atlasWidth * font::atlasHeight, -1);  // glyph whose padded box holds a texel
    for (int i = 0; i < font::glyphCount; ++i) {
        const font::FontGlyph& g = font::glyphs[i];
        SCOPED_TRACE(testing::Message() << "glyph " << i);
        ASSERT_GE(g.atlasX, pad);
        ASSERT_GE(g.atlasY, pad);
        ASSERT_LE(g.atlasX + g.width + pad, font::atlasWidth);
        ASSERT_LE(g.atlasY + g.height + pad, font::atlasHeight);
        int ink = 0, border = 0;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int value = coverageAt(g.atlasX + x, g.atlasY + y);
                const bool edge = x == 0 || y == 0 || x == g.width - 1 || y == g.height - 1;
                (edge ? border : ink) += value;
            }
        }
        EXPECT_EQ(border, 0);
        if (i != 0) {
            EXPECT_GT(ink, 0) << "every glyph but the space has ink";
        }
        // Padded boxes may touch but not overlap: half the padding on every side of each.
        for (int y = g.atlasY - pad / 2; y < g.atlasY + g.height + pad / 2; ++y) {
            for (int x = g.atlasX - pad / 2; x < g.atlasX + g.width + pad / 2; ++x) {
                int& at = owner[y * font::atlasWidth + x];
                ASSERT_EQ(at, -1) << "overlaps glyph " << at << " at " << x << ", " << y;
                at = i;
            }
        }
    }
    // Nothing is inked outside the pictures.
    for (int y = 0; y < font::atlasHeight; ++y) {
        for (int x = 0; x < font::atlasWidth; ++x) {
            if (owner[y * font::atlasWidth + x] == -1) {
                ASSERT_EQ(coverageAt(x, y), 0) << x << ", " << y;
            }
        }
    }
}

}  // namespace
