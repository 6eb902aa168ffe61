#pragma once
// A context of the serial protocol: the port types it serves (ranges of types), with the frame
// receiver that delivers to its open ports and keeps them by type (CSpdReceiver, under its lock,
// since ports are opened and closed on the users' threads while traffic flows) and the frame
// sender that their writers use. The serial-protocol manager asks its contexts in turn for a port
// of a type.
// Thread: the serial-protocol manager's, but for the port operations. Owned by the
// serial-protocol manager.
#include <cstdint>
#include <memory>
#include <vector>

namespace SPDI {
class IProtokollCB;
}

namespace SPDS {

class CProtokollPort;
class CSpdReceiver;
class CSpdSender;

class CSpdContext {
public:
    struct CSpdTypeRange {
        std::uint8_t highest;
        std::uint8_t lowest;
    };

    virtual ~CSpdContext();

    CSpdContext(const CSpdContext&) = delete;
    CSpdContext& operator=(const CSpdContext&) = delete;

    // Takes the port out of the receiver's table; the caller deletes it. A port that is not open
    // here is a fatal error.
    virtual void removePort(CProtokollPort* port);
    // A new port of the type for the callback (not null), entered in the receiver's table; null
    // when none of the ranges holds the type. A type open already in this context is a fatal
    // error. The caller owns the port and gives it back with removePort.
    virtual std::unique_ptr<CProtokollPort> createPort(std::uint8_t type, SPDI::IProtokollCB* callback);

    // Adds the types lowest to highest, both included.
    void addTypeRange(std::uint8_t lowest, std::uint8_t highest);
    // Appends the types of the open ports in ascending order.
    void collectOpenTypes(std::vector<std::uint8_t>& types) const;
    // Cuts every open port off the context's sender (CProtokollPort::cutOff): the context is
    // about to go, and its ports stay with their users.
    void cutOffPorts();

    // Whether one of the ranges holds the type.
    bool holdsType(std::uint8_t type) const;

    CSpdSender* getSender() const { return m_sender; }

protected:
    CSpdContext() = default;

    // The receiver and the sender of the context's channel, borrowed from the derived context.
    void setReceiver(CSpdReceiver* receiver) { m_receiver = receiver; }
    void setSender(CSpdSender* sender) { m_sender = sender; }

private:
    std::vector<CSpdTypeRange> m_ranges;
    CSpdReceiver* m_receiver = nullptr;
    CSpdSender* m_sender = nullptr;
};

} // namespace SPDS
