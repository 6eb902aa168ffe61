/*
 * Keeps named viewports that map stitch coordinates into a widget and can move with the needle.
 * getInstance makes a view on first use and the shared registry keeps it until clearRegistry.
 * updateMapping places the stitches by mode, except mode 1, which is fitted in setFocus from the
 * snapshot stored by then, so the snapshot has to be set first. A changed needle parameter reaches
 * followNeedle through onParameterChanged; it either sets the source origin at once or starts a
 * fader, whose points come back through the transition action into setSourceOrigin. Both ways end
 * in a redraw of the focus widget, if there is one.
 */
#include "ui/UICSew/CUICSewStitchView.h"

#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICSew/CUICSewStitchSnapshot.h"
#include "ui/UICSew/UICSewParameterValue.h"
#include "ui/UIF/widgets/CUIFFader.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <vector>

namespace UICSew {

std::map<std::string, CUICSewStitchView*> CUICSewStitchView::s_views;
// Shared by all views, not kept per view; followNeedle compares against it to tell a new pattern
// from a new point.
std::int32_t CUICSewStitchView::s_lastPatternIndex = 0;

namespace {

// The widget's client rectangle shrunk by 2 pixels on every side, the target of the fits.
void stitchViewTarget(UIF::CUIFWidget* widget, std::int32_t& left, std::int32_t& top, std::int32_t& right,
                      std::int32_t& bottom)
{
    // A client of 0, 0, 200, 100 gives the target 2, 2, 198, 98.
    const GkRectangle& client = widget->ClientRect();
    left = client.left + 2;
    top = client.top + 2;
    right = client.right - 2;
    bottom = client.bottom - 2;
}

} // namespace

CUICSewStitchView::CUICSewStitchView() : m_transition(new CActionMappingTransition(this))
{
    m_primaryColour = UIF::CUIFColor(50, 50, 50, 0);
    m_secondaryColour = UIF::CUIFColor(0, 0, 255, 0);
    // The view's own reference, held until the destructor, so a fader that lets go of its step
    // action cannot end the action's life.
    m_transition->addRef();
    registerParameter(kElementPointerIndex, true);
}

CUICSewStitchView::~CUICSewStitchView()
{
    if (m_zoomModel != nullptr) {
        m_zoomModel->release();
    }
    // The fader holds the transition as its step action: let it go first.
    m_transition->releaseFader();
    m_transition->release();
    registerParameter(kElementPointerIndex, false);
}

CUICSewStitchView* CUICSewStitchView::getInstance(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    // The index operator inserts a null entry for an unknown name, and the reference lets the new
    // view be stored straight into that slot.
    CUICSewStitchView*& view = s_views[name];
    if (view == nullptr) {
        view = new CUICSewStitchView();
        view->m_name = name;
    }
    return view;
}

CUICSewStitchView* CUICSewStitchView::find(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    // Looks up without the index operator, which would add an empty entry for each unknown name.
    const auto found = s_views.find(name);
    return found == s_views.end() ? nullptr : found->second;
}

CUICSewStitchView::CModelZoom* CUICSewStitchView::getZoomModelOf(const char* name)
{
    CUICSewStitchView* view = find(name);
    return view == nullptr ? nullptr : view->getZoomModel();
}

void CUICSewStitchView::clearRegistry()
{
    // Pointers got earlier from getInstance or find are dead after this loop.
    for (auto& entry : s_views) {
        delete entry.second;
    }
    s_views.clear();
    s_lastPatternIndex = 0;
}

void CUICSewStitchView::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    onParameterChanged();
}

void CUICSewStitchView::onParameterChanged()
{
    // Without a focus widget a needle change is ignored here; updateMapping still follows the
    // needle in mode 5 when it is called.
    if (m_focus != nullptr && m_mappingMode == kFollowNeedle) {
        followNeedle(m_snapshot);
    }
}

CUICSewStitchView::CModelZoom* CUICSewStitchView::getZoomModel()
{
    if (m_zoomModel == nullptr) {
        m_zoomModel = new CModelZoom(this);
        m_zoomModel->addRef();
    }
    return m_zoomModel;
}

CUICSewStitchView::CActionCaptureFocus* CUICSewStitchView::createCaptureFocusAction()
{
    return new CActionCaptureFocus(this);
}

