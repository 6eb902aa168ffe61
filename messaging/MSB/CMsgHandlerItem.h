#pragma once
// One subscription of the message bus: a handler and its priority. Owned by the bus; read and
// changed only under the bus's subscription guard. A subscription that ends while the bus walks
// its list is only marked removed, and the bus drops it after the walk.
#include <cstdint>

namespace MSBI {
class IMsgHandler;
}

namespace MSB {

class CMsgHandlerItem {
public:
    // A null handler is a programming error (assertion).
    CMsgHandlerItem(std::int32_t priority, MSBI::IMsgHandler* handler);

    std::int32_t getPriority() const { return m_priority; }
    MSBI::IMsgHandler* getHandler() const { return m_handler; }
    bool isRemoved() const { return m_removed; }
    void markRemoved() { m_removed = true; }

private:
    std::int32_t m_priority;
    MSBI::IMsgHandler* m_handler;
    bool m_removed = false;
};

} // namespace MSB
