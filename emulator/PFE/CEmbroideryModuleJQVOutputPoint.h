#pragma once
// The emulated embroidery module of the older generation on its serial line: each write of the
// machine is one command, answered on the point's reader side within the write, but for the
// second acknowledgement of "D", which follows 100 ms (ten emulator ticks) later when the main
// drive is at rest. The sub-expressions say what the module reports: "Connected" (zero: it answers
// nothing and forgets that "4" activated it), "HoopType" (the hoop code taken by "C" and "F"),
// "FreearmAttached" (bit 0x80 of the status byte) and "EFControl" (looked up, not used).
// Commands the module does not know, or in a malformed form, are ignored with a Warning trace.
// Thread: commands on the machine's writing thread; the second acknowledgement on the emulator's
// thread (its tick). The module's own state has its own lock, taken innermost. Owned by the
// parent's map.
#include "emulator/PFE/CDeferredReplies.h"
#include "emulator/PFE/CUartOutputPoint.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace PFE {

struct CSerialCommand;

class CEmbroideryModuleJQVOutputPoint : public CUartOutputPoint::CStreamWriter,
                                        public CUartOutputPoint::CStreamReader,
                                        public CUartOutputPoint {
public:
    // The emulator ticks (10 ms each) between "D" and its second acknowledgement.
    static constexpr std::uint32_t kSecondAckTicks = 10;
    // The emulated module's identification: the query that "P" answers and its answer, the answers
    // of "S" and "V", and the data of "E": an identifier of ten digits, the production date and
    // the version.
    static constexpr char kQuery[] = "JQV";
    static constexpr char kQueryAnswer[] = "PJQV02";
    static constexpr char kIdentification[] = "SJQ2";
    static constexpr char kVersion[] = "V14";
    static constexpr char kIdentifier[] = "4071520936";
    static constexpr char kProductionDate[] = "16.04.2009";
    static constexpr char kVersionNumber[] = "02.07";

    // The main drive's last reported state (0: at rest). The drives are above the emulator, so the
    // start-up hands the module this query; without one the drive counts as at rest.
    using DriveStateQuery = std::int32_t (*)();
    // Any thread; set before the machine writes to a module.
    static void setDriveStateQuery(DriveStateQuery query);

    CEmbroideryModuleJQVOutputPoint();
    ~CEmbroideryModuleJQVOutputPoint() override;

    const char* getName() const override { return "EmbroideryModuleJQVOutputPoint"; }
    // The point's attributes, then "Connected", "HoopType", "EFControl" and "FreearmAttached".
    void resolveInputs() override;
    // Drops an acknowledgement not yet sent, then closes the point.
    bool close() override;

    // CStreamWriter: one write, one command.
    void onWritten(std::uint32_t length) override;

private:
    void handle(const CSerialCommand& command);
    void answerData(const CSerialCommand& command);
    void answerQuery(const CSerialCommand& command);
    void answerDrive();
    // 0x40 with the hoop code kept, and 0x80 while the free arm is attached.
    std::uint8_t statusByte(std::uint8_t hoopCode);
    bool isConnected();

    CExpression* m_connected = nullptr;
    CExpression* m_hoopType = nullptr;
    CExpression* m_efControl = nullptr;
    CExpression* m_freearm = nullptr;

    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    std::uint8_t m_hoopCode = 0;
    bool m_active = false;

    // Last, so that it goes first: no tick reaches a half-destroyed point.
    CDeferredReplies m_laterReplies;
};

} // namespace PFE
