#pragma once
// The host service's end of port 4 of the PC link. It opens the data-exchange frames the PC sends
// (signature AA 77 23 55, a 32-bit little-endian length, then the message) and offers the
// current frame as a reader: raw blocks as they are, typed values in their text form (number
// tokens, quoted strings, quoted Base64); the last 256 bytes read are kept so that the reader can
// step back up to 255 bytes. It also writes outgoing frames and waits for the link to confirm
// each one. A frame that breaks the format (cut short, lengths beyond the message, a bad token)
// is refused with an Error trace: the reader delivers nothing more of it and the next frame is
// read from its own signature.
// Thread: the IProtokollCB calls come on the serial protocol's thread and touch only the armed
// flag and the send-completion flag; everything else runs on the host service's thread. Owned by
// the command proxy; registered at the serial-protocol manager for its whole life.
#include "framework/BTI/ITypedReader.h"
#include "framework/BTI/ITypedWriter.h"
#include "framework/MMU/CGenericRcPtr.h"
#include "framework/statecharts/FwOsSync.h"
#include "host_link/SPDI/IProtokollCB.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
}

namespace ADX {

class CCmdBase;
class IDataReceivedCB;

class CADXInputStream : public BTI::ITypedReader, public SPDI::IProtokollCB {
public:
    // The port type of the data exchange on the PC link.
    static constexpr std::uint8_t kPortType = 4;
    // The frame's first four bytes, read as a little-endian number.
    static constexpr std::uint32_t kSignature = 0x552377AA;
    // The longest Base64 content a byte array takes.
    static constexpr std::size_t kMaxByteArray = 65534;
    // How long a sender waits for the link to confirm a frame.
    static constexpr std::int32_t kSendWaitMs = 2000;

    // Opens port 4 at the serial-protocol manager with itself as callback; no manager or a
    // refused port is a fatal error. The callback is borrowed and must outlive the stream.
    explicit CADXInputStream(IDataReceivedCB* callback);
    // The same on the given serial-protocol manager (borrowed; it must outlive the stream).
    CADXInputStream(IDataReceivedCB* callback, SPDI::ISerialProtokollMGR* link);
    ~CADXInputStream() override;
    CADXInputStream(const CADXInputStream&) = delete;
    CADXInputStream& operator=(const CADXInputStream&) = delete;

    // Opens the oldest received frame; false (with an Error trace when a message was there) when
    // none waits or its signature or length is cut short.
    bool readNextMessage();
    // The current frame's length, the number of message bytes after its length field.
    std::uint32_t getMessageSize() const { return m_frameLength; }
    // The next received message will be told to the callback (once); when messages wait already,
    // the callback is told at once.
    void armReceiveNotification();
    // The position is below the frame length and the frame is in order.
    bool hasMoreData() const { return !m_broken && m_position < m_frameLength; }
    // The current frame broke the format.
    bool isBroken() const { return m_broken; }
    // Nothing more is read of the current frame.
    void cancelMessage();

    // ---- BTI::ITypedReader over the current frame ----
    std::int32_t getCurrentPos() const override { return static_cast<std::int32_t>(m_position); }
    // The same as hasMoreData.
    bool isOk() const override { return hasMoreData(); }
    // The next byte as it is.
    ITypedReader& readUChar(unsigned char& value) override;
    ITypedReader& readChar(char& value) override;
    // Quoted Base64 text; line breaks inside are ignored.
    ITypedReader& readByteArray(BTI::CByteArray& value) override;
    // Number tokens ("%hu", "%lu", "%hi", "%li", "%e", "%le").
    ITypedReader& readUShort(std::uint16_t& value) override;
    ITypedReader& readULong(std::uint32_t& value) override;
    ITypedReader& readShort(std::int16_t& value) override;
    ITypedReader& readLong(std::int32_t& value) override;
    ITypedReader& readFloat(float& value) override;
    ITypedReader& readDouble(double& value) override;
    // A "%li" token; the low byte of the number decides.
    ITypedReader& readBool(bool& value) override;
    // Quoted text; a backslash makes the next character literal.
    ITypedReader& readString(std::string& value) override;
    // Raw bytes, at most up to the frame's end.
    std::int32_t readBlock(char* buffer, std::int32_t length) override;
    std::int32_t readBytes(std::uint8_t* buffer, std::int32_t length) override;
    // The rest of the frame up to the length, taken over from the received message as it lies
    // (the bytes stepped back over put before it): a file that a frame carries is not copied. A
    // frame that ends first is broken, as for readBytes.
    std::uint32_t takeBytes(BTI::CByteBlock& bytes, std::uint32_t length) override;
    // Moves forward by skipping bytes, or back by up to 255 bytes.
    void setCurrentPos(std::int32_t position) override;

    // ---- SPDI::IProtokollCB (serial protocol's thread) ----
    void onConnectionFailed() override;
    void onConnectionLost() override {}
    void onReceived() override;
    void onSent() override;

    // ---- Writing a frame: the bytes go into the port's message; with last set the message is
    // sent and the caller waits up to 2000 ms for the link to confirm it. ----
    void writeRaw(const void* data, std::size_t count, bool last);
    void writeString(const std::string& bytes, bool last);
    // The command's object (it must have one); a fatal error otherwise.
    void writeObject(CCmdBase& command, bool last);

private:
    // Makes the next unread byte available in the ring; false at the frame's end or when the
    // message ends first (then the frame is broken).
    bool fetchByte();
    bool nextByte(std::uint8_t& value);
    // Reads count bytes from the message source directly; false when it has fewer.
    bool readSource(std::uint8_t* buffer, std::size_t count);
    // Refuses the rest of the current frame with an Error trace.
    void breakFrame(const char* text, const std::string& detail = std::string());
    // Collects the next number token into m_token; false when the frame ends first.
    bool readNumberToken(const char* type);
    // The token did not convert: refuses the frame.
    void refuseToken(const char* type);
    void openWriter();
    void finishFrame(bool last);

    std::uint8_t m_ring[256] = {};
    std::uint16_t m_writeIndex = 0;
    std::uint16_t m_readIndex = 0;
    std::unique_ptr<FwOsEventFlag> m_receiveFlag;
    std::unique_ptr<FwOsEventFlag> m_sendFlag;
    std::uint32_t m_position = 0;
    char m_token[257] = {};
    std::uint32_t m_frameLength = 0;
    bool m_broken = false;
    std::unique_ptr<BTI::ITypedReader> m_source;
    MMU::CGenericRcPtr<BTI::ITypedWriter> m_writer;
    std::atomic<bool> m_armed{true};
    // Messages told by the link and not yet taken (it may dip below 0 for a moment when a message
    // is taken before its call arrives).
    std::atomic<std::int32_t> m_waiting{0};
    IDataReceivedCB* m_callback;
    SPDI::IProtokollPort* m_port = nullptr;
    // The manager given at construction, which outlives the stream; null for the installed one.
    SPDI::ISerialProtokollMGR* m_givenLink = nullptr;
};

} // namespace ADX
