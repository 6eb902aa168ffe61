#pragma once
// The events of one channel context of the serial protocol: the channel's notifications as events
// for the context (they arrive on the channel's threads and are handled on the context's), the
// hand-over of a message to a frame sender, and the triggers by which the context drives its frame
// sender and receiver synchronously on its own thread.
#include "framework/statecharts/FwEvent.h"
#include "host_link/SPDS/CSpdSendJob.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace SPDS {

enum SpdsEventId : std::int32_t {
    kEvSPDSend = 801,
    kEvSPDCommunicationChannelConnected = 802,
    kEvSPDCommunicationChannelDisconnected = 803,
    kEvSPDCommunicationChannelReceived = 804,
    kEvSPDCommunicationChannelSent = 805,
    kEvSPDCommunicationChannelTransmissionError = 806,
};

// The triggered operations of the frame sender and receiver. The sender's "sent" and the
// receiver's "received" share an id: each object has only one of them.
enum SpdsTriggerId : std::int32_t {
    kTriggerCommunicationChannelConnected = 31000,
    kTriggerCommunicationChannelDisconnected = 31001,
    kTriggerCommunicationChannelTransferred = 31002,
};

// A message for a frame sender; the job goes with the event and back to whoever takes it.
class evSPDSend : public FwEvent {
public:
    explicit evSPDSend(std::unique_ptr<CSpdSendJob> job) : FwEvent(kEvSPDSend), m_job(std::move(job)) {}
    std::unique_ptr<CSpdSendJob> takeJob() { return std::move(m_job); }

private:
    std::unique_ptr<CSpdSendJob> m_job;
};

// An event or trigger that carries the byte count of a completed receive or send, or nothing.
class CSpdCountEvent : public FwEvent {
public:
    explicit CSpdCountEvent(std::int32_t id, std::int32_t count = 0) : FwEvent(id), m_count(count) {}
    std::int32_t getCount() const { return m_count; }

private:
    std::int32_t m_count;
};

template <std::int32_t Id>
class CSpdCountEventOf : public CSpdCountEvent {
public:
    explicit CSpdCountEventOf(std::int32_t count = 0) : CSpdCountEvent(Id, count) {}
};

using evSPDCommunicationChannelConnected = CSpdCountEventOf<kEvSPDCommunicationChannelConnected>;
using evSPDCommunicationChannelDisconnected = CSpdCountEventOf<kEvSPDCommunicationChannelDisconnected>;
using evSPDCommunicationChannelReceived = CSpdCountEventOf<kEvSPDCommunicationChannelReceived>;
using evSPDCommunicationChannelSent = CSpdCountEventOf<kEvSPDCommunicationChannelSent>;
using evSPDCommunicationChannelTransmissionError = CSpdCountEventOf<kEvSPDCommunicationChannelTransmissionError>;

} // namespace SPDS
