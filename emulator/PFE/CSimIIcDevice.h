#pragma once
// The emulated IIC device "IO_IicDevice": the machine's EEPROM of 4096 bytes, kept as its raw
// image (byte i of the file is byte i of the EEPROM) in one host file. Every transfer opens the
// file anew and ends before it returns, with exactly one call of its client. A write changes its
// bytes of the file in place with one positioned write, so that a process killed during a write
// leaves the old bytes or the new ones.
// Thread: any; transfers are serialised. Owned by the start-up, which registers it with the
// IO-point registry and unregisters it before deleting it.
#include "io/IOPI/points/IIicDevice.h"

#include <mutex>
#include <string>

namespace PFE {

class CSimIIcDevice : public IOPI::IIicDevice {
public:
    static constexpr int kSize = 4096;
    // The image's file in the machine's working folder.
    static constexpr const char* kImageFileName = "EEPROM";
    // The codes of onTransferFailed.
    static constexpr int kOutsideImage = 1; // the range is not inside the 4096 bytes
    static constexpr int kNoImage = 2;      // the host file cannot be read or written

    // The host path of the image file; its folder must exist.
    explicit CSimIIcDevice(std::string imagePath);

    bool close() override { return true; }
    bool open() override { return true; }
    bool check() override { return true; }
    int getSize() override { return kSize; }
    // The image file's host path.
    const char* getMediumName() const override { return m_imagePath.c_str(); }
    // The image file's length: 0 when there is none yet, -1 when it cannot be measured.
    int getHeldSize() override;
    // A missing file, or one that ends before the range, leaves the buffer (or the part of it
    // beyond the file's end) as it was and still completes: a fresh machine has no image yet.
    void readAsync(int offset, void* buffer, int length, IOPI::IStreamerClientCB* client) override;
    // Creates the file when it is missing; a gap before the offset fills with zero bytes.
    void writeAsync(int offset, const void* data, int length, IOPI::IStreamerClientCB* client) override;

private:
    // Each answers 0 on success, else the failure code; a failure is traced.
    int read(int offset, void* buffer, int length);
    int write(int offset, const void* data, int length);

    const std::string m_imagePath;
    // Serialises the transfers, and guards the flag.
    std::mutex m_mutex;
    bool m_leftoverRemoved = false;
};

} // namespace PFE
