#pragma once
// The common part of the foot's two resolution requests: one letter out, the letter and a 32-bit
// float (most significant byte first, millimetres per count) back within 5 s. The request asks
// again, unseen by its requester, until the same value has come the repeat limit of times in a
// row after the first; a value that keeps changing (the limit plus one changed replies) fails.
// Package-internal base. Thread: the stitch regulator's. Owned by the main statechart.
#include "machine/ASL/CZrlCommand.h"

#include <array>
#include <cstdint>

namespace ASL {

class CZrlVersions;

class CResolutionRequest : public CZrlCommand {
public:
    static constexpr std::uint32_t kTimeoutMs = 5000;

    void execute(IZRLFootCB* requester, IZrlCommandExecutor* executor) override;
    void onStreamReceived() override { evaluateReply(); }
    void evaluateReply() override;

    // The record the value goes to; not owned.
    void setVersions(CZrlVersions* versions) { m_versions = versions; }
    // "ZRL_RESOLUTION_RETRY_MAX" of the configuration.
    void setRetryMax(std::uint16_t retryMax) { m_retryMax = retryMax; }
    std::uint16_t getRetryMax() const { return m_retryMax; }
    // Both counts and the previous payload to zero.
    void clear();

protected:
    CResolutionRequest(CZRLReader* reader, CZRLWriter* writer, char letter, const char* className,
                       const char* traceName)
        : CZrlCommand(reader, writer), m_letter(letter), m_className(className), m_traceName(traceName)
    {
    }

    // Stores the value in the record's field of the request.
    virtual void store(CZrlVersions& versions, float value) = 0;

private:
    void askAgain();
    void report();

    char m_letter;
    const char* m_className;
    const char* m_traceName;
    CZrlVersions* m_versions = nullptr;
    std::uint16_t m_retryMax = 0;
    std::uint16_t m_equalCount = 0;
    std::uint16_t m_changedCount = 0;
    std::array<std::uint8_t, 4> m_previous{};
    std::array<char, 5> m_reply{};
};

} // namespace ASL
