#pragma once
// The data exchange's link to the rest of the machine. In this least form it only holds the host
// service's two hooks: the parameter observer that the service offers for parameter changes, and
// the service itself for running-allowed changes; nothing reports to them yet. Made by the
// data-exchange manager in its create phase, deleted in its terminate phase. Thread: the
// manager's.

namespace PARI {
class IParamObserver;
}

namespace ADX {

class CService;

class CADXMsgBusClient {
public:
    CADXMsgBusClient() = default;
    CADXMsgBusClient(const CADXMsgBusClient&) = delete;
    CADXMsgBusClient& operator=(const CADXMsgBusClient&) = delete;

    // Set once by the host service's constructor.
    void setParamObserver(PARI::IParamObserver* observer) { m_paramObserver = observer; }
    void setService(CService* service) { m_service = service; }
    PARI::IParamObserver* getParamObserver() const { return m_paramObserver; }
    CService* getService() const { return m_service; }

private:
    PARI::IParamObserver* m_paramObserver = nullptr;
    CService* m_service = nullptr;
};

} // namespace ADX
