#pragma once
// The base of every bus message: the reference count. A new message has no reference; whoever
// keeps it takes one (the bus does so in sendMsg), and the release of the last one deletes it.
// The count changes only through the OS services' interlocked operations, so references may be
// taken and dropped on any thread.
#include "messaging/MSBI/IMsg.h"

#include <cstdint>

namespace MSBI {

class CMsg : public IMsg {
public:
    void addRef() const override;
    // Deletes the message when this was the last reference; a release without a reference is a
    // programming error (assertion).
    void release() const override;
    // Exact only while no other thread holds the message (tests, diagnostics).
    std::int32_t getRefCount() const { return m_refCount; }

protected:
    CMsg() = default;
    // Deleting a message that is still referenced is a programming error (assertion).
    ~CMsg() override;

    void free() const override;

private:
    mutable std::int32_t m_refCount = 0;
};

} // namespace MSBI
