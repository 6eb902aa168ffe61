// The widget's nested actions: the timed action, the action that stops it and the action that
// frees the widget's pictures.
#include "ui/UIF/CUIFWidget.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace UIF {

CUIFWidget::CActionTimed::CActionTimed(std::int32_t delayMs, std::int32_t periodMs, IUIFActionCB* action)
    : GkThing(0, 1),
      m_delayTicks(std::max<std::int32_t>(delayMs / kMsPerTick, 1)),
      m_periodTicks(periodMs < kMsPerTick ? 0 : periodMs / kMsPerTick),
      m_action(action)
{
    TCSI_ASSERT_AT(action != nullptr, 2143);
    m_action->addRef();
}

CUIFWidget::CActionTimed::~CActionTimed()
{
    stop();
    // A firing already queued must not reach the freed action.
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Purge(this);
    }
    m_action->release();
}

std::int16_t CUIFWidget::CActionTimed::Message(const GkMessage& message)
{
    if (message.type == GkMessage::kTimer && message.data == static_cast<std::int16_t>(kTimer)) {
        // The wrapped action may end the widget that holds this action: see NOTE 1.
        addRef();
        m_action->run(nullptr);
        release();
    }
    return 0;
}

void CUIFWidget::CActionTimed::run(CUIFWidget* /*sender*/)
{
    SetTimer(kTimer, m_delayTicks, m_periodTicks);
}

void CUIFWidget::CActionTimed::stop()
{
    KillTimer(kTimer);
}

CUIFWidget::CActionStopTimed::CActionStopTimed(CUIFWidget* widget) : m_widget(widget) {}

void CUIFWidget::CActionStopTimed::run(CUIFWidget* /*sender*/)
{
    if (m_widget != nullptr) {
        m_widget->stopTimedAction();
    }
}

CUIFWidget::CActionFreeResources::CActionFreeResources(int level, CUIFWidget* widget)
    : m_level(level), m_widget(widget)
{
}

void CUIFWidget::CActionFreeResources::run(CUIFWidget* /*sender*/)
{
    if (m_widget != nullptr) {
        m_widget->freeResources(m_level);
    }
}

} // namespace UIF

// NOTE 1: the action is held by its widget alone; a wrapped action that destroys the widget
// (a one-shot that closes its screen) would release it in the middle of its own firing. Holding
// it for the firing keeps it whole until the firing returns.
