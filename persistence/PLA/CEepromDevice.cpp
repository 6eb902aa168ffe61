#include "persistence/PLA/CEepromDevice.h"

#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "io/IOPI/points/IIOPointMGR.h"
#include "io/IOPI/points/IIicDevice.h"
#include "messaging/EXMI/CKVD_HwError.h"
#include "messaging/EXMI/IExmMGR.h"
#include "messaging/TCSI/CTraceObservable.h"
#include "messaging/TCSI/assertionFailed.h"
#include "persistence/FSAI/CServiceData.h"
#include "persistence/PLA/CDeflateBufferWriter.h"
#include "persistence/PLA/CInflateBufferReader.h"
#include "persistence/PLA/PLATrace.h"
#include "platform/MachineRoot.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <iterator>

namespace PLA {

namespace {

constexpr std::uint32_t kWordSize = 4;
constexpr std::uint32_t kFormatLength = CEepromDevice::kIdentificationOffset;
constexpr char kErased = '\xFF';
constexpr int kParamReadAttempts = 3;
constexpr std::int32_t kHwErrorSeverity = 2;

// The usage-counter block, words 4 to 10, holds the record's values in this order.
constexpr std::uint32_t kCounterOffset = CEepromDevice::kFixedDataOffset + 4 * kWordSize;
constexpr std::int32_t FSAI::CServiceData::*kCounterWords[] = {
    &FSAI::CServiceData::powerOnTime,
    &FSAI::CServiceData::sewingTime,
    &FSAI::CServiceData::embroideryTime,
    &FSAI::CServiceData::stitchRegulatorTime,
    &FSAI::CServiceData::sewingStitches,
    &FSAI::CServiceData::embroideryStitches,
    &FSAI::CServiceData::stitchRegulatorStitches,
};
constexpr std::uint32_t kCounterBytes = std::size(kCounterWords) * kWordSize;

// The fixed words after formatting; word 15 is carried over (see checkLayout).
constexpr std::int32_t kInitialWords[CEepromDevice::kFixedWordCount] = {
    CEepromDevice::kLayoutVersion, // 0: layout version
    0,                             // 1: update status
    35,                            // 2: display contrast
    85,                            // 3: display brightness
    0,
    0,
    0,
    0,
    0,
    0,
    0, // 4 to 10: usage counters
    0, // 11: stitch count at the last maintenance
    0, // 12: stitch count at the last lubrication
    CEepromDevice::kWord13InitialValue,
    -1, // 14: saved stitch position, none
    0,  // 15: replaced by the kept value
};
constexpr std::int32_t kCarriedWord = 15;

std::int64_t wordAddress(std::int32_t index)
{
    return CEepromDevice::kFixedDataOffset + std::int64_t{kWordSize} * index;
}

std::int32_t decodeWord(const unsigned char* bytes)
{
    const std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                                std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(value);
}

void encodeWord(std::int32_t value, unsigned char* bytes)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::uint32_t i = 0; i < kWordSize; ++i) {
        bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

void traceText(std::int32_t level, const char* text)
{
    g_trace.line(level, text);
}

} // namespace

CEepromDevice::CEepromDevice(std::uint32_t paramReadPauseMs) : m_paramReadPauseMs(paramReadPauseMs) {}

CEepromDevice::~CEepromDevice() = default;

bool CEepromDevice::format()
{
    const std::string erased(kFormatLength, kErased);
    return writeRaw(0, erased.data(), kFormatLength);
}

bool CEepromDevice::readFixedData(std::int32_t index, std::int32_t& value)
{
    return checkLayout() && readWord(wordAddress(index), value);
}

bool CEepromDevice::readParamData(std::string& data)
{
    if (!checkLayout()) {
        return false;
    }
    ParamRead last = ParamRead::failed;
    std::uint32_t length = 0;
    for (int attempt = 0; attempt < kParamReadAttempts; ++attempt) {
        last = readParamDataOnce(data);
        if (last == ParamRead::read) {
            return true;
        }
        // See NOTE 5.
        if (!m_paramAreaErased) {
            FwOsServiceFactory::instance().sleep(m_paramReadPauseMs);
        }
    }
    // See NOTE 4. The length word tells what the stored data claimed.
    std::int32_t word = 0;
    if (readWord(kParamDataOffset, word)) {
        length = static_cast<std::uint32_t>(word);
    }
    if (last == ParamRead::tooLong) {
        reportDamage("its parameter data claims " + std::to_string(length) + " bytes, more than the " +
                     std::to_string(kParamDataCapacity) + " of their area: no parameters are read from it");
    } else if (last == ParamRead::undecodable) {
        reportDamage("its parameter data of " + std::to_string(length) +
                     " bytes does not decode (check sum or stream damaged): no parameters are read from it");
    }
    return false;
}

bool CEepromDevice::readServiceObject(std::uint32_t offset, std::string& data, std::uint32_t length)
{
    if (!checkLayout()) {
        return false;
    }
    const std::int64_t address = std::int64_t{kServiceObjectOffset} + offset;
    // Checked before the string grows: the length comes from the caller.
    if (length > 0 && !insideImage(Direction::read, address, length)) {
        return false;
    }
    data.assign(length, kErased);
    return readRaw(address, data.data(), length);
}

bool CEepromDevice::readServiceData(FSAI::CServiceData& data)
{
    unsigned char bytes[kCounterBytes];
    std::memset(bytes, kErased, sizeof bytes);
    if (!checkLayout() || !readRaw(kCounterOffset, bytes, kCounterBytes)) {
        return false;
    }
    for (std::size_t i = 0; i < std::size(kCounterWords); ++i) {
        const std::int32_t value = decodeWord(bytes + i * kWordSize);
        data.*kCounterWords[i] = value < 0 ? 0 : value;
    }
    return true;
}

bool CEepromDevice::readIdentification(std::string& text)
{
    if (!checkLayout()) {
        return false;
    }
    text.assign(kEepromSize - kIdentificationOffset, kErased);
    return readRaw(kIdentificationOffset, text.data(), static_cast<std::uint32_t>(text.size()));
}

bool CEepromDevice::writeFixedData(std::int32_t index, std::int32_t value)
{
    return checkLayout() && writeWord(wordAddress(index), value);
}

bool CEepromDevice::writeParamData(const std::string& data)
{
    if (!checkLayout()) {
        return false;
    }
    if (data.size() > kMaxParamDataInput) {
        traceText(TCSI::kTraceError, "CEepromDevice::writeParamData: request to overwrite parts of Service-Data!");
        return false;
    }
    std::string compressed;
    if (!deflateData(data, compressed)) {
        return false;
    }
    // Data that hardly compresses can grow past the area even when its input fitted (see NOTE 1).
    if (compressed.size() > kParamDataCapacity) {
        traceText(TCSI::kTraceError, "CEepromDevice::writeParamData: request to overwrite parts of Service-Data!");
        return false;
    }
    // The length word is invalid while the data changes, so an interrupted write leaves the old
    // data or none, never a length over half-written bytes.
    const auto length = static_cast<std::uint32_t>(compressed.size());
    return writeWord(kParamDataOffset, static_cast<std::int32_t>(kNoParamData)) &&
           writeRaw(kParamDataOffset + kWordSize, compressed.data(), length) &&
           writeWord(kParamDataOffset, static_cast<std::int32_t>(length));
}

bool CEepromDevice::writeServiceObject(std::uint32_t offset, const std::string& data)
{
    if (!checkLayout()) {
        return false;
    }
    const std::int64_t address = std::int64_t{kServiceObjectOffset} + offset;
    // Checked before the length is taken as 32 bits.
    if (!data.empty() && !insideImage(Direction::write, address, data.size())) {
        return false;
    }
    return writeRaw(address, data.data(), static_cast<std::uint32_t>(data.size()));
}

bool CEepromDevice::writeServiceData(const FSAI::CServiceData& data)
{
    unsigned char bytes[kCounterBytes];
    for (std::size_t i = 0; i < std::size(kCounterWords); ++i) {
        encodeWord(data.*kCounterWords[i], bytes + i * kWordSize);
    }
    return checkLayout() && writeRaw(kCounterOffset, bytes, kCounterBytes);
}

void CEepromDevice::onTransferFailed(int)
{
    m_transferResult = false;
    m_transferEvent->signal();
}

void CEepromDevice::onReadComplete()
{
    m_transferResult = true;
    m_transferEvent->signal();
}

void CEepromDevice::onWriteComplete()
{
    m_transferResult = true;
    m_transferEvent->signal();
}

bool CEepromDevice::checkLayout()
{
    if (m_layoutValid || !ensureIicDevice()) {
        return m_layoutValid;
    }
    if (!m_imageChecked) {
        m_imageChecked = true;
        reportCutImage();
    }
    bool signatureFound = false;
    bool blank = false;
    if (!readSignature(signatureFound, &blank)) {
        traceText(TCSI::kTraceFatalError, "CEepromDevice::checkLayout: failed to read from EERPOM!");
        return false;
    }
    if (signatureFound) {
        std::int32_t version = 0;
        const bool versionRead = readWord(wordAddress(0), version);
        if (versionRead && version == kLayoutVersion) {
            m_layoutValid = true;
            return true;
        }
        traceText(TCSI::kTraceError, "CEepromDevice::checkLayout: wrong Layoutversion!");
        if (versionRead) {
            reportDamage("its layout version is " + std::to_string(version) + ", not " +
                         std::to_string(kLayoutVersion) + ": it is formatted, word 15 kept");
        }
    } else if (!blank) {
        reportDamage("it carries no valid signature: it is formatted");
    }
    // Word 15 survives a new layout version; an image without signature has nothing to keep.
    std::int32_t kept = 0;
    bool initialised = readCarriedWord(signatureFound, kept);
    if (initialised) {
        traceText(TCSI::kTraceWarning,
                  "CEepromDevice::checkLayout: invalid EEPROM-Version - EEPROM will be formatted and initialized!");
        initialised = eraseAndInitialise(kept);
    }
    if (!initialised) {
        traceText(TCSI::kTraceFatalError, "CEepromDevice::checkLayout: failed to format EERPOM!");
        return false;
    }
    m_layoutValid = true;
    return true;
}

bool CEepromDevice::formatAndInitialise()
{
    bool signatureFound = false;
    std::int32_t kept = 0;
    if (!readSignature(signatureFound) || !readCarriedWord(signatureFound, kept) || !eraseAndInitialise(kept)) {
        return false;
    }
    m_layoutValid = true;
    return true;
}

void CEepromDevice::reportCutImage()
{
    const int held = m_iicDevice->getHeldSize();
    // Nothing held is a new image; the bytes up to the identification block are what a format
    // writes, and the block is written only from outside.
    if (held <= 0 || held == static_cast<int>(kIdentificationOffset) || held >= static_cast<int>(kEepromSize)) {
        return;
    }
    reportDamage("it is cut to " + std::to_string(held) + " of " + std::to_string(kEepromSize) +
                 " bytes: the bytes behind read as erased");
}

void CEepromDevice::reportDamage(const std::string& what) const
{
    const char* medium = m_iicDevice != nullptr ? m_iicDevice->getMediumName() : nullptr;
    const std::string text = std::string("CEepromDevice: the EEPROM image") +
                             (medium != nullptr ? std::string(" ") + medium : std::string()) + " is damaged, " + what;
    traceText(TCSI::kTraceError, text.c_str());
}

bool CEepromDevice::readSignature(bool& found, bool* blank)
{
    char signature[kSignatureLength + 1] = {};
    if (!readRaw(0, signature, kSignatureLength)) {
        return false;
    }
    found = std::memcmp(signature, kSignature, sizeof signature) == 0;
    if (blank != nullptr) {
        const auto all = [&signature](char value) {
            return std::all_of(signature, signature + kSignatureLength, [value](char c) { return c == value; });
        };
        *blank = all('\0') || all(kErased);
    }
    return true;
}

bool CEepromDevice::readCarriedWord(bool signatureFound, std::int32_t& kept)
{
    kept = 0;
    return !signatureFound || readWord(wordAddress(kCarriedWord), kept);
}

bool CEepromDevice::eraseAndInitialise(std::int32_t carriedWord)
{
    if (!format() || !writeRaw(0, kSignature, kSignatureLength)) {
        return false;
    }
    bool written = false;
    if (!readSignature(written) || !written) {
        return false;
    }
    for (std::int32_t index = 0; index < kFixedWordCount; ++index) {
        const std::int32_t value = index == kCarriedWord ? carriedWord : kInitialWords[index];
        if (!writeWord(wordAddress(index), value)) {
            return false;
        }
    }
    m_paramAreaErased = true;
    return true;
}

bool CEepromDevice::readRaw(std::int64_t address, void* buffer, std::uint32_t length)
{
    return transfer(Direction::read, address, length, buffer, nullptr);
}

bool CEepromDevice::writeRaw(std::int64_t address, const void* data, std::uint32_t length)
{
    // Any write that reaches the parameter data's length word may leave something there to read.
    if (address < std::int64_t{kParamDataOffset} + kWordSize && address + length > std::int64_t{kParamDataOffset}) {
        m_paramAreaErased = false;
    }
    return transfer(Direction::write, address, length, nullptr, data);
}

bool CEepromDevice::transfer(Direction direction, std::int64_t address, std::uint32_t length, void* into,
                             const void* from)
{
    if (!ensureIicDevice()) {
        return false;
    }
    if (length == 0) {
        return true;
    }
    if (!insideImage(direction, address, length)) {
        return false;
    }
    const bool reading = direction == Direction::read;
    m_transferResult = false;
    // Reset before the start: the IIC device may answer before its call returns.
    m_transferEvent->reset();
    if (reading) {
        m_iicDevice->readAsync(static_cast<int>(address), into, static_cast<int>(length), this);
    } else {
        m_iicDevice->writeAsync(static_cast<int>(address), from, static_cast<int>(length), this);
    }
    m_transferEvent->wait(-1);
    const bool result = m_transferResult;
    // An EEPROM image whose machine root was removed under the program is no hardware fault: the
    // program ends in order for it.
    if (!result && !platform::machineRootGone()) {
        traceText(TCSI::kTraceFatalError,
                  reading ? "CEepromDevice::readRaw failed in EEProm" : "CEepromDevice::writeRaw failed in EEProm");
        if (EXMI::IExmMGR* manager = SYMI::CManagerSingleton<EXMI::IExmMGR>::getInstance()) {
            manager->onException(new EXMI::CKVD_HwError(
                reading ? "Failed to read from EEProm" : "Failed to write to EEProm", kHwErrorSeverity));
        }
    }
    return result;
}

bool CEepromDevice::insideImage(Direction direction, std::int64_t address, std::size_t length) const
{
    if (address >= 0 && static_cast<std::uint64_t>(address) + length <= kEepromSize) {
        return true;
    }
    traceText(TCSI::kTraceError, direction == Direction::read
                                     ? "CEepromDevice::readRaw: trying to read behind EEPROM-Size!"
                                     : "CEepromDevice::writeRaw: trying to write behind EEPROM-Size!");
    return false;
}

bool CEepromDevice::readWord(std::int64_t address, std::int32_t& value)
{
    unsigned char bytes[kWordSize];
    std::memset(bytes, kErased, sizeof bytes);
    if (!readRaw(address, bytes, kWordSize)) {
        return false;
    }
    value = decodeWord(bytes);
    return true;
}

bool CEepromDevice::writeWord(std::int64_t address, std::int32_t value)
{
    unsigned char bytes[kWordSize];
    encodeWord(value, bytes);
    return writeRaw(address, bytes, kWordSize);
}

CEepromDevice::ParamRead CEepromDevice::readParamDataOnce(std::string& data)
{
    std::int32_t word = static_cast<std::int32_t>(kNoParamData);
    const bool read = readWord(kParamDataOffset, word);
    const auto length = static_cast<std::uint32_t>(word);
    if (!read || length == kNoParamData || length == 0) {
        if (g_trace.isEnabled(TCSI::kTraceWarning)) {
            g_trace.line(TCSI::kTraceWarning, "CEepromDevice::readParamData: invalid data-size: ", length,
                         " - may be dirty!");
        }
        return read ? ParamRead::none : ParamRead::failed;
    }
    const std::int64_t address = kParamDataOffset + kWordSize;
    // Checked before the buffer grows: the length comes from the image.
    if (!insideImage(Direction::read, address, length)) {
        return ParamRead::tooLong;
    }
    std::string compressed(length, kErased);
    if (!readRaw(address, compressed.data(), length)) {
        return ParamRead::failed;
    }
    if (!inflateData(compressed, data)) {
        traceText(TCSI::kTraceError, "CEepromDevice::readParamData: failed to inflate data!");
        return length > kParamDataCapacity ? ParamRead::tooLong : ParamRead::undecodable;
    }
    return ParamRead::read;
}

// The parameter data is written as one typed string into a zlib stream (see NOTE 2).
bool CEepromDevice::deflateData(const std::string& in, std::string& out)
{
    out.clear();
    CDeflateBufferWriter writer(out, true);
    writer.writeString(in); // at most kMaxParamDataInput bytes
    writer.flush();
    if (!writer.isOk()) {
        out.clear();
        traceText(TCSI::kTraceError, "CEepromDevice::deflateData failed!");
        return false;
    }
    return true;
}

bool CEepromDevice::inflateData(const std::string& in, std::string& out)
{
    out.clear();
    CInflateBufferReader reader(in.data(), static_cast<std::int32_t>(in.size()));
    reader.readString(out);
    // The whole stream is read, so that its checksum is checked.
    if (reader.isOk() && reader.checkStreamEnd()) {
        return true;
    }
    out.clear();
    traceText(TCSI::kTraceError, "CEepromDevice::inflateData failed!");
    return false;
}

bool CEepromDevice::ensureIicDevice()
{
    if (m_iicDevice == nullptr) {
        if (IOPI::IIOPointMGR* registry = IOPI::IIOPointMGR::getInstance()) {
            m_iicDevice = IOPI::IIicDevice::fromIOPoint(registry->getIOPoint(kIicDeviceName));
            if (m_iicDevice != nullptr) {
                m_iicDevice->check();
                m_iicDevice->open();
            }
        }
    }
    if (!m_transferEvent) {
        m_transferEvent.reset(FwOsServiceFactory::instance().createEventFlag());
        TCSI_ASSERT(m_transferEvent != nullptr);
    }
    return m_iicDevice != nullptr;
}

} // namespace PLA

