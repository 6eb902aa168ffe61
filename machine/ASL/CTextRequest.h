#pragma once
// The common part of the foot's identification requests (versions, chassis number, production
// date, serial number): one letter out, a reply of the letter and a text of fixed length back.
// A payload character that is neither a digit nor a letter makes the text "Invalid"; the text is
// stored in the foot-versions record, which publishes it. Package-internal base.
// Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>
#include <string>

namespace ASL {

class CZrlVersions;

class CTextRequest : public CZrlCommand {
public:
    // The record the texts go to; not owned.
    void setVersions(CZrlVersions* versions) { m_versions = versions; }
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

protected:
    static constexpr std::uint32_t kMaxPayload = 10;

    CTextRequest(CZRLReader* reader, CZRLWriter* writer, const char* className, std::uint32_t payloadLength,
                 std::uint32_t timeoutMs)
        : CZrlCommand(reader, writer), m_className(className), m_payloadLength(payloadLength), m_timeoutMs(timeoutMs)
    {
    }

    // Writes the letter and reads the reply.
    void request(IZRLFootCB* requester, IZrlCommandExecutor* executor, const char* letter);
    // Whether the reply may start with the letter.
    virtual bool accepts(char letter) const = 0;
    // Stores the text as the reply's letter says.
    virtual void store(char letter, const char* text) = 0;
    CZrlVersions* versions() const { return m_versions; }

private:
    const char* m_className;
    std::uint32_t m_payloadLength;
    std::uint32_t m_timeoutMs;
    CZrlVersions* m_versions = nullptr;
    std::array<char, kMaxPayload + 1> m_reply{};
};

} // namespace ASL
