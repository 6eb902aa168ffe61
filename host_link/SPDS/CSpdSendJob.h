#pragma once
// One outgoing message of the serial protocol while a frame sender holds it: the message's bytes,
// taken over (a string, and a block behind it where the writer took one whole), cut into frames
// one at a time, and the port user's callback that hears how
// the message ended. Thread: the frame sender's. Owned by the frame sender (in transit by its
// send event).
#include "framework/BTI/CByteBlock.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CSpdSendJob {
public:
    // The job keeps the callback. The held bytes are what the job counts
    // against its sender's bound while it waits (0 for a job refused for the bound).
    CSpdSendJob(std::uint8_t type, std::string data, std::shared_ptr<SPDI::IProtokollCB> callback,
                std::size_t heldBytes = 0);
    // A message of two parts, the data and then the body, cut into frames as their concatenation
    // without joining them.
    CSpdSendJob(std::uint8_t type, std::string data, BTI::CByteBlock body, std::shared_ptr<SPDI::IProtokollCB> callback,
                std::size_t heldBytes = 0);

    // A job that stands only for a message refused because too many bytes waited: it carries no
    // bytes, and its sender fails it on its own thread.
    static std::unique_ptr<CSpdSendJob> refused(std::uint8_t type, std::shared_ptr<SPDI::IProtokollCB> callback);

    CSpdSendJob(const CSpdSendJob&) = delete;
    CSpdSendJob& operator=(const CSpdSendJob&) = delete;

    // Makes the next frame of the message into getFrame(): the header with the reserved byte as
    // given, then as many of the remaining bytes as the type's frame limit allows. False, with
    // the frame left as it was, once the last frame has been made. A message of n bytes gives
    // max(1, ceil(n / (limit - 7))) frames; an empty message gives one frame without payload.
    bool makeNextFrame(std::uint8_t reserved);
    // The same, and further frames of the message appended behind the first while all of them
    // together stay within batchBytes: the frames are exactly those that makeNextFrame would make
    // one by one, in their order. A batch smaller than two frames gives one frame.
    bool makeNextFrames(std::uint8_t reserved, std::size_t batchBytes);
    // Starts the message again from its first byte and makes its first frames (as makeNextFrames).
    void restart(std::size_t batchBytes = 0);

    const std::string& getFrame() const { return m_frame; }
    std::uint8_t getType() const { return m_type; }
    SPDI::IProtokollCB* getCallback() const { return m_callback.get(); }
    bool isLastFrameMade() const { return m_lastFrameMade; }
    std::size_t getHeldBytes() const { return m_heldBytes; }
    bool isRefused() const { return m_refused; }

private:
    // Appends the next frame to m_frame.
    void appendFrame(std::uint8_t reserved);
    std::size_t messageSize() const { return m_data.size() + m_body.size(); }

    std::string m_data;
    BTI::CByteBlock m_body;
    std::string m_frame;
    std::uint8_t m_type;
    std::shared_ptr<SPDI::IProtokollCB> m_callback;
    std::size_t m_offset = 0;
    std::size_t m_heldBytes;
    bool m_lastFrameMade = false;
    bool m_refused = false;
};

} // namespace SPDS
