#pragma once
// The base of the emulated serial devices: a node of the network and a UART that the machine
// software finds by name. It owns neither stream: a derived device derives from CStreamWriter and
// CStreamReader as well and attaches itself as both at construction. A command travels thus: the
// machine writes it into the writer's ring, the device's onWritten hook takes it with takeBytes and
// answers with putBytes on the reader, and the machine reads the answer, all on the writing thread.
// Bytes from the machine are outside input: a full ring, a device taking more than was written and
// an answer that overflows the reader are traced as Warnings and cut short, never fatal.
// Thread: the streams on any thread (see NOTE 1 in the .cpp for the locks and the callbacks);
// the node on the emulator's. Owned by the parent's map.
// Lock order: a write holds the writer's write guard while the machine's callbacks run
// (onDataSent, and onDataReceived when the device's answer completes a pending read). So never
// call write while holding a lock that those callbacks take: a callback waiting for that lock on
// the writing thread and the lock's holder waiting for the write guard would deadlock.
#include "emulator/PFE/CExpression.h"
#include "emulator/PFE/CIOPoint.h"
#include "framework/statecharts/FwGuardedObject.h"
#include "io/IOPI/points/IStreamReader.h"
#include "io/IOPI/points/IStreamWriter.h"
#include "io/IOPI/points/IUartDevice.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace IOPI {
class IUartDeviceCB;
}

namespace PFE {

class CUartOutputPoint : public IOPI::IUartDevice, public CExpression {
public:
    static constexpr std::uint32_t kBufferSize = 4096;

    // The bytes that the machine software sends to the device: a ring of kBufferSize bytes, of
    // which at most kBufferSize - 1 wait for the device at a time.
    class CStreamWriter : public IOPI::IStreamWriter {
    public:
        CStreamWriter() = default;
        // Detaches from its point.
        ~CStreamWriter() override;
        CStreamWriter(const CStreamWriter&) = delete;
        CStreamWriter& operator=(const CStreamWriter&) = delete;

        int getAvailable() override { return 0; }
        bool start() override { return true; }
        void reservedSetting(int, int) override {}
        // Appends the bytes that fit into the ring (the rest is dropped with a Warning), calls the
        // point's callback's onDataSent, then onWritten with the count taken, and answers it.
        // Writes of several threads follow one another whole: a device takes one write at a time.
        // A write from a notification or hook of a write on the same thread is queued: its bytes
        // are appended and counted at once, its onDataSent and onWritten follow when the outer
        // write's own are done (see NOTE 2 in the .cpp).
        std::uint32_t write(const char* data, std::uint32_t length) override;
        // The device's hook: length bytes were appended (called outside the writer's lock).
        virtual void onWritten(std::uint32_t length);

        // Called by the device: moves up to length of the waiting bytes into the target and
        // answers how many; asking for more than wait is traced as a Warning.
        std::uint32_t takeBytes(char* target, std::uint32_t length);
        // The bytes written and not yet taken.
        std::uint32_t getWaiting();
        CUartOutputPoint* getOwner() const { return m_owner; }

    private:
        friend class CUartOutputPoint;
        // The writes queued inside a write that may wait at a time; more are dropped.
        static constexpr std::uint32_t kMaxQueuedWrites = 32;

        // Empties the ring and the queued writes.
        void clear();
        // Appends what fits of the bytes under m_guard, and queues the count taken when queue is
        // set; answers the count taken.
        std::uint32_t append(const char* data, std::uint32_t length, bool queue);
        // Takes the oldest queued count; false when none is queued.
        bool nextQueued(std::uint32_t& length);

        // Held for a whole write, notifications included; taken before m_guard.
        FwGuardedObject m_writeGuard;
        // How deep the thread holding m_writeGuard is inside write; only that thread touches it.
        int m_writeDepth = 0;
        FwGuardedObject m_guard;
        std::array<char, kBufferSize> m_buffer{};
        std::uint32_t m_readIndex = 0;
        std::uint32_t m_writeIndex = 0;
        // The counts of the queued writes, oldest at m_queueHead.
        std::array<std::uint32_t, kMaxQueuedWrites> m_queued{};
        std::uint32_t m_queueHead = 0;
        std::uint32_t m_queueCount = 0;
        CUartOutputPoint* m_owner = nullptr;
    };

