/*
 * Paints the selected design into a widget, keeps off-screen pictures of finished drawings and
 * writes the SVG rendering once the restarted timer runs out. A cached picture passes through
 * begin, which takes a bitmap and shifts the caller's transform into it, then through the stitch
 * drawing, and last through blit. Its bitmap comes from the shared cache and goes back there in
 * begin or in the destructor.
 */
#include "ui/UICEby/CUICEbyCombinedDesignDrawer.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkBitmap.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CBitmapCache.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IUepMGR.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"

#include <memory>

namespace UICEby {

namespace {

constexpr const char* kSvgFileName = "EBYDesign.svg";
// The least distance between the stitches of the hoop outline in the rendering.
constexpr std::int32_t kSvgOutlineDistance = 30;

} // namespace

CUICEbyCombinedDesign::CDrawer::CDrawer(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CUICEbyCombinedDesign::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    const UEPI::CDesignRect r = m_design->getExtent(m_design->getSelectedDesign());
    const GkRectangle& area = widget->RealRect();
    CViewTransform transform;
    transform.fit(r.left, r.top, r.right, r.bottom, area.left, area.top, area.right, area.bottom, true);
    m_design->draw(widget, transform, false, false, true);
}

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
    // A running timeout is dropped first, so a burst of changes ends in a single one: restarts at
    // 0, 300 and 600 ms fire once, at about 1300 ms.
    if (isTimerRunning()) {
        stopTimer();
    }
    startTimeout(kPeriodMs);
}

void CUICEbyCombinedDesign::CArtisticViewRedrawTimer::onTimeout(MSGI::CMsgTimer* /*message*/)
{
    // Done before the checks below, so the artistic view comes back even when no file can be
    // written.
    m_design->setArtisticView(true);
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance();
    if (files == nullptr || manager == nullptr || manager->getCombinedDesign() == nullptr) {
        return;
    }
    // A plain name: the rendering lands in the working folder.
    std::unique_ptr<FSAI::IWriter> writer = files->createWriter(0, kSvgFileName, true);
    if (writer == nullptr) {
        return;
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> outline;
    // Without a hoop no outline stitches are made, and the designs are written all the same.
    if (CUICEbyModelHoop* hoop = m_design->getModelHoop()) {
        hoop->createHoopBastingStitches(outline, kSvgOutlineDistance);
    }
    manager->getCombinedDesign()->writeSVG(writer.get(), outline);
}

CUICEbyCombinedDesign::CCachedDrawing::~CCachedDrawing()
{
    CBitmapCache::instance().release(m_bitmap);
}

GkBitmap* CUICEbyCombinedDesign::CCachedDrawing::begin(const GkThing* widget, CViewTransform& transform)
{
    CBitmapCache::instance().release(m_bitmap);
    m_bitmap = CBitmapCache::instance().acquire(widget);
    // The copy is taken before the shift because isValid compares it with the caller's unshifted
    // transform. With a widget at left 100, a screenCenterX of 250 is stored as 250 and becomes
    // 150 for drawing into the bitmap.
    m_transform = transform;
    transform.screenCenterX -= widget->RealRect().left;
    transform.screenCenterY -= widget->RealRect().top;
    return m_bitmap;
}

void CUICEbyCombinedDesign::CCachedDrawing::blit(GkThing* widget)
{
    if (widget == nullptr || m_bitmap == nullptr) {
        return;
    }
    const GkRectangle& rect = widget->RealRect();
    widget->DrawBitmap(GkPosition{rect.left, rect.top}, m_bitmap, false);
}

bool CUICEbyCombinedDesign::CCachedDrawing::isValid(const GkThing* widget, const CViewTransform& transform) const
{
    if (m_bitmap == nullptr) {
        return false;
    }
    const GkRectangle& rect = widget->RealRect();
    // The edges are inclusive, so left 10 and right 109 mean a width of 100. Size and transform
    // are the whole test: a change of content goes unnoticed here, so the cached drawings have to
    // be cleared for it.
    return m_bitmap->width == rect.right - rect.left + 1 && m_bitmap->height == rect.bottom - rect.top + 1 &&
           m_transform == transform;
}

} // namespace UICEby