CUICSewStitchView::CActionReleaseFocus* CUICSewStitchView::createReleaseFocusAction()
{
    return new CActionReleaseFocus(this);
}

void CUICSewStitchView::setFocus(UIF::CUIFWidget* widget)
{
    // Stored before the mode check, because the other modes also need the focus for redraws and
    // slides, and null has to clear it.
    m_focus = widget;
    if (widget == nullptr || m_snapshot == nullptr || m_mappingMode != kFitOnFocus) {
        return;
    }
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    stitchViewTarget(widget, left, top, right, bottom);
    std::int32_t minX = 0;
    std::int32_t maxX = 0;
    std::int32_t minY = 0;
    std::int32_t maxY = 0;
    // The extent comes back as minX, maxX, minY, maxY, while fit takes both minima first; the
    // differing orders must not be mixed up.
    m_snapshot->getExtent(minX, maxX, minY, maxY, 0, true);
    m_mapping.fit(minX, minY, maxX, maxY, left, top, right, bottom, true);
}

void CUICSewStitchView::updateMapping(UIF::CUIFWidget* widget, CUICSewStitchSnapshot* snapshot)
{
    if (widget == nullptr) {
        return;
    }
    const GkRectangle& client = widget->ClientRect();
    switch (m_mappingMode) {
    case kFitAspect:
    case kRotatedAspect:
    case kRotatedStretch: {
        // With no snapshot there is no extent to fit, so the previous mapping stays.
        if (snapshot == nullptr) {
            return;
        }
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        stitchViewTarget(widget, left, top, right, bottom);
        std::int32_t minX = 0;
        std::int32_t maxX = 0;
        std::int32_t minY = 0;
        std::int32_t maxY = 0;
        snapshot->getExtent(minX, maxX, minY, maxY, 0, true);
        if (m_mappingMode == kFitAspect) {
            m_mapping.fit(minX, minY, maxX, maxY, left, top, right, bottom, true);
        } else {
            m_mapping.fitRotated(minX, minY, maxX, maxY, left, top, right, bottom, m_mappingMode == kRotatedAspect);
        }
        break;
    }
    case kTopCentre:
        // Stitch point 0, 0 lands in the middle of the top edge, moved down by the offset: a
        // client from 0 to 200 across, top 0 and offset 10, puts it at 100, 10.
        m_mapping.setDestOrigin((client.left + client.right) / 2, client.top + m_offsetY);
        m_mapping.setSrcOrigin(0, 0);
        break;
    case kFollowNeedle:
        // May leave the source origin alone, for example while a slide is running, so that drawing
        // does not disturb the slide; the destination is set regardless.
        followNeedle(snapshot);
        m_mapping.setDestOrigin((client.left + client.right) / 2, client.top + m_offsetY);
        break;
    default:
        // Mode 1 keeps what setFocus fitted; unknown modes change nothing.
        break;
    }
}

void CUICSewStitchView::setSourceOrigin(std::int32_t x, std::int32_t y)
{
    m_mapping.setSrcOrigin(x, y);
    refreshFocus();
}

void CUICSewStitchView::setZoom(float zoom)
{
    // An observer that writes the same value back stops here instead of setting off another round
    // of notifications.
    if (zoom == m_mapping.getZoom()) {
        return;
    }
    // Stored before the observers are told, so that one reading getValue gets the new zoom.
    m_mapping.setZoom(zoom);
    if (m_zoomModel != nullptr) {
        m_zoomModel->notifyObservers();
    }
    refreshFocus();
}

