/*
 * Carries out one command as a write and a read, and decides who hears of the outcome. Success and
 * final failures go to the requester, followed by finish, which tells the executor that the
 * command is over. Earlier failures go to the executor together with the requester. Wrong replies
 * and time-outs have separate counts here, while the reader counts stream errors.
 */
#include "machine/ASL/CZrlCommand.h"

#include "machine/ASL/AslTrace.h"
#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/CZRLWriter.h"
#include "machine/ASL/IZRLFootCB.h"
#include "machine/ASL/IZrlCommandExecutor.h"
#include "messaging/TCSI/assertionFailed.h"

#include <string>

namespace ASL {

namespace {

constexpr const char* kTimeoutText = "ZRL-Command execution:  Uart Timeout";

} // namespace

void CZrlCommand::send(IZRLFootCB* requester, IZrlCommandExecutor* executor, const char* frame,
                       std::uint32_t frameLength, char* reply, std::uint32_t replyLength, std::uint32_t timeoutMs,
                       bool resetReaderFirst)
{
    TCSI_ASSERT(m_reader != nullptr && m_writer != nullptr);
    setRequester(requester);
    setExecutor(executor);
    // Posted ahead of the read, which it would otherwise end.
    if (resetReaderFirst) {
        m_reader->reset();
    }
    m_writer->write(frame, frameLength, this);
    // Posted without waiting for onWritten, so the reader can already be listening when a quick
    // reply comes.
    m_reader->read(reply, replyLength, this, timeoutMs);
}

void CZrlCommand::reportDone()
{
    m_requester->onCommandDone();
    finish();
}

void CZrlCommand::freeWriter()
{
    m_writer->onStreamSent();
}

void CZrlCommand::abandonReply()
{
    m_reader->reset();
    freeWriter();
}

void CZrlCommand::onUnexpectedReply(const char* commandName, char firstCharacter)
{
    // Both sides are released before anyone is told, so that a repeated command does not meet the
    // old read or frame.
    abandonReply();
    const std::string text =
        std::string("ZRL-Command execution command ") + commandName + " failed. First character:" + firstCharacter;
    // At a count of 0 or 1 the executor gets the command back; at 2 it fails for good.
    if (m_wrongReplyCount > 1) {
        m_requester->onCommandFailed();
        finish();
        g_trace.line(TCSI::kTraceError, text);
        return;
    }
    m_executor->onCommandFailed(this, m_requester);
    g_trace.line(TCSI::kTraceInfo, text);
    ++m_wrongReplyCount;
}

void CZrlCommand::onReaderTimeout()
{
    abandonReply();
    if (m_timeoutCount > 1) {
        g_trace.line(TCSI::kTraceError, kTimeoutText);
        m_requester->onCommandTimeout();
        finish();
        return;
    }
    m_executor->onCommandTimeout(this, m_requester);
    g_trace.line(TCSI::kTraceInfo, kTimeoutText);
    ++m_timeoutCount;
}

void CZrlCommand::onStreamError(bool retry)
{
    // The reader has already posted its own reset before this call, so just the writer needs
    // freeing.
    freeWriter();
    if (retry) {
        m_executor->onCommandFailed(this, m_requester);
        return;
    }
    m_requester->onCommandFailed();
    finish();
}

void CZrlCommand::finish()
{
    m_executor->onCommandExecuted(this);
}

} // namespace ASL
