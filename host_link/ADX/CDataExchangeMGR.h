#pragma once
// The manager of the data exchange with the PC (files, objects and folders over port 4 of the PC
// link). It makes the bus client in its create phase and the host service in its initialise phase
// (with the machine state 0 as the first notification for the PC), starts the service in its start
// phase, keeps it told of the run mode, and deletes both at its end. Thread: its own working
// thread, on which the service and the bus client run. Owned by its subsystem runner.
#include "framework/SYMI/CBasicSubSystemMGR.h"
#include "host_link/ADXI/IDataExchangeMGR.h"

#include <memory>

namespace ADX {

class CADXMsgBusClient;
class CService;

class CDataExchangeMGR : public SYMI::CBasicSubSystemMGR<ADXI::IDataExchangeMGR> {
public:
    // The bus client's priority at the message bus.
    static constexpr std::int32_t kBusPriority = 0;

    CDataExchangeMGR();
    ~CDataExchangeMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    void doInitialize(Token token) override;
    void doStart() override;
    void doPrepareTerminate(Token token) override;
    void onEnterRunMode(std::int32_t runMode, std::int32_t subMode, Token token) override;
    void doTerminate() override;

    // Null before its phase and after the end (manager's thread).
    CService* getService() const { return m_service.get(); }
    CADXMsgBusClient* getBusClient() const { return m_busClient.get(); }

private:
    std::unique_ptr<CADXMsgBusClient> m_busClient;
    std::unique_ptr<CService> m_service;
};

} // namespace ADX
