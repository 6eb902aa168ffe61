/*
 * Draws the combined embroidery design with its hoop, grid, needle and reference marks into a
 * widget, and turns touches on that widget back into design coordinates. Both directions go
 * through computeViewTransform, which picks scale and centre from the widget's style bits, its
 * card value and the current view mode, so a touch lands on what was painted. The drawer follows
 * the combined design and the hoop model as a callback and passes their changes on to its
 * observers, which leads to a redraw. Small nested models and actions expose zoom, grid, pan and
 * the touch handlers to the user interface. create must run before those objects are used, and
 * terminate gives them back.
 */
#include "ui/UICEby/CUICEbyDrawer.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyDrawerView.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UIF/looks/UIFIsWideScreen.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/widgets/CUIFWidget.h"

namespace UICEby {

namespace {

constexpr std::uint32_t kDrawerBlack = 0x00000000;
constexpr std::uint32_t kDrawerWhite = 0x00FFFFFF;
constexpr std::uint32_t kDrawerRed = 0x00FF0000;
// The half size of a border reference mark in pixels.
constexpr std::int32_t kReferenceMarkRadius = 12;

// Drawing calls take 16-bit coordinates, while a strongly enlarged design can map far outside that
// range. A plain cast would wrap, turning 40000 into -25536 and throwing a line across the screen;
// clamping gives 32767, which stays on the correct side.
std::int16_t drawerClamp16(std::int32_t value)
{
    return static_cast<std::int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
}

// The machine screen is taller than 320 pixels (the large panel).
bool drawerTallScreen()
{
    // Without a screen the answer is false, and a height of exactly 320 also counts as the small
    // panel.
    const GkScreen* screen = GkThing::GetScreen();
    return screen != nullptr && screen->Height() > 320;
}

// Keeps a pan offset within kPanLimit on either side. The sum of old offset and pen step arrives
// in 32 bits and is narrowed only after the range check.
std::int16_t drawerPanClamp(std::int32_t value)
{
    if (value > CUICEbyDrawer::kPanLimit) {
        return CUICEbyDrawer::kPanLimit;
    }
    if (value < -CUICEbyDrawer::kPanLimit) {
        return -CUICEbyDrawer::kPanLimit;
    }
    return static_cast<std::int16_t>(value);
}

UEPI::CDesignRect s_drawerVisibleArea;

void drawerClearVisibleArea()
{
    s_drawerVisibleArea.clear();
}

// Gives up one reference and nulls the member. A second terminate then does nothing, and the null
// checks before the notifications see that the object is gone.
template <class T>
void drawerRelease(T*& member)
{
    if (member != nullptr) {
        member->release();
        member = nullptr;
    }
}

} // namespace

// Registers for the grid parameter alone, which is why onMsgPARParameterChanged can treat each
// message as a grid change without looking into it.
CUICEbyDrawer::CUICEbyDrawer()
{
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(kGridModeParameter, true);
}

// The map owns the views made by getView. They go here and not in terminate, so view pointers
// handed out earlier stay valid until the drawer itself is destroyed.
CUICEbyDrawer::~CUICEbyDrawer()
{
    for (auto& entry : m_views) {
        delete entry.second;
    }
    m_views.clear();
}

// Takes a reference on the drawer itself and one on each helper it creates; terminate returns
// exactly these. Calling it twice without terminate between would overwrite the pointers and lose
// the first set.
bool CUICEbyDrawer::create()
{
    UIF::CUIFDefaultPresentationModel::addRef();
    m_bitmapProvider = new CDrawer(this);
    m_bitmapProvider->addRef();
    m_modelZoom = new CModelZoom(this);
    m_modelZoom->addRef();
    m_modelGrid = new CModelGrid(this);
    m_modelGrid->addRef();
    m_modelPan = new CModelPan(this);
    m_modelPan->addRef();
    m_actionRefStart = new CActionSelectBorderRefStartPoint(this);
    m_actionRefStart->addRef();
    m_actionRefEnd = new CActionSelectBorderRefEndPoint(this);
    m_actionRefEnd->addRef();
    m_panOffsetX = 0;
    m_panOffsetY = 0;
    return true;
}

void CUICEbyDrawer::terminate()
{
    // Leaving the design and the hoop model first stops their callbacks before the helper models
    // are released.
    setCombinedDesign(nullptr);
    setModelHoop(nullptr);
    drawerRelease(m_bitmapProvider);
    drawerRelease(m_modelZoom);
    drawerRelease(m_modelGrid);
    drawerRelease(m_modelPan);
    drawerRelease(m_actionRefStart);
    drawerRelease(m_actionRefEnd);
    // Returns the reference taken in create. It stays last because the drawer may not outlive it,
    // so no member may be touched afterwards.
    UIF::CUIFDefaultPresentationModel::release();
}

// Swaps the followed design, or detaches with null. The callback is removed before the release,
// since the old design might not survive the release. Setting the same design again changes
// neither the callbacks nor the reference count. Observers are not told; a caller that wants a
// redraw has to ask for it.
void CUICEbyDrawer::setCombinedDesign(CUICEbyCombinedDesign* design)
{
    if (design == m_combinedDesign) {
        return;
    }
    if (m_combinedDesign != nullptr) {
        m_combinedDesign->removeDesignCB(this);
        m_combinedDesign->release();
    }
    m_combinedDesign = design;
    if (design != nullptr) {
        design->addDesignCB(this);
        design->addRef();
    }
}

// Follows the same order as setCombinedDesign: unregister, release, store, register, take a
// reference.
void CUICEbyDrawer::setModelHoop(CUICEbyModelHoop* hoop)
{
    if (hoop == m_hoopModel) {
        return;
    }
    if (m_hoopModel != nullptr) {
        m_hoopModel->removeHoopCB(this);
        m_hoopModel->release();
    }
    m_hoopModel = hoop;
    if (hoop != nullptr) {
        hoop->addHoopCB(this);
        hoop->addRef();
    }
}

UIF::IUIFBitmapProvider* CUICEbyDrawer::getBitmapProvider()
{
    return m_bitmapProvider;
}

// ---- modes ----

void CUICEbyDrawer::setViewMode(std::int32_t mode)
{
    if (chooseViewMode(mode)) {
        announceViewMode();
    }
}

// Changes the mode without telling anyone and returns whether it changed, so a caller can finish
// other work before calling announceViewMode. Choosing the current mode again keeps the pan
// offsets.
bool CUICEbyDrawer::chooseViewMode(std::int32_t mode)
{
    if (mode == m_viewMode) {
        return false;
    }
    m_viewMode = mode;
    m_panOffsetX = 0;
    m_panOffsetY = 0;
    // The zoomed picture is centred on the needle position at the moment zoom is entered. It is
    // stored, not read at each draw, so later needle moves do not shift the picture. Without a
    // hoop model the previous centre stays in use.
    if (mode == kViewZoom && m_hoopModel != nullptr) {
        m_hoopModel->getNeedlePosition(m_designCenterX, m_designCenterY);
    }
    return true;
}

void CUICEbyDrawer::announceViewMode()
{
    // Both models depend on the mode: the zoom model takes its value from it, and the pan model is
    // visible only while zoomed.
    if (m_modelZoom != nullptr) {
        m_modelZoom->notifyObservers();
    }
    if (m_modelPan != nullptr) {
        m_modelPan->notifyObservers();
    }
    notifyObservers();
}

// Affects only how the next drag is understood. The picture stays the same, so the pan model is
// notified but not the drawer's own observers.
void CUICEbyDrawer::setPanMode(bool on)
{
    if (on == m_panMode) {
        return;
    }
    m_panMode = on;
    if (m_modelPan != nullptr) {
        m_modelPan->notifyObservers();
    }
}

// The drawer keeps no copy of the grid mode; it reads the last known parameter value each time and
// falls back to 0, no grid, when there is none.
std::int32_t CUICEbyDrawer::getGridMode() const
{
    std::int32_t mode = 0;
    return CUICEbyCombinedDesign::readLastLong(kGridModeParameter, mode) ? mode : 0;
}

void CUICEbyDrawer::setGridMode(std::int32_t mode)
{
    // Only sends the new value. Redraw and model update hang on the parameter message handled in
    // onMsgPARParameterChanged.
    send(kGridModeParameter, mode);
}

// ---- factories ----

UIF::IUIFActionPosCB* CUICEbyDrawer::createActionMoveDesign()
{
    // Each call makes a new action, unlike the two reference point actions, which are created once
    // in create and shared.
    return new CActionMoveDesign(this);
}

UIF::IUIFActionPosCB* CUICEbyDrawer::createActionSelectStitch()
{
    return new CActionSelectStitch(this);
}

// Returns the view of that name and creates it on first use, so all actions and models asked for
// under one name work on the same view. A null name is replaced first, because a std::string
// cannot be built from null.
CUICEbyDrawer::CView* CUICEbyDrawer::getView(const char* name)
{
    const std::string key = name != nullptr ? name : "";
    auto found = m_views.find(key);
    if (found != m_views.end()) {
        return found->second;
    }
    auto* view = new CView(key.c_str(), this);
    m_views.emplace(key, view);
    return view;
}

UIF::IUIFActionCB* CUICEbyDrawer::getActionExitView(const char* name)
{
    // This and the following accessors create the view if the name is new, so they can be called
    // in any order while a screen is being set up.
    return getView(name)->createActionExitView();
}

UIF::IUIFActionGestureCB* CUICEbyDrawer::getActionGesture(const char* name)
{
    return getView(name)->createActionGesture();
}

UIF::IUIFActionCB* CUICEbyDrawer::getActionInitView(const char* name)
{
    return getView(name)->createActionInitView();
}

UIF::IUIFActionPosCB* CUICEbyDrawer::getActionMove(const char* name)
{
    return getView(name)->createActionMove();
}

UIF::IUIFActionPosCB* CUICEbyDrawer::getActionMoveOrPan(const char* name)
{
    return getView(name)->createActionMoveOrPan();
}

UIF::IUIFActionPosCB* CUICEbyDrawer::getActionPan(const char* name)
{
    return getView(name)->createActionPan();
}

UIF::IUIFActionPosCB* CUICEbyDrawer::getActionZoomAtPoint(const char* name, float step)
{
    return getView(name)->createActionZoomAtPoint(step);
}

UIF::CUIFValueModel* CUICEbyDrawer::getModelIsPanning(const char* name)
{
    return getView(name)->getModelIsPanning();
}

UIF::CUIFValueModel* CUICEbyDrawer::getModelZoomIn(const char* name)
{
    return getView(name)->getModelZoomIn();
}

// ---- touches ----

void CUICEbyDrawer::moveDesign(GkThing* widget, const UIF::CUIFPenPosition& position)
{
    // Stays set until the pen is released, even when the drag only pans. Meanwhile draw does
    // without the cache for the plain design, and the check for a design outside the hoop is
    // skipped.
    m_moving = true;
    if (m_combinedDesign != nullptr) {
        m_combinedDesign->setArtisticView(false);
    }
    if (isPanMode()) {
        // Panning adds up the pen's steps in screen pixels and leaves the design alone. The
        // offsets enter the picture only in kViewZoom.
        m_panOffsetX = drawerPanClamp(m_panOffsetX + position.dx);
        m_panOffsetY = drawerPanClamp(m_panOffsetY + position.dy);
        notifyObservers();
        return;
    }
    CViewTransform transform;
    if (m_combinedDesign == nullptr || widget == nullptr || !computeViewTransform(widget, transform)) {
        return;
    }
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    // The pen step is a distance, but the transform maps positions. Mapping both the origin and
    // the step and subtracting cancels the centre offsets. At 4 design units per pixel a step of 5
    // pixels in X becomes 20 units.
    transform.screenToDesign(0, 0, x0, y0);
    transform.screenToDesign(position.dx, position.dy, x1, y1);
    // A step too small to reach one design unit is dropped, so the design gets no transformation
    // without movement.
    if (x1 - x0 != 0 || y1 - y0 != 0) {
        // Kind 4 is the move that uses both values, X and Y in one step. The floats carry whole
        // design units, as this kind truncates them.
        m_combinedDesign->transformDesign(4, static_cast<float>(x1 - x0), static_cast<float>(y1 - y0));
    }
}

// Selects the stitch near the touched point and switches the artistic view off. Nothing changes
// when no transform can be found for the widget, for instance in a hoop mode without a selected
// hoop.
void CUICEbyDrawer::selectStitch(GkThing* widget, std::int32_t x, std::int32_t y)
{
    CViewTransform transform;
    if (m_combinedDesign == nullptr || widget == nullptr || !computeViewTransform(widget, transform)) {
        return;
    }
    m_combinedDesign->setArtisticView(false);
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    transform.screenToDesign(x, y, dx, dy);
    // The catch radius is fixed in pixels, to suit a finger, and then converted to design units so
    // that it feels the same at each zoom. With 12 pixels at 4 design units per pixel it is 12 * 4
    // / 1 = 48.
    const std::int32_t pixels = UIF::isWideScreen() ? 20 : 12;
    m_combinedDesign->selectStitchNearPoint(dx, dy, pixels * transform.designUnitsX / transform.screenUnitsX);
}

void CUICEbyDrawer::selectBorderRefStartPoint(GkThing* widget, std::int32_t x, std::int32_t y)
{
    CViewTransform transform;
    if (m_combinedDesign == nullptr || widget == nullptr || !computeViewTransform(widget, transform)) {
        return;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // The transform comes from the same widget and style bits that draw uses, so the point stored
    // is the one under the pen.
    transform.screenToDesign(x, y, dx, dy);
    m_combinedDesign->setBorderRefStartPoint(dx, dy, false);
}

void CUICEbyDrawer::selectBorderRefEndPoint(GkThing* widget, std::int32_t x, std::int32_t y)
{
    CViewTransform transform;
    if (m_combinedDesign == nullptr || widget == nullptr || !computeViewTransform(widget, transform)) {
        return;
    }
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    transform.screenToDesign(x, y, dx, dy);
    m_combinedDesign->setBorderRefEndPoint(dx, dy, false);
}

// ---- drawing ----

void CUICEbyDrawer::clampExtentToHoop(UEPI::CDesignRect& rect)
{
    // Limits an extent to the hoop area, 0 to w and 0 to h, plus kHoopOverhang on each side, so
    // that a design reaching far out does not shrink the picture. Design Y grows upwards, hence
    // top is checked against the height and bottom against the negative overhang. Without a
    // selected hoop the extent stays as it is.
    if (m_hoopModel == nullptr || !m_hoopModel->hasSelectedHoop()) {
        return;
    }
    std::int32_t w = 0;
    std::int32_t h = 0;
    m_hoopModel->getHoopSize(w, h);
    if (rect.right > w + kHoopOverhang) {
        rect.right = w + kHoopOverhang;
    }
    if (rect.left < -kHoopOverhang) {
        rect.left = -kHoopOverhang;
    }
    if (rect.top > h + kHoopOverhang) {
        rect.top = h + kHoopOverhang;
    }
    if (rect.bottom < -kHoopOverhang) {
        rect.bottom = -kHoopOverhang;
    }
}

// Finds the mapping between widget pixels and design units. A named view that knows the widget
// decides first; otherwise style bits set the margins, the card value may replace the mode, and
// the mode gives scale and centre. Returns false when the mode is unknown or needs a hoop that is
// not there; callers then neither draw nor react.
bool CUICEbyDrawer::computeViewTransform(GkThing* widget, CViewTransform& transform)
{
    TCSI_ASSERT_AT(widget != nullptr, 93);
    TCSI_ASSERT_AT(m_combinedDesign != nullptr, 94);
    for (auto& entry : m_views) {
        if (entry.second->getTransformFor(widget, transform)) {
            return true;
        }
    }
    // False during a move, so a design dragged across the hoop's edge does not change the margins,
    // and with them the scale, under the pen.
    const bool outside = !m_moving && !m_combinedDesign->isDesignInsideHoop();
    std::int32_t side = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    const std::uint16_t style = widget->Style();
    if ((style & kStyleDesignFrame) != 0) {
        side = top = bottom = 10;
    } else if (outside) {
        side = top = bottom = 5;
    }
    const GkRectangle& client = widget->ClientRect();
    // Both client edges belong to the widget, hence the + 1: edges 0 and 199 make a height of 200.
    const std::int32_t clientWidth = client.right - client.left + 1;
    const std::int32_t clientHeight = client.bottom - client.top + 1;
    // A widget for the start point replaces the vertical margins set above but keeps the side
    // margin. With repeats the upper quarter is left free: a client height of 200 gives a top
    // margin of 50.
    if ((style & kStyleRefStart) != 0) {
        if ((style & kStyleRepeat) != 0) {
            bottom = 5;
            top = clientHeight / 4;
        } else {
            bottom = 30;
            top = 1;
        }
    }
    if ((style & kStyleRefEnd) != 0 && (style & kStyleRepeat) == 0) {
        top = 30;
        bottom = 1;
    }
    std::int32_t mode = m_viewMode;
    float card = 0.0F;
    if (auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget)) {
        card = uifWidget->getCardValue();
    }
    // A positive card value fixes the mode for this widget whatever the drawer's mode is: 2.0
    // selects mode 2. A value of -1 only widens the side margins, and only while the selected
    // design is shown. Widgets of another class count as 0.
    if (card > 0.0F) {
        mode = static_cast<std::int32_t>(card);
    } else if (static_cast<std::int32_t>(card) == -1 && mode == kViewSelectedDesign) {
        side = 42;
        top = 10;
        bottom = 10;
    }
    const std::int32_t left = client.left + side;
    const std::int32_t right = client.right - side;
    const std::int32_t screenTop = client.top + top;
    const std::int32_t screenBottom = client.bottom - bottom;
    const std::int32_t centreX = (client.left + client.right) / 2;
    const std::int32_t centreY = (client.top + client.bottom) / 2;

    auto fitRect = [&](const UEPI::CDesignRect& r, std::int32_t l, std::int32_t t, std::int32_t rr, std::int32_t b) {
        transform.fit(r.left, r.top, r.right, r.bottom, l, t, rr, b, true);
    };

    switch (mode) {
    case kViewHoop:
    case kViewHoopStitching:
    case kViewHoopRotated: {
        if (m_hoopModel == nullptr || !m_hoopModel->hasSelectedHoop()) {
            return false;
        }
        std::int32_t w = 0;
        std::int32_t h = 0;
        m_hoopModel->getHoopSize(w, h);
        if (mode == kViewHoopRotated) {
            transform.fitRotated(0, h, w, 0, left, screenTop, right, screenBottom, true);
        } else {
            // The upper edge h is passed before 0 because design Y runs upwards while screen Y
            // runs downwards.
            transform.fit(0, h, w, 0, left, screenTop, right, screenBottom, true);
        }
        return true;
    }
    case kViewSelectedDesign:
    case kViewCombination:
    case kViewStopLayer: {
        // Margins still at 0 become 10 here, so a design does not touch the widget's edge. Values
        // already chosen, even 1, are kept.
        const std::int32_t s = side == 0 ? 10 : side;
        const std::int32_t t = top == 0 ? 10 : top;
        const std::int32_t b = bottom == 0 ? 10 : bottom;
        UEPI::CDesignRect r;
        if (mode == kViewStopLayer) {
            r = m_combinedDesign->getStopLayerExtent(m_combinedDesign->getCurrentStopLayer());
        } else {
            // A null design asks for the extent of the whole combination.
            r = m_combinedDesign->getExtent(mode == kViewCombination ? nullptr : m_combinedDesign->getSelectedDesign());
        }
        if (mode != kViewStopLayer && (style & kStyleRepeat) != 0) {
            // Makes room for the repeats above and below by adding half the height at each end. An
            // extent from 100 to 300 has h = 200 and grows to 0 to 400. It is deliberately left
            // unclamped by the hoop in this branch.
            const std::int32_t h = r.top - r.bottom;
            r.top += h / 2;
            r.bottom -= h / 2;
        } else {
            clampExtentToHoop(r);
        }
        fitRect(r, client.left + s, client.top + t, client.right - s, client.bottom - b);
        return true;
    }
    case kViewNeedle: {
        // A magnified view: above 250 pixels of width, 10 pixels show 3 design units, so 100
        // pixels cover 30 units. Narrower widgets use 4 pixels for 3 units.
        transform.screenUnitsX = transform.screenUnitsY = clientWidth > 250 ? 10 : 4;
        transform.designUnitsX = transform.designUnitsY = 3;
        transform.screenCenterX = centreX;
        transform.screenCenterY = centreY;
        if (m_hoopModel != nullptr) {
            m_hoopModel->getNeedlePosition(transform.designCenterX, transform.designCenterY);
        } else {
            const UEPI::CDesignRect r = m_combinedDesign->getExtent(m_combinedDesign->getSelectedDesign());
            transform.designCenterX = r.getCenterX();
            transform.designCenterY = r.getCenterY();
        }
        return true;
    }
    case kViewReferencePoint: {
        transform.screenUnitsX = transform.screenUnitsY = 1;
        transform.designUnitsX = transform.designUnitsY = drawerTallScreen() ? 1 : 3;
        transform.screenCenterX = centreX;
        transform.screenCenterY = centreY;
        // The view is centred on the reference point the widget stands for. The start bit wins if
        // both are set; with neither, the needle position is used, then the centre of the selected
        // design.
        if ((style & kStyleRefStart) != 0) {
            m_combinedDesign->getBorderRefStartPoint(transform.designCenterX, transform.designCenterY);
        } else if ((style & kStyleRefEnd) != 0) {
            m_combinedDesign->getBorderRefEndPoint(transform.designCenterX, transform.designCenterY);
        } else if (m_hoopModel != nullptr) {
            m_hoopModel->getNeedlePosition(transform.designCenterX, transform.designCenterY);
        } else {
            const UEPI::CDesignRect r = m_combinedDesign->getExtent(m_combinedDesign->getSelectedDesign());
            transform.designCenterX = r.getCenterX();
            transform.designCenterY = r.getCenterY();
        }
        return true;
    }
    case kViewZoom:
        transform.screenUnitsX = transform.screenUnitsY = 1;
        transform.designUnitsX = transform.designUnitsY = drawerTallScreen() ? 2 : 4;
        // The pan offset moves the screen side of the centre, so it is in pixels and does not
        // depend on the scale.
        transform.screenCenterX = centreX + m_panOffsetX;
        transform.screenCenterY = centreY + m_panOffsetY;
        transform.designCenterX = m_designCenterX;
        transform.designCenterY = m_designCenterY;
        return true;
    default:
        return false;
    }
}

// Paints from back to front: hoop background, design with its repeats, hoop foreground, grid,
// frame, needle and reference marks, visible area. Later layers cover earlier ones, so the order
// matters. A widget without a valid transform is left unpainted.
void CUICEbyDrawer::draw(GkThing* widget)
{
    TCSI_ASSERT_AT(widget != nullptr, 481);
    TCSI_ASSERT_AT(m_combinedDesign != nullptr, 482);
    const bool outside = !m_moving && !m_combinedDesign->isDesignInsideHoop();
    CViewTransform transform;
    if (!computeViewTransform(widget, transform)) {
        return;
    }
    const std::uint16_t style = widget->Style();
    const bool useCache = (style & kStyleCached) != 0;
    if (m_hoopModel != nullptr && (style & kStyleHoop) != 0) {
        m_hoopModel->drawHoop(widget, transform, 0);
    }

    if ((style & kStyleRepeat) == 0) {
        // The cache is bypassed during a move, when the design's placement changes with each pen
        // step.
        m_combinedDesign->draw(widget, transform, useCache && !m_moving, false, true);
    } else if ((style & kStyleRefStart) != 0 && m_hoopModel != nullptr) {
        std::int32_t startX = 0;
        std::int32_t startY = 0;
        m_combinedDesign->getBorderRefStartPoint(startX, startY);
        std::int32_t w = 0;
        std::int32_t h = 0;
        m_hoopModel->getHoopSize(w, h);
        std::int32_t edgeX = 0;
        std::int32_t edgeY = 0;
        // Pins the start point's height to 35 pixels below the hoop's upper edge: an edge at pixel
        // 20 puts it at 55. The transform itself is changed, so the reference marks drawn later
        // stay on the shifted design.
        transform.designToScreen(0, h, edgeX, edgeY);
        transform.screenCenterY = edgeY + 35;
        transform.designCenterY = startY;
        m_combinedDesign->draw(widget, transform, useCache, false, true);
    } else {
        std::int32_t startX = 0;
        std::int32_t startY = 0;
        std::int32_t endX = 0;
        std::int32_t endY = 0;
        m_combinedDesign->getBorderRefStartPoint(startX, startY);
        m_combinedDesign->getBorderRefEndPoint(endX, endY);
        // A repeat is the same design drawn with another centre. Here the start point is mapped to
        // the pixel of the end point, so the next copy begins where the design ends.
        CViewTransform joined = transform;
        transform.designToScreen(endX, endY, joined.screenCenterX, joined.screenCenterY);
        joined.designCenterX = startX;
        joined.designCenterY = startY;
        m_combinedDesign->draw(widget, joined, useCache, true, true);
        m_combinedDesign->draw(widget, transform, useCache, false, true);
        // The preceding copy works the other way round: its end point is placed on the design's
        // start point. A widget for the end point leaves it out.
        if ((style & kStyleRefEnd) == 0) {
            joined = transform;
            transform.designToScreen(startX, startY, joined.screenCenterX, joined.screenCenterY);
            joined.designCenterX = endX;
            joined.designCenterY = endY;
            m_combinedDesign->draw(widget, joined, useCache, false, true);
        }
    }

    if (m_hoopModel != nullptr) {
        if ((style & kStyleHoop) != 0) {
            m_hoopModel->drawHoop(widget, transform, outside ? 2 : 1);
        }
        if ((style & kStyleNoGrid) == 0) {
            const std::int32_t grid = getGridMode();
            if (grid == 1) {
                m_hoopModel->drawCrossHair(widget, transform);
            } else if (grid == 2) {
                // The cross hair follows the grid lines so that it stays visible on top of them.
                m_hoopModel->drawGridLines(widget, transform);
                m_hoopModel->drawCrossHair(widget, transform);
            }
        }
    }
    if ((style & kStyleDesignFrame) != 0) {
        const UEPI::CDesignRect r = m_combinedDesign->getExtent(m_combinedDesign->getSelectedDesign());
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
        transform.designToScreen(r.left, r.top, x1, y1);
        transform.designToScreen(r.right, r.bottom, x2, y2);
        widget->DrawRectangle(GkRectangle(drawerClamp16(x1), drawerClamp16(y1), drawerClamp16(x2), drawerClamp16(y2)),
                              GkDrawColor(kDrawerBlack, kDrawerBlack, 0), 1);
    }
    if (m_hoopModel != nullptr && (style & kStyleNeedle) != 0 && !m_combinedDesign->isEmpty()) {
        m_hoopModel->drawNeedleMark(widget, transform);
    }
    // Worked out for each widget, since the end point's branch also needs the start point for its
    // red line.
    std::int32_t startX = 0;
    std::int32_t startY = 0;
    std::int32_t startPixelX = 0;
    std::int32_t startPixelY = 0;
    m_combinedDesign->getBorderRefStartPoint(startX, startY);
    transform.designToScreen(startX, startY, startPixelX, startPixelY);
    if ((style & kStyleRefStart) != 0) {
        drawReferenceMark(startPixelX, startPixelY, widget);
    }
    if ((style & kStyleRefEnd) != 0) {
        std::int32_t endX = 0;
        std::int32_t endY = 0;
        m_combinedDesign->getBorderRefEndPoint(endX, endY);
        std::int32_t qx = 0;
        std::int32_t qy = 0;
        transform.designToScreen(endX, endY, qx, qy);
        // A red vertical line through the start point shows that the end point lies to one side of
        // it. Design units are compared, so a difference too small to show in pixels still counts.
        if ((style & kStyleRepeat) == 0 && startX != endX) {
            const GkRectangle& client = widget->ClientRect();
            widget->DrawLine(drawerClamp16(startPixelX), client.bottom, drawerClamp16(startPixelX), client.top,
                             GkDrawColor(kDrawerRed, kDrawerRed, 0), 2);
        }
        drawReferenceMark(qx, qy, widget);
    }
    const UEPI::CDesignRect& area = visibleArea();
    if ((style & kStyleVisibleArea) != 0 && !area.isEmpty()) {
        std::int32_t x1 = 0;
        std::int32_t y1 = 0;
        std::int32_t x2 = 0;
        std::int32_t y2 = 0;
        transform.designToScreen(area.left, area.top, x1, y1);
        transform.designToScreen(area.right, area.bottom, x2, y2);
        widget->DrawRectangle(GkRectangle(drawerClamp16(x1), drawerClamp16(y1), drawerClamp16(x2), drawerClamp16(y2)),
                              GkDrawColor(kDrawerRed, kDrawerRed, 0), 2);
    }
}

// Draws a cross inside a circle, both reaching kReferenceMarkRadius from the point: at x = 100 the
// horizontal bar runs from 88 to 112.
void CUICEbyDrawer::drawReferenceMark(std::int32_t x, std::int32_t y, GkThing* widget)
{
    const std::int32_t r = kReferenceMarkRadius;
    const GkDrawColor white(kDrawerWhite, kDrawerWhite, 0);
    const GkDrawColor black(kDrawerBlack, kDrawerBlack, 0);
    auto line = [widget](std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, const GkDrawColor& c) {
        widget->DrawLine(drawerClamp16(x1), drawerClamp16(y1), drawerClamp16(x2), drawerClamp16(y2), c, 1);
    };
    // White lines one pixel to either side give the black cross an outline, which keeps it
    // readable on dark thread. Black comes last so that the white lines do not cut through it at
    // the crossing.
    line(x - 1, y - r, x - 1, y + r, white);
    line(x + 1, y - r, x + 1, y + r, white);
    line(x - r, y - 1, x + r, y - 1, white);
    line(x - r, y + 1, x + r, y + 1, white);
    line(x, y - r, x, y + r, black);
    line(x - r, y, x + r, y, black);
    widget->DrawEllipse(
        GkRectangle(drawerClamp16(x - r), drawerClamp16(y - r), drawerClamp16(x + r), drawerClamp16(y + r)), black, 2);
}

// Returns a reference to the one area shared by all drawers; a value written through it shows in
// each drawer's next paint of a widget with kStyleVisibleArea.
UEPI::CDesignRect& CUICEbyDrawer::visibleArea()
{
    // The shared area outlives any one drawer; it is emptied with the framework's run.
    FWK::addEndAction(&drawerClearVisibleArea);
    return s_drawerVisibleArea;
}

// ---- callbacks and messages ----

void CUICEbyDrawer::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/)
{
    notifyObservers();
}

