#pragma once
// A fixed-size set of parameter ids (0 to 639) kept as a bit array of 20 words, with the set
// operations and an ascending iterator. Holds ids only, no values. A plain 80-byte value,
// copied and combined by value; owned and used by one thread at a time.
#include <array>
#include <cstdint>
#include <vector>

namespace PARI {

class IParameterSet;

class CParamIdKeySet {
public:
    static constexpr std::uint32_t kWordCount = 20;
    static constexpr std::int32_t kIdCount = static_cast<std::int32_t>(kWordCount * 32);

    // A position in a set for findNext and next; starts before the first id.
    struct Iterator {
        std::uint16_t bit = 0;     // bit position within the current word
        std::int32_t current = -1; // id found by findNext, -1 before and at the end
        std::uint32_t word = 0;    // index of the current word
    };

    CParamIdKeySet() = default;
    // Holds the id of every parameter of the set.
    explicit CParamIdKeySet(const IParameterSet& set);
    explicit CParamIdKeySet(const std::vector<std::int32_t>& ids);

    void clear() { m_words.fill(0); }
    // Clears the set, then inserts every id of the vector.
    void assign(const std::vector<std::int32_t>& ids);

    // An id outside 0 to 639 is a programming error (assertion).
    void insert(std::int32_t id);
    void erase(std::int32_t id);
    bool contains(std::int32_t id) const;

    CParamIdKeySet& operator|=(const CParamIdKeySet& other);
    CParamIdKeySet& operator&=(const CParamIdKeySet& other);
    // Removes the ids of other (this AND NOT other).
    CParamIdKeySet& operator-=(const CParamIdKeySet& other);
    CParamIdKeySet operator|(const CParamIdKeySet& other) const;
    CParamIdKeySet operator&(const CParamIdKeySet& other) const;
    CParamIdKeySet operator-(const CParamIdKeySet& other) const;
    bool operator==(const CParamIdKeySet& other) const = default;

    // Replaces the vector's content with the ids of the set in ascending order.
    void toVector(std::vector<std::int32_t>& ids) const;

    // Moves the iterator to the next id at or after its position: true with iterator.current
    // set to it, false with iterator.current -1 at the end. Does not move past the id found.
    bool findNext(Iterator& iterator) const;
    // The iterator's current id; moves its position one bit further.
    static std::int32_t next(Iterator& iterator);

private:
    // The word index and bit mask of an id, asserting its range.
    static std::uint32_t wordOf(std::int32_t id);
    static std::uint32_t maskOf(std::int32_t id);

    std::array<std::uint32_t, kWordCount> m_words{};
};

} // namespace PARI