// NOTE 1: the input limit measures the uncompressed data, which fits the parameter area by
// itself; its zlib stream, with the two-byte length in front, a header and a checksum, can still
// be longer than the 2236 bytes behind the length word when the data hardly compresses, and
// would then overwrite the first service objects. The compressed length is therefore checked too,
// before anything is written.
//
// NOTE 2: the parameter data is one zlib stream (RFC 1950, default level) whose content is a
// 16-bit little-endian length followed by that many bytes, the form a typed string takes in the
// compressed buffers. Reading takes the whole stream, so its checksum is checked, and bytes after
// the stream's end are ignored.
//
// NOTE 3: format alone erases the signature too, so the next start would find a blank image and
// format it again, this time losing word 15. The format that a script asks for
// (formatAndInitialise) therefore leaves a complete fresh layout, which the next start takes as
// it is: the signature, the initial fixed words, word 15 carried over from a valid image, no
// parameter data, the service objects erased and the identification block untouched.
//
// NOTE 4: the image outlives the program in a file of the machine root, which can be cut off or
// changed from outside. What its format lets the device tell is reported as damage, with the
// medium's name, and handled as before: a medium that holds fewer bytes than a format writes (up
// to the identification block), a signature that is neither there nor blank (a new or erased image
// has zeros or 0xFF in its place), a layout version that is not this device's (both formatted),
// and parameter data that does not read: it claims more bytes than its area and fails, or its
// zlib stream fails its check sum (no parameters are read). A stream that passes its check sum is
// read whatever its length word claims. The fixed words and the service objects carry no check: a
// changed value there cannot be told from a written one.
//
// NOTE 5: the pause after a failed attempt gives a parameter write that was cut short, or an image
// still settling, time before the next read. An image that this device has formatted itself and
// whose parameter area nothing has written since holds the erased length word for certain: every
// attempt reads the same, so the attempts and their warnings follow at once. This is the first
// start of every machine, where the three pauses were 30 ms of the boot.
