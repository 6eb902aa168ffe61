#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICEby {

namespace {

// KVD_THUMBNAIL: the picture of a catalog entry or of the designs.
constexpr std::uint16_t kEbyThumbnailId = 44;

} // namespace

CUICEbyCombinedDesign::CDrawer::CDrawer(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

// FIXME: paints nothing yet; fitting the selected design into the widget and drawing it come with
// the drawing of the combined design.
void CUICEbyCombinedDesign::CDrawer::drawWithoutBitmap(GkThing* /*widget*/) {}

CUICEbyCombinedDesign::CArtisticViewRedrawTimer::CArtisticViewRedrawTimer(CUICEbyCombinedDesign* design,
                                                                         std::int32_t /*unused*/)
    : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

// The timer receiver's own end stops a running timer: a pending timeout dies with this object.
CUICEbyCombinedDesign::CArtisticViewRedrawTimer::~CArtisticViewRedrawTimer() = default;

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::restart()
{
    if (isTimerRunning()) {
        stopTimer();
    }
    startTimeout(kPeriodMs);
}

// FIXME: the SVG rendering "EBYDesign.svg" with the hoop's basting path as outline is not written
// yet; only the artistic view comes back.
void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onTimeout(MSGI::CMsgTimer* /*message*/)
{
    m_design->setArtisticView(true);
}

// FIXME: the picture is not drawn yet: the parameter comes without a value, as for a design that
// has no picture.
PARI::ParameterPtr CUICEbyCombinedDesign::renderDesignBitmap(std::int32_t /*width*/, std::int32_t /*height*/,
                                                             UEPI::IDesign* /*design*/, bool /*asBmp*/)
{
    return PARI::ParameterPtr(new PARI::CParameter(kEbyThumbnailId));
}

} // namespace UICEby
