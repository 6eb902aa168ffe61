#include "framework/statecharts/FwState.h"

#include <cstdio>

std::int32_t FwState::takeEvent(std::int32_t eventId)
{
    return m_parent != nullptr ? m_parent->takeEvent(eventId) : 0;
}

bool FwState::isActive() const
{
    return m_parent != nullptr && m_parent->getSubState() == this;
}

void FwState::enterLastState()
{
    FwState* last = getLastState();
    if (last == nullptr) {
        std::fputs("\nInternal Error - No last state in history\n\n", stdout);
        return;
    }
    last->enterState();
    last->enterHistory();
}

void FwOrState::enterState()
{
    if (getParent() != nullptr) {
        getParent()->changeSubState(this);
    }
}

void FwOrState::exitState()
{
    if (m_subState != nullptr) {
        m_subState->exitState();
    }
    m_subState = nullptr;
}

void FwOrState::enterDefault()
{
    enterState();
    if (m_subState != nullptr) {
        m_subState->enterDefault();
    }
}

bool FwComponentState::isActive() const
{
    return getParent() == nullptr || getParent()->isActive();
}
