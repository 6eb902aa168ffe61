/*
 * Gives each phase to the children's container, which any phase call creates if it is still
 * missing.
 */
#include "ui/UICI/IUIThing.h"

#include "ui/UICI/CUIThingContainer.h"

namespace UICI {

IUIThing::~IUIThing()
{
    // Tests the member instead of calling getThingContainer, which would create a container just
    // to delete it.
    if (m_children != nullptr) {
        m_children->terminate();
        delete m_children;
        m_children = nullptr;
    }
}

CUIThingContainer* IUIThing::getThingContainer()
{
    if (m_children == nullptr) {
        m_children = new CUIThingContainer;
    }
    return m_children;
}

bool IUIThing::create()
{
    return getThingContainer()->create();
}

void IUIThing::deInitialize(CUIConfirmationTokenHandle handle)
{
    getThingContainer()->deInitialize(handle);
    // Dropped only after the children have their copies; otherwise the step could complete before
    // they begin.
    handle.reset();
}

void IUIThing::initialize(CUIConfirmationTokenHandle handle)
{
    getThingContainer()->initialize(handle);
    handle.reset();
}

bool IUIThing::readConfiguration()
{
    return getThingContainer()->readConfiguration();
}

bool IUIThing::resolveRelations()
{
    return getThingContainer()->resolveRelations();
}

void IUIThing::terminate()
{
    getThingContainer()->terminate();
}

} // namespace UICI
