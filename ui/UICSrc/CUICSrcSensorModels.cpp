#include "ui/UICSrc/CUICSrcSensorModels.h"

#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkSinCos.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"

#include <algorithm>
#include <cmath>

namespace UICSrc {

namespace {

constexpr std::uint32_t kGaugeLineColour = 0x0000BF;
constexpr std::uint32_t kGaugeCentreColour = 0x00BF00;
constexpr std::uint32_t kGaugeTipColour = 0xBF0000;

void drawGaugeDot(GkThing* widget, GkPosition centre, std::uint32_t colour)
{
    const GkRectangle bounds(static_cast<std::int16_t>(centre.x - 3), static_cast<std::int16_t>(centre.y - 3),
                             static_cast<std::int16_t>(centre.x + 3), static_cast<std::int16_t>(centre.y + 3));
    widget->DrawEllipse(bounds, GkDrawColor(colour, colour, GkDrawColor::kFill), 1);
}

} // namespace

// ---- CUICSrcParamFollower ----

CUICSrcParamFollower::CUICSrcParamFollower(UICI::CUIParameters* parameters, std::uint16_t parameterId)
    : m_parameters(parameters), m_parameterId(parameterId)
{
    TCSI_ASSERT(parameters != nullptr);
}

void CUICSrcParamFollower::attach(UIF::CUIFModelCB* observer)
{
    m_adapter = m_parameters->getParamAdapter(m_parameterId);
    m_adapter->addRef();
    m_adapter->addObserver(observer);
}

void CUICSrcParamFollower::detach(UIF::CUIFModelCB* observer)
{
    if (m_adapter != nullptr) {
        m_adapter->removeObserver(observer);
        m_adapter->release();
        m_adapter = nullptr;
    }
}

float CUICSrcParamFollower::value() const
{
    return m_adapter != nullptr ? m_adapter->getValue() : 0.0F;
}

// ---- CUICSrcModelZRLDirection ----

CUICSrcModelZRLDirection::CUICSrcModelZRLDirection(UICI::CUIParameters* parameters)
    : m_follower(parameters, kParameterId)
{
}

bool CUICSrcModelZRLDirection::create()
{
    UIF::CUIFValueModel::addRef();
    m_follower.attach(this);
    m_drawer = new CAngleDrawer(this);
    m_drawer->addRef();
    return UICI::IUIThing::create();
}

void CUICSrcModelZRLDirection::terminate()
{
    UICI::IUIThing::terminate();
    m_follower.detach(this);
    if (m_drawer != nullptr) {
        m_drawer->release();
        m_drawer = nullptr;
    }
    UIF::CUIFValueModel::release();
}

float CUICSrcModelZRLDirection::getValue()
{
    return m_follower.value();
}

float CUICSrcModelZRLDirection::getMaximum()
{
    return m_follower.getAdapter() != nullptr ? m_follower.getAdapter()->getMaximum() : 0.0F;
}

float CUICSrcModelZRLDirection::getMinimum()
{
    return m_follower.getAdapter() != nullptr ? m_follower.getAdapter()->getMinimum() : 0.0F;
}

GkPosition CUICSrcModelZRLDirection::CAngleDrawer::tipFor(const GkRectangle& client, std::int32_t angle)
{
    const std::int32_t cx = (client.left + client.right) / 2;
    const std::int32_t cy = (client.top + client.bottom) / 2;
    const std::int32_t width = client.right - client.left + 1;
    const std::int32_t height = client.bottom - client.top + 1;
    const std::int32_t radius = std::min(width, height) / 2 - 4;
    std::int32_t reduced = angle % 360;
    if (reduced < 0) {
        reduced += 360;
    }
    std::int16_t sine = 0;
    std::int16_t cosine = 0;
    GkSinCos(static_cast<std::int16_t>(reduced), &sine, &cosine);
    const std::int32_t dx = radius * cosine / 1024;
    const std::int32_t dy = radius * sine / 1024;
    return GkPosition{static_cast<std::int16_t>(cx + dx), static_cast<std::int16_t>(cy - dy)};
}

void CUICSrcModelZRLDirection::CAngleDrawer::draw(GkThing* widget, const UIF::CUIFPlacement& /*placement*/,
                                                  int /*drawMode*/, const GkRectangle& /*area*/,
                                                  GkRectangle* /*remaining*/)
{
    drawWithoutBitmap(widget);
}

void CUICSrcModelZRLDirection::CAngleDrawer::drawWithoutBitmap(GkThing* widget)
{
    if (widget == nullptr) {
        return;
    }
    const GkRectangle& client = widget->ClientRect();
    const float value = m_model->getValue();
    const std::int32_t angle = std::isfinite(value) && std::fabs(value) < 1.0e6F ? static_cast<std::int32_t>(value) : 0;
    const GkPosition centre{static_cast<std::int16_t>((client.left + client.right) / 2),
                            static_cast<std::int16_t>((client.top + client.bottom) / 2)};
    const GkPosition tip = tipFor(client, angle);
    widget->DrawLine(centre.x, centre.y, tip.x, tip.y, GkDrawColor(kGaugeLineColour, kGaugeLineColour, 0), 1);
    drawGaugeDot(widget, centre, kGaugeCentreColour);
    drawGaugeDot(widget, tip, kGaugeTipColour);
}

// ---- CUICSrcModelFootControlKickBack ----

CUICSrcModelFootControlKickBack::CUICSrcModelFootControlKickBack(UICI::CUIParameters* parameters)
    : m_follower(parameters, kParameterId)
{
}

bool CUICSrcModelFootControlKickBack::create()
{
    UIF::CUIFPresentationModel::addRef();
    m_follower.attach(this);
    return UICI::IUIThing::create();
}

void CUICSrcModelFootControlKickBack::terminate()
{
    UICI::IUIThing::terminate();
    m_follower.detach(this);
    UIF::CUIFPresentationModel::release();
}

// ---- CUICSrcModelFootControlPosition ----

CUICSrcModelFootControlPosition::CUICSrcModelFootControlPosition(UICI::CUIParameters* parameters)
    : m_follower(parameters, kParameterId)
{
}

bool CUICSrcModelFootControlPosition::create()
{
    UIF::CUIFValueModel::addRef();
    m_follower.attach(this);
    return UICI::IUIThing::create();
}

void CUICSrcModelFootControlPosition::terminate()
{
    UICI::IUIThing::terminate();
    m_follower.detach(this);
    UIF::CUIFValueModel::release();
}

float CUICSrcModelFootControlPosition::getValue()
{
    const float value = m_follower.value();
    return value < 0.0F ? 0.0F : value;
}

float CUICSrcModelFootControlPosition::getMaximum()
{
    return m_follower.getAdapter() != nullptr ? m_follower.getAdapter()->getMaximum() : 0.0F;
}

UIF::IUIFTextProvider* CUICSrcModelFootControlPosition::getTextProvider()
{
    if (m_follower.getAdapter() == nullptr || m_follower.value() < 0.0F) {
        return nullptr;
    }
    return m_follower.getAdapter()->getTextProvider();
}

} // namespace UICSrc
