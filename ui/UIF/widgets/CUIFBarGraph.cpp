/*
 * Turns a model's value into a share from 0 to 1 of the displayed range and draws it as a bar or
 * as markers; in the other direction it turns a pen position into a share and then a value.
 * shownPosition supplies the clamped value to the drawing and to the linked widget's placement,
 * while setValueFromPoint writes to the model. The setters for picture mode, default display and
 * linked id go through modelChanged, which lets the base handle the change first and then moves
 * the linked widget.
 */
#include "ui/UIF/widgets/CUIFBarGraph.h"

#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "ui/UIF/looks/CUIFBitmapDescriptor.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/models/CUIFPropertyValue.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/looks/CUIFVisualAspect.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/UIFModelHold.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace UIF {

namespace {

// Cuts towards zero, so 12.9 gives 12 and -0.5 gives 0. The step through 32 bits matters:
// converting a double straight to 16 bits is undefined when the value does not fit.
std::int16_t barGraphTrunc(double value)
{
    return static_cast<std::int16_t>(static_cast<std::int32_t>(value));
}

} // namespace

CUIFBarGraph::CUIFBarGraph(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height, std::uint16_t id,
                           std::uint16_t style)
    : CUIFBarGraph(x, y, width, height, nullptr, id, style)
{
}

CUIFBarGraph::CUIFBarGraph(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                           CUIFValueModel* model, std::uint16_t id, std::uint16_t style)
    : CUIFWidget(x, y, width, height, id, style)
{
    m_model = model != nullptr ? model : new CUIFDefaultValueModel;
    holdModel(m_model, this);
}

CUIFBarGraph::~CUIFBarGraph()
{
    dropModel(m_model, this);
}

CUIFWidget* CUIFBarGraph::create(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height,
                                 CUIFPresentationModel* model)
{
    // The cast of a null model is null too, so the check below tells the two cases apart: no model
    // goes on to the constructor, which makes a default one, while a model of another kind creates
    // no widget.
    auto* valueModel = dynamic_cast<CUIFValueModel*>(model);
    if (model != nullptr && valueModel == nullptr) {
        return nullptr;
    }
    return new CUIFBarGraph(x, y, width, height, valueModel, 0, 0);
}

std::int16_t CUIFBarGraph::Message(const GkMessage& message)
{
    if (m_interactive) {
        const GkPosition point(message.x, message.y);
        switch (message.type) {
        case GkMessage::kPointerDown:
            CapturePointer();
            setValueFromPoint(point);
            runPenDownCBs(message.x, message.y);
            break;
        case GkMessage::kPointerUp:
            // A release without a capture runs no pen-up callbacks. The callbacks run while the
            // pen is still captured, and the value stays as the last press or move set it.
            if (HasStatus(kCaptured)) {
                runPenUpCBs(message.x, message.y);
                // One capture may nest in another: release what this bar holds.
                for (int guard = 0; HasStatus(kCaptured) && guard < GkPresentationManager::kMaxCaptures; ++guard) {
                    ReleasePointer();
                }
            }
            break;
        case GkMessage::kPointerMove:
            if (message.data == 1) {
                if (!HasStatus(kCaptured)) {
                    // The differences are signed, so a point beyond an end counts as near it. With
                    // left 100 and right 300, x = 139 takes the pen (39 < 40) and x = 140 does
                    // not; on the other side 261 does and 260 does not.
                    const bool nearEnd =
                        isHorizontal()
                            ? message.x - m_rect.left < kGrabDistance || m_rect.right - message.x < kGrabDistance
                            : message.y - m_rect.top < kGrabDistance || m_rect.bottom - message.y < kGrabDistance;
                    if (nearEnd) {
                        CapturePointer();
                    }
                }
                // Tested again, because the capture may just have been taken above; that same move
                // then already sets the value.
                if (HasStatus(kCaptured)) {
                    setValueFromPoint(point);
                }
            }
            break;
        default:
            break;
        }
    }
    const std::int16_t answer = CUIFWidget::Message(message);
    // Comes after the base has handled the message, since positionLinkedWidget gives up unless the
    // bar has the visible status.
    if (message.type == GkMessage::kShow && m_linkedWidgetId != 0) {
        positionLinkedWidget();
    }
    return answer;
}

