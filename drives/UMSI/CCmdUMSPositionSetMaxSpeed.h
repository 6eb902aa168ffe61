#pragma once
// Script command: limits the shaft's speed up to the window "WindowName" (CMsgUMSPositionSetMaxSpeed
// with "UseBrake"). "MaxSpeed" names a session variable holding the limit, or is the limit written
// as a number ("%f" and anything behind it; no inf, nan or hexadecimal form, and within 32-bit
// integers); anything else fails it, traced. While its script runs it keeps the window watched, so
// that the drive keeps the limit. "Permanent" is not supported (traced). Thread: the session's.
// Owned by its script.
#include "commands/CMDI/core/ICmd.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

#include <cstdint>
#include <memory>
#include <string>

namespace UMSI {

class CCmdUMSPositionSetMaxSpeed : public CMDI::ICmd,
                                   public CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender {
public:
    static constexpr const char* kClassName = "CCmdUMSPositionSetMaxSpeed";
    static void registerClass();

    CCmdUMSPositionSetMaxSpeed();
    ~CCmdUMSPositionSetMaxSpeed() override;

    const char* getName() const override { return kClassName; }
    void serialize(SERI::ISerContext& context) override;
    // Keeps the window watched; its reports are not used.
    class CWindowWatch : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        void onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached*) override {}
    };

    // The limit a text gives as "%f%n" reads it (a leading decimal number), truncated toward zero;
    // false for no number, inf, nan, a hexadecimal form or a value outside 32-bit integers.
    static bool parseSpeed(const std::string& text, std::int32_t& speed);

protected:
    void onPrepare() override;
    void onTerminate() override;
    void doExecute() override;

private:
    std::string m_windowName;
    std::string m_maxSpeed;
    bool m_useBrake = false;
    bool m_permanent = false;
    // Made by onPrepare on the thread that prepares the script (a receiver binds to the thread
    // that makes it; a command may be made on a thread without a framework).
    std::unique_ptr<CWindowWatch> m_watch;
};

} // namespace UMSI
