#pragma once
// One write request of the service sub-protocol: parses the value by the parameter's type, asks
// the parameter store for the change and waits for its notification (success) or 5000 ms
// (failure); a value equal to the present one is done at once. It replies once, then stays
// finished in the pending list until the next write request sweeps it.
// Thread: the manager's (notifications and the timer arrive there). Owned by the pending list.
#include "framework/MMU/CRcPtr.h"
#include "host_link/QDLI/CMsgQDLPackage.h"
#include "host_link/QDLI/CQDLPackage.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <string>

namespace QDL {

class CQDL_SP_ChangeParam : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                            public MSGI::CMsgTimer::CMsgTimerReceiver,
                            public QDLI::CMsgQDLPackage::CMsgQDLPackageSender,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr std::uint32_t kTimeoutMs = 5000;

    // Runs the whole request: afterwards the object is finished or waits.
    explicit CQDL_SP_ChangeParam(MMU::CRcPtr<QDLI::CQDLPackage> package);
    ~CQDL_SP_ChangeParam() override;

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onTimeout(MSGI::CMsgTimer* message) override;

    bool isFinished() const { return m_finished; }
    std::int32_t getParameterId() const { return m_id; }

private:
    // Answers the request once: unsubscribes, stops the timer, replies and traces.
    void finish(bool success);
    std::string name() const;

    MMU::CRcPtr<QDLI::CQDLPackage> m_package;
    std::int32_t m_id = 0;
    bool m_finished = false;
    bool m_subscribed = false;
};

} // namespace QDL
