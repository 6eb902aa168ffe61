#include "ui/UICSrc/CUICSrcWinService.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSrc/CUICSrcApp.h"

namespace UICSrc {

CUICSrcWinService::CUICSrcWinService(CUICSrcApp* app) : m_app(app)
{
    TCSI_ASSERT(app != nullptr);
}

UICUtil::CUIModelSYMSubMode* CUICSrcWinService::getModelSubMode() const
{
    return m_app->getModelSubMode();
}

} // namespace UICSrc