void CUICEbyDrawer::onHoopGeometryChanged()
{
    // Views showing a widget are set up again and the hoop fit is invalidated before the observers
    // hear of it, because the redraw they start relies on both. Views without a widget are
    // skipped.
    for (auto& entry : m_views) {
        if (GkThing* widget = entry.second->getWidget()) {
            entry.second->initView(widget);
        }
    }
    if (m_combinedDesign != nullptr) {
        m_combinedDesign->invalidateHoopFit();
    }
    notifyObservers();
}

void CUICEbyDrawer::onHoopPosChanged()
{
    // A centre of 0, 0 stands for "not set yet", as onHoopChanged leaves it. Only then is the
    // needle position taken over; otherwise the zoomed picture keeps its place while the hoop
    // moves.
    if (m_designCenterX == 0 && m_designCenterY == 0 && m_hoopModel != nullptr) {
        m_hoopModel->getNeedlePosition(m_designCenterX, m_designCenterY);
    }
    notifyObservers();
}

void CUICEbyDrawer::onHoopChanged()
{
    // Forgets centre and pan, which belonged to the previous hoop. The next onHoopPosChanged
    // fetches a new centre and notifies; this method does not.
    m_designCenterX = 0;
    m_designCenterY = 0;
    m_panOffsetX = 0;
    m_panOffsetY = 0;
}

