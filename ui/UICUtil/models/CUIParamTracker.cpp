/*
 * Plots chosen vector parameters as polylines on one common scale and offers them as a list to
 * toggle. The constructor picks the parameters from the dictionary and makes one hidden track for
 * each. Toggling a track through setValue subscribes it to its parameter or ends the subscription,
 * and a later change message only makes the tracker notify its observers. The sample values are
 * not kept here: when the panel draws, the tracker first asks the shown tracks for their ranges,
 * then has each one read its values again and plot them on the merged range.
 */
#include "ui/UICUtil/models/CUIParamTracker.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkFont.h"
#include "parameters/PARI/CParamInfo.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include <cstdio>
#include <cstring>

namespace UICUtil {

namespace {

// The colour of a track by its parameter id modulo 5.
UIF::CUIFColor paramTrackerColour(std::int32_t id)
{
    // Tracks can share a colour, since ids that differ by a multiple of 5 land in the same case: 7
    // and 12 both give case 2. The name in the label tells them apart.
    switch (id % 5) {
    case 0:
        return UIF::CUIFColor(255, 0, 0, 0);
    case 1:
        return UIF::CUIFColor(0, 0, 255, 0);
    case 2:
        return UIF::CUIFColor(0, 0, 0, 0);
    case 3:
        return UIF::CUIFColor(0, 200, 0, 0);
    default:
        return UIF::CUIFColor(0, 130, 130, 0);
    }
}

// The value must be a vector of double or of long: whatever is not a double vector is read as a
// long one. CTrack::values() ensures this by returning null for other types.
std::size_t paramTrackerCount(const PARI::CVariant& values)
{
    return values.isDoubleVector() ? values.getDoubleVector().size() : values.getLongVector().size();
}

double paramTrackerValue(const PARI::CVariant& values, std::size_t i)
{
    return values.isDoubleVector() ? values.getDoubleVector()[i] : static_cast<double>(values.getLongVector()[i]);
}

// The index a value model's float names: truncated toward zero.
std::int32_t paramTrackerIndex(float value)
{
    // 2.9 gives 2, and -0.5 gives 0, so values just below zero still name the first track; -1 and
    // lower fail the callers' range checks.
    return static_cast<std::int32_t>(value);
}

} // namespace

// ---- The tracker -------------------------------------------------------------------------------

CUIParamTracker::CUIParamTracker()
{
    for (std::int16_t id = 0; id < PARI::CParamInfo::getCount(); ++id) {
        const std::int32_t type = PARI::CParamInfo::getType(id);
        if ((type == PARI::CVariant::eDoubleVector || type == PARI::CVariant::eLongVector) &&
            std::strncmp(PARI::CParamInfo::getName(id), "TR_", 3) == 0) {
            auto* track = new CTrack(id, paramTrackerColour(id), this);
            // This reference is the one the destructor releases.
            track->addRef();
            m_tracks.push_back(track);
        }
    }
}

CUIParamTracker::~CUIParamTracker()
{
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
    for (CTrack* track : m_tracks) {
        track->release();
    }
    m_tracks.clear();
}

UIF::IUIFBitmapProvider* CUIParamTracker::getBitmapProvider()
{
    if (m_drawer == nullptr) {
        m_drawer = new CDrawer(this);
        m_drawer->addRef();
    }
    return m_drawer;
}

float CUIParamTracker::getMaximum()
{
    // Without tracks this is -1, below the minimum of 0, and no index finds an entry.
    return static_cast<float>(m_tracks.size()) - 1.0F;
}

float CUIParamTracker::getMinimum()
{
    return 0.0F;
}

UIF::CUIFPresentationModel* CUIParamTracker::entryForValue(float value)
{
    const std::int32_t index = paramTrackerIndex(value);
    if (index < 0 || static_cast<std::size_t>(index) >= m_tracks.size()) {
        return nullptr;
    }
    return m_tracks[static_cast<std::size_t>(index)];
}

void CUIParamTracker::setValue(float value)
{
    const std::int32_t index = paramTrackerIndex(value);
    if (index >= 0 && static_cast<std::size_t>(index) < m_tracks.size()) {
        CTrack* track = m_tracks[static_cast<std::size_t>(index)];
        track->setShown(!track->isShown());
    }
    notifyObservers();
}

void CUIParamTracker::draw(GkThing* widget)
{
    auto* uifWidget = dynamic_cast<UIF::CUIFWidget*>(widget);
    if (uifWidget == nullptr || uifWidget->getWidgetKind() != UIF::CUIFWidget::kKindPanel) {
        return;
    }
    // Starting from 0 and 1 keeps the zero line in view and the span at least 1. Shown tracks with
    // ranges 0 to 20 and -3 to 1 merge to -3 to 20.
    double minimum = 0.0;
    double maximum = 1.0;
    for (CTrack* track : m_tracks) {
        if (!track->isShown()) {
            continue;
        }
        double trackMinimum = 0.0;
        double trackMaximum = 1.0;
        track->getRange(trackMinimum, trackMaximum);
        if (!(trackMinimum >= minimum)) {
            minimum = trackMinimum;
        }
        if (trackMaximum > maximum) {
            maximum = trackMaximum;
        }
    }
    // Label rows count shown tracks only, so a hidden track leaves no gap. A shown track with
    // fewer than two values draws nothing but still takes its row.
    int index = 0;
    for (CTrack* track : m_tracks) {
        if (track->isShown()) {
            track->draw(widget, index, minimum, maximum);
            ++index;
        }
    }
}

void CUIParamTracker::CDrawer::drawWithoutBitmap(GkThing* widget)
{
    m_tracker->draw(widget);
}

// ---- A track -----------------------------------------------------------------------------------

CUIParamTracker::CTrack::CTrack(std::int32_t parameterId, const UIF::CUIFColor& colour, CUIParamTracker* tracker)
    : m_colour(colour), m_parameterId(parameterId),
      m_name(PARI::CParamInfo::getName(static_cast<std::int16_t>(parameterId))), m_tracker(tracker)
{
}

CUIParamTracker::CTrack::~CTrack()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

UIF::IUIFTextProvider* CUIParamTracker::CTrack::getTextProvider()
{
    if (m_textProvider == nullptr) {
        // The provider refers to the characters of m_name, so the name must not change once this
        // has run.
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_name.c_str(), false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

void CUIParamTracker::CTrack::setShown(bool shown)
{
    // The flag is stored before subscribing, so a message arriving from then on already passes the
    // check in onMsgPARParameterChanged.
    m_shown = shown;
    registerParameter(static_cast<std::uint16_t>(m_parameterId), shown);
}

PARI::VariantConstPtr CUIParamTracker::CTrack::values() const
{
    const PARI::ParameterConstPtr parameter =
        PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(m_parameterId));
    // The value is dereferenced below, so its presence is checked first.
    if (!PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (!value->isDoubleVector() && !value->isLongVector()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

void CUIParamTracker::CTrack::getRange(double& minimum, double& maximum)
{
    minimum = 0.0;
    maximum = 1.0;
    const PARI::VariantConstPtr current = values();
    // Such a track reports 0 to 1, which leaves the tracker's merged range as it is.
    if (current.isNull() || paramTrackerCount(*current) < 2) {
        return;
    }
    const std::size_t count = paramTrackerCount(*current);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = paramTrackerValue(*current, i);
        if (!(v >= minimum)) {
            minimum = v;
        }
        if (v > maximum) {
            maximum = v;
        }
    }
}

void CUIParamTracker::CTrack::draw(GkThing* widget, int index, double minimum, double maximum)
{
    const PARI::VariantConstPtr current = values();
    if (current.isNull() || paramTrackerCount(*current) < 2) {
        return;
    }
    const std::size_t count = paramTrackerCount(*current);
    const GkRectangle& outer = widget->RealRect();
    const std::int16_t left = static_cast<std::int16_t>(outer.left + 15);
    const std::int16_t top = static_cast<std::int16_t>(outer.top + 30);
    const std::int16_t right = static_cast<std::int16_t>(outer.right - 15);
    const std::int16_t bottom = static_cast<std::int16_t>(outer.bottom - 15);
    // At least two values are present here, so the divisor is not zero. With left 15, right 215
    // and 5 values the step is 50, and the last point falls on the right edge.
    const double xStep = static_cast<double>(right - left) / static_cast<double>(count - 1);
    // The common range spans at least 0 to 1, so the divisor is at least 1.
    const double yScale = static_cast<double>(bottom - top) / (maximum - minimum);
    const GkDrawColor colour(m_colour.getValue(), m_colour.getValue(), 0);

    std::int16_t previousX = left;
    std::int16_t previousY = bottom;
    for (std::size_t i = 0; i < count; ++i) {
        // The cast drops fractions; the limits below keep x within the plot area.
        auto x = static_cast<std::int16_t>(left + static_cast<double>(i) * xStep);
        if (x > right) {
            x = right;
        } else if (x < left) {
            x = left;
        }
        // Larger values lie higher. With top 30, bottom 180 and a range of -1 to 4 the scale is
        // 30, so the value 2 is drawn at 180 - 3 * 30 = 90.
        const auto y = static_cast<std::int16_t>(bottom - (paramTrackerValue(*current, i) - minimum) * yScale);
        // The first point only sets the start of the first segment, so n values give n - 1 lines.
        if (i > 0) {
            widget->DrawLine(previousX, previousY, x, y, colour, 1);
        }
        previousX = x;
        previousY = y;
    }

    char label[160];
    // The numbers are the common range of all shown tracks, not this track's own. A long name is
    // cut to fit the buffer.
    std::snprintf(label, sizeof label, "%s (%.1f..%.1f)", m_name.c_str(), minimum, maximum);
    const GkFont* font = GkBuiltInFont13();
    const std::int16_t width = widget->TextWidth(label, font, -1);
    const std::int16_t height = widget->TextHeight(label, font);
    widget->DrawTextAtPoint(GkPosition(static_cast<std::int16_t>(outer.right - width - 4),
                                       static_cast<std::int16_t>(outer.top + index * height + 4)),
                            label, colour, font, -1);
}

void CUIParamTracker::CTrack::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The message's content is not used, because draw reads the values anew through values().
    if (m_shown) {
        m_tracker->notifyObservers();
    }
}

} // namespace UICUtil
