// Measuring text in the built-in font.
#include "text_layout.h"

int glyphFor(unsigned char byte) {
    if (byte < font::firstCharacter || byte > font::lastCharacter) return font::replacementGlyph;
    return byte - font::firstCharacter;
}

// The sum is exact in 64 bits; the one multiplication and division round it once each.
double penOffset(double height, std::int64_t advanceUnits) {
    return static_cast<double>(advanceUnits) * height / font::lineUnits;
}

double textWidth(double height, const char* text) {
    if (text == nullptr || !(height > 0.0)) return 0.0;
    std::int64_t pen = 0;
    for (const char* at = text; *at != '\0'; ++at)
        pen += font::glyphs[glyphFor(static_cast<unsigned char>(*at))].advance;
    return penOffset(height, pen);
}
