#pragma once
// A parameter text service for a serial-protocol port: subscribes to parameters, reports their
// values as "4 <id> <value>", changes and saves them on request. This system attaches no port, so
// it never receives a request; the statechart has one state, initialized.
// Thread: the manager's; the port callbacks only post events. Owned by CQDLMGR.
#include "framework/statecharts/FwReactive.h"
#include "host_link/SPDI/IProtokollCB.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "framework/SYMI/ISubSystemMGR.h"

#include <cstdint>
#include <memory>

namespace BTI {
class ITypedReader;
}

namespace SPDI {
class IProtokollPort;
}

namespace QDL {

class CQDLController_ROOT;
class CQDLController_initialized;

class CQDLController : public FwReactive,
                       public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                       public SPDI::IProtokollCB,
                       public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    using Token = SYMI::ISubSystemMGR::Token;

    explicit CQDLController(FwThread* thread);
    ~CQDLController() override;

    using FwReactive::getThread;

    // The life-cycle steps the manager forwards; each confirms by letting the token go.
    virtual void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token);
    // Starts the statechart; a failure is reported on the token.
    virtual void initialize(Token token);
    virtual void prepareModeChange(Token token);
    virtual void prepareTerminate(Token token);
    virtual bool readConfiguration() { return true; }
    virtual bool resolveRelations() { return true; }
    virtual void start() {}
    virtual void terminate() {}

    // The port: nothing in this system sets it (tests do).
    void setPort(SPDI::IProtokollPort* port) { m_port = port; }

    // SPDI::IProtokollCB, any thread: each posts its event.
    void onConnectionFailed() override;
    void onReceived() override;
    void onSent() override;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Takes every message waiting at the port; without a port a fatal error.
    void processMessages();
    void processCommand(BTI::ITypedReader* reader);
    // Writes "4 <id> <value>" of the parameter's TEMP value to the port.
    void report(const PARI::ParameterConstPtr& parameter);

private:
    friend class CQDLController_initialized;
    void postToSelf(FwEvent* event);

    std::unique_ptr<CQDLController_ROOT> m_root;
    std::unique_ptr<CQDLController_initialized> m_initialized;
    SPDI::IProtokollPort* m_port = nullptr;
};

} // namespace QDL
