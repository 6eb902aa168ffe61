/*
 * Keeps one bit per id: wordOf picks the word and maskOf the bit, and insert, erase and contains
 * combine the two. The set operators work word by word, so their cost does not depend on how many
 * ids are held. Reading out alternates findNext, which stops on a set bit, with next, which steps
 * past it; without next, findNext would report the same id again.
 */
#include "parameters/PARI/CParamIdKeySet.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/IParameterSet.h"

namespace PARI {

CParamIdKeySet::CParamIdKeySet(const IParameterSet& set)
{
    IParameterSet::Iterator iterator;
    set.begin(iterator);
    while (set.hasNext(iterator)) {
        insert(set.getNextId(iterator));
    }
}

CParamIdKeySet::CParamIdKeySet(const std::vector<std::int32_t>& ids)
{
    assign(ids);
}

void CParamIdKeySet::assign(const std::vector<std::int32_t>& ids)
{
    clear();
    for (std::int32_t id : ids) {
        insert(id);
    }
}

std::uint32_t CParamIdKeySet::wordOf(std::int32_t id)
{
    // Guards the array index for insert, erase and contains. The shift divides by 32, so id 70
    // lies in word 2.
    TCSI_ASSERT(id >= 0 && id < kIdCount);
    return static_cast<std::uint32_t>(id) >> 5;
}

std::uint32_t CParamIdKeySet::maskOf(std::int32_t id)
{
    // The low five bits are the position in the word: id 70 gives bit 6, mask 0x40.
    return std::uint32_t{1} << (static_cast<std::uint32_t>(id) & 31U);
}

void CParamIdKeySet::insert(std::int32_t id)
{
    m_words[wordOf(id)] |= maskOf(id);
}

void CParamIdKeySet::erase(std::int32_t id)
{
    m_words[wordOf(id)] &= ~maskOf(id);
}

bool CParamIdKeySet::contains(std::int32_t id) const
{
    return (m_words[wordOf(id)] & maskOf(id)) != 0;
}

CParamIdKeySet& CParamIdKeySet::operator|=(const CParamIdKeySet& other)
{
    for (std::uint32_t i = 0; i < kWordCount; ++i) {
        m_words[i] |= other.m_words[i];
    }
    return *this;
}

CParamIdKeySet& CParamIdKeySet::operator&=(const CParamIdKeySet& other)
{
    for (std::uint32_t i = 0; i < kWordCount; ++i) {
        m_words[i] &= other.m_words[i];
    }
    return *this;
}

CParamIdKeySet& CParamIdKeySet::operator-=(const CParamIdKeySet& other)
{
    for (std::uint32_t i = 0; i < kWordCount; ++i) {
        m_words[i] &= ~other.m_words[i];
    }
    return *this;
}

CParamIdKeySet CParamIdKeySet::operator|(const CParamIdKeySet& other) const
{
    CParamIdKeySet result(*this);
    return result |= other;
}

CParamIdKeySet CParamIdKeySet::operator&(const CParamIdKeySet& other) const
{
    CParamIdKeySet result(*this);
    return result &= other;
}

CParamIdKeySet CParamIdKeySet::operator-(const CParamIdKeySet& other) const
{
    CParamIdKeySet result(*this);
    return result -= other;
}

void CParamIdKeySet::toVector(std::vector<std::int32_t>& ids) const
{
    ids.clear();
    Iterator iterator;
    while (findNext(iterator)) {
        ids.push_back(next(iterator));
    }
}

bool CParamIdKeySet::findNext(Iterator& iterator) const
{
    while (iterator.word < kWordCount) {
        const std::uint32_t word = m_words[iterator.word];
        if (word != 0) {
            while (iterator.bit < 32) {
                // Tests the whole byte around the position, including bits already passed; if one
                // of those is set, the search goes on bit by bit. With only bit 16 set, the
                // position jumps 0, 8, 16.
                if (((word >> (iterator.bit & ~7U)) & 0xFFU) == 0) {
                    // The whole byte is clear: go on at the start of the next byte.
                    iterator.bit = static_cast<std::uint16_t>((iterator.bit + 8U) & ~7U);
                } else if ((word & (std::uint32_t{1} << iterator.bit)) != 0) {
                    iterator.current = static_cast<std::int32_t>(iterator.word * 32 + iterator.bit);
                    return true;
                } else {
                    ++iterator.bit;
                }
            }
        }
        ++iterator.word;
        iterator.bit = 0;
    }
    // The word index stays at kWordCount, so further calls return false too.
    iterator.current = -1;
    return false;
}

std::int32_t CParamIdKeySet::next(Iterator& iterator)
{
    // After bit 31 the position is 32, which makes findNext skip its inner loop and go on to the
    // next word.
    ++iterator.bit;
    return iterator.current;
}

} // namespace PARI
