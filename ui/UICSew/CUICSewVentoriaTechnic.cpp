/*
 * Turns one technic of the catalogue into something the UI can show and the machine can be set to.
 * The serialiser handles the label, image, help page and parameters; the two provider getters
 * build their display object on first demand and keep it until the destructor. Applying runs in
 * two stages: apply selects the pattern at once and starts a timer, then onTimeout sends the reset
 * message, waits, and sends the remaining parameters. Both stages read values through
 * technicValue, so an empty parameter is skipped in either.
 */
#include "ui/UICSew/CUICSewVentoriaModels.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "messaging/MSBI/CMsgSewResetStitchSettings.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"
#include "ui/UIF/looks/IUIFBitmapStreamFactory.h"

namespace UICSew {

namespace {

// The parameter's value as the apply uses it (TEMP with fall-through); none for an empty one.
PARI::VariantConstPtr technicValue(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    // The pointer is tested first, so a missing value is not dereferenced. A value that is present
    // but null also comes back as an empty pointer, which leaves callers a single test.
    return value.isNull() || value->isNull() ? PARI::VariantConstPtr() : value;
}

} // namespace

CUICSewVentoria::CFabric::CTechnic::CTechnic(CUICSewVentoria* owner) : m_owner(owner)
{
    TCSI_ASSERT(owner != nullptr);
    // A technique made while another thread reads the catalogue for the UI still times out on
    // the UI thread.
    if (owner->getThread() != nullptr) {
        setThread(owner->getThread());
    }
}

CUICSewVentoria::CFabric::CTechnic::~CTechnic()
{
    stopTimer();
    // Balances the addRef made when the getter first built the provider; the pointer is still null
    // if nobody asked for one.
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    if (m_bitmapProvider != nullptr) {
        m_bitmapProvider->release();
    }
}

void CUICSewVentoria::CFabric::CTechnic::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Label", m_label);
    SERI::addSimple(context, "Image", m_image);
    SERI::addSimple(context, "Help", m_help);
    SERI::CComplexAttribute parameters("Parameters", &m_parameters);
    context.addComplex(parameters);
}

UIF::IUIFBitmapProvider* CUICSewVentoria::CFabric::CTechnic::getBitmapProvider()
{
    // A miss is not remembered: with no factory or no such bitmap the pointer stays null and the
    // next call looks again.
    if (m_bitmapProvider == nullptr && !m_image.empty()) {
        UIF::IUIFBitmapStreamFactory* factory = UIF::IUIFBitmapStreamFactory::getInstance();
        if (factory != nullptr && factory->bitmapExists(m_image)) {
            m_bitmapProvider = UIF::CUIFLoadableBitmapProvider::getProvider(m_image.c_str());
            m_bitmapProvider->addRef();
        }
    }
    return m_bitmapProvider;
}

UIF::IUIFTextProvider* CUICSewVentoria::CFabric::CTechnic::getTextProvider()
{
    // A technic shows either its picture or its label: text is offered only while no bitmap can be
    // found.
    if (getBitmapProvider() != nullptr) {
        return nullptr;
    }
    if (m_textProvider == nullptr) {
        m_textProvider = new UICUtil::CUILanguageTextProvider(m_label.empty() ? nullptr : m_label.c_str());
        m_textProvider->addRef();
    }
    return m_textProvider;
}

const char* CUICSewVentoria::CFabric::CTechnic::getHelpPage()
{
    return m_help.empty() ? nullptr : m_help.c_str();
}

PARI::ParameterConstPtr CUICSewVentoria::CFabric::CTechnic::getParameter(std::uint16_t parameterId) const
{
    return m_parameters.getParameter(parameterId);
}

void CUICSewVentoria::CFabric::CTechnic::apply()
{
    const PARI::VariantConstPtr number = technicValue(getParameter(kCombinationNumber));
    if (!number.isNull() && number->isScalar()) {
        m_owner->selectPatternByNumber(number->getLong());
    }
    // See NOTE 2 in CUICSewVentoria.cpp.
    if (isTimerRunning()) {
        stopTimer();
    }
    startCyclicTimer(kApplyDelayMs);
}

void CUICSewVentoria::CFabric::CTechnic::onTimeout(MSGI::CMsgTimer* /*message*/)
{
    // Once for each apply.
    stopTimer();
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
    if (manager != nullptr && manager->getMsgBus() != nullptr) {
        manager->getMsgBus()->sendMsg(new MSBI::CMsgSewResetStitchSettings(MSBI::CMsgSewResetStitchSettings::eUser, 1));
    }
    // The sewing controller resets first; the settings follow.
    FwOsServiceFactory::instance().sleep(kResetPauseMs);
    PARI::IParameterSet::Iterator at;
    m_parameters.begin(at);
    while (m_parameters.hasNext(at)) {
        const PARI::ParameterConstPtr parameter = m_parameters.getNext(at);
        // apply has already used the combination number, and an empty parameter has nothing to
        // send.
        if (parameter->getId() != kCombinationNumber && !technicValue(parameter).isNull()) {
            send(parameter);
        }
    }
}

} // namespace UICSew
