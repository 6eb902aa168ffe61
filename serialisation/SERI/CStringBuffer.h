#pragma once
// The target of the in-memory value writers: appends bytes to a byte string owned by the caller
// and, on request, tells an optional callback when the string has reached a threshold. Embedded
// by value in the text and binary buffer writers; used by their thread only.
#include <cstdint>
#include <string>

namespace SERI {

class IStringBufferCB;

class CStringBuffer {
public:
    // The target and the callback are borrowed and must outlive the buffer; callback may be null.
    // threshold: bytes in the target from which a notifying append calls the callback.
    CStringBuffer(std::string& target, IStringBufferCB* callback, std::int32_t threshold);

    CStringBuffer(const CStringBuffer&) = delete;
    CStringBuffer& operator=(const CStringBuffer&) = delete;

    // Appends length bytes (nothing for a length of 0 or less). With notify, a callback is set,
    // the target holds at least the threshold and no callback is running, the callback is
    // called once after the bytes were appended.
    void append(const char* bytes, std::int32_t length, bool notify);
    // Bytes in the target.
    std::int32_t size() const;

private:
    std::string& m_target;
    // Set while the callback runs, so that a write from inside it does not call it again.
    bool m_inCallback = false;
    std::int32_t m_threshold;
    IStringBufferCB* m_callback;
};

} // namespace SERI
