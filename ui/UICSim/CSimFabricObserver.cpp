/*
 * Gathers feed dog, fabric and hoop movement into a list of stitch points and paints that list
 * around the needle. Feed and hoop movement add up in separate sums until the needle enters the
 * fabric; one new point then takes both and the sums restart at zero. The pointer handlers keep a
 * two-point measurement and, while the needle is up, ask the emulator to move the fabric, so a
 * drag shows only when the new position is reported back. Redraws are requested through notify(),
 * which reaches the widgets by way of the counted fabric model; the model's drawer then calls back
 * into draw().
 */
#include "ui/UICSim/CSimFabricObserver.h"

#include "gui_kit/core/GkThing.h"
#include "ui/UICUtil/fonts/UICUtilBuiltInFont.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace UICSim {

namespace {

// The observers are made in this order of their items.
constexpr std::int32_t kFabricObserverOrder[] = {3, 2, 0, 1, 4, 5, 6};
constexpr double kMetresToFeedUnits = 1000.0;
constexpr std::uint32_t kFabricBlack = 0x000000;
constexpr std::uint32_t kFabricWhite = 0xFFFFFF;
constexpr std::uint32_t kFabricGreen = 0x00FF00;
constexpr std::uint32_t kFabricBlue = 0x0000BF;

// The cast drops the fraction towards zero: 12.9 becomes pixel 12 and -0.5 becomes pixel 0.
std::int16_t fabricPixel(double value)
{
    return static_cast<std::int16_t>(value);
}

// A one-pixel mark.
void fabricDot(GkThing* widget, std::int16_t x, std::int16_t y, std::uint32_t colour)
{
    widget->DrawRectangle(GkRectangle(x, y, x, y), GkDrawColor(colour, colour, GkDrawColor::kFill), 1);
}

} // namespace

const char* CSimFabricObserver::itemName(std::int32_t index)
{
    // The names stand in the order of ItemIndex, since the index is used directly; a new item
    // needs its place in both, and in kFabricObserverOrder to be heard.
    static const char* const kNames[kItemCount] = {"FeedDogXPosition", "FeedDogYPosition", "FeedDogZPosition",
                                                   "NeedleBar",        "NeedlePosition",   "FabricPositionX",
                                                   "FabricPositionY"};
    return index >= 0 && index < kItemCount ? kNames[index] : "";
}

CSimFabricObserver::CSimFabricObserver(bool)
{
    // Each observer carries its ItemIndex, not its place in the vector, so the order of creation
    // does not affect which case handles a report.
    for (std::int32_t index : kFabricObserverOrder) {
        m_itemObservers.push_back(new CPFEObserver(this, index, itemName(index)));
    }
    // The view takes its own reference on each action, so a widget that lets go of one cannot end
    // its life while the view still hands it out.
    m_actionPressed = new CActionLBPressed(this);
    m_actionPressed->addRef();
    m_actionReleased = new CActionLBReleased(this);
    m_actionReleased->addRef();
    m_actionMoved = new CActionPointerMoved(this);
    m_actionMoved->addRef();
}

CSimFabricObserver::~CSimFabricObserver()
{
    // Widgets may keep the model and the actions a while longer: they no longer reach the view.
    if (m_fabric != nullptr) {
        m_fabric->detach();
        m_fabric->release();
    }
    m_actionPressed->detach();
    m_actionPressed->release();
    m_actionReleased->detach();
    m_actionReleased->release();
    m_actionMoved->detach();
    m_actionMoved->release();
    // Item observers are not counted: the vector owns them, and deleting one also ends its
    // subscription.
    for (CPFEObserver* observer : m_itemObservers) {
        delete observer;
    }
}

// The first call also switches on the pointer handlers and the reports of fabric movement, which
// do nothing while m_fabric is null. The view keeps one reference until its destructor; the caller
// gets the pointer without an extra one.
CSimFabricObserver::CFabric* CSimFabricObserver::getModelFabric()
{
    if (m_fabric == nullptr) {
        m_fabric = new CFabric(this);
        m_fabric->addRef();
    }
    return m_fabric;
}

UIF::IUIFActionPosCB* CSimFabricObserver::getActionLBPressed() const
{
    return m_actionPressed;
}

UIF::IUIFActionPosCB* CSimFabricObserver::getActionLBReleased() const
{
    return m_actionReleased;
}

UIF::IUIFActionPosCB* CSimFabricObserver::getActionPointerMoved() const
{
    return m_actionMoved;
}

