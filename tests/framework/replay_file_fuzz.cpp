// Any bytes as a replay file: the reader refuses or reads them, never reading past the data,
// and what it reads is whole (frames continue from 1, hashes name frames read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    ReplayContents contents;
    std::string error;
    if (!readReplay(bytes, contents, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const ReplayHash& hash : contents.hashes) {
        if (hash.frame > contents.frames.size()) std::abort();
    }
    return 0;
}