void CUICEbyDrawer::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* /*message*/)
{
    notifyObservers();
    if (m_modelGrid != nullptr) {
        m_modelGrid->notifyObservers();
    }
}

void CUICEbyDrawer::onMsgPDCPointingStateChanged(PDCI::CMsgPDCPointingStateChanged* message)
{
    if (message->getAction() != PDCI::CMsgPDCPointingStateChanged::kReleased) {
        return;
    }
    // Any pen release ends the move. The flag is cleared before the artistic view returns, so a
    // redraw caused by that call already uses the cache and checks the hoop limits again.
    m_moving = false;
    if (m_combinedDesign != nullptr) {
        m_combinedDesign->setArtisticView(true);
    }
}

// ---- nested models and actions ----

CUICEbyDrawer::CDrawer::CDrawer(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    // The check for null is made once here, which lets the methods use m_drawer without testing
    // it; the other nested classes do the same.
    TCSI_ASSERT_AT(drawer != nullptr, 1358);
}

void CUICEbyDrawer::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    m_drawer->draw(widget);
}

CUICEbyDrawer::CModelZoom::CModelZoom(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1390);
}

float CUICEbyDrawer::CModelZoom::getValue()
{
    return m_drawer->getViewMode() == kViewZoom ? 1.0F : 0.0F;
}