int CUIFBarGraph::getVisualState()
{
    return CUIFVisualAspect::kNormal;
}

CUIFPresentationModel* CUIFBarGraph::getPresentationModel()
{
    return m_model;
}

int CUIFBarGraph::getWidgetKind()
{
    return kKindBarGraph;
}

void CUIFBarGraph::setModel(CUIFValueModel* model)
{
    if (model == nullptr || model == m_model) {
        return;
    }
    CUIFValueModel* old = m_model;
    m_model = model;
    // The new model is held before the old one is let go, and m_model already points to it by
    // then.
    holdModel(model, this);
    dropModel(old, this);
    if (HasStatus(kVisible)) {
        modelChanged();
    }
}

void CUIFBarGraph::setPictureMode(bool pictureMode)
{
    if (m_pictureMode != pictureMode) {
        m_pictureMode = pictureMode;
        modelChanged();
    }
}

void CUIFBarGraph::setLinkedWidgetId(std::uint16_t id)
{
    if (m_linkedWidgetId != id) {
        // Id 0 means no link. Changing to 0 leaves the widget linked so far where it last stood;
        // another id is positioned at once through modelChanged if the bar is shown.
        m_linkedWidgetId = id;
        modelChanged();
    }
}

void CUIFBarGraph::setShowDefault(bool showDefault)
{
    if (m_showDefault != showDefault) {
        m_showDefault = showDefault;
        modelChanged();
    }
}

void CUIFBarGraph::setDisplayRange(float minimum, float maximum)
{
    m_displayMin = minimum;
    m_displayMax = maximum;
}

void CUIFBarGraph::getDisplayRange(float& minimum, float& maximum)
{
    // Without a model the stored ends are returned even when equal, so the caller gets an empty
    // range instead of a null access.
    if (m_model == nullptr || m_displayMin != m_displayMax) {
        minimum = m_displayMin;
        maximum = m_displayMax;
        return;
    }
    minimum = m_model->getMinimum();
    maximum = m_model->getMaximum();
}

void CUIFBarGraph::setValueFromPoint(GkPosition point)
{
    if (m_model == nullptr) {
        return;
    }
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    double share = 0.0;
    if (isHorizontal()) {
        // The clamp keeps the share within 0 and 1, so a captured pen dragged past an end sets
        // that end's value. With left 100, a width of 200 and x = 150 the share is 0.25, which in
        // a range of 0 to 80 sets 20. A bar without width gives share 0 instead of a division by
        // zero.
        share = width > 0 ? static_cast<double>(std::clamp(point.x - m_rect.left, 0, width)) / width : 0.0;
    } else {
        // Measured up from the bottom edge, because screen y grows downwards while the value grows
        // upwards.
        share = height > 0 ? static_cast<double>(std::clamp(m_rect.bottom - point.y, 0, height)) / height : 0.0;
    }
    float minimum = 0.0F;
    float maximum = 0.0F;
    getDisplayRange(minimum, maximum);
    m_model->setValue(static_cast<float>(minimum + (maximum - minimum) * share));
}

bool CUIFBarGraph::isHorizontal() const
{
    // A square widget counts as vertical here, for the pen, the markers and the linked widget;
    // drawBar treats it as a case of its own.
    return m_rect.Width() > m_rect.Height();
}

