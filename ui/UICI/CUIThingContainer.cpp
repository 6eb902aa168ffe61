/*
 * Fans each life-cycle call out to the children through plain pointers. A behaviour sits in both
 * lists, so it takes part in the steps for things as well as in the thread start. Terminate
 * empties both lists, after which children must be added again.
 */
#include "ui/UICI/CUIThingContainer.h"

#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace UICI {

void CUIThingContainer::addThing(IUIThing* thing)
{
    TCSI_ASSERT_AT(thing != nullptr, 37);
    TCSI_ASSERT_AT(std::find(m_things.begin(), m_things.end(), thing) == m_things.end(), 52);
    m_things.push_back(thing);
    // The cast gives null for a plain thing, which then stays out of the behaviours list.
    if (auto* behavior = dynamic_cast<IUIBehavior*>(thing)) {
        m_behaviors.push_back(behavior);
    }
}

bool CUIThingContainer::create()
{
    bool result = true;
    for (IUIThing* thing : m_things) {
        // The call stands left of && so that an earlier failure cannot short-circuit it: with
        // results false, true the second child is still created and the total stays false.
        result = thing->create() && result;
    }
    return result;
}

bool CUIThingContainer::readConfiguration()
{
    bool result = true;
    for (IUIThing* thing : m_things) {
        result = thing->readConfiguration() && result;
    }
    return result;
}

bool CUIThingContainer::resolveRelations()
{
    bool result = true;
    for (IUIThing* thing : m_things) {
        result = thing->resolveRelations() && result;
    }
    return result;
}

void CUIThingContainer::initialize(CUIConfirmationTokenHandle handle)
{
    if (!m_things.empty()) {
        for (IUIThing* thing : m_things) {
            thing->initialize(handle);
        }
    }
    handle.reset();
}

void CUIThingContainer::deInitialize(CUIConfirmationTokenHandle handle)
{
    if (!m_things.empty()) {
        for (IUIThing* thing : m_things) {
            thing->deInitialize(handle);
        }
    }
    handle.reset();
}

void CUIThingContainer::terminate()
{
    for (IUIThing* thing : m_things) {
        thing->terminate();
    }
    // Cleared only after the loop, because changing the list during it would invalidate the
    // iteration.
    m_things.clear();
    m_behaviors.clear();
}

bool CUIThingContainer::startOnThread(FwThread* thread)
{
    // Without behaviours the result stays true.
    bool result = true;
    for (IUIBehavior* behavior : m_behaviors) {
        result = behavior->startOnThread(thread) && result;
    }
    return result;
}

void CUIThingContainer::start()
{
    for (IUIBehavior* behavior : m_behaviors) {
        behavior->start();
    }
}

} // namespace UICI
