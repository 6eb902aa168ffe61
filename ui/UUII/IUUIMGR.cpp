/*
 * Keeps the published UI manager in the SYMI singleton, which both static accessors and the
 * destructor go through, and makes a fallback window manager on demand.
 */
#include "ui/UUII/IUUIMGR.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/core/GkThing.h"
#include "messaging/TCSI/assertionFailed.h"

namespace UUII {

GkThing* IUUIMGR::CDefaultWindowManager::getScreenParent()
{
    return GkThing::GetPresentationManager();
}

IUUIMGR::IUUIMGR()
{
    setVersion("UUII", 1, 23, 45);
}

IUUIMGR::~IUUIMGR()
{
    SYMI::CManagerSingleton<IUUIMGR>::clearInstanceIf(this);
    delete m_defaultWindowManager;
}

IUUIMGR* IUUIMGR::getInstance()
{
    return SYMI::CManagerSingleton<IUUIMGR>::getInstance();
}

void IUUIMGR::setInstance(IUUIMGR* manager)
{
    TCSI_ASSERT_AT(SYMI::CManagerSingleton<IUUIMGR>::peekInstance() == nullptr, 102);
    TCSI_ASSERT_AT(manager != nullptr, 103);
    SYMI::CManagerSingleton<IUUIMGR>::setInstance(manager);
}

IUUIWindowManager* IUUIMGR::getWindowManager()
{
    // The default keeps a pointer of its own, so setWindowManager(nullptr) leads back to the same
    // object, and the destructor deletes that one but never an installed one.
    if (m_windowManager == nullptr) {
        if (m_defaultWindowManager == nullptr) {
            m_defaultWindowManager = new CDefaultWindowManager;
        }
        m_windowManager = m_defaultWindowManager;
    }
    return m_windowManager;
}

} // namespace UUII
