#pragma once
// A fixed ring in place of the kit's in-process queue for the benchmarks that draw widgets: the
// heap blocks they count are the widgets' and the kit's, not the queue's.
#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"

#include <cstddef>

namespace kvdbench {

// The kit's queue as the UI thread keeps it: its own list of pending messages in place of the
// in-process queue's, which on the machine is the thread's pooled event list; here a fixed ring,
// so that the heap blocks counted are the widgets' and the kit's, not the headless queue's.
class BenchUiQueue : public GkMessageQueue {
public:
    void Push(const GkMessage& message) override
    {
        if (m_count == kSize) {
            return;
        }
        m_ring[(m_first + m_count++) % kSize] = message;
    }
    void Receive(GkMessage& message) override
    {
        if (m_count == 0) {
            message = GkMessage(GkThing::GetPresentationManager(), GkMessage::kTerminate);
            return;
        }
        message = m_ring[m_first];
        m_first = (m_first + 1) % kSize;
        --m_count;
    }
    void Fold(const GkMessage& message) override
    {
        for (std::size_t i = 0; i < m_count; ++i) {
            GkMessage& pending = m_ring[(m_first + i) % kSize];
            if (pending.type == message.type && pending.target == message.target && pending.data == message.data) {
                pending = message;
                return;
            }
        }
        Push(message);
    }
    void Purge(const GkThing* target) override
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_count; ++i) {
            const GkMessage& pending = m_ring[(m_first + i) % kSize];
            if (pending.target != target) {
                m_ring[(m_first + kept++) % kSize] = pending;
            }
        }
        m_count = kept;
    }

private:
    static constexpr std::size_t kSize = 64;
    GkMessage m_ring[kSize];
    std::size_t m_first = 0;
    std::size_t m_count = 0;
};

} // namespace kvdbench
