#pragma once
// Loads the thread-tension settings of the thread in use: the parameter set "TTA_THREAD_" + the
// thread's name, announced parameter by parameter, at calibration for the thread last announced
// in KVD_TTA_CURRENT_THREAD and on every change request of that parameter.
// Thread: the thread tension's. Owned by the thread-tension manager.
#include "framework/SYMI/ISubSystemMGR.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>
#include <string>

namespace PARI {
class CPublicParamSetPacker;
}

namespace TTAKX1 {

class CThreadHandler : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                       public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kSetPrefix = "TTA_THREAD_";
    static constexpr std::uint16_t kCurrentThreadId = 502; // KVD_TTA_CURRENT_THREAD

    CThreadHandler();
    ~CThreadHandler() override;

    // Loads the set of the thread last announced, if any, then lets the token go.
    void calibrate(SYMI::ISubSystemMGR::Token token);
    // A requested thread whose set exists is loaded and announced as the current thread.
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;

    // The name of the thread whose set is loaded, "" before one.
    const std::string& getThreadName() const { return m_threadName; }

private:
    // Loads and announces the thread's set; false when there is none.
    bool loadThread(const std::string& name);

    std::unique_ptr<PARI::CPublicParamSetPacker> m_current;
    std::string m_threadName;
};

} // namespace TTAKX1
