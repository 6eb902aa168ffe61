// Placeholder definitions until the drawer, the redraw timer and the design bitmap are built.
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICEby {

CUICEbyCombinedDesign::CDrawer::CDrawer(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CUICEbyCombinedDesign::CDrawer::drawWithoutBitmap(GkThing* /*widget*/) {}

CUICEbyCombinedDesign::CArtisticViewRedrawTimer::CArtisticViewRedrawTimer(CUICEbyCombinedDesign* design,
                                                                         std::int32_t /*unused*/)
    : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

CUICEbyCombinedDesign::CArtisticViewRedrawTimer::~CArtisticViewRedrawTimer() = default;

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::restart() {}

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onTimeout(MSGI::CMsgTimer* /*message*/) {}

PARI::ParameterPtr CUICEbyCombinedDesign::renderDesignBitmap(std::int32_t /*width*/, std::int32_t /*height*/,
                                                             UEPI::IDesign* /*design*/, bool /*asBmp*/)
{
    return PARI::ParameterPtr();
}

} // namespace UICEby