bool CUIFBarGraph::shownPosition(float& value, float& minimum, float& span)
{
    if (m_model == nullptr) {
        return false;
    }
    float maximum = 0.0F;
    getDisplayRange(minimum, maximum);
    // The ends must be in order before the clamp, as std::clamp is undefined when the lower bound
    // is above the upper. Ends of 100 and 0 with value 120 give minimum 0, value 100 and span 100.
    if (maximum < minimum) {
        std::swap(minimum, maximum);
    }
    value = std::clamp(m_showDefault ? m_model->getDefaultValue() : m_model->getValue(), minimum, maximum);
    span = maximum - minimum;
    // Callers divide by the span, so they must stop when this is false.
    return span > 0.0F;
}

void CUIFBarGraph::drawBody()
{
    if (m_pictureMode) {
        drawMarkers();
    } else {
        drawBar();
    }
}

void CUIFBarGraph::drawBar()
{
    const CUIFVisualAspect* normal = findVisualAspect(CUIFVisualAspect::kNormal);
    const CUIFVisualAspect* selected = findVisualAspect(CUIFVisualAspect::kSelected);
    float value = 0.0F;
    float minimum = 0.0F;
    float span = 0.0F;
    if (normal == nullptr || selected == nullptr || !shownPosition(value, minimum, span)) {
        return;
    }
    const double share = (value - minimum) / static_cast<double>(span);
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    GkRectangle bar = m_rect;
    if (width > height) {
        // The -1 makes the right edge the last filled column: left 10, width 200 and share 0.25
        // give 50 + 10 - 1 = 59, so columns 10 to 59 are the 50 wanted.
        bar.right = barGraphTrunc(width * share + m_rect.left - 1);
    } else if (height > width) {
        // Likewise the +1 makes the top the first filled row: bottom 109, height 100 and share
        // 0.25 give 109 - 25 + 1 = 85, so rows 85 to 109.
        bar.top = barGraphTrunc(m_rect.bottom - height * share + 1);
    } else {
        // In a square both sides shrink with the share, leaving a smaller square in the bottom
        // right corner.
        bar.left = barGraphTrunc((m_rect.right + 1) - width * share);
        bar.top = barGraphTrunc(m_rect.bottom - height * share + 1);
    }
    // A rectangle of about the bar's size in the middle of the widget, used for the ellipse.
    // Halving whole numbers can leave it one pixel larger: width 100 and bar width 41 give an
    // inset of 29 and a width of 42.
    GkRectangle centred = m_rect;
    const auto insetX = static_cast<std::int16_t>((width - bar.Width()) / 2);
    const auto insetY = static_cast<std::int16_t>((height - bar.Height()) / 2);
    centred.left = static_cast<std::int16_t>(centred.left + insetX);
    centred.right = static_cast<std::int16_t>(centred.right - insetX);
    centred.top = static_cast<std::int16_t>(centred.top + insetY);
    centred.bottom = static_cast<std::int16_t>(centred.bottom - insetY);

    const CUIFColor& barColour = isSelected() ? selected->frameColor() : selected->fillColor();
    const auto fillFlags = static_cast<std::uint8_t>(barColour.isSet() ? GkDrawColor::kFill : 0);
    // Frame style 1 of the selected aspect means a plain bar in one colour: no frame and no
    // ellipse, and nothing at all when the colour is not set.
    if (selected->frameStyle() == 1) {
        if (barColour.isSet()) {
            DrawRectangle(bar, GkDrawColor(barColour.getValue(), barColour.getValue(), fillFlags), 0);
        }
        return;
    }
    // The outline colour comes from the normal aspect and the fill from the selected one; an unset
    // outline gets thickness 0 below.
    const GkDrawColor colours(normal->frameColor().getValue(), barColour.getValue(), fillFlags);
    const bool framed = normal->frameColor().isSet();
    if (normal->frameStyle() == 8) {
        DrawEllipse(centred, colours, framed ? 2 : 0);
    } else {
        DrawRectangle(bar, colours, framed ? 1 : 0);
    }
}