// An announced value becomes the base for later differences and is not counted as movement. A feed
// dog announced at 3.0 and then reported at 3.2 therefore moves the fabric by 0.2, not by 3.2.
void CSimFabricObserver::onItemInitialized(std::int32_t index, double value)
{
    switch (index) {
    case kFeedDogX:
        m_feedDogX = value;
        break;
    case kFeedDogY:
        m_feedDogY = value;
        break;
    case kFeedDogZ:
        m_feedDogZ = value;
        break;
    case kNeedleBar:
        m_needleInFabric = value <= 0.5;
        notify();
        break;
    case kNeedlePosition:
        m_needleOffset = value;
        notify();
        break;
    case kFabricX:
        m_fabricX = value;
        break;
    case kFabricY:
        m_fabricY = value;
        break;
    default:
        break;
    }
}

void CSimFabricObserver::onItemValueChanged(std::int32_t index, double value)
{
    switch (index) {
    case kFeedDogX:
        // The feed dog carries the fabric only while it is not lowered.
        if (m_feedDogZ >= 0.0) {
            m_feedDx += value - m_feedDogX;
        }
        // The position is followed even while the feed dog is lowered. Going 0 to 2 raised adds 2;
        // the lowered return to 0 adds nothing but resets the base, so the next raised stroke to 2
        // adds 2 again.
        m_feedDogX = value;
        break;
    case kFeedDogY:
        if (m_feedDogZ >= 0.0) {
            m_feedDy += value - m_feedDogY;
        }
        m_feedDogY = value;
        break;
    case kFeedDogZ:
        m_feedDogZ = value;
        break;
    case kNeedleBar: {
        const bool in = value <= 0.5;
        // Only a crossing of the 0.5 threshold counts. Reports of 0.7, 0.4, 0.2 and 0.6 give one
        // stitch, at 0.4, however many values arrive while the needle is down.
        if (in == m_needleInFabric) {
            break;
        }
        m_needleInFabric = in;
        if (in) {
            CStitchPoint point;
            point.dx = static_cast<float>(m_feedDx + m_hoopDx);
            point.needleOffset = static_cast<float>(m_needleOffset);
            point.dy = static_cast<float>(m_feedDy + m_hoopDy);
            appendStitch(point);
            // The point now holds this movement; without the reset the next stitch would count it
            // a second time.
            m_feedDx = 0.0;
            m_feedDy = 0.0;
            m_hoopDx = 0.0;
            m_hoopDy = 0.0;
        }
        notify();
        break;
    }
    case kNeedlePosition:
        m_needleOffset = value;
        notify();
        break;
    case kFabricX:
    case kFabricY: {
        // Moving the fabric carries the stitches sewn; heard only while the picture is shown.
        if (m_fabric == nullptr) {
            break;
        }
        const bool alongX = index == kFabricX;
        // A reference, so that the assignment at the end of the case updates the member for the
        // right axis; the difference must be computed before that.
        double& taken = alongX ? m_fabricX : m_fabricY;
        const double d = (value - taken) * kMetresToFeedUnits;
        // With no point yet, the movement gets one of its own with needle offset 0; otherwise it
        // is added to the newest point, which shifts all older ones in draw().
        if (m_stitchPoints.empty()) {
            CStitchPoint point;
            (alongX ? point.dx : point.dy) = static_cast<float>(d);
            appendStitch(point);
        } else {
            CStitchPoint& newest = m_stitchPoints.back();
            (alongX ? newest.dx : newest.dy) += static_cast<float>(d);
        }
        notify();
        taken = value;
        break;
    }
    default:
        break;
    }
}

void CSimFabricObserver::onMsgEBYHoopStatus(EBYI::CMsgEBYHoopStatus* message)
{
    // Negated as doubles: a position of the least 32-bit value has no 32-bit negation.
    const double x = -static_cast<double>(message->getPosInHoopX()) / 10.0;
    const double y = -static_cast<double>(message->getPosInHoopY()) / 10.0;
    // Only the change since the last report is added. Positions 120 and then 150 become -12.0 and
    // -15.0, so the second report adds -3.0.
    m_hoopDx += x - m_hoopX;
    m_hoopX = x;
    m_hoopDy += y - m_hoopY;
    m_hoopY = y;
    notify();
}

void CSimFabricObserver::onLeftButtonPressed(std::int32_t x, std::int32_t y)
{
    if (m_fabric == nullptr) {
        return;
    }
    m_buttonDown = true;
    m_pointerX = x;
    m_pointerY = y;
    // Clicks go round in three steps: the first sets the start, the second fixes the end, the
    // third clears both. A point at (0, 0) stands for "not set".
    if (m_firstPoint.x == 0 && m_firstPoint.y == 0) {
        m_firstPoint = {x, y};
        m_measured = false;
    } else if (m_measured) {
        m_firstPoint = {};
        m_secondPoint = {};
        m_measured = false;
        notify();
    } else {
        m_secondPoint = {x, y};
        m_measured = true;
        notify();
    }
}

