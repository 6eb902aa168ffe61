#pragma once
// The emulated board of the lower-thread sensor on the IIC bus. The machine software sends it
// command bytes with exchange (identification, page writes and reads of a small memory of 64-byte
// pages) and reads its 8-byte status with readAsync: the lower-thread counter of "LtoAbCounter",
// continued across the wraps of the board's 8-bit counter. Commands come from the machine: one
// that does not fit the buffer or the board's state is refused with a Warning trace and the
// client's onTransferFailed, never written past its buffer. Thread: any; the board's state is
// guarded by its own mutex, taken after reading the network and released before the client is
// called. Owned by the parent's map.
#include "emulator/PFE/CIicDeviceOutputPoint.h"

#include <array>
#include <cstdint>
#include <map>
#include <mutex>

namespace PFE {

class CKxAtmelOutputPoint : public CIicDeviceOutputPoint {
public:
    // The answer to "A": five characters, no terminator.
    static constexpr char kIdentifier[] = "AKX01";
    static constexpr int kPageDataSize = 64;
    // The bytes of readAsync's status; getSize answers it.
    static constexpr int kStatusSize = 8;
    // "R" reads two bytes at a time while readIndex is below this.
    static constexpr int kReadLimit = 62;
    // The code of onTransferFailed for a refused request.
    static constexpr int kRefused = 1;

    const char* getName() const override { return "KxAtmelOutputPoint"; }
    // The base's attributes, then the inputs "BobbinCaseCover", "HookSwingPosition", "LtoCSignal"
    // (required, values unused) and "LtoAbCounter".
    void resolveInputs() override;

    // The size of the status that readAsync answers.
    int getSize() override;
    // The first byte of the buffer's length bytes is a command; the reply is written over the
    // buffer, then the client's onReadComplete (when there is a client).
    void exchange(char* buffer, int length, IOPI::IStreamerClientCB* client) override;
    // The 8-byte status, the rest of the buffer zeros; the offset does not matter.
    void readAsync(int offset, void* buffer, int length, IOPI::IStreamerClientCB* client) override;
    // Bit 0x01 of the first byte asks for a reset of the counter, which the board does not do
    // (traced as a Warning). Completes with onWriteComplete.
    void writeAsync(int offset, const void* data, int length, IOPI::IStreamerClientCB* client) override;

private:
    struct Page {
        std::uint16_t address = 0;
        std::array<std::uint8_t, kPageDataSize> data{};
    };

    // Each carries out its command and writes the reply over the buffer, answering null, or
    // changes nothing and answers why the command is refused. Under m_mutex.
    const char* select(std::uint8_t* buffer, int length);
    const char* writePage(std::uint8_t* buffer, int length);
    const char* readPage(std::uint8_t* buffer, int length);
    // The counter continued across wraps, from the raw counter n. Under m_mutex.
    std::uint32_t count(std::int32_t raw);

    CExpression* m_ltoAbCounter = nullptr;
    std::mutex m_mutex;
    std::int32_t m_lastRawCount = 0;
    std::uint32_t m_countOffset = 0;
    std::uint16_t m_readIndex = 0;
    // At most one page per 16-bit address: 65 536 pages of 66 bytes.
    std::map<std::uint16_t, Page> m_pages;
    Page* m_currentPage = nullptr;
};

} // namespace PFE
