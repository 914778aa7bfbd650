// Separation in a large world: a uniform grid of square cells yields, for each row j, the
// inner bodies near body j; bodies of very large or infinite radius are checked in every
// row. Its storage is kept between steps and grows with the world only.
#ifndef PHYSICS_SEPARATION_GRID_H
#define PHYSICS_SEPARATION_GRID_H

#include <cstddef>
#include <cstdint>

#include "../records.h"
#include "pair_separation.h"
#include "scratch_array.h"

struct PhysicsWorld;

class SeparationGrid {
public:
    // Makes room for a world of this many bodies; false when memory ran out, and then the
    // grid must not be used for it.
    bool reserveFor(std::int32_t bodyCount);

    // The separation phase, for a world no larger than the room reserved.
    void separate(PhysicsWorld& world);

private:
    enum class Role : std::uint8_t {
        inert,    // can never push in this phase (non-finite position, NaN radius or group)
        large,    // radius too large for the cells: a candidate in every row
        gridded,  // found by position: through its cell's entries, or while it wanders
    };

    // A gridded body's entry in its cell, with its position as it stands now and its radius, so
    // that a walk through a cell reads consecutive records. A cell's entries are consecutive, in
    // no order. A row's candidates are entries too: copies of the fields that measure a pair.
    struct Entry {
        double x;            // length units
        double y;            // length units, right after x: the gather loads both at once
        double radius;       // length units
        std::int32_t index;  // the body
    };
    static_assert(offsetof(Entry, y) == offsetof(Entry, x) + sizeof(double), "y right after x");

    // A cell of the hash table: its coordinates and the group of its bodies (bodies of other
    // groups never push with them, and a row reads only its own group's cells), its entries
    // [first, end) and room up to limit.
    struct Cell {
        std::uint64_t key;
        double group;
        std::int32_t first;
        std::int32_t end;
        std::int32_t limit;
    };

    // The slots of the cells of one group around a cell, as nearCells last looked them up.
    struct NearCells {
        std::int32_t cellX;
        std::int32_t cellY;
        double group;
        std::uint64_t cellsAdded;  // cellsAdded_ when they were looked up
        std::int32_t slots[9];
        std::int32_t count;
    };

    bool classify(const PhysicsWorld& world);
    double typicalRadius() const;
    std::int32_t countAbove(double radius) const;
    void separateRowOfGridded(PhysicsWorld& world, std::int32_t j, AxisDirections& directions);
    void separateRowOfLarge(PhysicsWorld& world, std::int32_t j, AxisDirections& directions);
    const NearCells& nearCells(std::int32_t cellX, std::int32_t cellY, double group);
    std::int32_t gatherCandidates(double x, double y, double group, std::int32_t visited);
    std::int32_t firstPushing(const Body& outer, std::int32_t gathered, std::int32_t visited) const;
    void follow(const Body& body, std::int32_t index);
    std::int32_t cellOf(double coordinate) const;
    void build();
    void leaveCell(std::int32_t index);
    void enterCell(std::int32_t index, std::uint64_t key);
    std::int32_t findSlot(std::uint64_t key, double group) const;
    std::int32_t addSlot(std::uint64_t key, double group);

    // Self-checks of what the proofs rely on (validation.h), run in validating builds only and
    // defined only there: the sizes and margins after classify, every cell and body after a
    // build and at the end of the phase, a body after a push moved it, and every gather.
    void validateSizes() const;
    void validateCells() const;
    void validateBody(std::int32_t index) const;
    void validateGather(double x, double y, double group, std::int32_t visited, std::int32_t found) const;
    void validateFirstPushing(const Body& outer, std::int32_t gathered, std::int32_t visited,
                              std::int32_t first) const;
    bool isWanderer(std::int32_t index) const;
    bool isLarge(std::int32_t index) const;
    bool gatheredAround(std::int32_t index, std::int32_t cellX, std::int32_t cellY, double x, double y,
                        double group) const;

    // What the grid keeps of one body, together, since a push reads and writes all of it.
    struct Place {
        double homeX;        // length units: where the body was put in its cell
        double homeY;        // length units
        std::int32_t slot;   // its cell's slot
        std::int32_t entry;  // its entry, or noEntry while it wanders
        Role role;
    };

    // Per body.
    ScratchArray<Place> places_;
    ScratchArray<Entry> entries_;   // the cells' entries, then room for new cells
    std::int32_t entriesUsed_ = 0;  // entries given to cells
    std::int32_t entryCapacity_ = 0;
    // Gridded bodies that found no room in their new cell: checked in every gather, until there
    // are so many, or they have been looked at so often, that the cells are built again.
    ScratchArray<std::int32_t> wanderers_;
    std::int32_t wandererCount_ = 0;
    std::int32_t wandererLimit_ = 0;
    std::int64_t wandererLooks_ = 0;  // by the gathers since the cells were built
    // Scratch for one row: copies of the candidate inner bodies, in no order.
    ScratchArray<Entry> candidates_;
    ScratchArray<std::int32_t> large_;  // every large body, in index order
    std::int32_t largeCount_ = 0;
    // The cells: an open-addressing table keyed by cell coordinates, never full.
    ScratchArray<Cell> cells_;
    ScratchArray<std::int32_t> usedSlots_;  // the slots holding a cell
    std::int32_t usedSlotCount_ = 0;
    std::uint32_t slotMask_ = 0;
    std::uint64_t cellsAdded_ = 0;  // cells added, and tables emptied, since the grid was made
    NearCells nearCells_ = {0, 0, 0.0, ~std::uint64_t{0}, {}, 0};
    const Body* bodies_ = nullptr;  // the world's bodies this phase
    std::int32_t count_ = 0;        // bodies in the world this phase
    bool cellsInUse_ = false;       // whether any gridded body can push a gridded body
    double gridRadius_ = 0.0;       // length units: the largest radius of a gridded body
    std::int64_t gathers_ = 0;      // in this phase, counted by validating builds only
    double cellWidth_ = 0.0;        // length units, a power of two
    double cellsPerUnit_ = 0.0;     // 1 / cellWidth_, exactly
    double homeMargin_ = 0.0;       // length units
    double queryMargin_ = 0.0;      // length units
    double nearBound_ = 0.0;        // length units
};

#endif