bool CUICEbyDrawer::CModelZoom::isSelected()
{
    return m_drawer->getViewMode() == kViewZoom;
}

void CUICEbyDrawer::CModelZoom::setValue(float value)
{
    // Any value but 0 means zoom. Switching off leads to the hoop view, not to the mode that was
    // active before zooming.
    m_drawer->setViewMode(value == 0.0F ? kViewHoop : kViewZoom);
}

CUICEbyDrawer::CModelGrid::CModelGrid(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1451);
}

float CUICEbyDrawer::CModelGrid::getValue()
{
    return static_cast<float>(m_drawer->getGridMode());
}

bool CUICEbyDrawer::CModelGrid::isSelected()
{
    return m_drawer->getGridMode() != 0;
}

void CUICEbyDrawer::CModelGrid::setValue(float value)
{
    // The fraction is cut off, so 1.9 selects mode 1.
    m_drawer->setGridMode(static_cast<std::int32_t>(value));
}

CUICEbyDrawer::CModelPan::CModelPan(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1612);
}

float CUICEbyDrawer::CModelPan::getValue()
{
    return m_drawer->isPanMode() ? 1.0F : 0.0F;
}

bool CUICEbyDrawer::CModelPan::isSelected()
{
    return m_drawer->isPanMode();
}

