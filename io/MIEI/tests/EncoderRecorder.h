#pragma once
// For tests: an encoder-message receiver that records every turn it handles, for the test's
// thread to read.
#include "io/MIEI/CMsgMIEEncoderValueChanged.h"

#include <cstdint>
#include <mutex>
#include <tuple>
#include <vector>

namespace mietest {

// Encoder code, delta, ticks per rotation.
using Turn = std::tuple<std::int32_t, std::int32_t, std::int32_t>;

class CEncoderRecorder : public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedReceiver {
public:
    void onMsgMIEEncoderValueChanged(MIEI::CMsgMIEEncoderValueChanged* message) override
    {
        std::lock_guard lock(m_mutex);
        m_turns.emplace_back(message->getEncoderCode(), message->getDelta(), message->getTicksPerRotation());
    }
    std::vector<Turn> turns() const
    {
        std::lock_guard lock(m_mutex);
        return m_turns;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Turn> m_turns;
};

} // namespace mietest
