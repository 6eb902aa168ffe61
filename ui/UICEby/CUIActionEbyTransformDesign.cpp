#include "ui/UICEby/CUIActionEbyTransformDesign.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"

namespace UICEby {

CUIActionEbyTransformDesign::CUIActionEbyTransformDesign(CUICEbyCombinedDesign* design, std::int32_t kind)
    : m_design(design), m_kind(kind)
{
    TCSI_ASSERT(design != nullptr);
}

bool CUIActionEbyTransformDesign::create()
{
    UICI::IUIAction::addRef();
    return UICI::IUIThing::create();
}

void CUIActionEbyTransformDesign::terminate()
{
    UICI::IUIThing::terminate();
    UICI::IUIAction::release();
}

void CUIActionEbyTransformDesign::execute(float argument)
{
    m_design->transformDesign(m_kind, argument, 0.0F);
}

} // namespace UICEby