bool CUICEbyDrawer::CModelPan::isVisible()
{
    // Panning is offered only while zoomed, as the other modes ignore the pan offsets.
    return m_drawer->getViewMode() == kViewZoom;
}

void CUICEbyDrawer::CModelPan::setValue(float value)
{
    // Only positive values switch panning on; unlike in the zoom model, a negative value switches
    // it off.
    m_drawer->setPanMode(value > 0.0F);
}

CUICEbyDrawer::CActionMoveDesign::CActionMoveDesign(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1582);
}

void CUICEbyDrawer::CActionMoveDesign::run(UIF::CUIFWidget* sender, const UIF::CUIFPenPosition& position)
{
    // Positions reported without a pressed pen are ignored; they would otherwise mark a move as
    // running.
    if (position.pressed != 0) {
        m_drawer->moveDesign(sender, position);
    }
}

CUICEbyDrawer::CActionSelectStitch::CActionSelectStitch(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1500);
}

void CUICEbyDrawer::CActionSelectStitch::run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y)
{
    m_drawer->selectStitch(sender, x, y);
}

CUICEbyDrawer::CActionSelectBorderRefStartPoint::CActionSelectBorderRefStartPoint(CUICEbyDrawer* drawer)
    : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1555);
}

void CUICEbyDrawer::CActionSelectBorderRefStartPoint::run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y)
{
    // Hands on the touched pixel unchanged; the drawer converts it with the sender's own
    // transform.
    m_drawer->selectBorderRefStartPoint(sender, x, y);
}

CUICEbyDrawer::CActionSelectBorderRefEndPoint::CActionSelectBorderRefEndPoint(CUICEbyDrawer* drawer) : m_drawer(drawer)
{
    TCSI_ASSERT_AT(drawer != nullptr, 1528);
}

void CUICEbyDrawer::CActionSelectBorderRefEndPoint::run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y)
{
    m_drawer->selectBorderRefEndPoint(sender, x, y);
}

} // namespace UICEby
