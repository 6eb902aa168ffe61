/*
 * Turns the emulator's messages about one named item into a value that observers can read. Writing
 * and reading take separate paths: setValue just sends a request, and m_value changes in the two
 * message handlers, which then notify the observers. The factor affects getDisplayValue alone,
 * while getValue and the angle drawer work on the raw value.
 */
#include "ui/UICSim/CUICSimModelPFEItem.h"

#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkSinCos.h"
#include "messaging/TCSI/assertionFailed.h"

#include <algorithm>

namespace UICSim {

CUICSimModelPFEItem::CUICSimModelPFEItem(const std::string& itemName, std::int32_t angleView)
    : m_itemName(itemName), m_angleView(angleView)
{
    setItemFilter(m_itemName);
    subscribe(m_itemName, true);
}

CUICSimModelPFEItem::~CUICSimModelPFEItem()
{
    subscribe(m_itemName, false);
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
}

UIF::IUIFBitmapProvider* CUICSimModelPFEItem::getBitmapProvider()
{
    if (m_angleView == 0) {
        return nullptr;
    }
    if (m_drawer == nullptr) {
        m_drawer = new CAngleDrawer(this);
        m_drawer->addRef();
    }
    return m_drawer;
}

float CUICSimModelPFEItem::getDisplayValue()
{
    return static_cast<float>(m_value * m_factor);
}

float CUICSimModelPFEItem::getValue()
{
    return static_cast<float>(m_value);
}

void CUICSimModelPFEItem::setValue(float value)
{
    send(m_itemName, static_cast<double>(value));
}

void CUICSimModelPFEItem::onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message)
{
    // A repeated report of the same value ends here, so the observers are not woken for nothing.
    if (message->getValue() == m_value) {
        return;
    }
    m_value = message->getValue();
    notifyObservers();
}

void CUICSimModelPFEItem::onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message)
{
    // An announcement with factor 0 is ignored as a whole: value, factor and range stay as they
    // were.
    if (message->getFactor() == 0.0 || message->getItemId() != m_itemName) {
        return;
    }
    m_value = message->getValue();
    m_factor = message->getFactor();
    // Only a range nobody has set (or one set to just 0 to 1) takes the item's own.
    if (getMinimum() == 0.0f && getMaximum() == 1.0f) {
        setMinimum(static_cast<float>(message->getRangeMin()));
        setMaximum(static_cast<float>(message->getRangeMax()));
    }
    // Notifies even when the value is the same, since the factor or the range may be new.
    notifyObservers();
}

CUICSimModelPFEItem::CAngleDrawer::CAngleDrawer(CUICSimModelPFEItem* model) : m_model(model)
{
    TCSI_ASSERT(model != nullptr);
}

void CUICSimModelPFEItem::CAngleDrawer::drawWithoutBitmap(GkThing* widget)
{
    if (widget == nullptr) {
        return;
    }
    const GkRectangle& rect = widget->RealRect();
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    const double turns = static_cast<double>(m_model->getValue()) - static_cast<double>(m_model->getDefaultValue());
    // The 90 degrees put the default value straight up. A value 0.25 above the default gives 0.25
    // * 360 + 90 = 180 degrees, so the pointer shows left.
    const int angle = static_cast<int>(turns * 360.0 + 90.0);
    std::int16_t sine = 0;
    std::int16_t cosine = 0;
    // The kit reduces any angle of its 16-bit range; reduce first so that no value wraps.
    GkSinCos(static_cast<std::int16_t>(angle % 360), &sine, &cosine);
    // Half the shorter side less 4 pixels, which leaves room for the tip's dot of radius 3: a
    // widget of 100 by 60 gives 26.
    const int radius = std::min<int>(rect.Width(), rect.Height()) / 2 - 4;
    const int tipX = cx + cosine * radius / 1024;
    // Minus, because y grows downwards on the screen while a positive sine means up.
    const int tipY = cy - sine * radius / 1024;

    const auto at = [](int value) { return static_cast<std::int16_t>(value); };
    const GkDrawColor blue(0x0000BF, 0x0000BF, 0);
    const GkDrawColor green(0x00BF00, 0x00BF00, GkDrawColor::kFill);
    const GkDrawColor red(0xBF0000, 0xBF0000, GkDrawColor::kFill);
    widget->DrawLine(at(cx), at(cy), at(tipX), at(tipY), blue, 1);
    widget->DrawEllipse(GkRectangle(at(cx - 3), at(cy - 3), at(cx + 3), at(cy + 3)), green, 1);
    widget->DrawEllipse(GkRectangle(at(tipX - 3), at(tipY - 3), at(tipX + 3), at(tipY + 3)), red, 1);
}

} // namespace UICSim
