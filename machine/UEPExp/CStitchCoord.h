#pragma once
// One stitch coordinate of a stop layer's singly linked list: an absolute position in design units
// (0.1 mm, y up) with its function code. Coordinates are the bulk of a design, so they are plain
// records of 12 bytes from a store of their own: the link to the next one is a 23-bit handle in the
// store, and the coordinate's active flag and function share its 32 bits, so that a design of a
// million stitches fits the machine's heap on a 64-bit host as on the machine (the store holds
// 2^23 - 1 coordinates, twice what the heap can). Creation checks the memory state every 1000
// coordinates; once the exception manager reported low memory, no coordinate is created for the
// rest of the process. The same check refuses coordinates while the machine's counted heap stands
// above the designs' ceiling (kDesignHeapCeiling), which leaves the rest of the machine room to
// work with the designs built; that refusal lasts only as long as the heap stands so high.
// Thread: the owning design's; the store locks itself.
#include <cstddef>
#include <cstdint>
#include <new>

namespace UEPExp {

class CStitchCoord;

namespace detail {
// The store's coordinates lie one after another in one address range reserved at the start, which
// begins at g_storeBase: a handle is a coordinate's place in it, its address g_storeBase + 12 *
// handle. Place 0 is never handed out, so handle 0 is "none".
constexpr std::uint32_t kStoreHandleBits = 23;
extern std::uintptr_t g_storeBase;
} // namespace detail

// The link from a coordinate to the next: it reads as a pointer and is set from one; set from
// another coordinate's link it takes that link's target only. Its upper 9 bits hold the active
// flag and the function of the coordinate it belongs to, which setting the link keeps.
class CStitchLink {
public:
    CStitchLink() = default;
    CStitchLink(const CStitchLink&) = delete;
    CStitchLink& operator=(const CStitchLink& other)
    {
        m_bits = (m_bits & ~kHandleMask) | (other.m_bits & kHandleMask);
        return *this;
    }
    CStitchLink& operator=(const CStitchCoord* coordinate)
    {
        m_bits = (m_bits & ~kHandleMask) | handleOf(coordinate);
        return *this;
    }

    operator CStitchCoord*() const { return target(); }
    CStitchCoord* operator->() const { return target(); }

private:
    friend class CStitchCoord;
    static constexpr std::uint32_t kHandleMask = (1U << detail::kStoreHandleBits) - 1;
    static constexpr std::uint32_t kActiveBit = 1U << detail::kStoreHandleBits;
    static constexpr std::uint32_t kFunctionShift = 24;

    // The coordinate linked to. Most links lead to the coordinate just after their own in the store,
    // as coordinates made in a row lie: that one is answered from the link's own address (the link
    // ends its coordinate), so that a walk along a chain runs ahead without waiting for each link to
    // be read, and the link read only confirms it. The two are the same coordinate whenever the
    // test holds, so the answer never depends on the guess.
    CStitchCoord* target() const
    {
        const std::uint32_t handle = m_bits & kHandleMask;
        const std::uintptr_t following = reinterpret_cast<std::uintptr_t>(this) + sizeof(CStitchLink);
        if (__builtin_expect(detail::g_storeBase + handle * std::uintptr_t{12} == following, 1)) {
            return reinterpret_cast<CStitchCoord*>(following);
        }
        return at(handle);
    }
    static CStitchCoord* at(std::uint32_t handle)
    {
        return handle == 0 ? nullptr
                           : reinterpret_cast<CStitchCoord*>(detail::g_storeBase + handle * std::uintptr_t{12});
    }
    static std::uint32_t handleOf(const CStitchCoord* coordinate)
    {
        return coordinate == nullptr ? 0
                                     : static_cast<std::uint32_t>(
                                           (reinterpret_cast<std::uintptr_t>(coordinate) - detail::g_storeBase) / 12);
    }

    // An active coordinate's link with the function, to nothing.
    explicit CStitchLink(std::uint8_t function) : m_bits(kActiveBit | (std::uint32_t{function} << kFunctionShift)) {}

    std::uint32_t m_bits = kActiveBit;
};

class CStitchCoord {
public:
    // The number of creations between two memory checks.
    static constexpr std::uint32_t kCreationsPerMemoryCheck = 1000;
    // The counted heap (OSSI::getAllocatedBytes) above which no coordinate, stop layer or design
    // is built: 2 MB below the heap's notice (42 000 000), so that the machine's own work with what
    // was built (its drawing, lists and colour information, a transfer's reply) still fits below
    // it and far below the limit (44 000 000) where running out of memory is fatal.
    static constexpr std::uint32_t kDesignHeapCeiling = 40000000;

