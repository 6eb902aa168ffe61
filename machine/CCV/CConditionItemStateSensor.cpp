/*
 * Links one condition item to its check through messages. Activation subscribes to state changes
 * and registers the item as observed, deactivation undoes both, and state messages reach the
 * callback only while the item is monitored. A user confirmation is not reported to the callback
 * directly: it is sent out as a fulfilled state, which an active sensor handles like any other
 * state message.
 */
#include "machine/CCV/CConditionItemStateSensor.h"

#include "framework/SYMI/RunModes.h"
#include "machine/CCV/CConditionSensorCB.h"
#include "machine/CCV/CcvParameters.h"
#include "machine/MACI/CMsgMACSystemModeChanged.h"
#include "messaging/MSGI/IMsgChannel.h"

namespace CCV {

namespace {

constexpr std::int32_t kSewingRunMode = SYMI::eSewing;

// The monitor switch that decides whether the item is watched in Sewing; 0 for none.
std::uint16_t sewingMonitorOf(CCVI::EConditionItem item)
{
    switch (item) {
    case CCVI::eFeedDogLowered:
    case CCVI::eFeedDogRaised:
        return ccvparam::kSewFeedDogMonitorIsOn;
    case CCVI::ePresserFootLowered:
    case CCVI::ePresserFootRaised:
        return ccvparam::kSewPresserFootPositionMonitorIsOn;
    default:
        return 0;
    }
}

} // namespace

CConditionItemStateSensor::CConditionItemStateSensor(CCVI::EConditionItem item, CConditionSensorCB* callback)
    : m_item(item), m_callback(callback)
{
    // The receiver base has already subscribed by now, so an inactive sensor has to leave the
    // channel explicitly.
    CCVI::CMsgCCVConditionItemStateChanged::getClassChannel().removeReceiver(static_cast<StateReceiver*>(this));
}

CConditionItemStateSensor::~CConditionItemStateSensor()
{
    // Skipped when inactive, as the observer registration was then never made or has already been
    // given back.
    if (m_active) {
        deactivate();
    }
}

void CConditionItemStateSensor::activate()
{
    // Set first, because isFulfilled() below treats an inactive sensor as fulfilled and no
    // violation would be sent.
    m_active = true;
    CCVI::CMsgCCVConditionItemStateChanged::getClassChannel().addReceiver(static_cast<StateReceiver*>(this));
    CCVI::CMsgCCVConditionItemStateChanged::setConditionItemObserved(m_item, true);
    if (CCVI::CMsgCCVConditionItemStateChanged::needsUserConfirmation(m_item)) {
        StateSender::send(m_item, false, true); // shows the prompt again
    }
    // Only the violation message goes out here; the callback is not called for an item already
    // unfulfilled at activation.
    if (!isFulfilled()) {
        ViolatedSender::send(m_item);
    }
}

void CConditionItemStateSensor::deactivate()
{
    m_active = false;
    CCVI::CMsgCCVConditionItemStateChanged::getClassChannel().removeReceiver(static_cast<StateReceiver*>(this));
    CCVI::CMsgCCVConditionItemStateChanged::setConditionItemObserved(m_item, false);
}

bool CConditionItemStateSensor::isMonitored() const
{
    if (!m_active) {
        return false;
    }
    const std::uint16_t monitor = sewingMonitorOf(m_item);
    if (monitor == 0) {
        return true;
    }
    std::int32_t runMode = 0;
    std::int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    // Stays true when lastBool() finds no scalar value, since that call then leaves its argument
    // untouched.
    bool monitored = true;
    if (runMode == kSewingRunMode) {
        ccvparam::lastBool(monitor, monitored);
    }
    return monitored;
}

bool CConditionItemStateSensor::isFulfilled() const
{
    return !isMonitored() || CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(m_item);
}

void CConditionItemStateSensor::onMsgCCVConditionItemStateChanged(CCVI::CMsgCCVConditionItemStateChanged* message)
{
    if (message->getItem() != m_item || m_callback == nullptr || !isMonitored()) {
        return;
    }
    if (message->getFulFilled()) {
        m_callback->onItemFulfilled();
        return;
    }
    // The check hears of the violation before the message is sent.
    m_callback->onItemViolated();
    ViolatedSender::send(m_item);
}

void CConditionItemStateSensor::onMsgCCVConditionItemUserConfirmed(CCVI::CMsgCCVConditionItemUserConfirmed* message)
{
    if (message->getItem() == m_item && CCVI::CMsgCCVConditionItemStateChanged::needsUserConfirmation(m_item)) {
        StateSender::send(m_item, true, true);
    }
}

void CConditionItemStateSensor::onMsgCCVConditionItemUserCancelled(CCVI::CMsgCCVConditionItemUserCancelled* message)
{
    if (message->getItem() == m_item && m_callback != nullptr) {
        m_callback->onUserCancelled();
    }
}

} // namespace CCV
