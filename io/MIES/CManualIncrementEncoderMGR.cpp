/*
 * Takes the two knobs through the life cycle of their subsystem. The create step builds them, the
 * initialise step starts their statecharts, and the two termination steps only send events, which
 * the statecharts then act on. The order counts: a knob ends on evMIESTerminate only once
 * evMIESPrepareTerminate has moved it out of Listening, and drops it before that.
 */
#include "io/MIES/CManualIncrementEncoderMGR.h"

#include "framework/SYMI/CConfirmationToken.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "io/MIES/CManualIncrementEncoder.h"
#include "io/MIES/MiesEvents.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"

namespace MIES {

TCSI::CTraceObservable g_trace("MIES");

namespace {

// The encoder codes of the machine's two knobs.
constexpr std::int16_t kEncoderCodes[] = {1, 2};

} // namespace

CManualIncrementEncoderMGR::CManualIncrementEncoderMGR() : CBasicSubSystemMGR({"MIE", 11}, g_trace) {}

CManualIncrementEncoderMGR::~CManualIncrementEncoderMGR()
{
    // Cleared by hand because members are otherwise destroyed after the body, when this manager is
    // no longer published.
    m_encoders.clear();
    SYMI::CManagerSingleton<MIEI::IManualIncrementEncoderMGR>::clearInstanceIf(this);
}

void CManualIncrementEncoderMGR::doCreateSubSystem()
{
    traceStep("::doCreateSubSystem");
    for (std::int16_t code : kEncoderCodes) {
        m_encoders.push_back(std::make_unique<CManualIncrementEncoder>(getThread(), code));
    }
}

bool CManualIncrementEncoderMGR::doResolveRelations()
{
    traceStep("::doResolveRelations");
    MSBI::IMsgBusMGR* busManager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::getInstance();
    // The knobs subscribe at the bus as soon as doInitialize starts them, so the bus has to exist
    // by then.
    return busManager != nullptr && busManager->getMsgBus() != nullptr;
}

void CManualIncrementEncoderMGR::doInitialize(Token token)
{
    traceStep("::doInitialize");
    for (const auto& encoder : m_encoders) {
        if (!encoder->startBehavior()) {
            // The first failure ends the step: if the second knob fails, the first is already
            // listening.
            token->reportFailure();
            return;
        }
    }
}

void CManualIncrementEncoderMGR::doPrepareTerminate(Token)
{
    traceStep("::doPrepareTerminate");
    for (const auto& encoder : m_encoders) {
        TCSI_ASSERT(encoder->send(new evMIESPrepareTerminate));
    }
}

void CManualIncrementEncoderMGR::doTerminate()
{
    traceStep("::doTerminate");
    for (const auto& encoder : m_encoders) {
        TCSI_ASSERT(encoder->send(new evMIESTerminate));
    }
}

MIEI::IManualIncrementEncoder* CManualIncrementEncoderMGR::getEncoder(std::int16_t code)
{
    // The conversion to the interface needs the knob's full class, included above; a null stays
    // null.
    return findEncoder(code);
}

CManualIncrementEncoder* CManualIncrementEncoderMGR::findEncoder(std::int16_t code) const
{
    for (const auto& encoder : m_encoders) {
        if (encoder->getEncoderCode() == code) {
            return encoder.get();
        }
    }
    return nullptr;
}

} // namespace MIES
