#pragma once
// One stitch coordinate of a stop layer's singly linked list: an absolute position in design units
// (0.1 mm, y up) with its function code. Coordinates are the bulk of a design, so they are plain
// records from a paged pool. Creation checks the memory state every 1000 coordinates; once the
// exception manager reported low memory, no coordinate is created for the rest of the process.
// Thread: the owning design's; the pool locks itself.
#include <cstddef>
#include <cstdint>
#include <new>

namespace UEPExp {

class CStitchCoord {
public:
    // Bit 7 of flags: the coordinate is pierced as stored; inactive ones are passed as jumps.
    static constexpr std::uint8_t kActive = 0x80;
    // The number of creations between two memory checks.
    static constexpr std::uint32_t kCreationsPerMemoryCheck = 1000;

    // A new active design stitch at (0, 0), or null once memory is exhausted.
    static CStitchCoord* create();
    // A new coordinate with this one's position, function and flags, unlinked; null like create.
    CStitchCoord* copy() const;

    void setFunction(std::uint8_t code) { function = code; }
    std::uint8_t getFunction() const { return function; }
    float getX() const { return x; }
    float getY() const { return y; }
    bool isActive() const { return (flags & kActive) != 0; }
    void setActive(bool active)
    {
        flags = active ? static_cast<std::uint8_t>(flags | kActive) : static_cast<std::uint8_t>(flags & ~kActive);
    }
    bool isTrim() const;

    // Blocks of the coordinate pool; any other size is a fatal error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

    // The creations since the last memory check, and whether memory was reported exhausted.
    static std::uint32_t getCreationCount();
    static bool isOutOfMemory();
    // For tests: forgets the creations and the exhausted memory.
    static void resetMemoryState();
    // For tests: answers the memory checks in place of the exception manager; null goes back to it.
    using LowMemoryQuery = bool (*)();
    static void setLowMemoryQuery(LowMemoryQuery query);

    CStitchCoord* next = nullptr;
    float x = 0.0F;
    float y = 0.0F;
    std::uint8_t flags = kActive;
    std::uint8_t function = 0;

private:
    friend class CStitchCoordMaker;

    CStitchCoord() = default;
    CStitchCoord(float atX, float atY, std::uint8_t code) : x(atX), y(atY), function(code) {}
    // Counts a creation and checks the memory state when it is due; false once memory is exhausted.
    static bool admitCreation();

    // The creations since the last memory check, and whether memory was reported exhausted.
    static std::uint32_t s_creations;
    static bool s_outOfMemory;
};

// Makes coordinates for a reader that makes many in a row: it takes the pool's blocks in runs
// under one hold of the pool's guard and gives back those left over when it goes. Each creation
// counts and checks the memory state as CStitchCoord::create does. Thread: the reading one.
class CStitchCoordMaker {
public:
    CStitchCoordMaker() = default;
    ~CStitchCoordMaker();
    CStitchCoordMaker(const CStitchCoordMaker&) = delete;
    CStitchCoordMaker& operator=(const CStitchCoordMaker&) = delete;

    // As CStitchCoord::create, at (x, y) with function.
    CStitchCoord* create(float x, float y, std::uint8_t function)
    {
        // No memory check is due and a block is at hand: the creation is only counted.
        if (CStitchCoord::s_creations < CStitchCoord::kCreationsPerMemoryCheck && !CStitchCoord::s_outOfMemory &&
            m_next < m_count) {
            ++CStitchCoord::s_creations;
            // The pool's block, as CStitchCoord's own operator new hands it out.
            return ::new (m_blocks[m_next++]) CStitchCoord(x, y, function);
        }
        return createAfterCheck(x, y, function);
    }

    // For a reader's tight loop: the blocks of the creations that can be made without a memory
    // check due, count of them, each made with place; tookAtHand then counts the creations made.
    void* const* blocksAtHand(std::size_t& count) const
    {
        const std::uint32_t unchecked = CStitchCoord::s_outOfMemory || CStitchCoord::s_creations >=
                                                                            CStitchCoord::kCreationsPerMemoryCheck
                                            ? 0
                                            : CStitchCoord::kCreationsPerMemoryCheck - CStitchCoord::s_creations;
        count = m_count - m_next < unchecked ? m_count - m_next : unchecked;
        return m_blocks + m_next;
    }
    static CStitchCoord* place(void* block, float x, float y, std::uint8_t function)
    {
        return ::new (block) CStitchCoord(x, y, function);
    }
    void tookAtHand(std::size_t count)
    {
        m_next += count;
        CStitchCoord::s_creations += static_cast<std::uint32_t>(count);
    }

private:
    static constexpr std::size_t kRun = 128;

    // create with the memory check, and with a new run of blocks when the run is used up.
    CStitchCoord* createAfterCheck(float x, float y, std::uint8_t function);

    void* m_blocks[kRun];
    std::size_t m_next = 0;
    std::size_t m_count = 0;
};

} // namespace UEPExp
