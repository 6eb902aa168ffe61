#pragma once
// The emulated stitch-regulator foot: an optical sensor under the fabric with an LED and its own
// controller (a bootloader and an application), on a serial line that the stitch regulator opens
// by the point's name. Each write of the machine is one command, answered inside the write; "1"
// starts a stream of movement reports every 10 ms. The fabric position and the sensor
// resolutions are the sub-expressions "PositionX", "PositionY", "ResolutionX" and "ResolutionY";
// "Connected" zero silences the foot; the node's value is the LED (0 or 1).
// Every byte the machine writes is outside input: an unknown or malformed command is answered as
// the mode answers unknown commands (NAK in application mode, ACK in the bootloader) with a trace.
// Thread: commands on the writer's thread, the stream on the thread that read the namespace (the
// emulator's); the increments, the page buffer and the timer are guarded (see NOTE 1 in the .cpp).
// Owned by the parent's map.
#include "emulator/PFE/CUartOutputPoint.h"
#include "messaging/MSGI/CMsgTimer.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace PFE {

class CZrlOutputPoint : public CUartOutputPoint::CStreamWriter,
                        public CUartOutputPoint::CStreamReader,
                        public CUartOutputPoint,
                        public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    static constexpr char kAck = 0x06;
    static constexpr char kNak = 0x15;
    // The period of the measurement stream.
    static constexpr std::uint32_t kStreamPeriodMs = 10;
    // The most bytes the page buffer keeps; "M" beyond it is refused.
    static constexpr std::size_t kMaxPageBuffer = 64 * 1024;

    CZrlOutputPoint();
    // Stops a running measurement timer.
    ~CZrlOutputPoint() override;

    // CExpression.
    const char* getName() const override { return "ZrlOutputPoint"; }
    // The UART point's attributes, then "Behavior", "Connected", "PositionX", "PositionY",
    // "ResolutionX" and "ResolutionY".
    void resolveInputs() override;
    // The LED.
    double compute() override { return m_led.load(); }

    // CStreamWriter: one write is one command.
    void onWritten(std::uint32_t length) override;
    // CStreamReader: stops the measurement stream, then empties the reader and drops a pending
    // read (the point's close calls it).
    void reset() override;

    // The measurement stream's tick.
    void onTimeout(MSGI::CMsgTimer* message) override;

    bool isMeasuring() const { return m_measuring.load(); }
    std::size_t getPageBufferSize();

    // The mode, address and read position that all feet share, as after program start
    // (bootloader mode). For tests.
    static void resetSharedState();
    static bool isApplicationMode();

private:
    // Handles one command; the reply (possibly empty) goes to the reader afterwards.
    void handle(const std::string& command, std::string& reply);
    bool handleCommon(const std::string& text, std::string& reply);
    void handleApplication(const std::string& command, const std::string& text, std::string& reply);
    void handleBootloader(const std::string& command, const std::string& text, std::string& reply);
    // The trace of a command while the foot is not connected.
    void traceNotAdjusted(const std::string& text);
    // dx and dy since the last computation.
    void computeIncrements(std::int32_t& dx, std::int32_t& dy);
    void setLed(bool on);
    void startMeasuring();
    void stopMeasuring();
    bool connected();
    std::uint32_t putReply(const std::string& reply);

    CExpression* m_behavior = nullptr;
    CExpression* m_connected = nullptr;
    CExpression* m_positionX = nullptr;
    CExpression* m_positionY = nullptr;
    CExpression* m_resolutionX = nullptr;
    CExpression* m_resolutionY = nullptr;

    std::atomic<double> m_led{0.0};
    // Guards the last positions, the increments and the page buffer.
    std::mutex m_mutex;
    bool m_positionsSet = false;
    float m_lastPositionX = 0.0f;
    float m_lastPositionY = 0.0f;
    std::int32_t m_dxIncrements = 0;
    std::int32_t m_dyIncrements = 0;
    std::vector<char> m_pageBuffer;
    // Guards starting and stopping the timer together with m_measuring.
    std::mutex m_timerMutex;
    std::atomic<bool> m_measuring{false};
};

} // namespace PFE
