#pragma once
// One value of the last delivered message of a class (a flag, a set-point), kept class-wide for
// readers on any thread: the class's deliver stores it (under the channel's mutex, where the
// channel calls it) and get reads it under the same mutex. Define it in the class's .cpp.
#include "framework/BTI/CMutexGuard.h"
#include "messaging/MSGI/IMsgChannel.h"

namespace MSGI {

template <class Message, class Value>
class CLastValue {
public:
    // The value answered before the first delivery.
    explicit CLastValue(Value initial) : m_value(initial) {}

    // From the class's deliver only (the channel holds its mutex there).
    void store(Value value) { m_value = value; }

    Value get() const
    {
        BTI::CMutexGuard guard(Message::getClassChannel().getMutex());
        return m_value;
    }

private:
    Value m_value;
};

} // namespace MSGI