    // A new active design stitch at (0, 0), or null once memory is exhausted.
    static CStitchCoord* create();
    // A new coordinate with this one's position, function and flags, unlinked; null like create.
    CStitchCoord* copy() const;

    void setFunction(std::uint8_t code)
    {
        next.m_bits = (next.m_bits & ~(0xFFU << CStitchLink::kFunctionShift)) |
                      (std::uint32_t{code} << CStitchLink::kFunctionShift);
    }
    std::uint8_t getFunction() const { return static_cast<std::uint8_t>(next.m_bits >> CStitchLink::kFunctionShift); }
    float getX() const { return x; }
    float getY() const { return y; }
    // Active: pierced as stored; inactive ones are passed as jumps.
    bool isActive() const { return (next.m_bits & CStitchLink::kActiveBit) != 0; }
    void setActive(bool active)
    {
        next.m_bits = active ? next.m_bits | CStitchLink::kActiveBit : next.m_bits & ~CStitchLink::kActiveBit;
    }
    bool isTrim() const;

    // Blocks of the coordinate store; any other size is a fatal error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    // Deletes the coordinate and every one after it on its links (null: none) at once.
    static void deleteChain(CStitchCoord* first);

    // The creations since the last memory check, and whether memory was reported exhausted.
    static std::uint32_t getCreationCount();
    static bool isOutOfMemory();
    // For tests: forgets the creations and the exhausted memory.
    static void resetMemoryState();
    // For tests: answers the memory checks in place of the exception manager; null goes back to it.
    using LowMemoryQuery = bool (*)();
    static void setLowMemoryQuery(LowMemoryQuery query);

    // The counted heap stands above the designs' ceiling: nothing more of a design is to be built.
    // Traced at level Error, and reported to the user (reportDesignMemoryToUser), once each time
    // the heap rises above it.
    static bool isHeapAboveDesignCeiling();
    // Tells the user that a design is more than the machine holds: the exception manager's low
    // memory (EXMI::CKVD_LowMemory), whose box shows the low-memory page. Nothing without one.
    static void reportDesignMemoryToUser();
    // For tests: called in place of the exception manager's report; null goes back to it.
    using DesignMemoryReport = void (*)();
    static void setDesignMemoryReport(DesignMemoryReport report);
    // For tests: the ceiling in place of kDesignHeapCeiling; 0 goes back to it.
    static void setDesignHeapCeiling(std::uint32_t bytes);
    static std::uint32_t getDesignHeapCeiling();

    float x = 0.0F;
    float y = 0.0F;
    // With the active flag and the function (see CStitchLink).
    CStitchLink next;

private:
    friend class CStitchCoordMaker;

    CStitchCoord() = default;
    CStitchCoord(float atX, float atY, std::uint8_t code) : x(atX), y(atY), next(code) {}
    // Counts a creation and checks the memory state when it is due; false once memory is exhausted.
    static bool admitCreation();

    // The creations since the last memory check, and whether memory was reported exhausted.
    static std::uint32_t s_creations;
    static bool s_outOfMemory;
};

static_assert(sizeof(CStitchCoord) == 12, "a coordinate is 12 bytes: its handle in the store assumes it");
static_assert(offsetof(CStitchCoord, next) + sizeof(CStitchLink) == sizeof(CStitchCoord),
              "a link ends its coordinate (see CStitchLink::target)");

// Makes coordinates for a reader that makes many in a row: it takes the store's blocks in runs
// under one hold of the store's guard and gives back those left over when it goes. Each creation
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
            // The store's block, as CStitchCoord's own operator new hands it out.
            return ::new (m_blocks[m_next++]) CStitchCoord(x, y, function);
        }
        return createAfterCheck(x, y, function);
    }

    // For a reader's tight loop: the blocks of the creations that can be made without a memory
    // check due, count of them, each made with place; tookAtHand then counts the creations made.
    void* const* blocksAtHand(std::size_t& count) const
    {
        const std::uint32_t unchecked =
            CStitchCoord::s_outOfMemory || CStitchCoord::s_creations >= CStitchCoord::kCreationsPerMemoryCheck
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
