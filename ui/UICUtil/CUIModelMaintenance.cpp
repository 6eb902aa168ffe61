/*
 * Condenses two stitch counters into a single reminder value and lets a button reset the counter
 * behind it. Reports arrive in onMsgPARParameterChanged and go through setReminder;
 * confirmMaintenance only sends a zero and leaves m_reminder to a later report. As both counters
 * share one reminder, the latest positive count decides: service at 3 gives 2, then lubrication at
 * 6 gives 1.
 */
#include "ui/UICUtil/CUIModelMaintenance.h"

#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICI/CUIThingContainer.h"

#include "messaging/TCSI/assertionFailed.h"

namespace UICUtil {

CUIModelMaintenance::CActionConfirmMaintenance::CActionConfirmMaintenance(CUIModelMaintenance* model) : m_model(model)
{
    TCSI_ASSERT(model != nullptr);
}

void CUIModelMaintenance::CActionConfirmMaintenance::execute(float)
{
    m_model->confirmMaintenance();
}

CUIModelMaintenance::~CUIModelMaintenance()
{
    if (m_confirmAction != nullptr) {
        m_confirmAction->release();
    }
}

void CUIModelMaintenance::confirmMaintenance()
{
    switch (m_reminder) {
    case kNothingDue:
        return;
    case kLubricationDue:
        send(kStitchesOverLubrication, std::int32_t{0});
        return;
    case kMaintenanceDue:
        send(kStitchesOverMaintenance, std::int32_t{0});
        return;
    default:
        TCSI_ASSERT(false);
    }
}

bool CUIModelMaintenance::create()
{
    UIF::CUIFValueModel::addRef();
    m_confirmAction = new CActionConfirmMaintenance(this);
    // The model owns this reference; the action keeps an uncounted pointer back.
    m_confirmAction->addRef();
    return getThingContainer()->create();
}

void CUIModelMaintenance::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    registerParameter(kStitchesOverLubrication, true);
    registerParameter(kStitchesOverMaintenance, true);
    getThingContainer()->initialize(handle);
}

void CUIModelMaintenance::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    registerParameter(kStitchesOverLubrication, false);
    registerParameter(kStitchesOverMaintenance, false);
    getThingContainer()->deInitialize(handle);
}

bool CUIModelMaintenance::startOnThread(FwThread* thread)
{
    return getThingContainer()->startOnThread(thread);
}

void CUIModelMaintenance::start()
{
    getThingContainer()->start();
}

void CUIModelMaintenance::terminate()
{
    if (m_confirmAction != nullptr) {
        m_confirmAction->release();
        // Cleared so that the destructor, which can run from the release below, does not release
        // the action a second time.
        m_confirmAction = nullptr;
    }
    getThingContainer()->terminate();
    UIF::CUIFValueModel::release();
}

void CUIModelMaintenance::setReminder(std::int32_t reminder)
{
    // A count going from 5 to 6 leaves the reminder as it is, so observers are not told again.
    if (reminder != m_reminder) {
        m_reminder = reminder;
        notifyObservers();
    }
}

void CUIModelMaintenance::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    std::int32_t stitches = 0;
    if (!m_allowed || !readParameterLong(parameter, stitches)) {
        return;
    }
    if (parameter->getId() == kStitchesOverLubrication) {
        setReminder(stitches > 0 ? kLubricationDue : kNothingDue);
    } else if (parameter->getId() == kStitchesOverMaintenance) {
        if (stitches > 0) {
            // A service count of 0 withdraws just the service reminder; a lubrication reminder (1)
            // stays.
            setReminder(kMaintenanceDue);
        } else if (m_reminder == kMaintenanceDue) {
            setReminder(kNothingDue);
        }
    }
}

} // namespace UICUtil
