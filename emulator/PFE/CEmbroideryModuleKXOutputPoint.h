#pragma once
// The emulated embroidery module of the current generation on its serial line: each write of the
// machine is one command, answered byte for byte on the point's reader side within the write, but
// for the report that a move has finished, which follows 50 ms (five emulator ticks) later. The
// sub-expressions say what the module reports: "Connected" (zero: it answers nothing),
// "HoopType" (the hoop code of "F") and "EFControl" (while it is non-zero, finished moves are not
// reported; the node's value). Every recomputation of the node while "EFControl" is zero reports
// the last move again, so that the simulation can hold a move and release it.
// Commands the module does not know, or in a malformed form, are ignored with a Warning trace.
// Thread: commands on the machine's writing thread; the report on the emulator's thread (its
// tick). The module's own state has its own lock, taken innermost. Owned by the parent's map.
#include "emulator/PFE/CDeferredReplies.h"
#include "emulator/PFE/CUartOutputPoint.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace PFE {

struct CSerialCommand;

class CEmbroideryModuleKXOutputPoint : public CUartOutputPoint::CStreamWriter,
                                       public CUartOutputPoint::CStreamReader,
                                       public CUartOutputPoint {
public:
    // The emulator ticks (10 ms each) between a move command and its report.
    static constexpr std::uint32_t kReportTicks = 5;
    // The position of "C" and "H".
    static constexpr std::uint16_t kHomeX = 1671;
    static constexpr std::uint16_t kHomeY = 2000;
    // The emulated module's identification: six digits of firmware, an identifier of 14 digits
    // and lower-case letters, whose first four are the version, and its production date.
    static constexpr char kFirmware[] = "210503";
    static constexpr char kIdentifier[] = "0312kx7a4e90bd";
    static constexpr char kProductionDate[] = "2019.04.16";

    CEmbroideryModuleKXOutputPoint();
    ~CEmbroideryModuleKXOutputPoint() override;

    const char* getName() const override { return "EmbroideryModuleKXOutputPoint"; }
    // The point's attributes, then "Connected", "HoopType" and "EFControl".
    void resolveInputs() override;
    // "EFControl"; while it is zero, queues the report of the last move again.
    double compute() override;
    // Drops a report not yet sent, then closes the point.
    bool close() override;

    // CStreamWriter: one write, one command.
    void onWritten(std::uint32_t length) override;

    // The module's position (for tests and the simulation).
    std::uint16_t getPositionX() const;
    std::uint16_t getPositionY() const;

private:
    // The longest report: "m", four position bytes, three zero bytes and the checksum.
    static constexpr std::size_t kMaxReportLength = 9;
    struct Report {
        std::array<std::uint8_t, kMaxReportLength> bytes{};
        std::size_t length = 0;
    };

    void handle(const CSerialCommand& command);
    void answerHome(std::uint8_t letter);
    void answerMove(const CSerialCommand& command);
    void answerIdentification(const CSerialCommand& command);
    void answerSetup(const CSerialCommand& command);
    void answerPosition(std::uint8_t letter, std::uint16_t position);
    // Queues the report of the last move, when there is one.
    void queueReport();
    bool isConnected();

    CExpression* m_connected = nullptr;
    CExpression* m_hoopType = nullptr;
    CExpression* m_efControl = nullptr;

    mutable std::mutex m_mutex;
    // Guarded by m_mutex.
    std::uint16_t m_positionX = 0;
    std::uint16_t m_positionY = 0;
    Report m_pendingReply;

    // Last, so that it goes first: no tick reaches a half-destroyed point.
    CDeferredReplies m_reports;
};

} // namespace PFE
