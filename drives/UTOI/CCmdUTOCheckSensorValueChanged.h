#pragma once
// Script command that checks that the upper-thread sensor sees thread movement
// ("UTOSensorValueSet" true: the last "NewValue" is non-zero) or sees none (false). When it does
// not yet, the command listens for CMsgUTOSensorValueChanged: it succeeds on the first message
// with the wanted value and ignores the others; "TimeoutMs" above 0 limits the wait (the command
// then fails), 0 or below waits without limit. A terminated command stays listed until it runs
// again or is destroyed; the messages find it not running and do nothing.
// Thread: as every command; the receiver is made on the session's thread at the first wait and
// the messages arrive there. Owned by the script that holds it.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UTOI/CMsgUTOSensorValueChanged.h"

#include <cstdint>
#include <memory>

namespace UTOI {

class CCmdUTOCheckSensorValueChanged : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUTOCheckSensorValueChanged";
    // Enters the class with the command factory; the start-up calls it once.
    static void registerClass();

    CCmdUTOCheckSensorValueChanged();
    ~CCmdUTOCheckSensorValueChanged() override;

    const char* getName() const override { return kClassName; }
    // "TimeoutMs": long; "UTOSensorValueSet": bool.
    void serialize(SERI::ISerContext& context) override;

protected:
    void doExecute() override;
    void onTimeout() override;

private:
    // Hands the sensor messages to its command.
    class CUTOSensorValueChangedReceiver : public CMsgUTOSensorValueChanged::CMsgUTOSensorValueChangedReceiver {
    public:
        explicit CUTOSensorValueChangedReceiver(CCmdUTOCheckSensorValueChanged& command) : m_command(command) {}
        void onMsgUTOSensorValueChanged(CMsgUTOSensorValueChanged* message) override;

    private:
        CCmdUTOCheckSensorValueChanged& m_command;
    };

    void onSensorValue(std::uint32_t newValue);
    void stopListening();

    std::int32_t m_timeoutMs = 0;
    bool m_sensorValueSet = false;
    std::unique_ptr<CUTOSensorValueChangedReceiver> m_receiver;
};

} // namespace UTOI