void CUICSewStitchView::followNeedle(CUICSewStitchSnapshot* snapshot)
{
    if (snapshot == nullptr) {
        return;
    }
    std::vector<std::int32_t> pointer;
    // A failed read or fewer than three values leaves the view where it is.
    if (!readLastLongVector(kElementPointerIndex, pointer) || pointer.size() < 3) {
        return;
    }
    // Negative indices count as 0: a pointer of -1, 4, 7 is looked up as 0, 4, 7.
    const std::int32_t patternIndex = pointer[0] < 0 ? 0 : pointer[0];
    const std::int32_t elementIndex = pointer[1] < 0 ? 0 : pointer[1];
    const std::int32_t pointIndex = pointer[2] < 0 ? 0 : pointer[2];
    std::int32_t x = 0;
    std::int32_t y = 0;
    snapshot->getPointPosition(patternIndex, elementIndex, pointIndex, x, y);
    // Small sideways swings do not shake the view: x of 4600 becomes 0, 4601 stays 4601. The y
    // value is never snapped.
    if (x >= -kCentredRange && x <= kCentredRange) {
        x = 0;
    }
    // With the last index 0, a pointer to pattern 1 slides once; later points of pattern 1 take
    // the other branch. The index is recorded only when a slide starts, so a change seen without a
    // focus can still slide later.
    if (m_focus != nullptr && patternIndex != s_lastPatternIndex) {
        s_lastPatternIndex = patternIndex;
        // Starts from the present source origin, so a pattern change in the middle of a slide
        // carries on from where the view has got to.
        startTransition(m_mapping.getSrcOriginX(), m_mapping.getSrcOriginY(), x, y);
    } else if (!isTransitionRunning()) {
        // Skipped during a slide, whose next step would overwrite the jump.
        setSourceOrigin(x, y);
    }
}

bool CUICSewStitchView::isTransitionRunning() const
{
    return m_transition->isRunning();
}

void CUICSewStitchView::startTransition(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1)
{
    m_transition->start(x0, y0, x1, y1);
}

void CUICSewStitchView::refreshFocus()
{
    if (m_focus != nullptr) {
        m_focus->redraw(false);
    }
}

CUICSewStitchView::CModelZoom::CModelZoom(CUICSewStitchView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

float CUICSewStitchView::CModelZoom::getValue()
{
    return m_view->getZoom();
}

void CUICSewStitchView::CModelZoom::setValue(float value)
{
    // Goes through setZoom, which notifies this model's observers, so nothing is notified here.
    m_view->setZoom(value);
}

CUICSewStitchView::CActionCaptureFocus::CActionCaptureFocus(CUICSewStitchView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

void CUICSewStitchView::CActionCaptureFocus::run(UIF::CUIFWidget* sender)
{
    m_view->setFocus(sender);
}

CUICSewStitchView::CActionReleaseFocus::CActionReleaseFocus(CUICSewStitchView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

void CUICSewStitchView::CActionReleaseFocus::run(UIF::CUIFWidget* /*sender*/)
{
    m_view->setFocus(nullptr);
}

CUICSewStitchView::CActionMappingTransition::CActionMappingTransition(CUICSewStitchView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

CUICSewStitchView::CActionMappingTransition::~CActionMappingTransition()
{
    // Does nothing if the view's destructor has already released the fader, since the pointer is
    // then null.
    releaseFader();
}

void CUICSewStitchView::CActionMappingTransition::run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& position)
{
    m_view->setSourceOrigin(position.x, position.y);
}

void CUICSewStitchView::CActionMappingTransition::start(std::int32_t x0, std::int32_t y0, std::int32_t x1,
                                                        std::int32_t y1)
{
    // Ends the previous slide so that two faders never drive the same origin. The new one takes an
    // offset, not an end point: from 0, 1000 to 3000, 400 it gets 3000, -600.
    releaseFader();
    // Direction 1 from the start by the offset, quadratic in-out, 500 ms.
    m_fader = new UIF::CUIFFader(1, x0, y0, x1 - x0, y1 - y0, 4, 500, this, nullptr);
    m_fader->addRef();
    m_fader->run(nullptr);
}

bool CUICSewStitchView::CActionMappingTransition::isRunning() const
{
    // The fader has its path from run until its last point; its own flag rises only when the
    // kit delivers the start message (see NOTE 1).
    return m_fader != nullptr && (m_fader->isRunning() || !m_fader->getPath().empty());
}

void CUICSewStitchView::CActionMappingTransition::releaseFader()
{
    if (m_fader != nullptr) {
        UIF::CUIFFader* fader = m_fader;
        // Cleared before the reset, so a call that came back in during it would find no fader:
        // isRunning would give false and a nested release would do nothing.
        m_fader = nullptr;
        fader->reset();
        fader->release();
    }
}

} // namespace UICSew

// NOTE 1: a new needle point of the same pattern that arrives between the start of a slide and the
// kit's delivery of the fader's start message would otherwise jump the view to its place and let
// the slide then jump back to the old start; the slide counts as running from its start.
