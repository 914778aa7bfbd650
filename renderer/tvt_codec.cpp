// Encoding and decoding of .tvt bytes in memory.
#include "tvt_image.h"

#include <cstring>

namespace {

std::uint32_t readU32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Pixel bytes of a checked size; 64-bit so that no product can wrap before the limit test.
std::uint64_t pixelBytes(std::uint32_t width, std::uint32_t height) {
    return static_cast<std::uint64_t>(width) * height * 4u;
}

}  // namespace

TvtError tvtCheckSize(std::uint32_t width, std::uint32_t height) {
    if (width < 1 || width > tvtMaxSide) return TvtError::badWidth;
    if (height < 1 || height > tvtMaxSide) return TvtError::badHeight;
    if (pixelBytes(width, height) > tvtMaxPixelBytes) return TvtError::tooLarge;
    return TvtError::ok;
}

TvtError TvtImage::decode(const std::uint8_t* data, std::size_t size, TvtImage& image) {
    if (data == nullptr || size < tvtHeaderBytes) return TvtError::shortHeader;
    if (std::memcmp(data, tvtMagic, sizeof tvtMagic) != 0) return TvtError::badMagic;
    if (readU32(data + 4) != tvtVersion) return TvtError::badVersion;
    if (readU32(data + 16) != tvtPixelFormatRgba8) return TvtError::badPixelFormat;
    const std::uint32_t width = readU32(data + 8);
    const std::uint32_t height = readU32(data + 12);
    const TvtError sizeError = tvtCheckSize(width, height);
    if (sizeError != TvtError::ok) return sizeError;

    // The limits above keep the count far below SIZE_MAX, also with a 32-bit size_t.
    const std::size_t bytes = static_cast<std::size_t>(pixelBytes(width, height));
    const std::size_t available = size - tvtHeaderBytes;
    if (available < bytes) return TvtError::shortPixels;
    if (available > bytes) return TvtError::trailingBytes;

    image.width = width;
    image.height = height;
    image.pixels.assign(data + tvtHeaderBytes, data + tvtHeaderBytes + bytes);
    return TvtError::ok;
}

TvtError TvtImage::encode(const TvtImage& image, std::vector<std::uint8_t>& out) {
    const TvtError sizeError = tvtCheckSize(image.width, image.height);
    if (sizeError != TvtError::ok) return sizeError;
    if (image.pixels.size() != pixelBytes(image.width, image.height)) {
        return TvtError::pixelCountWrong;
    }
    std::vector<std::uint8_t> bytes(tvtMagic, tvtMagic + sizeof tvtMagic);
    bytes.reserve(tvtHeaderBytes + image.pixels.size());
    appendU32(bytes, tvtVersion);
    appendU32(bytes, image.width);
    appendU32(bytes, image.height);
    appendU32(bytes, tvtPixelFormatRgba8);
    bytes.insert(bytes.end(), image.pixels.begin(), image.pixels.end());
    out.swap(bytes);
    return TvtError::ok;
}

const char* tvtErrorText(TvtError error) {
    switch (error) {
        case TvtError::ok: return "no error";
        case TvtError::cannotOpen: return "cannot open the file";
        case TvtError::cannotRead: return "cannot read the file";
        case TvtError::cannotCreate: return "cannot create the file";
        case TvtError::cannotWrite: return "cannot write the file";
        case TvtError::shortHeader: return "file is shorter than the 20-byte .tvt header";
        case TvtError::badMagic: return "not a .tvt file (the first four bytes are not \"TVTF\")";
        case TvtError::badVersion: return "unsupported .tvt version (this reader knows 1)";
        case TvtError::badWidth: return "width is outside 1 to 16384 pixels";
        case TvtError::badHeight: return "height is outside 1 to 16384 pixels";
        case TvtError::badPixelFormat: return "unsupported pixel format (this reader knows 1, RGBA8)";
        case TvtError::tooLarge: return "picture is larger than 256 MiB of pixels";
        case TvtError::shortPixels: return "file ends inside the pixel rows";
        case TvtError::trailingBytes: return "file goes on after the last pixel row";
        case TvtError::pixelCountWrong: return "pixel buffer does not match width and height";
    }
    return "unknown error";
}
