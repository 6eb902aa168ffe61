#include "ui/UICTalix0/CUIWinEmbroiderySelectHoop.h"

namespace UICTalix0 {

CUIWinEmbroiderySelectHoop::CUIWinEmbroiderySelectHoop(UICEby::CUICEbyApp* app) : UICEby::CUICEbyWinMain(app) {}

CUIWinEmbroiderySelectHoop::~CUIWinEmbroiderySelectHoop()
{
    close();
}

void CUIWinEmbroiderySelectHoop::show(GkThing* parent)
{
    m_screen.open(parent);
}

void CUIWinEmbroiderySelectHoop::close()
{
    m_screen.close();
}

} // namespace UICTalix0
