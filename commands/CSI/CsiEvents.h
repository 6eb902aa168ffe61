#pragma once
// The events of the command-script interpreter and of its variable handler, all handled on the
// thread of the manager "CSI". The link's callbacks only queue them. Each class takes its blocks
// from a pool of 8 of its own.
#include "framework/MMU/PooledClass.h"
#include "framework/statecharts/FwEvent.h"

#include <cstdint>

namespace CSI {

// The link failed or lost the connection of the script port.
class evCSIOnStreamError : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30601;
    evCSIOnStreamError() : FwEvent(kId) {}
};

// A stream waits in the script port's queue; abortedLoading: it came while a script loaded and
// has stopped that loading.
class evCSIOnStreamReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30602;
    explicit evCSIOnStreamReceived(bool abortedLoading = false) : FwEvent(kId), m_abortedLoading(abortedLoading) {}
    bool hasAbortedLoading() const { return m_abortedLoading; }

private:
    bool m_abortedLoading;
};

// The link has sent a stream of the script port.
class evCSIOnStreamSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30603;
    evCSIOnStreamSent() : FwEvent(kId) {}
};

// The manager prepares the termination: the interpreter stops serving.
class evCSIdoPrepareTerminate : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30604;
    evCSIdoPrepareTerminate() : FwEvent(kId) {}
};

// A stream waits in the variable port's queue.
class evCSIOnAbortStreamReceived : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30605;
    evCSIOnAbortStreamReceived() : FwEvent(kId) {}
};

// The link has sent a stream of the variable port.
class evCSIOnAbortStreamSent : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30606;
    evCSIOnAbortStreamSent() : FwEvent(kId) {}
};

// The link failed the connection of the variable port.
class evCSIOnAbortStreamError : public FwEvent {
    MMU_POOLED_CLASS
    static constexpr std::int32_t kId = 30607;
    evCSIOnAbortStreamError() : FwEvent(kId) {}
};

} // namespace CSI
