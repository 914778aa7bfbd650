// libFuzzer target for orvPhysicsRestoreState: any bytes either restore, and then save back
// exactly as given, or are refused with one of the named codes and change nothing. The first
// input byte chooses whether the rest goes in raw or sealed first (its size field and checksum
// made right, as a save makes them), so that the search gets past the checksum to the counts
// and the link fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <OrvDynamics.h>

#include "physics/world_reset.h"
#include "saved_world_reference.h"

namespace {

using reference::Bytes;

Bytes saved() {
    Bytes bytes(static_cast<std::size_t>(orvPhysicsSaveState(nullptr, 0)));
    orvPhysicsSaveState(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

// A world to be replaced: two bodies and a link, so that a refusal that changed anything shows.
void buildStartingWorld() {
    resetPhysicsWorld();
    orvPhysicsFactor(ORV_DAMPING, 0.5);
    for (int i = 0; i < 2; ++i) {
        const std::int32_t body = orvPhysicsCreate(ORV_BODY);
        orvPhysicsSet(ORV_BODY, ORV_X, static_cast<std::uint32_t>(body), 10.0 * i);
        orvPhysicsSetMotion(static_cast<std::uint32_t>(body), 1.0, 2.0, 3.0, 4.0);
    }
    const std::int32_t link = orvPhysicsCreate(ORV_LINK);
    orvPhysicsSet(ORV_LINK, ORV_LINK_MODE, static_cast<std::uint32_t>(link), ORV_LINK_ANCHORED);
}

bool isRefusal(std::int32_t code) {
    return code >= ORV_RESTORE_OUT_OF_MEMORY && code <= ORV_RESTORE_NOT_A_SAVED_WORLD;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Bytes input(data + 1, data + size);
    if ((data[0] & 1) != 0 && input.size() >= 32 && input.size() % 8 == 0) {
        reference::putWord(input, 16, input.size());
        reference::seal(input);
    }
    buildStartingWorld();
    const Bytes before = saved();
    const std::int32_t code =
        orvPhysicsRestoreState(input.empty() ? data : input.data(), static_cast<std::int64_t>(input.size()));
    if (code == ORV_RESTORED) {
        if (saved() != input) std::abort();  // what was restored saves back as it came
    } else if (!isRefusal(code) || saved() != before) {
        std::abort();
    }
    return 0;
}
