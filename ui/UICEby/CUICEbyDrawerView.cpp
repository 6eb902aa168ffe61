/*
 * Keeps the zoom, pan and transform of one named view while a single widget is bound to it.
 * initView works out the base transform, the scale limits and the starting zoom position; setZoom,
 * pan and onGesture then change the current transform, which getTransformFor hands back for the
 * bound widget. After a change the drawer's observers are told, and a rectangle shared by the
 * whole program is brought up to date for the overview widgets. Dragging or turning the design
 * goes to the combined design instead and leaves the transform alone. The small action and model
 * classes at the end forward widget events and values to the view through plain pointers, so the
 * view must outlive their use.
 */
#include "ui/UICEby/CUICEbyDrawerView.h"

#include "gui_kit/core/GkThing.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UIF/looks/UIFIsWideScreen.h"
#include "ui/UIF/widgets/CUIFGesture.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdlib>

namespace UICEby {

namespace {

// Pixels per design unit, taken from the x axis alone: 150 pixels for 100 units give 1.5. The
// casts come before the division because whole-number division would give 1.
float viewScaleOf(const CViewTransform& transform)
{
    return static_cast<float>(transform.screenUnitsX) / static_cast<float>(transform.designUnitsX);
}

// A ratio of 0 pixels would make the way back to design units divide by zero.
std::int32_t viewAtLeastOne(std::int32_t units)
{
    return units < 1 ? 1 : units;
}

} // namespace

CUICEbyDrawer::CView::CView(const char* name, CUICEbyDrawer* drawer) : m_name(name), m_drawer(drawer)
{
    TCSI_ASSERT(drawer != nullptr);
}

// Gives back the one reference the view took on each model in its getter; a model nobody asked for
// is still null.
CUICEbyDrawer::CView::~CView()
{
    if (m_modelIsPanning != nullptr) {
        m_modelIsPanning->release();
    }
    if (m_modelZoomIn != nullptr) {
        m_modelZoomIn->release();
    }
}

// On false the transform is left untouched. The null test matters because an unbound view has a
// null m_widget, which a null widget would otherwise match.
bool CUICEbyDrawer::CView::getTransformFor(GkThing* widget, CViewTransform& transform) const
{
    if (widget == nullptr || widget != m_widget) {
        return false;
    }
    transform = m_currentTransform;
    return true;
}

// Binds the widget and starts it at the base transform, dropping any earlier zoom or pan. No
// reference is taken on the widget, so exitView has to run before the widget goes away.
void CUICEbyDrawer::CView::initView(GkThing* widget)
{
    if (widget == nullptr) {
        return;
    }
    // Unbound first, so that computeViewTransform cannot get this view's old transform back
    // through getTransformFor and works it out from the widget's style and mode.
    m_widget = nullptr;
    m_baseTransform = CViewTransform();
    m_drawer->computeViewTransform(widget, m_baseTransform);
    m_baseScale = viewScaleOf(m_baseTransform);
    m_currentTransform = m_baseTransform;
    m_maxScale = UIF::isWideScreen() ? 3.0F : 1.3333334F;
    if (CUICEbyModelHoop* hoop = m_drawer->getModelHoop()) {
        std::int32_t w = 0;
        std::int32_t h = 0;
        // The hoop's opposite corners are put through the base transform to learn its size in
        // pixels; abs is needed because an axis may run the other way on the screen.
        hoop->getHoopSize(w, h);
        std::int32_t ax = 0;
        std::int32_t ay = 0;
        std::int32_t bx = 0;
        std::int32_t by = 0;
        m_currentTransform.designToScreen(0, 0, ax, ay);
        m_currentTransform.designToScreen(w, h, bx, by);
        const float pw = static_cast<float>(viewAtLeastOne(std::abs(bx - ax)));
        const float ph = static_cast<float>(viewAtLeastOne(std::abs(by - ay)));
        const GkRectangle& client = widget->ClientRect();
        const auto cw = static_cast<float>(client.right - client.left + 1);
        const auto ch = static_cast<float>(client.bottom - client.top + 1);
        // The side that fills more of the client area decides the scale at which the whole hoop
        // just fits. A hoop of 400 by 200 pixels in a 200 by 200 client has ratios 2 and 1, so the
        // width decides and the minimum is 200/400, half the base scale.
        if (ph / ch < pw / cw) {
            m_minScale = cw * m_baseScale / pw;
        } else {
            m_minScale = ch * m_baseScale / ph;
        }
    }
    // When the hoop already fits with room to spare, the fitting scale lies above the base scale.
    // The base then becomes the lower limit, which keeps the starting zoom position from going
    // negative.
    if (m_minScale > m_baseScale) {
        m_minScale = m_baseScale;
    }
    // Equal scales too: the zoom position divides by their difference.
    if (m_maxScale <= m_minScale) {
        m_maxScale = m_minScale + 1.0F;
    }
    // Undoes the flat part of the curve in setZoom, where a position counts for a quarter. With
    // limits 1.0 and 3.0 and a base scale of 1.2 this gives 0.1 / 0.25 = 0.4.
    m_zoom = ((m_baseScale - m_minScale) / (m_maxScale - m_minScale)) / 0.25F;
    // Bound only now, when the transform, limits and zoom position belong together.
    m_widget = widget;
    if (m_modelZoomIn != nullptr) {
        m_modelZoomIn->notifyObservers();
    }
}

// A late exit from a widget that has already been replaced by another leaves the newer binding
// alone.
void CUICEbyDrawer::CView::exitView(GkThing* widget)
{
    if (widget == m_widget) {
        m_widget = nullptr;
    }
}

// Takes a zoom position from 0 to 1, not a scale, and limits it to that range. The transform is
// rebuilt from the base each time, so an earlier pan is lost and rounding does not add up over
// many steps.
void CUICEbyDrawer::CView::setZoom(float zoom)
{
    if (zoom == m_zoom) {
        return;
    }
    m_zoom = zoom;
    if (m_zoom > 1.0F) {
        m_zoom = 1.0F;
    } else if (m_zoom <= kZoomFloor) {
        m_zoom = 0.0F;
    }
    // Up to the knee a position counts for a quarter, giving fine control at low zoom. If 0.4 lies
    // in that part, limits 1.0 and 3.0 give 0.1 * 2.0 + 1.0 = 1.2.
    const float curve = m_zoom > kCurveKnee ? m_zoom : m_zoom * 0.25F;
    const float scale = (m_maxScale - m_minScale) * curve + m_minScale;
    m_currentTransform = m_baseTransform;
    m_currentTransform.screenUnitsX =
        viewAtLeastOne(static_cast<std::int32_t>(static_cast<float>(m_baseTransform.designUnitsX) * scale));
    // Both axes get the same pixel count, which keeps the picture undistorted as long as the base
    // transform has equal design units in x and y.
    m_currentTransform.screenUnitsY = m_currentTransform.screenUnitsX;
    CUICEbyModelHoop* hoop = m_drawer->getModelHoop();
    if (m_widget != nullptr && hoop != nullptr) {
        std::int32_t nx = 0;
        std::int32_t ny = 0;
        hoop->getNeedlePosition(nx, ny);
        std::int32_t px = 0;
        std::int32_t py = 0;
        m_currentTransform.designToScreen(nx, ny, px, py);
        const GkRectangle& client = m_widget->ClientRect();
        // A needle that has left the client area is brought to its middle. With a client from 0 to
        // 200 and the needle at x 260, the picture moves by 100 - 260 = -160 pixels; a needle
        // still in view causes no shift.
        if (px < client.left || px > client.right || py < client.top || py > client.bottom) {
            m_currentTransform.screenCenterX += (client.left + client.right) / 2 - px;
            m_currentTransform.screenCenterY += (client.top + client.bottom) / 2 - py;
        }
    }
    updateVisibleArea();
    if (m_modelZoomIn != nullptr) {
        m_modelZoomIn->notifyObservers();
    }
    if (m_modelIsPanning != nullptr) {
        m_modelIsPanning->notifyObservers();
    }
    m_drawer->notifyObservers();
}

// Zooming in keeps the touched design point under the finger; a zero or negative step just changes
// the zoom position.
void CUICEbyDrawer::CView::zoomAtPoint(std::int32_t x, std::int32_t y, float step)
{
    if (step <= 0.0F) {
        setZoom(m_zoom + step);
        return;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // Must be read before setZoom, which replaces the transform that says which design point lies
    // under the touch.
    m_currentTransform.screenToDesign(x, y, dx, dy);
    setZoom(m_zoom + step);
    std::int32_t qx = 0;
    std::int32_t qy = 0;
    m_currentTransform.designToScreen(dx, dy, qx, qy);
    // Moves the picture back by the distance the point has wandered. If it was touched at x 100
    // and now falls at 130, the centre goes 30 pixels to the left.
    m_currentTransform.screenCenterX -= qx - x;
    m_currentTransform.screenCenterY -= qy - y;
}

// Shifts the picture by pixels, cut so that kPanKeep pixels of the hoop stay inside the widget's
// outer rectangle. Without a hoop model the shift is not limited; without a bound widget nothing
// happens.
void CUICEbyDrawer::CView::pan(std::int32_t dx, std::int32_t dy)
{
    if (m_widget == nullptr) {
        return;
    }
    if (CUICEbyModelHoop* hoop = m_drawer->getModelHoop()) {
        std::int32_t w = 0;
        std::int32_t h = 0;
        hoop->getHoopSize(w, h);
        std::int32_t ax = 0;
        std::int32_t ay = 0;
        std::int32_t bx = 0;
        std::int32_t by = 0;
        m_currentTransform.designToScreen(0, 0, ax, ay);
        m_currentTransform.designToScreen(w, h, bx, by);
        const GkRectangle& outer = m_widget->RealRect();
        // Here ax is the hoop's left edge and bx its right edge. With ax 100 and outer.right 400,
        // a drag of 500 is cut to 300 - kPanKeep.
        if (ax + dx + kPanKeep > outer.right) {
            dx = outer.right - ax - kPanKeep;
        } else if (bx + dx - kPanKeep < outer.left) {
            dx = outer.left - bx + kPanKeep;
        }
        // The tests are mirrored against those for x because design y grows upwards on the screen:
        // ay is the hoop's lower edge and by its upper edge.
        if (ay + dy - kPanKeep < outer.top) {
            dy = outer.top - ay + kPanKeep;
        } else if (by + dy + kPanKeep > outer.bottom) {
            dy = outer.bottom - by - kPanKeep;
        }
    }
    m_currentTransform.screenCenterX += dx;
    m_currentTransform.screenCenterY += dy;
    updateVisibleArea();
    m_drawer->notifyObservers();
}

void CUICEbyDrawer::CView::moveDesign(std::int32_t dx, std::int32_t dy)
{
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    m_currentTransform.screenToDesign(0, 0, x0, y0);
    // A hundredfold drag is converted and divided again below, since whole design units would
    // swallow small moves: at 3 pixels per unit, 1 pixel would become 0, while 100 pixels give
    // about 33 units, passed on as 0.33. Subtracting the converted origin removes the transform's
    // offset and leaves the pure movement.
    m_currentTransform.screenToDesign(100 * dx, 100 * dy, x1, y1);
    const std::int32_t ddx = x1 - x0;
    const std::int32_t ddy = y1 - y0;
    CUICEbyCombinedDesign* design = m_drawer->getCombinedDesign();
    if ((ddx == 0 && ddy == 0) || design == nullptr) {
        return;
    }
    design->setArtisticView(false);
    design->transformDesign(4, static_cast<float>(ddx) / 100.0F, static_cast<float>(ddy) / 100.0F);
}

// Decides whether CActionMoveOrPan shifts the picture or the design. The drawing does not depend
// on it here, so just the model's observers are told.
void CUICEbyDrawer::CView::setPanning(bool on)
{
    m_panning = on;
    if (m_modelIsPanning != nullptr) {
        m_modelIsPanning->notifyObservers();
    }
}

void CUICEbyDrawer::CView::onGesture(const UIF::CUIFGesture& gesture)
{
    switch (gesture.kind) {
    case UIF::CUIFGesture::kZoomUpdate: {
        // The factor is applied to the current scale, so successive updates multiply: two of 1.1
        // from scale 1.0 give 1.21.
        const float s = viewScaleOf(m_currentTransform) * gesture.factor;
        // Pinching to the base scale or below snaps back to the base transform, which also drops
        // the pan.
        if (s <= m_baseScale) {
            m_currentTransform = m_baseTransform;
        } else {
            std::int32_t dx = 0;
            std::int32_t dy = 0;
            m_currentTransform.screenToDesign(gesture.x, gesture.y, dx, dy);
            // The design point under the fingers becomes the centre on both sides of the
            // transform, so it stays in place when the scale changes. It has to be converted
            // before any of these fields is overwritten.
            m_currentTransform.screenCenterX = gesture.x;
            m_currentTransform.screenCenterY = gesture.y;
            m_currentTransform.designCenterX = dx;
            m_currentTransform.designCenterY = dy;
            m_currentTransform.screenUnitsX =
                viewAtLeastOne(static_cast<std::int32_t>(static_cast<float>(m_currentTransform.designUnitsX) * s));
            m_currentTransform.screenUnitsY =
                viewAtLeastOne(static_cast<std::int32_t>(static_cast<float>(m_currentTransform.designUnitsY) * s));
            pan(gesture.dx, gesture.dy);
        }
        updateVisibleArea();
        m_drawer->notifyObservers();
        break;
    }
    case UIF::CUIFGesture::kRotateUpdate: {
        // Whole turns off; the rest keeps the sign of the angle.
        const auto turns = static_cast<std::int32_t>(gesture.factor / 360.0F);
        // The cast cuts towards zero: 730 degrees give 2 turns and 10 degrees, -400 give -1 turn
        // and -40 degrees.
        const float angle = gesture.factor - 360.0F * static_cast<float>(turns);
        if (CUICEbyCombinedDesign* design = m_drawer->getCombinedDesign()) {
            design->setArtisticView(false);
            design->transformDesign(6, angle, 0.0F);
        }
        // The drift of the fingers moves the picture only when it is enlarged beyond the base
        // scale.
        if (viewScaleOf(m_currentTransform) > m_baseScale) {
            pan(gesture.dx, gesture.dy);
        }
        break;
    }
    case UIF::CUIFGesture::kPanUpdate:
        if (viewScaleOf(m_currentTransform) > m_baseScale) {
            pan(gesture.dx, gesture.dy);
        }
        break;
    case UIF::CUIFGesture::kTwoFingerTap:
        // Grid modes 1 and 2 both go to 0, and 0 goes to 2, so the cross-hair alone is never
        // chosen by this gesture.
        m_drawer->setGridMode(m_drawer->getGridMode() == 0 ? 2 : 0);
        m_currentTransform = m_baseTransform;
        m_drawer->notifyObservers();
        break;
    default:
        break;
    }
}

// An unbound view must not touch the rectangle, because another view may be using it. At zoom
// position 0 it is emptied, so no frame is left to show.
void CUICEbyDrawer::CView::updateVisibleArea()
{
    if (m_widget == nullptr) {
        return;
    }
    UEPI::CDesignRect& area = CUICEbyDrawer::visibleArea();
    if (m_zoom == 0.0F) {
        area.clear();
        return;
    }
    const GkRectangle& outer = m_widget->RealRect();
    // Corners are converted as they are, without sorting: area.top gets the design y of the
    // widget's upper edge, whichever of the two values is larger.
    m_currentTransform.screenToDesign(outer.left, outer.top, area.left, area.top);
    m_currentTransform.screenToDesign(outer.right, outer.bottom, area.right, area.bottom);
}

// Like the other create methods, returns the action without taking a reference on it.
UIF::IUIFActionCB* CUICEbyDrawer::CView::createActionExitView()
{
    return new CActionExitView(this);
}

UIF::IUIFActionGestureCB* CUICEbyDrawer::CView::createActionGesture()
{
    return new CActionGesture(this);
}

UIF::IUIFActionCB* CUICEbyDrawer::CView::createActionInitView()
{
    return new CActionInitView(this);
}

UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createActionMove()
{
    return new CActionMove(this);
}

UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createActionMoveOrPan()
{
    return new CActionMoveOrPan(this);
}

UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createActionPan()
{
    return new CActionPan(this);
}

UIF::IUIFActionPosCB* CUICEbyDrawer::CView::createActionZoomAtPoint(float step)
{
    return new CActionZoomAtPoint(this, step);
}

// Made on first request and then kept with one reference of the view's own, so each caller gets
// the same model. Until then the pointer is null, which is why it is tested before each
// notification.
UIF::CUIFValueModel* CUICEbyDrawer::CView::getModelIsPanning()
{
    if (m_modelIsPanning == nullptr) {
        m_modelIsPanning = new CModelIsPanning(this);
        m_modelIsPanning->addRef();
    }
    return m_modelIsPanning;
}

UIF::CUIFValueModel* CUICEbyDrawer::CView::getModelZoomIn()
{
    if (m_modelZoomIn == nullptr) {
        m_modelZoomIn = new CModelZoomIn(this);
        m_modelZoomIn->addRef();
    }
    return m_modelZoomIn;
}

// ---- models and actions ----

CUICEbyDrawer::CView::CModelZoomIn::CModelZoomIn(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

// Stretches the zoom position 0 to 1 over 0 to 5; setValue divides by the same 5, so a value of 2
// means position 0.4.
float CUICEbyDrawer::CView::CModelZoomIn::getValue()
{
    return m_view->getZoom() * 5.0F;
}

void CUICEbyDrawer::CView::CModelZoomIn::setValue(float value)
{
    m_view->setZoom(value / 5.0F);
}

CUICEbyDrawer::CView::CModelIsPanning::CModelIsPanning(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

float CUICEbyDrawer::CView::CModelIsPanning::getValue()
{
    return m_view->isPanning() ? 1.0F : 0.0F;
}

bool CUICEbyDrawer::CView::CModelIsPanning::isSelected()
{
    return m_view->isPanning();
}

// Panning is offered only above zoom position 0; setZoom therefore notifies this model as well.
bool CUICEbyDrawer::CView::CModelIsPanning::isVisible()
{
    return m_view->getZoom() > 0.0F;
}

// Exactly 1 switches panning on; every other value, such as 0.5, switches it off.
void CUICEbyDrawer::CView::CModelIsPanning::setValue(float value)
{
    m_view->setPanning(value == 1.0F);
}

CUICEbyDrawer::CView::CActionInitView::CActionInitView(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

void CUICEbyDrawer::CView::CActionInitView::run(UIF::CUIFWidget* sender)
{
    m_view->initView(sender);
}

CUICEbyDrawer::CView::CActionExitView::CActionExitView(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

void CUICEbyDrawer::CView::CActionExitView::run(UIF::CUIFWidget* sender)
{
    m_view->exitView(sender);
}

CUICEbyDrawer::CView::CActionZoomAtPoint::CActionZoomAtPoint(CView* view, float step) : m_view(view), m_step(step)
{
    TCSI_ASSERT(view != nullptr);
}

// The sign of the step fixed at construction decides the direction: positive zooms in around the
// touched point, negative zooms out.
void CUICEbyDrawer::CView::CActionZoomAtPoint::run(UIF::CUIFWidget* /*sender*/, std::int16_t x, std::int16_t y)
{
    m_view->zoomAtPoint(x, y, m_step);
}

void CUICEbyDrawer::CView::CActionZoomAtPoint::runOn(UIF::CUIFWidget* sender)
{
    m_view->exitView(sender);
}

CUICEbyDrawer::CView::CActionPan::CActionPan(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

// Movements reported while the pointer is not pressed are ignored.
void CUICEbyDrawer::CView::CActionPan::run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& position)
{
    if (position.pressed != 0) {
        m_view->pan(position.dx, position.dy);
    }
}

CUICEbyDrawer::CView::CActionMove::CActionMove(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

void CUICEbyDrawer::CView::CActionMove::run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& position)
{
    if (position.pressed != 0) {
        m_view->moveDesign(position.dx, position.dy);
    }
}

CUICEbyDrawer::CView::CActionMoveOrPan::CActionMoveOrPan(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

// The panning flag is read at each movement, so switching it during a drag takes effect with the
// next one.
void CUICEbyDrawer::CView::CActionMoveOrPan::run(UIF::CUIFWidget* /*sender*/, const UIF::CUIFPenPosition& position)
{
    if (position.pressed == 0) {
        return;
    }
    if (m_view->isPanning()) {
        m_view->pan(position.dx, position.dy);
    } else {
        m_view->moveDesign(position.dx, position.dy);
    }
}

CUICEbyDrawer::CView::CActionGesture::CActionGesture(CView* view) : m_view(view)
{
    TCSI_ASSERT(view != nullptr);
}

void CUICEbyDrawer::CView::CActionGesture::onGesture(UIF::CUIFWidget* /*sender*/, const UIF::CUIFGesture& gesture)
{
    m_view->onGesture(gesture);
}

} // namespace UICEby
