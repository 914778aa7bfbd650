// libFuzzer target for the .tvt reader: any input is decoded without reading past its end,
// and whatever decodes encodes back to exactly the same bytes.
#include "tvt_image.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TvtImage image;
    if (TvtImage::decode(data, size, image) != TvtError::ok) return 0;
    std::vector<std::uint8_t> again;
    if (TvtImage::encode(image, again) != TvtError::ok) std::abort();
    if (again.size() != size || std::memcmp(again.data(), data, size) != 0) std::abort();
    return 0;
}
