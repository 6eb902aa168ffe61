#pragma once
// The main-shaft drive reports that the shaft has entered (InWindow true) or left a named
// position window, with the turning direction (1 forth, -1 back, 0 standing) and, while a minimum
// window time is in force, how long the window lasts at the commanded speed. A report reaches
// only the receivers registered for its window: the class keeps a window manager that routes
// each report by name, tells the drive which windows are wanted (CMsgUMSPositionRegisterWindow)
// and replays a window's last report to a receiver that joins it later.
// Built on the drive's thread, handled on each receiver's thread. The report carries its own copy
// of the window name, as every message that travels to another thread does.
#include "drives/UMSI/CMsgUMSPositionRegisterWindow.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "messaging/MSGI/IMsgReceiverList.h"
#include "messaging/MSGI/MsgClass.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace UMSI {

class CMsgUMSPositionWindowReached : public MSGI::IMessage {
    MSGI_MESSAGE_CORE(CMsgUMSPositionWindowReached, onMsgUMSPositionWindowReached)

    // Routes the reports by window name. One list per window name ever registered; lists stay
    // until the program ends, also when they become empty, and remember the window's last
    // report. Guarded by the report channel's mutex; any thread. Made at its first use.
    class CWindowManager : public CMsgUMSPositionRegisterWindow::CMsgUMSPositionRegisterWindowSender {
    public:
        // The receivers of one window and its last delivered report (defined below).
        class CWindow2ReceiverList;

        CWindowManager();
        ~CWindowManager() override;

        // Adds the receiver to the window's list (once). The first receiver of a list makes the
        // drive watch the window ("Add" true); a later one gets the window's last report at once,
        // unless a newer report to all the window's receivers reaches it first.
        void registerReceiver(const std::string& windowName, MSGI::IMsgReceiver* receiver);
        // Takes the receiver off the window's list (an empty name: off every list) and reports
        // every list that is empty afterwards to the drive ("Add" false), also one that was empty
        // before.
        void unregisterReceiver(const std::string& windowName, MSGI::IMsgReceiver* receiver);
        // Delivers the report to the receivers of its list, or of its window's list by name;
        // false when there is neither. A report, but a replay, becomes the window's last one. A
        // replay that a report to all the window's receivers followed since its reading is
        // dropped (and counts as taken): its receiver, listed already, has that newer one.
        // Under the channel's mutex.
        bool deliver(CMsgUMSPositionWindowReached* message, ReceiverKey key);
        // The receivers of the window. Any thread.
        std::uint32_t getReceiverCount(const std::string& windowName);

    private:
        std::map<std::string, std::unique_ptr<CWindow2ReceiverList>> m_windows;
    };

    class CMsgUMSPositionWindowReachedSender : public MSGI::IMsgSender {
    public:
        CMsgUMSPositionWindowReachedSender();
        // Sends a report to the receivers of the window (to the one receiver whose key is
        // addressee, when that is not 0); the list, when the sender knows it, spares the lookup
        // by name. True when a receiver took it.
        bool send(const std::string& windowName, bool inWindow, std::int32_t direction, std::int32_t windowTimeUs,
                  ReceiverKey addressee = 0, CWindowManager::CWindow2ReceiverList* receiverList = nullptr);
    };

    // Receives the reports of the windows it registers for, on the thread that built it. It can
    // set the minimum time of those windows through its sender base.
    class CMsgUMSPositionWindowReachedReceiver
        : public MSGI::IMsgReceiver,
          public CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender {
    public:
        // Leaves every window (each list left empty is reported to the drive), then the channel.
        ~CMsgUMSPositionWindowReachedReceiver() override;

        // Registers for the reports of the window (once); a minimum time other than 0 is sent to
        // the drive for it, with UseBrake.
        void registerWindow(const std::string& windowName, std::uint32_t minTimeUs);
        // Leaves the window; an empty name leaves every window.
        void unregisterWindow(const std::string& windowName);

        virtual void onMsgUMSPositionWindowReached(CMsgUMSPositionWindowReached* message) = 0;

    protected:
        CMsgUMSPositionWindowReachedReceiver();
    };

    CMsgUMSPositionWindowReached() = default;
    CMsgUMSPositionWindowReached(std::string windowName, bool inWindow, std::int32_t direction,
                                 std::int32_t windowTimeUs,
                                 CWindowManager::CWindow2ReceiverList* receiverList = nullptr)
        : m_windowName(std::move(windowName)), m_inWindow(inWindow), m_direction(direction),
          m_windowTimeUs(windowTimeUs), m_receiverList(receiverList)
    {
    }

    const std::string& getWindowName() const { return m_windowName; }
    bool isInWindow() const { return m_inWindow; }
    std::int32_t getDirection() const { return m_direction; }
    std::int32_t getWindowTimeUs() const { return m_windowTimeUs; }
    CWindowManager::CWindow2ReceiverList* getReceiverList() const { return m_receiverList; }

    // Hands the message to the window manager, which delivers it to the receivers of its window.
    // Under the channel's mutex.
    bool deliver(MSGI::IMsgReceiverList& receivers, ReceiverKey key) override;

    // The receivers registered for the window.
    static std::uint32_t getReceiverCount(const std::string& windowName);
    static CWindowManager& getWindowManager();

protected:
    // A report handed to its receiver more than 10 ms after it was sent is traced with its delay.
    void onDispatch() override;

private:
    std::string m_windowName;
    bool m_inWindow = false;
    std::int32_t m_direction = 0;
    std::int32_t m_windowTimeUs = 0;
    CWindowManager::CWindow2ReceiverList* m_receiverList = nullptr;
    // A window's last report sent again to a receiver that joins, with the number of reports to
    // all the window's receivers when that last one was read.
    bool m_replay = false;
    std::uint64_t m_replayOfReport = 0;

    friend class CWindowManager;
    friend class CWindowManager::CWindow2ReceiverList;
};

class CMsgUMSPositionWindowReached::CWindowManager::CWindow2ReceiverList
    : public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender {
public:
    explicit CWindow2ReceiverList(std::string name) : m_name(std::move(name)) {}
    ~CWindow2ReceiverList() override = default;

    // Records a delivered report. Under the channel's mutex.
    void setState(std::int32_t direction, bool inWindow, std::int32_t windowTimeUs);
    // Counts a report delivered to all the list's receivers. Under the channel's mutex.
    void noteReportToAll() { ++m_reportsToAll; }
    std::uint64_t getReportsToAll() const { return m_reportsToAll; }
    // Sends the last report, if one was delivered, to that receiver alone: read under the
    // channel's mutex, sent after it is released (the send may hold messages back, whose queue's
    // lock comes before the channel's), and marked as a replay of the state it read.
    void replayState(MSGI::IMsgReceiver* receiver);
    // Under the channel's mutex.
    MSGI::IMsgReceiverList& getReceivers() { return m_receivers; }
    const std::string& getName() const { return m_name; }

private:
    std::int32_t m_direction = 0;
    bool m_inWindow = false;
    bool m_valid = false;
    std::string m_name;
    std::int32_t m_windowTimeUs = 0;
    std::uint64_t m_reportsToAll = 0;
    MSGI::IMsgReceiverList m_receivers;
};

} // namespace UMSI
