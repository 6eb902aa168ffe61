#pragma once
// The common part of the two safety-circuit check commands: they succeed when the last value of
// their message class is the wanted one ("TimeoutMs" first, then the wanted value). Not there yet:
// "TimeoutMs" 0 fails at once; otherwise the command listens for the next message (without limit
// when "TimeoutMs" is below 0). The first message that arrives ends the listening whatever its
// value; with the wanted value the command succeeds, with the other it waits for its time-out.
// Thread: as every command; the receiver is made on the session's thread at the first wait, is
// listed at the channel only while the command listens, and the messages arrive there. Owned by
// the script that holds the command.
#include "commands/CMDI/messages/CMessageReceiverOf.h"
#include "commands/CMDI/core/ICmd.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace MSGI {
class IMessage;
class IMsgChannel;
} // namespace MSGI

namespace USSI {

class CUssCheckCmd : public CMDI::ICmd {
public:
    ~CUssCheckCmd() override;

    void serialize(SERI::ISerContext& context) override;

    // A message of the class arrived (from the receiver, on the session's thread).
    void onMessageReceived(MSGI::IMessage& message);

    // What a concrete command checks: its message class's channel and last value, the name of its
    // wanted-value attribute, and the value a message carries.
    struct Checked {
        MSGI::IMsgChannel& (*channel)();
        const char* attribute;
        bool (*lastValue)();
        bool (*valueOf)(const MSGI::IMessage& message);
    };

protected:
    explicit CUssCheckCmd(const Checked& checked);

    void doExecute() override;
    void onTimeout() override;
    void onTerminate() override;

private:
    using CReceiver = CMDI::CMessageReceiverOf<CUssCheckCmd>;

    void stopListening();

    const Checked& m_checked;
    std::int32_t m_timeoutMs = 0;
    bool m_wanted = false;
    // Set on the session's thread; cleared there or by a terminate on the caller's.
    std::atomic<bool> m_listening{false};
    std::unique_ptr<CReceiver> m_receiver;
};

} // namespace USSI
