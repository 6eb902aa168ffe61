#pragma once
// An event for a reactive object. Generated events derive from it with a positive id and their
// own fields; the reserved negative ids drive the framework itself.
#include "framework/statecharts/FwMemoryManager.h"

#include <atomic>
#include <cstdint>

class FwReactive;

class FwEvent {
public:
    FW_USE_MEMORY_MANAGER

    static constexpr std::int32_t kNullEventId = -1;      // drives null transitions
    static constexpr std::int32_t kTimeoutEventId = -2;   // a timeout
    static constexpr std::int32_t kCancelledEventId = -3; // queued but must not be dispatched
    static constexpr std::int32_t kAnyEventId = -4;       // wildcard in timeout searches
    static constexpr std::int32_t kStartEventId = -5;     // start of a reactive object
    static constexpr std::int32_t kEndThreadEventId = -6; // ends the event loop it is queued on

    explicit FwEvent(std::int32_t id, FwReactive* destination = nullptr) : m_id(id), m_destination(destination) {}
    virtual ~FwEvent() = default;

    FwEvent(const FwEvent&) = delete;
    FwEvent& operator=(const FwEvent&) = delete;

    // Ids compare in their low 16 bits only.
    virtual bool isTypeOf(std::int32_t id) const { return static_cast<std::int16_t>(id) == getId(); }
    // Disposes of the event after dispatch; plain events delete themselves.
    virtual void freeEvent() { delete this; }

    std::int16_t getId() const { return static_cast<std::int16_t>(m_id.load(std::memory_order_relaxed)); }
    // Other threads mark queued events cancelled while the owning thread reads the id.
    void setId(std::int32_t id) { m_id.store(id, std::memory_order_relaxed); }
    FwReactive* getDestination() const { return m_destination; }
    void setDestination(FwReactive* destination) { m_destination = destination; }
    bool getDeleteAfterConsume() const { return m_deleteAfterConsume != 0; }
    void setDeleteAfterConsume(bool deleteAfterConsume) { m_deleteAfterConsume = deleteAfterConsume ? 1 : 0; }

private:
    std::atomic<std::int32_t> m_id;
    FwReactive* m_destination;
    std::uint32_t m_deleteAfterConsume = 1;
};