void CUIFBarGraph::drawMarkers()
{
    const CUIFVisualAspect* normal = findVisualAspect(CUIFVisualAspect::kNormal);
    const CUIFVisualAspect* selected = findVisualAspect(CUIFVisualAspect::kSelected);
    float value = 0.0F;
    float minimum = 0.0F;
    float span = 0.0F;
    if (normal == nullptr || selected == nullptr || !shownPosition(value, minimum, span)) {
        return;
    }
    const bool horizontal = isHorizontal();
    const double width = m_rect.Width();
    const double height = m_rect.Height();
    // The default marker first, then the value marker; only the value is clamped.
    const std::pair<CUIFBitmapDescriptor*, float> markers[] = {
        {selected->existingBitmap(), m_model->getDefaultValue()},
        {selected->existingBitmap2(), value},
    };
    // The value marker is drawn last and so covers the default marker where they overlap. With
    // showDefault, value holds the clamped default as well.
    for (const auto& [slot, shown] : markers) {
        IUIFBitmapProvider* provider = slot != nullptr ? slot->getProvider() : nullptr;
        const GkBitmap* bitmap = provider != nullptr ? provider->getBitmap() : nullptr;
        // A missing slot, provider or picture drops this marker alone; the other is still drawn.
        if (bitmap == nullptr) {
            continue;
        }
        const double share = (shown - minimum) / static_cast<double>(span);
        const double w = bitmap->width;
        const double h = bitmap->height;
        double x = 0.0;
        double y = 0.0;
        if (horizontal) {
            // Mode 0 puts the picture's right edge at the position, mode 1 keeps the picture
            // inside the widget over the whole range, and other modes put its left edge there.
            // With left 0, width 200, picture width 20 and share 0.5, x is 80, 90 or 100.
            switch (slot->getPlacement().horizontalMode()) {
            case 0:
                x = width * share + m_rect.left - w;
                break;
            case 1:
                x = (width - w) * share + m_rect.left;
                break;
            default:
                x = width * share + m_rect.left;
                break;
            }
            y = (height - h) / 2 + m_rect.top;
        } else {
            // y is the picture's top. With bottom 99, height 100, picture height 20 and share 0.5,
            // mode 0 gives 30, so the picture ends at row 49, just above a bar whose top is 50.
            // Mode 1 gives 40 and the other modes 49.
            switch (slot->getPlacement().verticalMode()) {
            case 0:
                y = m_rect.bottom - height * share - h + 1;
                break;
            case 1:
                y = m_rect.bottom - (height - h) * share - h + 1;
                break;
            default:
                y = m_rect.bottom - height * share;
                break;
            }
            x = (width - w) / 2 + m_rect.left;
        }
        DrawBitmap(GkPosition(barGraphTrunc(x), barGraphTrunc(y)), bitmap, false);
    }
}

void CUIFBarGraph::drawBackground()
{
    // The base version is named explicitly because this class's own getVisualState never reports
    // the active state.
    const int state = CUIFWidget::getVisualState() == CUIFVisualAspect::kActive ? CUIFVisualAspect::kActive
                                                                                : CUIFVisualAspect::kNormal;
    const CUIFVisualAspect* aspect = findVisualAspect(state);
    if (m_model == nullptr || aspect == nullptr) {
        return;
    }
    const int style = aspect->frameStyle();
    // With style 8 drawBar paints an ellipse, and no rectangular track is put behind it.
    if (style == 8) {
        return;
    }
    const CUIFColor& fill = aspect->fillColor();
    const CUIFColor& frame = aspect->frameColor();
    // The line is 2 wide for style 3, absent for style 1 and 1 wide otherwise; an unset frame
    // colour removes it in any style.
    std::int16_t frameWidth = style == 1 ? 0 : style == 3 ? 2 : 1;
    if (!frame.isSet()) {
        frameWidth = 0;
    }
    if (!fill.isSet() && !frame.isSet()) {
        return;
    }
    const auto flags = static_cast<std::uint8_t>(fill.isSet() ? GkDrawColor::kFill : 0);
    DrawRectangle(m_client, GkDrawColor(frame.getValue(), fill.getValue(), flags), frameWidth);
}

