#pragma once
// A list of 32-bit step words that its holder owns: the step table of an extended stepper's
// runStepTable and the step times of a stepper timing profile. Built empty or from a list.
// A plain value; it belongs to whoever builds it.
#include <cstdint>
#include <utility>
#include <vector>

namespace IOPI {

class CStepWordList {
public:
    using const_iterator = std::vector<std::uint32_t>::const_iterator;

    CStepWordList() = default;
    explicit CStepWordList(std::vector<std::uint32_t> words) : m_words(std::move(words)) {}

    const_iterator begin() const { return m_words.begin(); }
    const_iterator end() const { return m_words.end(); }
    std::size_t size() const { return m_words.size(); }
    void append(std::uint32_t word) { m_words.push_back(word); }

private:
    std::vector<std::uint32_t> m_words;
};

} // namespace IOPI
