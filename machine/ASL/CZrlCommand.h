#pragma once
// The base of every foot command: one object per command, run one execution at a time by a
// command runner (the executor), which may execute it again for a retry. It writes its frame
// through the foot writer, arms the foot reader for its reply, evaluates the reply and tells its
// requester the result. This base holds the retry rules: unexpected replies and reader time-outs
// are repeated twice each through the executor, the third is reported to the requester; stream
// errors are repeated as long as the reader asks for it. The counters are reset by the runner
// when it takes the command from its queue, never by a retry.
// Thread: the stitch regulator's. Owned by whoever creates it (the main statechart).
#include "machine/ASL/IZRLReaderCB.h"
#include "machine/ASL/IZRLWriterCB.h"

#include <cstdint>

namespace ASL {

class CZRLReader;
class CZRLWriter;
class IZRLFootCB;
class IZrlCommandExecutor;

class CZrlCommand : public IZRLReaderCB, public IZRLWriterCB {
public:
    CZrlCommand() = default;
    CZrlCommand(CZRLReader* reader, CZRLWriter* writer) : m_reader(reader), m_writer(writer) {}
    ~CZrlCommand() override = default;
    CZrlCommand(const CZrlCommand&) = delete;
    CZrlCommand& operator=(const CZrlCommand&) = delete;

    // IZRLReaderCB. A concrete command evaluates its reply in onStreamReceived.
    void onStreamReceived() override {}
    void onReaderTimeout() override;
    void onStreamError(bool retry) override;

    // Stores requester and executor, writes the frame and arms the reader.
    virtual void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) = 0;
    // A reply that the command does not accept: retried twice, then failed.
    virtual void onUnexpectedReply(const char* commandName, char firstCharacter);
    // Tells the executor that the command is done.
    virtual void finish();
    virtual void evaluateReply() {}

    // IZRLWriterCB.
    void onWritten() override {}

    CZRLReader* getReader() const { return m_reader; }
    CZRLWriter* getWriter() const { return m_writer; }
    IZRLFootCB* getRequester() const { return m_requester; }
    void setRequester(IZRLFootCB* requester) { m_requester = requester; }
    IZrlCommandExecutor* getExecutor() const { return m_executor; }
    void setExecutor(IZrlCommandExecutor* executor) { m_executor = executor; }
    void resetCounters()
    {
        m_wrongReplyCount = 0;
        m_timeoutCount = 0;
    }
    std::uint16_t getWrongReplyCount() const { return m_wrongReplyCount; }
    std::uint16_t getTimeoutCount() const { return m_timeoutCount; }

protected:
    // Stores requester and executor, resets the reader first when asked, writes the frame with
    // this command as writer callback and reads replyLength bytes into reply with this command
    // as reader callback.
    void send(IZRLFootCB* requester, IZrlCommandExecutor* executor, const char* frame, std::uint32_t frameLength,
              char* reply, std::uint32_t replyLength, std::uint32_t timeoutMs, bool resetReaderFirst);
    // The requester's onCommandDone, then finish.
    void reportDone();
    // Frees the writer (a frame in progress ends), as every retry and report does.
    void freeWriter();
    // Resets the reader and frees the writer.
    void abandonReply();
    void countTimeout() { ++m_timeoutCount; }
    void countWrongReply() { ++m_wrongReplyCount; }

private:
    std::uint16_t m_wrongReplyCount = 0;
    std::uint16_t m_timeoutCount = 0;
    CZRLReader* m_reader = nullptr;
    CZRLWriter* m_writer = nullptr;
    IZRLFootCB* m_requester = nullptr;
    IZrlCommandExecutor* m_executor = nullptr;
};

} // namespace ASL