    // The bytes that the device sends to the machine software, kept until they are read; a read
    // that finds too few stays pending until the device answers with a matching length.
    class CStreamReader : public IOPI::IStreamReader {
    public:
        CStreamReader() = default;
        // Detaches from its point.
        ~CStreamReader() override;
        CStreamReader(const CStreamReader&) = delete;
        CStreamReader& operator=(const CStreamReader&) = delete;

        int getAvailable() override { return 0; }
        bool start() override { return true; }
        // Copies what is buffered, up to length. All of it: onDataReceived of the point's callback
        // follows at once. Fewer: the read stays pending on the caller's buffer. Then onRead
        // with the count copied, which is answered.
        std::uint32_t read(char* buffer, std::uint32_t length) override;
        void reservedSetting(int, int) override {}
        // Forgets the buffered bytes and a pending read.
        virtual void reset();
        // The device's hook: a read copied count bytes at once.
        virtual void onRead(std::uint32_t count);

        // Called by the device to answer: buffers the bytes and answers how many were kept. What
        // does not fit is dropped and counted, with one Warning until a read or reset makes room.
        // A pending read of exactly length bytes is filled and completed with onDataReceived; one
        // of another length is dropped, its bytes stay buffered for the next read.
        std::uint32_t putBytes(const char* data, std::uint32_t length);
        // The bytes buffered and not yet read.
        std::uint32_t getBuffered();
        bool isReadPending();
        // The answer bytes dropped on a full buffer since construction.
        std::uint64_t getDroppedBytes();
        CUartOutputPoint* getOwner() const { return m_owner; }

    private:
        friend class CUartOutputPoint;

        FwGuardedObject m_guard;
        std::array<char, kBufferSize> m_buffer{};
        std::uint32_t m_readIndex = 0;
        std::uint32_t m_writeIndex = 0;
        char* m_pendingTarget = nullptr;
        std::uint32_t m_pendingFilled = 0;
        std::uint32_t m_pendingLength = 0;
        bool m_pending = false;
        // Set when a dropped answer was traced; a read that copies bytes or a reset clears it.
        bool m_overflowTraced = false;
        std::uint64_t m_droppedBytes = 0;
        CUartOutputPoint* m_owner = nullptr;
    };

    CUartOutputPoint() = default;
    // Detaches its streams.
    ~CUartOutputPoint() override;

    // CExpression. The factory creates only the derived devices.
    const char* getName() const override { return "UartOutputPoint"; }
    // The helper's "PointId", "Description", "RangeMin" and "RangeMax".
    void resolveInputs() override;
    bool registerPoints() override;
    // The point has no value of its own.
    double compute() override { return 0.0; }

    // IOPI::IIOPoint and INumericIOPoint: the helper's. close empties both streams and drops a
    // pending read.
    bool close() override;
    bool open() override { return m_helper.open(); }
    bool check() override { return m_helper.check(); }
    std::uint32_t getRangeMax() override { return m_helper.getRangeMax(); }
    std::uint32_t getRangeMin() override { return m_helper.getRangeMin(); }

    // IOPI::IUartDevice.
    IOPI::IStreamReader* getStreamReader() override { return m_reader; }
    IOPI::IStreamWriter* getStreamWriter() override { return m_writer; }
    bool setCallback(IOPI::IUartDeviceCB* callback) override;
    // The emulated line has no settings.
    bool configure(const CUartSettings&) override { return true; }

    // Link the point and the stream both ways; each side's previous partner forgets it. Null
    // detaches. Called while no transfer runs (construction, destruction).
    void attachReader(CStreamReader* reader);
    void attachWriter(CStreamWriter* writer);
    IOPI::IUartDeviceCB* getUartCB() const { return m_uartCB.load(); }

    const CNumericIOPoint& helper() const { return m_helper; }

private:
    // attachReader and attachWriter: slot is m_reader or m_writer.
    template <typename Stream>
    void attach(Stream* CUartOutputPoint::*slot, Stream* stream);

    CNumericIOPoint m_helper;
    CStreamReader* m_reader = nullptr;
    CStreamWriter* m_writer = nullptr;
    // Set by the machine's thread, read by the streams' callers.
    std::atomic<IOPI::IUartDeviceCB*> m_uartCB{nullptr};
};

} // namespace PFE
