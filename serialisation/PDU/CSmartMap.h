#pragma once
// A small lookup table of (key, value) pairs: filled in any order, sorted once when first asked,
// and answering the entry whose key is nearest to a requested key (at equal distance the larger
// key; below the first key the first entry, above the last key the last). Behind the step tables
// and the thread-tension tables. Not guarded: one thread at a time; owned by its table.
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace PDU {

template <class K, class V>
class CSmartMap {
public:
    using key_type = K;
    using mapped_type = V;
    using Entry = std::pair<K, V>;
    using value_type = Entry;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // Appends the pair; the next lookup sorts again.
    void insert(const K& key, const V& value)
    {
        m_entries.emplace_back(key, value);
        m_sorted = false;
    }
    // Ascending by key, equal keys ascending by value.
    void sort()
    {
        std::sort(m_entries.begin(), m_entries.end(), &lessEntry);
        m_sorted = true;
    }
    // Empties the table; the sorted flag keeps its value.
    void clear() { m_entries.clear(); }

    std::size_t size() const { return m_entries.size(); }
    bool isSorted() const { return m_sorted; }
    // In the table's current order: insertion order until sorted.
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // The entry whose key is nearest to key, or null when the table is empty. Valid until the
    // next insert, sort or clear. Of two entries with equal keys, either may be answered.
    const Entry* findNearest(const K& key)
    {
        if (!m_sorted) {
            sort();
        }
        // Indices are 32-bit: the table's data model is 16-bit, but nothing here depends on it.
        const std::int32_t count = static_cast<std::int32_t>(m_entries.size());
        if (count == 0) {
            return nullptr;
        }
        if (count == 1) {
            return &m_entries[0];
        }
        std::int32_t lo = 0;
        std::int32_t hi = count - 1;
        std::int32_t mid = 0;
        while (lo < hi) {
            TCSI_ASSERT_AT(lo <= hi, 247);
            mid = (lo + hi) / 2;
            if (keyAt(mid) < key) {
                lo = mid + 1;
                if (keyAt(lo) > key) {
                    hi = mid;
                }
            } else if (keyAt(mid) > key) {
                hi = mid - 1;
                if (hi >= 0 && keyAt(hi) < key) {
                    lo = mid;
                }
            } else {
                return &m_entries[mid];
            }
        }
        if (hi < 0) {
            return &m_entries[0];
        }
        if (hi < mid) {
            return distance(keyAt(mid - 1), key) < distance(key, keyAt(mid)) ? &m_entries[mid - 1] : &m_entries[mid];
        }
        return distance(keyAt(mid), key) < distance(key, keyAt(mid + 1)) ? &m_entries[mid] : &m_entries[mid + 1];
    }

private:
    // Integer keys subtract in 64 bits, so keys far apart cannot overflow.
    using Difference = std::conditional_t<std::is_integral_v<K>, std::int64_t, K>;

    static Difference distance(const K& from, const K& to)
    {
        return static_cast<Difference>(to) - static_cast<Difference>(from);
    }

    // A strict order even for NaN (sorted last): tables can come from files, and std::sort with
    // an order that NaN breaks may run off the array.
    template <class T>
    static bool lessValue(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isnan(a)) {
                return false;
            }
            if (std::isnan(b)) {
                return true;
            }
        }
        return a < b;
    }
    static bool lessEntry(const Entry& a, const Entry& b)
    {
        if (lessValue(a.first, b.first)) {
            return true;
        }
        if (lessValue(b.first, a.first)) {
            return false;
        }
        return lessValue(a.second, b.second);
    }

    const K& keyAt(std::int32_t index) const { return m_entries[static_cast<std::size_t>(index)].first; }

    bool m_sorted = false;
    std::vector<Entry> m_entries;
};

} // namespace PDU
