// Memory exhaustion in WebAssembly, where there are no exceptions: the program's memory is
// capped (see CMakeLists.txt) and really filled, and the library must keep the promises it
// keeps with exceptions. A creation that cannot grow returns -1 and changes nothing, a restore
// without room is refused and changes nothing, and a step without room for the separation's
// storage is taken all the same, to the same bits.
//
// While the memory is full, nothing but the library's exports runs (a failed check of
// GoogleTest would itself need memory): the results are kept in plain variables and checked
// once the memory is given back.
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include <OrvDynamics.h>
#include <gtest/gtest.h>

#include "fresh_world.h"
#include "linked_api.h"
#include "physics/world_reset.h"
#include "pile_scene.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Takes every block malloc can give, from 1 MiB down to the size of a pointer (below which no
// free block is left to take), and gives them all back when it goes. The blocks are chained
// through their own first bytes, so that holding them takes no memory of its own.
class FullMemory {
public:
    FullMemory() {
        for (std::size_t size = std::size_t{1} << 20; size >= sizeof(void*); size /= 2) {
            while (void* block = std::malloc(size)) {
                *static_cast<void**>(block) = blocks_;
                blocks_ = block;
            }
        }
    }
    ~FullMemory() {
        while (blocks_ != nullptr) {
            void* const next = *static_cast<void**>(blocks_);
            std::free(blocks_);
            blocks_ = next;
        }
    }
    FullMemory(const FullMemory&) = delete;
    FullMemory& operator=(const FullMemory&) = delete;

private:
    void* blocks_ = nullptr;
};

// Whether not even the smallest allocation would succeed now.
bool nothingToAllocate() {
    void* const block = ::operator new(1, std::nothrow);
    ::operator delete(block);
    return block == nullptr;
}

Bytes saved() {
    Bytes bytes(static_cast<std::size_t>(orvPhysicsSaveState(nullptr, 0)));
    orvPhysicsSaveState(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

std::int32_t restore(const Bytes& bytes) {
    return orvPhysicsRestoreState(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

using WasmMemory = FreshWorld;

TEST_F(WasmMemory, TheCapFillsUp) {
    bool full = false;
    {
        const FullMemory memory;
        full = nothingToAllocate();
    }
    EXPECT_TRUE(full);
    EXPECT_FALSE(nothingToAllocate()) << "and empties again";
}

// Creation within the room reserved succeeds; the first that must grow the array returns -1,
// changes no count and no record, and succeeds, with the same index, once there is memory.
TEST_F(WasmMemory, CreationThatCannotGrowReturnsMinusOneAndChangesNothing) {
    for (const std::int32_t kind : {ORV_BODY, ORV_LINK}) {
        SCOPED_TRACE(kind == ORV_BODY ? "body" : "link");
        resetPhysicsWorld();
        orvPhysicsInitialize();  // room for 25 of each
        for (std::int32_t i = 0; i < 10; ++i) {
            const std::int32_t index = orvPhysicsCreate(kind);
            orvPhysicsSet(kind, kind == ORV_BODY ? ORV_USER_VALUE : ORV_LINK_LENGTH, index, 1000.0 + i);
        }
        std::int32_t results[15] = {};
        std::int32_t refused = 0;
        std::uint64_t hashBefore = 0;
        std::uint64_t hashAfter = 0;
        bool full = false;
        {
            const FullMemory memory;
            full = nothingToAllocate();
            for (std::int32_t& result : results) {
                result = orvPhysicsCreate(kind);
            }
            hashBefore = orvPhysicsStateHash();
            refused = orvPhysicsCreate(kind);  // the 26th needs room it cannot have
            hashAfter = orvPhysicsStateHash();
        }
        ASSERT_TRUE(full);
        for (std::int32_t i = 0; i < 15; ++i) {
            EXPECT_EQ(results[i], 10 + i) << "within the reserved room";
        }
        EXPECT_EQ(refused, -1);
        EXPECT_EQ(hashAfter, hashBefore) << "the refused creation changed nothing";
        for (std::int32_t i = 0; i < 10; ++i) {
            EXPECT_EQ(orvPhysicsGet(kind, kind == ORV_BODY ? ORV_USER_VALUE : ORV_LINK_LENGTH, i),
                      1000.0 + i);
        }
        EXPECT_EQ(orvPhysicsCreate(kind), 25) << "with memory back, the index that failed";
    }
}

TEST_F(WasmMemory, InitializeWithoutMemoryReservesNothing) {
    std::int32_t created = 0;
    bool full = false;
    {
        const FullMemory memory;
        full = nothingToAllocate();
        orvPhysicsInitialize();
        created = orvPhysicsCreate(ORV_BODY);
    }
    ASSERT_TRUE(full);
    EXPECT_EQ(created, -1) << "no room was reserved, and none could be made";
    EXPECT_EQ(orvPhysicsCreate(ORV_BODY), 0);
}

// A world too large for the arrays it replaces is built aside, bodies first: refused when not
// even the bodies' array fits, and when it fits but the links' does not.
TEST_F(WasmMemory, RestoreWithoutMemoryIsRefusedAndChangesNothing) {
    buildPileScene(linkedPhysicsApi(), 200);  // 50 links
    const Bytes large = saved();
    resetPhysicsWorld();
    buildPileScene(linkedPhysicsApi(), 3);  // arrays with room for 25 records each
    const Bytes before = saved();
    const std::uint64_t hashBefore = orvPhysicsStateHash();

    // Room for nothing; then room for exactly the bodies' array, made before the memory fills.
    for (const std::size_t hole : {std::size_t{0}, std::size_t{200 * 80}}) {
        SCOPED_TRACE(hole);
        std::int32_t result = 0;
        std::uint64_t hash = 0;
        bool full = false;
        {
            void* const room = hole == 0 ? nullptr : std::malloc(hole);
            ASSERT_TRUE(hole == 0 || room != nullptr);
            const FullMemory memory;
            std::free(room);
            full = hole != 0 || nothingToAllocate();
            result = restore(large);
            hash = orvPhysicsStateHash();
        }
        ASSERT_TRUE(full);
        EXPECT_EQ(result, ORV_RESTORE_OUT_OF_MEMORY);
        EXPECT_EQ(hash, hashBefore);
        EXPECT_EQ(saved(), before) << "the world is as it was";
    }
    EXPECT_EQ(restore(large), ORV_RESTORED);
    EXPECT_EQ(saved(), large);
}

// Beyond 512 bodies the separation needs storage of its own; without it the step is taken by
// the straightforward loop, to the same bits as the fast paths give with it.
TEST_F(WasmMemory, StepsWithoutRoomForTheSeparationGiveTheSameBits) {
    buildPileScene(linkedPhysicsApi(), 700);
    const Bytes start = saved();
    constexpr int steps = 4;

    resetPhysicsWorld();  // releases the separation's storage
    ASSERT_EQ(restore(start), ORV_RESTORED);
    std::uint64_t withoutMemory[steps] = {};
    bool full = false;
    {
        const FullMemory memory;
        full = nothingToAllocate();
        for (std::uint64_t& hash : withoutMemory) {
            orvPhysicsUpdate();
            hash = orvPhysicsStateHash();
        }
    }
    ASSERT_TRUE(full);

    resetPhysicsWorld();
    ASSERT_EQ(restore(start), ORV_RESTORED);
    for (int step = 0; step < steps; ++step) {
        orvPhysicsUpdate();
        EXPECT_EQ(orvPhysicsStateHash(), withoutMemory[step]) << "step " << step + 1;
    }
}

}  // namespace
