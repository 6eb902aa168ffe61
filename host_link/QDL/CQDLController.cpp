#include "host_link/QDL/CQDLController.h"

#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwState.h"
#include "host_link/QDL/QdlEvents.h"
#include "host_link/QDL/QdlTrace.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"

#include <cstdio>
#include <string>

namespace QDL {

class CQDLController_ROOT : public FWK::CRootState {};

class CQDLController_initialized : public FwLeafState {
public:
    CQDLController_initialized(CQDLController& owner, CQDLController_ROOT* root)
        : FwLeafState(root, root), m_owner(owner)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        switch (eventId) {
        case evPACSerialProtokollConnectionFailed::kId:
            m_owner.registerAllParameters(false);
            return FwReactive::kConsumed;
        case evPACSerialProtokollReceived::kId:
            m_owner.processMessages();
            return FwReactive::kConsumed;
        case evPACSerialProtokollSent::kId:
            return FwReactive::kConsumed;
        default:
            return FwLeafState::takeEvent(eventId);
        }
    }

private:
    CQDLController& m_owner;
};

CQDLController::CQDLController(FwThread* thread)
    : FwReactive(thread), m_root(std::make_unique<CQDLController_ROOT>()),
      m_initialized(std::make_unique<CQDLController_initialized>(*this, m_root.get()))
{
    m_root->setDefault(m_initialized.get());
    setRootState(m_root.get());
    setDeleteOnTerminate(false);
}

CQDLController::~CQDLController()
{
    setRootState(nullptr);
}

void CQDLController::onEnterRunMode(std::int32_t, std::int32_t, Token) {}

void CQDLController::initialize(Token token)
{
    if (!startBehavior()) {
        token->reportFailure();
    }
}

void CQDLController::prepareModeChange(Token) {}

void CQDLController::prepareTerminate(Token) {}

void CQDLController::postToSelf(FwEvent* event)
{
    TCSI_ASSERT(FwReactive::send(event));
}

void CQDLController::onConnectionFailed()
{
    postToSelf(new evPACSerialProtokollConnectionFailed);
}

void CQDLController::onReceived()
{
    postToSelf(new evPACSerialProtokollReceived);
}

void CQDLController::onSent()
{
    postToSelf(new evPACSerialProtokollSent);
}

void CQDLController::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    report(message->getParameter());
}

void CQDLController::processMessages()
{
    TCSI_ASSERT(m_port != nullptr);
    while (std::unique_ptr<BTI::ITypedReader> reader = m_port->getNextMessage()) {
        processCommand(reader.get());
    }
}

void CQDLController::processCommand(BTI::ITypedReader* reader)
{
    TCSI_ASSERT(reader != nullptr);
    std::int32_t command = 0;
    reader->readLong(command);
    std::int32_t id = 0;
    // The id comes from the port's far end: one outside the dictionary's range is refused, and
    // nothing is subscribed or changed.
    const auto knownId = [&id, command] {
        if (id >= 0 && id <= PARI::CParameter::kMaxId) {
            return true;
        }
        g_trace.line(TCSI::kTraceError, "CQDLController: command " + std::to_string(command) +
                                            " refused, parameter id out of range: " + std::to_string(id));
        return false;
    };
    switch (command) {
    case 1:
        reader->readLong(id);
        if (!knownId()) {
            break;
        }
        registerParameter(static_cast<std::uint16_t>(id), true);
        report(PARI::CMsgPARParameterChanged::getParameter(static_cast<std::uint16_t>(id)));
        break;
    case 2:
        reader->readLong(id);
        if (!knownId()) {
            break;
        }
        registerParameter(static_cast<std::uint16_t>(id), false);
        break;
    case 3: {
        std::int32_t value = 0;
        reader->readLong(id).readLong(value);
        if (!knownId()) {
            break;
        }
        CMsgPARChangeParameterSender::send(static_cast<std::uint16_t>(id), value);
        break;
    }
    case 5: {
        std::int32_t unused = 0;
        reader->readLong(unused);
        CMsgPARSaveParameterSettingsSender::send();
        break;
    }
    default:
        g_trace.line(TCSI::kTraceError, "unknown command " + std::to_string(command));
        break;
    }
}

void CQDLController::report(const PARI::ParameterConstPtr& parameter)
{
    if (parameter.isNull()) {
        return;
    }
    TCSI_ASSERT(m_port != nullptr);
    MMU::CGenericRcPtr<BTI::ITypedWriter> writer = m_port->createWriter();
    TCSI_ASSERT(!writer.isNull());
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->isNull()) {
        return;
    }
    const int id = parameter->getId();
    // See NOTE 1.
    char number[64];
    std::string text;
    if (value->isLong()) {
        std::snprintf(number, sizeof(number), "4 %d %d", id, static_cast<int>(value->getLong()));
        text = number;
    } else if (value->isBool()) {
        std::snprintf(number, sizeof(number), "4 %d %d", id, value->getBool() ? 1 : 0);
        text = number;
    } else if (value->isFloat()) {
        std::snprintf(number, sizeof(number), "4 %d %f", id, static_cast<double>(value->getFloat()));
        text = number;
    } else if (value->isString()) {
        text = "4 " + std::to_string(id) + " " + value->getString();
    } else {
        TCSI_ASSERT(false);
    }
    writer->writeString(text);
}

} // namespace QDL

// NOTE 1: the report of a string value carries the whole string: the text is built in a string of
// its own size, so a long value is neither cut nor written beyond a buffer.
