#pragma once
// The base of the window table's objects: a named range Start..Stop of encoder positions
// (wrapping over 0 when Stop < Start) or a trigger at one position. It keeps its receivers in
// registration order and reports entries and exits to them, with the window's time at the
// commanded speed while a minimum window time is in force. Thread: the drive's. Owned by the
// window manager's table.
#include "serialisation/SERI/IComplexType.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace UMS {

class CMinTimeCB;
class CWindowCB;
class CWindowEncoderManager;

class CManager2Encoder : public SERI::IComplexType {
public:
    // The maximum speed of a window without a limit (rpm).
    static constexpr std::int32_t kNoSpeedLimit = std::numeric_limits<std::int32_t>::max();

    ~CManager2Encoder() override = default;

    std::uint16_t getObjectId() const override { return m_objectId; }
    void setObjectId(std::uint16_t id) override { m_objectId = id; }
    std::int32_t getVersion() const override { return 1; }

    // Takes the manager and the table name, checks the bounds against the encoder and finds the
    // reactors of its edges; false when the window cannot serve (traced).
    virtual bool resolve(CWindowEncoderManager* manager, const std::string& name) = 0;
    virtual bool isInWindow() const { return m_inWindow; }
    virtual std::int32_t getMaxSpeed() const { return kNoSpeedLimit; }
    virtual std::uint32_t getWindowTimeForSpeed(std::int32_t) const { return 0; }
    virtual std::uint32_t getTimeReserveUs() const { return 0; }
    virtual bool isUseBrake() const { return m_useBrake; }
    // The edge was crossed (forward or backward), or the synchronisation asks for an evaluation.
    virtual void onEncoder(std::uint32_t edge, bool forward) = 0;
    virtual bool addReceiver(CWindowCB* receiver, bool notifyNow) = 0;
    virtual void setMaxSpeed(std::uint32_t, bool) {}
    virtual void setMinWindowTime(std::uint32_t, bool) {}
    virtual bool removeReceiver(CWindowCB* receiver) = 0;

    // Tells every receiver, in registration order, from a copy of the list: a receiver may leave
    // or join the window from within its handler.
    void notifyReceivers(bool inWindow, std::int32_t direction);
    void setName(const std::string& name) { m_name = name; }
    const std::string& getWindowName() const { return m_name; }
    void setReceiverList(void* receiverList) { m_receiverList = receiverList; }
    void setMinTimeCB(CMinTimeCB* callback) { m_minTimeCB = callback; }
    std::uint32_t getStart() const { return m_start; }
    std::uint32_t getStop() const { return m_stop; }
    std::uint32_t getLength() const { return m_length; }
    std::uint32_t getMinWindowTime() const { return m_minWindowTime; }
    std::uint32_t getWindowTime() const { return m_windowTime; }
    bool isActive() const { return m_active; }
    std::size_t getReceiverCount() const { return m_receivers.size(); }

protected:
    CManager2Encoder() = default;

    bool m_inWindow = false;
    std::int32_t m_maxSpeed = kNoSpeedLimit;
    std::uint32_t m_minWindowTime = 0;
    std::uint32_t m_windowTime = 0;
    bool m_active = false;
    std::uint32_t m_start = 0;
    std::uint32_t m_stop = 0;
    bool m_useBrake = false;
    std::string m_name;
    std::uint32_t m_length = 0;
    void* m_receiverList = nullptr;
    CMinTimeCB* m_minTimeCB = nullptr;
    std::vector<CWindowCB*> m_receivers;

private:
    std::uint16_t m_objectId = 0;
    std::vector<CWindowCB*> m_walkCopy;
    bool m_walking = false;
};

} // namespace UMS
