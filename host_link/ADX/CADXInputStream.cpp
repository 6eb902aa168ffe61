/*
 * Reads framed messages from a protocol port and sends messages over the same port.
 * readNextMessage finds the signature and length in a waiting message; the typed readers then take
 * the content, bounded by that length, and keep recently read bytes in a 256-byte ring so that
 * setCurrentPos can step back. The first fault marks the frame broken through breakFrame, and a
 * typed reader that fails leaves its value as it was. Arrivals reach the callback once per arming.
 * Written parts gather in one writer until a call with `last` set sends them and waits for the
 * confirmation.
 */
#include "host_link/ADX/CADXInputStream.h"

#include "framework/BTI/CByteBlock.h"

#include "framework/BTI/CByteArray.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "host_link/ADX/AdxTrace.h"
#include "host_link/ADX/CCmdBase.h"
#include "host_link/ADX/CMessage.h"
#include "host_link/ADX/IDataReceivedCB.h"
#include "host_link/SPDI/IProtokollPort.h"
#include "host_link/SPDI/ISerialProtokollMGR.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/NumberText.h"

#include <algorithm>
#include <cstring>

namespace ADX {

namespace {

// The four bytes all differ, which lets the search in readNextMessage restart with a single byte
// after a failed match.
constexpr std::uint8_t kSignatureBytes[4] = {0xAA, 0x77, 0x23, 0x55};

// Covers signed decimals and exponents. An 'e' counts too, so a word such as "true" ahead of a
// number would start a token at its last letter.
bool isTokenCharacter(std::uint8_t c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

} // namespace

CADXInputStream::CADXInputStream(IDataReceivedCB* callback)
    : CADXInputStream(callback, SPDI::ISerialProtokollMGR::getInstance())
{
    // The installed manager may go first at the end: the port is given back through releasePort.
    m_givenLink = nullptr;
}

// The port receives `this` and may call back from openPort onwards, so the flags and the callback
// are set in the initialiser list, before the port exists.
CADXInputStream::CADXInputStream(IDataReceivedCB* callback, SPDI::ISerialProtokollMGR* link)
    : m_receiveFlag(FwOsServiceFactory::instance().createEventFlag()),
      m_sendFlag(FwOsServiceFactory::instance().createEventFlag()), m_callback(callback)
{
    TCSI_ASSERT(link != nullptr);
    m_givenLink = link;
    m_port = link->openPort(kPortType, this);
    TCSI_ASSERT(m_port != nullptr);
}

CADXInputStream::~CADXInputStream()
{
    if (m_givenLink != nullptr) {
        m_givenLink->closePort(m_port);
    } else {
        // The port goes back to the manager that is installed, or is deleted when it has gone.
        SPDI::ISerialProtokollMGR::releasePort(m_port);
    }
    m_writer = nullptr;
    m_source.reset();
}

// Takes one waiting message and leaves the cursor on the first byte after the length field, which
// is position 0 of the frame. On failure the frame length stays 0.
bool CADXInputStream::readNextMessage()
{
    m_frameLength = 0;
    m_position = 0;
    m_broken = false;
    // Bytes of the last frame that were stepped back over belong to it, not to this one.
    m_readIndex = m_writeIndex;
    if (m_port == nullptr) {
        return false;
    }
    m_source = m_port->getNextMessage();
    if (!m_source) {
        g_trace.line(TCSI::kTraceError, "CADXInputStream::readNextMessage: no message waits on the port.");
        return false;
    }
    m_waiting.fetch_sub(1);
    std::size_t matched = 0;
    std::uint8_t byte = 0;
    bool haveByte = false;
    while (matched < 4) {
        if (!haveByte && !readSource(&byte, 1)) {
            g_trace.line(TCSI::kTraceError,
                         "CADXInputStream::readNextMessage: message without a frame signature, dropped.");
            m_source.reset();
            return false;
        }
        haveByte = false;
        if (byte == kSignatureBytes[matched]) {
            ++matched;
        } else if (matched > 0) {
            // The byte that ended a partial match may start a new one.
            matched = 0;
            haveByte = true;
        }
    }
    std::uint8_t length[4];
    if (!readSource(length, sizeof length)) {
        g_trace.line(TCSI::kTraceError, "CADXInputStream::readNextMessage: frame cut within its length, dropped.");
        m_source.reset();
        return false;
    }
    const std::uint32_t frameLength = CMessage::readLongLE(length);
    // Positions are 32-bit signed on the reader: a longer frame cannot be read.
    if (frameLength > 0x7FFFFFFFu) {
        g_trace.line(TCSI::kTraceError, "CADXInputStream::readNextMessage: frame length out of range, dropped: ",
                     std::to_string(frameLength));
        m_source.reset();
        return false;
    }
    m_frameLength = frameLength;
    g_trace.line(TCSI::kTraceInfo, "CADXInputStream::readNextMessage: request message received, size: ",
                 std::to_string(m_frameLength) + ".");
    return true;
}

void CADXInputStream::cancelMessage()
{
    m_receiveFlag->signal();
}

// All or nothing for the caller: a short read returns false, and the bytes that did arrive are not
// put back.
bool CADXInputStream::readSource(std::uint8_t* buffer, std::size_t count)
{
    if (!m_source || count == 0) {
        return count == 0;
    }
    const std::int32_t got = m_source->readBytes(buffer, static_cast<std::int32_t>(count));
    return got == static_cast<std::int32_t>(count);
}

// Only the first fault of a frame is traced. The faults that follow from it in later reads stay
// silent until readNextMessage clears the mark.
void CADXInputStream::breakFrame(const char* text, const std::string& detail)
{
    if (!m_broken) {
        m_broken = true;
        g_trace.line(TCSI::kTraceError, text, detail);
    }
}

// Makes sure that m_ring[m_readIndex] holds the next byte without consuming it. readNumberToken
// needs this to see the end of a number and leave that byte for the next reader.
bool CADXInputStream::fetchByte()
{
    if (!hasMoreData()) {
        return false;
    }
    // Equal indices mean that no stepped-back bytes are left, so a new one comes from the message.
    // It overwrites the oldest entry of the ring; the mask turns index 255 into 0.
    if (m_readIndex == m_writeIndex) {
        std::uint8_t byte = 0;
        if (!readSource(&byte, 1)) {
            breakFrame("CADXInputStream: frame cut short at position ", std::to_string(m_position) + ", dropped.");
            return false;
        }
        m_ring[m_writeIndex] = byte;
        m_writeIndex = static_cast<std::uint16_t>((m_writeIndex + 1) & 0xFF);
    }
    return true;
}

bool CADXInputStream::nextByte(std::uint8_t& value)
{
    if (!fetchByte()) {
        return false;
    }
    value = m_ring[m_readIndex];
    m_readIndex = static_cast<std::uint16_t>((m_readIndex + 1) & 0xFF);
    ++m_position;
    return true;
}

BTI::ITypedReader& CADXInputStream::readUChar(unsigned char& value)
{
    std::uint8_t byte = 0;
    if (nextByte(byte)) {
        value = byte;
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readChar(char& value)
{
    std::uint8_t byte = 0;
    if (nextByte(byte)) {
        value = static_cast<char>(byte);
    }
    return *this;
}

// Asking for more than the frame holds is no fault: with 30 bytes left, a request for 100 returns
// 30. The frame breaks only when the message delivers less than its length promised.
std::int32_t CADXInputStream::readBytes(std::uint8_t* buffer, std::int32_t length)
{
    if (length <= 0 || !hasMoreData()) {
        return 0;
    }
    std::uint32_t count = std::min<std::uint32_t>(static_cast<std::uint32_t>(length), m_frameLength - m_position);
    std::uint32_t done = 0;
    // Stepped-back bytes come first, since they lie ahead of the message's own cursor.
    while (done < count && m_readIndex != m_writeIndex) {
        buffer[done++] = m_ring[m_readIndex];
        m_readIndex = static_cast<std::uint16_t>((m_readIndex + 1) & 0xFF);
        ++m_position;
    }
    const std::uint32_t direct = count - done;
    if (direct == 0) {
        return static_cast<std::int32_t>(done);
    }
    std::uint8_t* target = buffer + done;
    const std::int32_t got = m_source ? m_source->readBytes(target, static_cast<std::int32_t>(direct)) : 0;
    const std::uint32_t read = got > 0 ? static_cast<std::uint32_t>(got) : 0;
    m_position += read;
    // Keep what was read for stepping back.
    if (read < 256) {
        for (std::uint32_t i = 0; i < read; ++i) {
            m_ring[m_writeIndex] = target[i];
            m_writeIndex = static_cast<std::uint16_t>((m_writeIndex + 1) & 0xFF);
        }
    } else {
        // The last 256 bytes fill the ring exactly, with the oldest at index 0, so that is where
        // the next write belongs.
        std::memcpy(m_ring, target + read - 256, 256);
        m_writeIndex = 0;
    }
    // The new bytes have already gone to the caller. Without this they would be read a second
    // time.
    m_readIndex = m_writeIndex;
    if (read < direct) {
        breakFrame("CADXInputStream: frame cut short at position ", std::to_string(m_position) + ", dropped.");
    }
    return static_cast<std::int32_t>(done + read);
}

// Like readBytes, but the message fills the block itself. Bytes taken from the ring are put in
// front afterwards, because they precede what the message delivers.
std::uint32_t CADXInputStream::takeBytes(BTI::CByteBlock& bytes, std::uint32_t length)
{
    bytes.clear();
    if (length == 0 || !hasMoreData()) {
        return 0;
    }
    const std::uint32_t count = std::min<std::uint32_t>(length, m_frameLength - m_position);
    // The bytes stepped back over are in the ring already, ahead of the message's cursor.
    std::uint8_t ringed[256];
    std::uint32_t early = 0;
    while (early < count && m_readIndex != m_writeIndex) {
        ringed[early++] = m_ring[m_readIndex];
        m_readIndex = static_cast<std::uint16_t>((m_readIndex + 1) & 0xFF);
    }
    const std::uint32_t direct = count - early;
    const std::uint32_t got = direct > 0 && m_source ? m_source->takeBytes(bytes, direct) : 0;
    // Without the stepped-back bytes the block would start at the wrong position, so a failure
    // here gives up the whole block.
    if (!bytes.prepend(ringed, early)) {
        bytes.clear();
        breakFrame("CADXInputStream: no memory for the frame's bytes at position ",
                   std::to_string(m_position) + ", dropped.");
        return 0;
    }
    const std::uint32_t taken = early + got;
    m_position += taken;
    // Keep the last bytes for stepping back.
    const auto* last = reinterpret_cast<const std::uint8_t*>(bytes.data());
    if (taken < 256) {
        for (std::uint32_t i = 0; i < taken; ++i) {
            m_ring[m_writeIndex] = last[i];
            m_writeIndex = static_cast<std::uint16_t>((m_writeIndex + 1) & 0xFF);
        }
    } else {
        std::memcpy(m_ring, last + taken - 256, 256);
        m_writeIndex = 0;
    }
    m_readIndex = m_writeIndex;
    if (got < direct) {
        breakFrame("CADXInputStream: frame cut short at position ", std::to_string(m_position) + ", dropped.");
    }
    return taken;
}

std::int32_t CADXInputStream::readBlock(char* buffer, std::int32_t length)
{
    return readBytes(reinterpret_cast<std::uint8_t*>(buffer), length);
}

void CADXInputStream::setCurrentPos(std::int32_t position)
{
    // Both values are widened first; mixing the signed position with the unsigned m_position would
    // turn a step back into a huge step forward.
    const std::int64_t offset = static_cast<std::int64_t>(position) - static_cast<std::int64_t>(m_position);
    // With the ring read to its end, a step of 256 would make the indices equal, which means
    // "nothing stepped back". A negative position lies before the frame, even when the step itself
    // is short.
    if (offset < -255 || position < 0) {
        breakFrame("setCurrentPos called on CADXInputStream with invalid offer: ", std::to_string(offset));
        return;
    }
    if (offset < 0) {
        // The mask also wraps below zero: index 3 with offset -5 gives -2, which becomes 254.
        m_readIndex = static_cast<std::uint16_t>((m_readIndex + offset) & 0xFF);
        m_position = static_cast<std::uint32_t>(position);
        return;
    }
    std::uint64_t left = static_cast<std::uint64_t>(offset);
    std::uint8_t scratch[1024];
    // Skipping forward reads and discards, so the ring still holds the bytes before the new
    // position. From 100 to 2600 the steps are 1024, 1024 and 452. Reaching the frame's end stops
    // the loop without a fault.
    while (left > 0 && hasMoreData()) {
        const std::int32_t step = static_cast<std::int32_t>(std::min<std::uint64_t>(left, sizeof scratch));
        const std::int32_t got = readBytes(scratch, step);
        if (got <= 0) {
            break;
        }
        left -= static_cast<std::uint64_t>(got);
    }
}

// Skips whatever cannot belong to a number, then gathers the token into m_token. The byte that
// ends it stays unread: after "1200 " the blank is still next.
bool CADXInputStream::readNumberToken(const char* type)
{
    std::uint8_t byte = 0;
    for (;;) {
        if (!fetchByte()) {
            breakFrame("CADXInputStream: frame ends before a number token of ", std::string(type) + ", dropped.");
            return false;
        }
        byte = m_ring[m_readIndex];
        if (isTokenCharacter(byte)) {
            break;
        }
        nextByte(byte);
    }
    std::size_t length = 0;
    while (length < 256 && fetchByte() && isTokenCharacter(m_ring[m_readIndex])) {
        nextByte(byte);
        m_token[length++] = static_cast<char>(byte);
    }
    // After 256 characters the end mark goes to index 256, so m_token must have room for 257.
    m_token[length] = '\0';
    // A number may end together with the frame, which is no fault. If the message was cut short
    // instead, the digits may be incomplete and must not be converted.
    if (m_broken) {
        return false;
    }
    return true;
}

void CADXInputStream::refuseToken(const char* type)
{
    breakFrame("CADXInputStream: number token does not convert, dropped: ", std::string(type) + " <" + m_token + ">");
}

namespace {

// Converts the whole token with the scanner; anything left over means it does not convert.
template <class T, class Scan>
bool convertToken(const char* token, T& value, Scan scan)
{
    // Converts into a local, so `value` changes only on success. If a scanner for whole numbers
    // stops after the 12 of "12.5", the '.' left over refuses the token.
    T converted{};
    std::size_t consumed = 0;
    if (!scan(token, converted, &consumed) || token[consumed] != '\0') {
        return false;
    }
    value = converted;
    return true;
}

} // namespace

BTI::ITypedReader& CADXInputStream::readUShort(std::uint16_t& value)
{
    // A false result from readNumberToken has already broken the frame, so refuseToken is needed
    // only for a token that was read but does not convert. The format text serves the trace alone.
    if (readNumberToken("%hu") && !convertToken(m_token, value, SERI::scanUShort)) {
        refuseToken("%hu");
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readULong(std::uint32_t& value)
{
    if (readNumberToken("%lu") && !convertToken(m_token, value, SERI::scanULong)) {
        refuseToken("%lu");
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readShort(std::int16_t& value)
{
    if (readNumberToken("%hi") && !convertToken(m_token, value, SERI::scanShort)) {
        refuseToken("%hi");
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readLong(std::int32_t& value)
{
    if (readNumberToken("%li") && !convertToken(m_token, value, SERI::scanLong)) {
        refuseToken("%li");
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readFloat(float& value)
{
    if (readNumberToken("%e") && !convertToken(m_token, value, SERI::scanFloat)) {
        refuseToken("%e");
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readDouble(double& value)
{
    if (readNumberToken("%le") && !convertToken(m_token, value, SERI::scanDouble)) {
        refuseToken("%le");
    }
    return *this;
}

BTI::ITypedReader& CADXInputStream::readBool(bool& value)
{
    std::int32_t number = 0;
    if (readNumberToken("bool") && convertToken(m_token, number, SERI::scanLong)) {
        // Only the low 8 bits decide: 256 reads as false, 257 and -1 as true.
        value = (number & 0xFF) != 0;
    } else {
        refuseToken("bool");
    }
    return *this;
}

// Skips to the opening quote and reads to the closing one. A backslash makes the next byte
// literal, so a\"b gives a"b, while \n gives a plain n and no line break.
BTI::ITypedReader& CADXInputStream::readString(std::string& value)
{
    std::uint8_t byte = 0;
    do {
        if (!nextByte(byte)) {
            breakFrame("CADXInputStream: frame ends before a quoted string, dropped.");
            return *this;
        }
    } while (byte != '"');
    std::string text;
    for (;;) {
        if (!nextByte(byte)) {
            breakFrame("CADXInputStream: frame ends within a quoted string, dropped.");
            return *this;
        }
        if (byte == '"') {
            break;
        }
        if (byte == '\\' && !nextByte(byte)) {
            breakFrame("CADXInputStream: frame ends within a quoted string, dropped.");
            return *this;
        }
        text += static_cast<char>(byte);
    }
    // Assigned only after the closing quote, so a cut frame leaves no partial text in the caller's
    // string.
    value = std::move(text);
    return *this;
}

// Takes a quoted Base64 text. Unlike in readString a backslash has no special meaning here and
// goes to the decoder as it is.
BTI::ITypedReader& CADXInputStream::readByteArray(BTI::CByteArray& value)
{
    std::uint8_t byte = 0;
    do {
        if (!nextByte(byte)) {
            breakFrame("CADXInputStream: frame ends before a Base64 text, dropped.");
            return *this;
        }
    } while (byte != '"');
    std::string text;
    for (;;) {
        if (!nextByte(byte)) {
            breakFrame("CADXInputStream: frame ends within a Base64 text, dropped.");
            return *this;
        }
        if (byte == '"') {
            break;
        }
        if (byte >= 0x80) {
            breakFrame("CADXInputStream: character outside Base64 in a byte array, dropped: ",
                       std::to_string(static_cast<unsigned>(byte)));
            return *this;
        }
        text += static_cast<char>(byte);
    }
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t length = 0;
    if (!SERI::CUtilities::decodeBase64(text, data, length)) {
        breakFrame("CADXInputStream: Base64 text of a byte array does not decode, dropped.");
        return *this;
    }
    if (length > kMaxByteArray) {
        breakFrame("CADXInputStream: byte array too long, dropped: ", std::to_string(length));
        return *this;
    }
    // release() ends the unique_ptr's ownership, so this must stay behind the checks; the returns
    // above still free the decoded buffer.
    value.attach(data.release(), length);
    return *this;
}

// Ends the wait in finishFrame early when the link fails. The same flag serves onSent, so
// finishFrame cannot tell the two apart.
void CADXInputStream::onConnectionFailed()
{
    m_sendFlag->signal();
}

// The message is counted before the arming is tested. The exchange lets just one caller take the
// arming, so several messages in a row cause one callback until it is armed again.
void CADXInputStream::onReceived()
{
    m_waiting.fetch_add(1);
    if (m_armed.exchange(false)) {
        m_callback->onDataReceived();
    }
}

void CADXInputStream::armReceiveNotification()
{
    // Arms first and looks at the count second. The other way round, a message arriving in between
    // would find nothing armed while the count seen here was still 0, and nobody would be told.
    m_armed.store(true);
    if (m_waiting.load() > 0 && m_armed.exchange(false)) {
        m_callback->onDataReceived();
    }
}

void CADXInputStream::onSent()
{
    m_sendFlag->signal();
}

void CADXInputStream::openWriter()
{
    // The writer lives on across calls, so parts written with `last` false collect in the same
    // message.
    if (!m_writer.get()) {
        m_writer = m_port->createWriter();
        TCSI_ASSERT(m_writer.get() != nullptr);
    }
}

void CADXInputStream::finishFrame(bool last)
{
    if (!last) {
        return;
    }
    // Clears a signal left by an earlier send whose wait had run out. It must happen before the
    // writer goes, since the confirmation can arrive at once and a later reset would erase it.
    m_sendFlag->reset();
    // The last release of the writer sends its message.
    m_writer = MMU::CGenericRcPtr<BTI::ITypedWriter>();
    // An unconfirmed send is not reported: the link reports its own faults.
    m_sendFlag->wait(kSendWaitMs);
}

// Without a port the data is dropped silently. A count of 0 with `last` set still ends and sends
// the message.
void CADXInputStream::writeRaw(const void* data, std::size_t count, bool last)
{
    if (m_port == nullptr) {
        return;
    }
    openWriter();
    m_writer->writeBlock(static_cast<const char*>(data), static_cast<std::int32_t>(count));
    finishFrame(last);
}

void CADXInputStream::writeString(const std::string& bytes, bool last)
{
    writeRaw(bytes.data(), bytes.size(), last);
}

void CADXInputStream::writeObject(CCmdBase& command, bool last)
{
    if (m_port == nullptr) {
        return;
    }
    TCSI_ASSERT(command.hasObject());
    openWriter();
    // The command gets the shared writer. If it kept a reference, the release in finishFrame would
    // not be the last one and the message would not go out there.
    command.writeObject(m_writer);
    finishFrame(last);
}

} // namespace ADX