void CUIFBarGraph::modelChanged()
{
    CUIFWidget::modelChanged();
    if (m_linkedWidgetId != 0) {
        positionLinkedWidget();
    }
}

void CUIFBarGraph::positionLinkedWidget()
{
    if (!HasStatus(kVisible) || !isVisible()) {
        return;
    }
    GkThing* linked = nullptr;
    // The search starts at the parent and climbs until the id is found, so the nearest level wins
    // when an id occurs at more than one.
    for (GkThing* level = Parent(); level != nullptr && linked == nullptr; level = level->Parent()) {
        linked = level->Find(m_linkedWidgetId, false);
    }
    float value = 0.0F;
    float minimum = 0.0F;
    float span = 0.0F;
    if (linked == nullptr || !shownPosition(value, minimum, span)) {
        return;
    }
    const double share = (value - minimum) / static_cast<double>(span);
    const GkRectangle old = linked->RealRect();
    GkRectangle moved = old;
    if (isHorizontal()) {
        // Centres the linked widget on the value position: left 10, width 200 and share 0.5 give
        // 110, and a linked width of 40 then gives left 90.
        const auto left =
            static_cast<std::int16_t>(barGraphTrunc(m_rect.left + m_rect.Width() * share) - old.Width() / 2);
        moved.Shift(static_cast<std::int16_t>(left - old.left), 0);
    } else {
        const auto top =
            static_cast<std::int16_t>(barGraphTrunc(m_rect.bottom - m_rect.Height() * share) - old.Height() / 2);
        moved.Shift(0, static_cast<std::int16_t>(top - old.top));
    }
    // Pushes the widget back inside its own parent, which need not be the bar's. The order decides
    // when it does not fit: the right and bottom shifts come last, so those edges line up and the
    // left or top sticks out.
    if (GkThing* home = linked->Parent()) {
        const GkRectangle& room = home->RealRect();
        if (moved.left < room.left) {
            moved.Shift(static_cast<std::int16_t>(room.left - moved.left), 0);
        }
        if (moved.right > room.right) {
            moved.Shift(static_cast<std::int16_t>(room.right - moved.right), 0);
        }
        if (moved.top < room.top) {
            moved.Shift(0, static_cast<std::int16_t>(room.top - moved.top));
        }
        if (moved.bottom > room.bottom) {
            moved.Shift(0, static_cast<std::int16_t>(room.bottom - moved.bottom));
        }
    }
    // Shifting keeps the size, so comparing left and top is enough to skip a Resize that would
    // change nothing.
    if (moved.left != old.left || moved.top != old.top) {
        linked->Resize(moved);
    }
}

bool CUIFBarGraph::setProperty(const char* name, const CUIFPropertyValue& value)
{
    if (name == nullptr) {
        return false;
    }
    std::int32_t number = 0;
    if (std::strcmp(name, "linkedWidgetId") == 0) {
        // The range test must precede the narrowing to 16 bits: 65536 would otherwise turn into 0
        // and silently remove the link.
        if (!value.getInteger(number) || number < 0 || number > 0xFFFF) {
            return refuseSetting("CUIFBarGraph::setProperty", name, value);
        }
        setLinkedWidgetId(static_cast<std::uint16_t>(number));
        return true;
    }
    const bool interactive = std::strcmp(name, "interactive") == 0;
    const bool pictureMode = std::strcmp(name, "pictureMode") == 0;
    if (interactive || pictureMode || std::strcmp(name, "showDefault") == 0) {
        if (!value.getInteger(number)) {
            return refuseSetting("CUIFBarGraph::setProperty", name, value);
        }
        if (interactive) {
            // Unlike the other two flags this one does not go through modelChanged, so switching
            // it causes no redraw.
            setInteractive(number != 0);
        } else if (pictureMode) {
            setPictureMode(number != 0);
        } else {
            setShowDefault(number != 0);
        }
        return true;
    }
    return CUIFWidget::setProperty(name, value);
}

} // namespace UIF
