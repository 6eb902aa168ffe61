#include "gui_kit/testsupport/GkKitSession.h"

#include "gui_kit/core/GkMessage.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/L32Screen.h"

#include <algorithm>
#include <deque>

namespace gktest {

namespace {

// FIXME: the kit's message queue has no body of its own yet; this first-in first-out list stands
// in for it (no timers) until it has, and the session then makes the kit's own.
class SessionQueue : public GkMessageQueue {
public:
    void Push(const GkMessage& message) override { m_messages.push_back(message); }
    void Receive(GkMessage& message) override
    {
        if (m_messages.empty()) {
            message = GkMessage(GkThing::GetPresentationManager(), GkMessage::kTerminate);
            return;
        }
        message = m_messages.front();
        m_messages.pop_front();
    }
    void Fold(const GkMessage& message) override
    {
        for (GkMessage& queued : m_messages) {
            if (queued.type == message.type && queued.target == message.target && queued.data == message.data) {
                queued = message;
                return;
            }
        }
        Push(message);
    }
    void Purge(const GkThing* target) override
    {
        m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                                        [target](const GkMessage& queued) { return queued.target == target; }),
                         m_messages.end());
    }
    void SetTimer(GkThing*, std::uint16_t, std::int32_t, std::int32_t) override {}
    void KillTimer(const GkThing*, std::uint16_t) override {}

private:
    std::deque<GkMessage> m_messages;
};

} // namespace

KitSession::KitSession()
{
    const GkRectangle whole(0, 0, kWidth - 1, kHeight - 1);
    m_screen = std::make_unique<L32Screen>(whole);
    GkThing::SetScreen(m_screen.get());
    m_queue = std::make_unique<SessionQueue>();
    GkThing::SetMessageQueue(m_queue.get());
    m_manager = std::make_unique<GkPresentationManager>(whole);
    GkThing::SetPresentationManager(m_manager.get());
}

KitSession::~KitSession()
{
    GkThing::SetPresentationManager(nullptr);
    m_manager.reset();
    GkThing::SetMessageQueue(nullptr);
    m_queue.reset();
    GkThing::SetScreen(nullptr);
    m_screen.reset();
}

Picture KitSession::Shown() const
{
    return DisplayPicture(*m_screen);
}

} // namespace gktest
