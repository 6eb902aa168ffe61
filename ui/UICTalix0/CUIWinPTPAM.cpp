#include "ui/UICTalix0/CUIWinPTPAM.h"

namespace UICTalix0 {

CUIWinPTPAM::CUIWinPTPAM(UICSrc::CUICSrcApp* app) : UICSrc::CUICSrcWinService(app) {}

CUIWinPTPAM::~CUIWinPTPAM()
{
    close();
}

void CUIWinPTPAM::show(GkThing* parent)
{
    m_screen.open(parent);
}

void CUIWinPTPAM::close()
{
    m_screen.close();
}

} // namespace UICTalix0
