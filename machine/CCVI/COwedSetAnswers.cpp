#include "machine/CCVI/COwedSetAnswers.h"

#include <algorithm>

namespace CCVI {

void COwedSetAnswers::owe(const std::string& set)
{
    if (m_owed.size() >= kMaxOwed) {
        m_owed.erase(m_owed.begin());
    }
    m_owed.push_back(set);
}

bool COwedSetAnswers::take(const std::string& set)
{
    auto owed = std::find(m_owed.begin(), m_owed.end(), set);
    if (owed == m_owed.end()) {
        return true;
    }
    // The oldest owed request of the set is the one answered: answers come in the order of the
    // requests.
    const bool overtaken = owed + 1 != m_owed.end();
    m_owed.erase(owed);
    return !overtaken;
}

} // namespace CCVI
