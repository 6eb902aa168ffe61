#include "ui/UICTalix0/CUIWinEmbroidery.h"

namespace UICTalix0 {

CUIWinEmbroidery::CUIWinEmbroidery(UICEby::CUICEbyApp* app) : UICEby::CUICEbyWinMain(app) {}

CUIWinEmbroidery::~CUIWinEmbroidery()
{
    close();
}

void CUIWinEmbroidery::show(GkThing* parent)
{
    m_screen.open(parent);
}

void CUIWinEmbroidery::close()
{
    m_screen.close();
}

} // namespace UICTalix0