void CSimFabricObserver::onLeftButtonReleased(std::int32_t, std::int32_t)
{
    if (m_fabric == nullptr) {
        return;
    }
    m_buttonDown = false;
}

void CSimFabricObserver::onPointerMoved(std::int32_t x, std::int32_t y)
{
    if (m_fabric == nullptr) {
        return;
    }
    // The target is absolute: the pixels moved since the last event, divided by 6000, on top of
    // the last reported position. Six pixels to the right ask for 0.001 more, which counts as 1.0
    // of stitch movement when reported.
    if (m_buttonDown && !m_needleInFabric) {
        // The view follows when the emulator reports the new position.
        send("FabricPositionX", (x - m_pointerX) / kDragPixelsPerUnit + m_fabricX);
        // The difference is reversed because screen y grows downwards while the fabric's y grows
        // upwards, as in draw().
        send("FabricPositionY", (m_pointerY - y) / kDragPixelsPerUnit + m_fabricY);
        m_pointerX = x;
        m_pointerY = y;
    }
    const bool atFirst = x == m_firstPoint.x && y == m_firstPoint.y;
    const bool atSecond = x == m_secondPoint.x && y == m_secondPoint.y;
    if (m_buttonDown) {
        // Moving with the button held is a drag, so it drops the measurement unless the pointer is
        // still exactly on one of its points.
        if (!atFirst && !atSecond) {
            m_firstPoint = {};
            m_secondPoint = {};
            m_measured = false;
        }
    } else if ((m_firstPoint.x != 0 || m_firstPoint.y != 0) && !m_measured) {
        // Between the two clicks the end point follows the pointer, so the line and distances are
        // shown live; m_measured stays false until the second click fixes it.
        m_secondPoint = {x, y};
        notify();
    }
}

// Item positions and the movement gathered since the last stitch are kept, so the next stitch
// still receives that movement.
void CSimFabricObserver::clearTrace()
{
    m_stitchPoints.clear();
    m_firstPoint = {};
    m_secondPoint = {};
    m_measured = false;
    notify();
}

void CSimFabricObserver::notify()
{
    if (m_fabric != nullptr) {
        m_fabric->notifyObservers();
    }
}

void CSimFabricObserver::appendStitch(const CStitchPoint& point)
{
    m_stitchPoints.push_back(point);
    // The oldest points leave at the front: the 801st stitch pushes out the first.
    while (m_stitchPoints.size() > kMaxStitchPoints) {
        m_stitchPoints.pop_front();
    }
}

void CSimFabricObserver::draw(UIF::CUIFWidget* widget)
{
    const GkRectangle& rect = widget->RealRect();
    const int height = rect.bottom - rect.top + 1;
    const double scale = widget->getCardValue() > 0.0f ? static_cast<double>(widget->getCardValue()) : kDefaultScale;
    const double x0 = (rect.left + rect.right) / 2.0;
    // The needle sits a third of the height above the bottom edge: in a widget from 0 to 299, y0
    // is 199.
    const double y0 = rect.bottom - height / 3;
    const double needleX = x0 + scale * m_needleOffset;

    // Newest first: each stitch's movement shifts every older one.
    double fx = 0.0;
    double fy = 0.0;
    std::int16_t previousX = 0;
    std::int16_t previousY = 0;
    std::int16_t newestX = 0;
    std::int16_t newestY = 0;
    bool first = true;
    const GkDrawColor black(kFabricBlack, kFabricBlack, 0);
    for (auto it = m_stitchPoints.rbegin(); it != m_stitchPoints.rend(); ++it) {
        const std::int16_t x = fabricPixel(x0 + fx + scale * it->needleOffset);
        const std::int16_t y = fabricPixel(y0 + fy);
        // The shift is added after this point is placed, because a stitch's movement applies only
        // to those sewn before it. At scale 9, a newest point with dx 2 and dy 1 stays at the
        // needle line, while the one before it lies 18 pixels right and 9 up.
        fx += scale * it->dx;
        fy -= scale * it->dy;
        if (first) {
            newestX = x;
            newestY = y;
            first = false;
        } else if (rect.Contains(previousX, previousY) || rect.Contains(x, y)) {
            widget->DrawLine(previousX, previousY, x, y, black, 1);
            // Drawn after the line that ends here, so the white mark stays on top of the black
            // thread.
            fabricDot(widget, previousX, previousY, kFabricWhite);
        }
        previousX = x;
        previousY = y;
    }
    if (!m_stitchPoints.empty()) {
        widget->DrawLine(newestX, newestY, fabricPixel(needleX), fabricPixel(y0),
                         GkDrawColor(kFabricGreen, kFabricGreen, 0), 1);
        fabricDot(widget, newestX, newestY, kFabricWhite);
    }

    const std::int16_t nx = fabricPixel(needleX);
    const std::int16_t ny = fabricPixel(y0);
    // The mark is 7 pixels across with the needle in the fabric and 9 with it up.
    if (m_needleInFabric) {
        widget->DrawEllipse(GkRectangle(nx - 3, ny - 3, nx + 3, ny + 3),
                            GkDrawColor(kFabricBlack, kFabricWhite, GkDrawColor::kFill), 1);
    } else {
        widget->DrawEllipse(GkRectangle(nx - 4, ny - 4, nx + 4, ny + 4),
                            GkDrawColor(kFabricBlue, kFabricGreen, GkDrawColor::kFill), 1);
    }

    if ((widget->GetSignals() & kMeasureSignal) == 0) {
        return;
    }
    const GkDrawColor blue(kFabricBlue, kFabricBlue, 0);
    const bool firstSet = m_firstPoint.x != 0 || m_firstPoint.y != 0;
    const bool secondSet = m_secondPoint.x != 0 || m_secondPoint.y != 0;
    char text[64];
    if (firstSet && secondSet) {
        widget->DrawLine(fabricPixel(m_firstPoint.x), fabricPixel(m_firstPoint.y), fabricPixel(m_secondPoint.x),
                         fabricPixel(m_secondPoint.y), blue, 1);
        // Pixels are divided by the drawing scale: 90 pixels apart at scale 9 reads 10.00, the
        // same unit as the stitch movement.
        std::snprintf(text, sizeof(text), "dX=%.2f, dY=%.2f", std::abs(m_firstPoint.x - m_secondPoint.x) / scale,
                      std::abs(m_firstPoint.y - m_secondPoint.y) / scale);
    } else {
        // The prompt passes through "%s" so that a percent sign in a translation is printed and
        // not read as a format.
        std::snprintf(text, sizeof(text), "%s",
                      UICUtil::CUIBitmapStreamFactory::languageText(firstSet ? kMeasureSecondText : kMeasureFirstText));
    }
    widget->DrawTextAtPoint(GkPosition(fabricPixel(rect.left + 10), fabricPixel(rect.bottom - 20)), text, blue,
                            UICUtil::builtInFont13(), -1);
}

