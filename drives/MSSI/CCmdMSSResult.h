#pragma once
// Answers the manual speed sensor in place of the upper-shaft control: sends "State" with the id
// of the last request its session's context heard (0 before any), and succeeds once the sensor
// has handled it (MSGI::CHandledWatch), so that a script of many answers runs no faster than the
// sensor follows them: the sensor starts and stops its input pollers at each one, and a script
// that ran ahead emptied the pools of the answers and of the pollers' events.
// Thread: as every command.
#include "commands/CMDI/core/ICmd.h"
#include "messaging/MSGI/CHandledWatch.h"

#include <cstdint>

namespace MSSI {

class CCmdMSSResult : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdMSSResult";
    static void registerClass();

    CCmdMSSResult();
    ~CCmdMSSResult() override;

    const char* getName() const override { return kClassName; }
    // "State": long.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    // Looks again whether the sensor has handled the answer.
    void onTimeout() override;

private:
    // Succeeds when the answer is handled (or waited for long enough), else looks again later.
    void succeedOnceHandled();

    std::int32_t m_state = 0;
    MSGI::CHandledWatch m_sent;
};

} // namespace MSSI
