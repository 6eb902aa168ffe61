#pragma once
// The machine's EEPROM of 4096 bytes, reached through the IIC device "IO_IicDevice". It owns the
// image's layout: a signature and layout version, sixteen fixed 32-bit words, the compressed
// parameter data, the service-object area and a read-only identification block. It checks the
// layout before every access and formats an image that is blank, foreign or of another version.
// Each transfer blocks its caller until the IIC device answers.
// Thread: any, one caller at a time: users serialise through FSAI::IEepromDevice::CAcquire; the
// device holds no lock of its own. Installed as FSAI::IEepromDevice by the start-up, which
// deletes it in its tear-down; it finds the IIC device on its first access.
#include "io/IOPI/points/IStreamerClientCB.h"
#include "persistence/FSAI/IEepromDevice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class FwOsEventFlag;

namespace IOPI {
class IIicDevice;
}

namespace PLA {

class CEepromDevice : public FSAI::IEepromDevice, public IOPI::IStreamerClientCB {
public:
    // The image's layout. All numbers in it are little-endian.
    static constexpr std::int32_t kLayoutVersion = 1;
    static constexpr std::uint32_t kEepromSize = 4096;
    static constexpr std::uint32_t kFixedDataOffset = 8;
    static constexpr std::uint32_t kParamDataOffset = 256;
    static constexpr std::int32_t kWord13InitialValue = 1;
    static constexpr std::uint32_t kServiceObjectOffset = 2496;
    static constexpr std::uint32_t kIdentificationOffset = 4080;
    // The signature at offset 0, stored without its terminator.
    static constexpr char kSignature[] = "TOLVANE";
    static constexpr std::uint32_t kSignatureLength = sizeof kSignature - 1;
    static constexpr std::int32_t kFixedWordCount = 16;
    // The parameter-data length word that stands for no valid data.
    static constexpr std::uint32_t kNoParamData = 0xFFFFFFFF;
    // The most uncompressed parameter bytes writeParamData takes: the whole parameter area.
    static constexpr std::uint32_t kMaxParamDataInput = kServiceObjectOffset - kParamDataOffset;
    // The most compressed bytes that fit behind the length word.
    static constexpr std::uint32_t kParamDataCapacity = kMaxParamDataInput - 4;
    static constexpr const char* kIicDeviceName = "IO_IicDevice";
    // The pause after each failed attempt to read the parameter data.
    static constexpr std::uint32_t kParamReadPauseMs = 10;

    // The fuzz target shortens the pause, which would otherwise take most of its time.
    explicit CEepromDevice(std::uint32_t paramReadPauseMs = kParamReadPauseMs);
    ~CEepromDevice() override;

    // Fills bytes 0 to 4079 with 0xFF in one write; no layout check first. The image carries no
    // signature until a device made afterwards checks it again.
    bool format() override;
    // Formats and writes the signature and the initial fixed words, as the layout check does for
    // a blank image; word 15 is kept when the image had a valid signature, and the identification
    // block stays. The layout is valid afterwards (see NOTE 3 in the .cpp).
    bool formatAndInitialise() override;
    bool readFixedData(std::int32_t index, std::int32_t& value) override;
    // Up to three attempts, each failed one followed by the pause, except on an image that this
    // device formatted and whose parameter area nothing has written since; false when the image
    // holds no valid parameter data.
    bool readParamData(std::string& data) override;
    // Bytes the medium does not deliver read as erased (0xFF).
    bool readServiceObject(std::uint32_t offset, std::string& data, std::uint32_t length) override;
    // Negative stored counters read as 0.
    bool readServiceData(FSAI::CServiceData& data) override;
    // The 16 bytes of the identification block.
    bool readIdentification(std::string& text) override;
    bool writeFixedData(std::int32_t index, std::int32_t value) override;
    // At most kMaxParamDataInput bytes, and at most kParamDataCapacity once compressed; more is
    // refused and the stored data stays as it was.
    bool writeParamData(const std::string& data) override;
    bool writeServiceObject(std::uint32_t offset, const std::string& data) override;
    bool writeServiceData(const FSAI::CServiceData& data) override;

    // The IIC device's answers; each ends the transfer that waits for it. Any thread.
    void onTransferFailed(int code) override;
    void onReadComplete() override;
    void onWriteComplete() override;

private:
    enum class Direction { read, write };

    // True once the image has a valid signature and layout version; formats it otherwise.
    bool checkLayout();
    // Once per device, before its first layout check: an image that the medium holds only in part
    // is reported (see NOTE 4 in the .cpp).
    void reportCutImage();
    // The Error trace of a damaged image, with the medium's name.
    void reportDamage(const std::string& what) const;
    // Reads the 7 signature bytes: false when the read fails; found tells whether they are it,
    // blank (when given) whether they are all 0x00 or all 0xFF, as on a new or erased image.
    bool readSignature(bool& found, bool* blank = nullptr);
    // Word 15 of the image to carry over a re-format: 0 without a signature.
    bool readCarriedWord(bool signatureFound, std::int32_t& kept);
    // Formats, then writes the signature (read back to check it) and the initial fixed words.
    bool eraseAndInitialise(std::int32_t carriedWord);
    // Addresses are byte offsets into the image; a transfer must lie inside it.
    bool readRaw(std::int64_t address, void* buffer, std::uint32_t length);
    bool writeRaw(std::int64_t address, const void* data, std::uint32_t length);
    // Reads into `into` or writes from `from`, as the direction says.
    bool transfer(Direction direction, std::int64_t address, std::uint32_t length, void* into, const void* from);
    // False, with the Error trace of the direction, when the range does not lie inside the image.
    bool insideImage(Direction direction, std::int64_t address, std::size_t length) const;
    bool readWord(std::int64_t address, std::int32_t& value);
    bool writeWord(std::int64_t address, std::int32_t value);
    // How one attempt to read the parameter data ended.
    enum class ParamRead { read, none, tooLong, undecodable, failed };
    ParamRead readParamDataOnce(std::string& data);
    bool deflateData(const std::string& in, std::string& out);
    bool inflateData(const std::string& in, std::string& out);
    // True when the IIC device is at hand; makes the transfer event on first use.
    bool ensureIicDevice();

    const std::uint32_t m_paramReadPauseMs;
    std::unique_ptr<FwOsEventFlag> m_transferEvent;
    // Set by the answer before it signals the transfer event.
    std::atomic<bool> m_transferResult{false};
    // Once true, true for the device's life.
    bool m_layoutValid = false;
    bool m_imageChecked = false;
    // True from a format and initialisation by this device until a write reaches the parameter
    // data's length word: the area reads as erased, with no attempt to wait for.
    bool m_paramAreaErased = false;
    // Not owned.
    IOPI::IIicDevice* m_iicDevice = nullptr;
};

} // namespace PLA
