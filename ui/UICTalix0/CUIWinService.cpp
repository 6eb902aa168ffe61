#include "ui/UICTalix0/CUIWinService.h"

namespace UICTalix0 {

CUIWinService::CUIWinService(UICSrc::CUICSrcApp* app) : UICSrc::CUICSrcWinService(app) {}

CUIWinService::~CUIWinService()
{
    close();
}

void CUIWinService::show(GkThing* parent)
{
    m_screen.open(parent);
}

void CUIWinService::close()
{
    m_screen.close();
}

} // namespace UICTalix0
