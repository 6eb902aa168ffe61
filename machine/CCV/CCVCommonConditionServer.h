#pragma once
// The condition items that the condition checks report themselves: items that follow a boolean
// parameter (feed dog, presser foot, stitch-regulator foot, upper feed, threadless stitching), the
// needle's top position on the main shaft, and whether the mounted punch, cut-work, crystal-work
// and paint-work tools fit together. Each server sends the item's state whenever it evaluates it;
// the state message passes on only changes. Thread: the condition checks' (all servers are built
// there). Owned by the condition-check manager.
#include "drives/UMSI/CMsgUMSDriveState.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/CMsgCCVConditionItemUserConfirmed.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/CCVI/EConditionItem.h"
#include "messaging/MSGI/CMsgTimer.h"
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace CCV {

// The position windows of the needle's top and bottom on the main shaft.
extern const char* const g_needleTopWindow;
extern const char* const g_needleBottomWindow;

class CCVCommonConditionServer {
public:
    // The base of every server: the sender of the item states.
    class CConditionServer : public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
    public:
        virtual ~CConditionServer() = default;

    protected:
        void sendState(CCVI::EConditionItem item, bool fulFilled, bool needsUserConfirmation)
        {
            CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender::send(item, fulFilled,
                                                                                                 needsUserConfirmation);
        }
    };

    // An item that holds while a boolean parameter has the expected value. A violation may be
    // reported only after a delay: a return to the value within it reports nothing. When a check
    // reports the item violated and somebody can change the parameter, it is asked to.
    class CParamServer : public CConditionServer,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                         public MSGI::CMsgTimer::CMsgTimerReceiver,
                         public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver,
                         public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
    public:
        // Subscribes, then sends the item's first state (unfulfilled while no value is known).
        CParamServer(CCVI::EConditionItem item, std::uint16_t parameterId, bool expected, std::uint32_t delayMs);

        bool isFulfilled() const;

        void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
        void onTimeout(MSGI::CMsgTimer* message) override;
        void onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message) override;

    private:
        CCVI::EConditionItem m_item;
        std::uint32_t m_delayMs;
        bool m_delayRunning = false;
        std::uint16_t m_parameterId;
        bool m_expected;
    };

    // "NeedleZPositionTop" while the main shaft is inside the needle's top window. Watches the
    // window only while the drive stands (State 0); a bottom server would only keep the flag.
    class CNeedleZServer : public CConditionServer,
                           public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
                           public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        explicit CNeedleZServer(bool top);

        bool isInWindow() const { return m_inWindow; }

        void onMsgUMSDriveState(UMSI::CMsgUMSDriveState* message) override;
        void onMsgUMSPositionWindowReached(UMSI::CMsgUMSPositionWindowReached* message) override;

    private:
        const char* windowName() const { return m_top ? g_needleTopWindow : g_needleBottomWindow; }

        bool m_inWindow = true;
        bool m_top;
    };

    // "PunchToolsClearance": no punch tool is mounted, or all three (foot, plate and needle).
    class CPunchToolsServer : public CConditionServer,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
    public:
        CPunchToolsServer();
        void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    };

    // "CutToolsClearance": the cut-work foot on a cutting plate ("CUT" or "STEP_CUT"); unfitting
    // tools ask the user, whose confirmation requests the cutting plate and the foot.
    class CCutToolsServer : public CConditionServer,
                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                            public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver {
    public:
        CCutToolsServer() : CCutToolsServer(CCVI::eCutToolsClearance, kCutWorkFoot) {}

        void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
        void onMsgCCVConditionItemUserConfirmed(CCVI::CMsgCCVConditionItemUserConfirmed* message) override;

    protected:
        static const char* const kCutWorkFoot;
        CCutToolsServer(CCVI::EConditionItem item, const char* footName);

    private:
        CCVI::EConditionItem m_item;
        const char* m_footName;
    };

    // "CrystalToolsClearance": as the cut-work tools, with the crystal-work foot.
    class CCrystalToolsServer : public CCutToolsServer {
    public:
        CCrystalToolsServer();
    };

    // "PaintToolsClearance": the paint-work foot; the user's confirmation requests it.
    class CPaintToolsServer
        : public CConditionServer,
          public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
          public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
          public CCVI::CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedReceiver {
    public:
        CPaintToolsServer();
        void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
        void onMsgCCVConditionItemUserConfirmed(CCVI::CMsgCCVConditionItemUserConfirmed* message) override;
    };

    // Makes the fourteen servers in their fixed order; the parameter servers send their first
    // states while they are made.
    CCVCommonConditionServer();
    ~CCVCommonConditionServer();

    const std::vector<std::unique_ptr<CConditionServer>>& getServers() const { return m_servers; }

private:
    std::vector<std::unique_ptr<CConditionServer>> m_servers;
};

} // namespace CCV
