#pragma once
// A set of value ranges held as a list of bounds, each a value with a marker: +1 where a range
// starts and -1 where it ends. Built from and written back to a flat list of alternating starts
// and ends; used by the sewing-tool condition checks and the sewing controller for the allowed
// needle ranges. A value type; not guarded.
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace BTI {

template <typename T>
class CRangeVector {
public:
    static constexpr std::int32_t kStart = 1;
    static constexpr std::int32_t kEnd = -1;

    struct CBound {
        T value;
        std::int32_t marker; // kStart or kEnd
    };

    // Replaces the bounds with values read alternately as start and end, the first a start.
    // Nothing is sorted or merged. A range with a bound that is not a number is left out: it
    // bounds nothing, and it would break the ordering that normalize sorts by.
    void setBounds(const std::vector<T>& values)
    {
        m_bounds.clear();
        m_bounds.reserve(values.size());
        for (std::size_t i = 0; i < values.size(); i += 2) {
            const bool hasEnd = i + 1 < values.size();
            if (isNotANumber(values[i]) || (hasEnd && isNotANumber(values[i + 1]))) {
                continue;
            }
            m_bounds.push_back(CBound{values[i], kStart});
            if (hasEnd) {
                m_bounds.push_back(CBound{values[i + 1], kEnd});
            }
        }
    }

    // Empties bounds and appends every bound's value in list order. A null vector is a
    // programming error.
    void getBounds(std::vector<T>* bounds) const
    {
        TCSI_ASSERT_AT(bounds != nullptr, 470);
        bounds->clear();
        if (!m_bounds.empty()) {
            bounds->reserve(m_bounds.size());
        }
        for (const CBound& bound : m_bounds) {
            bounds->push_back(bound.value);
        }
    }

    // Sorts the bounds by value, a start before an end at equal values, and keeps the ranges that
    // at least level of the listed ranges cover together: level 1 merges overlapping ranges,
    // level 2 keeps what two sets cover together.
    void normalize(std::int32_t level)
    {
        std::vector<CBound> sorted = m_bounds;
        std::stable_sort(sorted.begin(), sorted.end(), [](const CBound& a, const CBound& b) {
            return a.value < b.value || (a.value == b.value && a.marker > b.marker);
        });
        std::vector<CBound> kept;
        std::int32_t covering = 0;
        bool inside = false;
        for (const CBound& bound : sorted) {
            covering += bound.marker;
            if (!inside && covering >= level) {
                kept.push_back(CBound{bound.value, kStart});
                inside = true;
            } else if (inside && covering < level) {
                kept.push_back(CBound{bound.value, kEnd});
                inside = false;
            }
        }
        m_bounds.swap(kept);
    }

    // Keeps what this set and other cover together. The intersection of [a, b] and [b, c] is
    // the single point [b, b]. See NOTE 1.
    void intersectWith(const CRangeVector& other)
    {
        CRangeVector merged = other;
        merged.normalize(1);
        normalize(1);
        m_bounds.insert(m_bounds.end(), merged.m_bounds.begin(), merged.m_bounds.end());
        normalize(2);
    }

    // result <- this set intersected with other; this set is not changed.
    void getIntersection(CRangeVector& result, const CRangeVector& other) const
    {
        CRangeVector intersection = *this;
        intersection.intersectWith(other);
        result = intersection;
    }

    // True when value lies within tolerance of a bound; otherwise walks the bounds in order up to
    // the first one beyond value and answers whether more ranges were opened than closed.
    bool contains(T value, T tolerance) const
    {
        for (const CBound& bound : m_bounds) {
            T distance = value > bound.value ? value - bound.value : bound.value - value;
            if (distance <= tolerance) {
                return true;
            }
        }
        std::int32_t open = 0;
        for (const CBound& bound : m_bounds) {
            if (bound.value > value) {
                break;
            }
            open += bound.marker;
        }
        return open > 0;
    }

    bool isEmpty() const { return m_bounds.empty(); }
    const std::vector<CBound>& getEntries() const { return m_bounds; }

private:
    static bool isNotANumber(T value)
    {
        if constexpr (std::is_floating_point_v<T>) {
            return std::isnan(value);
        } else {
            return false;
        }
    }

    std::vector<CBound> m_bounds;
};

} // namespace BTI

// NOTE 1: Both sets are first merged on their own (level 1). Appending the raw bounds of two
// sets and keeping what two ranges cover would otherwise count two overlapping ranges of one
// set as "both sets": [0, 5] and [3, 8] intersected with [10, 12] would give [3, 5].
