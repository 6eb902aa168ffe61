#pragma once
// The channel of one message class, named after it: its receivers, its senders, its own trace
// observable and the send operation. Before the system is initialised, the first send of a
// message is held and goes out when releaseHeldMessages runs; the next framework's start holds
// them again. Channels are static objects, one per message class; any registered framework thread may
// send on any channel.
#include "framework/BTI/CMutex.h"
#include "messaging/MSGI/IMessage.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "messaging/MSGI/IMsgSenderList.h"
#include "messaging/TCSI/CTraceObservable.h"

#include <cstdint>

namespace MSGI {

class IMsgReceiver;
class IMsgSender;

class IMsgChannel {
public:
    // The name is not copied (the class-name literal of the message class); null stops the
    // program. The channel's observable has that name and the default level Warning.
    explicit IMsgChannel(const char* name);
    ~IMsgChannel();

    IMsgChannel(const IMsgChannel&) = delete;
    IMsgChannel& operator=(const IMsgChannel&) = delete;

    // Sends the message to every receiver (key 0) or to the one receiver whose address is the
    // key. True when a receiver took it; before the release, true when the channel has a
    // receiver at this moment (the message itself is held). The message may have no reference:
    // the channel's own reference then decides its life.
    bool send(IMessage* message, IMessage::ReceiverKey key);

    void addReceiver(IMsgReceiver* receiver);
    void removeReceiver(IMsgReceiver* receiver);
    void addSender(IMsgSender* sender);
    void removeSender(IMsgSender* sender);
    std::uint32_t getReceiverCount();
    std::uint32_t getSenderCount();

    // Re-entrant. Message classes guard static data of their own with it as well.
    BTI::CMutex& getMutex() { return m_mutex; }
    TCSI::CTraceObservable& getObservable() { return m_observable; }
    const char* getName() const { return m_name; }

    // Sends every held message in arrival order and switches every channel to direct delivery.
    // Called by the mode master, the machine controller, once the system is initialised; a
    // second call finds nothing held.
    static void releaseHeldMessages();
    // True once the held messages have been released, until the next framework starts.
    static bool isReleased();
    // Stops every message timer and drops what is still held: the framework's end runs it
    // (FWK::addEndAction), once no framework thread is left. Sends after the end (static
    // objects of an ending program) go out as before it, so that none is held for good.
    static void resetAtFrameworkEnd();
    // Holds the first sends again until the next release: the start of a framework
    // (FWK::addStartAction), so that the next framework of the process starts as the first.
    static void holdAtFrameworkStart();

private:
    BTI::CMutex m_mutex;
    const char* m_name;
    IMsgReceiverList m_receivers;
    IMsgSenderList m_senders;
    TCSI::CTraceObservable m_observable;
};

} // namespace MSGI
