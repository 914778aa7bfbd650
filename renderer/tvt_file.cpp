// .tvt pictures on disk: whole-file reads with a bounded buffer, then the in-memory codec.
#include "tvt_image.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// No valid file is longer than this; reading stops one byte after it, so an endless or
// huge input costs no more memory than the largest picture.
constexpr std::size_t maxFileBytes = tvtHeaderBytes + static_cast<std::size_t>(tvtMaxPixelBytes);

}  // namespace

TvtError TvtImage::readFile(const char* path, TvtImage& image) {
    if (path == nullptr) return TvtError::cannotOpen;
    File file(std::fopen(path, "rb"));
    if (!file) return TvtError::cannotOpen;

    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    while (bytes.size() <= maxFileBytes) {
        const std::size_t wanted = std::min(sizeof chunk, maxFileBytes + 1 - bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < wanted) {
            if (std::ferror(file.get())) return TvtError::cannotRead;
            break;
        }
    }
    return decode(bytes.data(), bytes.size(), image);
}

TvtError TvtImage::writeFile(const char* path, const TvtImage& image) {
    std::vector<std::uint8_t> bytes;
    const TvtError error = encode(image, bytes);
    if (error != TvtError::ok) return error;
    if (path == nullptr) return TvtError::cannotCreate;
    File file(std::fopen(path, "wb"));
    if (!file) return TvtError::cannotCreate;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return TvtError::cannotWrite;
    }
    if (std::fclose(file.release()) != 0) return TvtError::cannotWrite;
    return TvtError::ok;
}