CSimFabricObserver::CPFEObserver::CPFEObserver(CSimFabricObserver* owner, std::int32_t index,
                                               const std::string& itemName)
    : m_owner(owner), m_index(index), m_itemName(itemName)
{
    setItemFilter(m_itemName);
    subscribe(m_itemName, true);
}

CSimFabricObserver::CPFEObserver::~CPFEObserver()
{
    subscribe(m_itemName, false);
}

void CSimFabricObserver::CPFEObserver::onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message)
{
    m_owner->onItemValueChanged(m_index, message->getValue());
}

void CSimFabricObserver::CPFEObserver::onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message)
{
    // Announcements of other items, or with a factor of zero, are ignored and leave the base value
    // as it was.
    if (message->getFactor() != 0.0 && message->getItemId() == m_itemName) {
        m_owner->onItemInitialized(m_index, message->getValue());
    }
}

void CSimFabricObserver::CActionLBPressed::run(UIF::CUIFWidget*, std::int16_t x, std::int16_t y)
{
    if (m_owner != nullptr) {
        m_owner->onLeftButtonPressed(x, y);
    }
}

void CSimFabricObserver::CActionLBReleased::run(UIF::CUIFWidget*, std::int16_t x, std::int16_t y)
{
    if (m_owner != nullptr) {
        m_owner->onLeftButtonReleased(x, y);
    }
}

void CSimFabricObserver::CActionPointerMoved::run(UIF::CUIFWidget*, std::int16_t x, std::int16_t y)
{
    if (m_owner != nullptr) {
        m_owner->onPointerMoved(x, y);
    }
}

CSimFabricObserver::CFabric::CFabric(CSimFabricObserver* owner) : m_owner(owner) {}

CSimFabricObserver::CFabric::~CFabric()
{
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
}

void CSimFabricObserver::CFabric::setValue(float)
{
    if (m_owner != nullptr) {
        m_owner->clearTrace();
    }
}

UIF::IUIFBitmapProvider* CSimFabricObserver::CFabric::getBitmapProvider()
{
    if (m_drawer == nullptr) {
        m_drawer = new CDrawer(this);
        m_drawer->addRef();
    }
    return m_drawer;
}

void CSimFabricObserver::CFabric::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    CSimFabricObserver* owner = m_fabric->getOwner();
    // The owner is null once the view has gone, though a widget may still hold the model. The type
    // check is what makes the cast below valid.
    if (owner == nullptr || widget == nullptr || widget->Type() != UIF::CUIFWidget::kWidgetType) {
        return;
    }
    owner->draw(static_cast<UIF::CUIFWidget*>(widget));
}

} // namespace UICSim
