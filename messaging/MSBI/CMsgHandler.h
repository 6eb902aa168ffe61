#pragma once
// A bus-message handler with a set of accepted message numbers and its subscription at the one
// bus (fetched through the bus manager). Derived classes give the name, the dispatching and the
// operations of the messages they take. The owner sets the accepted numbers, before it subscribes
// or while subscribed (a handler that takes some messages only in some states), on its own
// thread; the bus reads them on its thread. Subscribing and unsubscribing belong to the owner's
// thread.
#include "messaging/MSBI/IMsgHandler.h"

#include <atomic>
#include <cstdint>

namespace MSBI {

class IMsgBus;

class CMsgHandler : public IMsgHandler {
public:
    // The number that stands for every message.
    static constexpr std::int32_t kAllMessages = 40;

    CMsgHandler() = default;
    // Still subscribed at a bus: unsubscribes, with a Warning on "MSBI".
    ~CMsgHandler() override;

    CMsgHandler(const CMsgHandler&) = delete;
    CMsgHandler& operator=(const CMsgHandler&) = delete;

    // acceptsId of the message's number.
    bool accepts(const IMsg& message) const override;
    // True when the number is accepted, or every message is (kAllMessages); false for numbers
    // outside 0 to 40, which no message has.
    bool acceptsId(std::int32_t id) const override;
    // A number outside 0 to 40 is a programming error (assertion).
    void setAccepted(std::int32_t id, bool accepted) override;

    // Subscribes at the bus with the priority (higher is called first). No bus is a programming
    // error (assertion).
    void subscribe(std::int32_t priority);
    // No bus is a programming error (assertion).
    void unsubscribe();
    bool isSubscribed() const { return m_subscribed; }

protected:
    // Leaves the bus as the destructor does. A derived class whose destructor tears down what
    // its handler operations use calls it first, so that the bus no longer calls in.
    void leaveBusOnDestruction();

private:
    // The bus, or null when there is no manager or no bus.
    static IMsgBus* findBus();

    // Bit n stands for message number n; a word of its own, since the bus reads it on its thread
    // while the owner may change it on another.
    std::atomic<std::uint64_t> m_accepted{0};
    bool m_subscribed = false;
};

} // namespace MSBI
