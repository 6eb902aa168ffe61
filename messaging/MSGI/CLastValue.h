#pragma once
// One value of the last delivered message of a class (a flag, a set-point), kept class-wide for
// readers on any thread: the class's deliver stores it (under the channel's mutex, where the
// channel calls it) and get reads it under the same mutex. Define it in the class's .cpp. The
// framework's end puts it back to its value before the first delivery (CLastKept).
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/CLastKept.h"
#include "messaging/MSGI/IMsgChannel.h"

namespace MSGI {

template <class Message, class Value>
class CLastValue : public CLastKept {
public:
    // The value answered before the first delivery.
    explicit CLastValue(Value initial) : m_initial(initial), m_value(initial) {}
    ~CLastValue() = default;

    // From the class's deliver only (the channel holds its mutex there).
    void store(Value value) { m_value = value; }

    Value get() const
    {
        BTI::CMutexGuard guard(Message::getClassChannel().getMutex());
        return m_value;
    }

private:
    void forget() override
    {
        BTI::CMutexGuard guard(Message::getClassChannel().getMutex());
        m_value = m_initial;
    }

    const Value m_initial;
    Value m_value;
};

} // namespace MSGI
