#pragma once
// For tests: a key-message receiver that records every key it handles, for the test's thread to
// read.
#include "io/KICI/CMsgKICKeyStateChanged.h"

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace kictest {

using Key = std::pair<std::int32_t, bool>;

class CKeyRecorder : public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
public:
    void onMsgKICKeyStateChanged(KICI::CMsgKICKeyStateChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        m_keys.emplace_back(message->getKeyCode(), message->isKeyPressed());
    }
    std::vector<Key> keys() const
    {
        std::lock_guard lock(m_mutex);
        return m_keys;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Key> m_keys;
};

} // namespace kictest
