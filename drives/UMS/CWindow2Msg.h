#pragma once
// Package-internal: the bridge between the window messages and the window table. It registers a
// window's report list at the window when the window-report manager asks (Add true), leaves it
// (Add false, after lifting its minimum time), sets minimum times and maximum speeds, and turns
// every window report into CMsgUMSPositionWindowReached for the window's receivers. A message
// naming an unknown window is dropped (traced by the lookup). Thread: the drive's. Owned by the
// window manager.
#include "drives/UMS/CWindowCB.h"
#include "drives/UMS/CWindowEncoderManager.h"
#include "drives/UMSI/CMsgUMSPositionRegisterWindow.h"
#include "drives/UMSI/CMsgUMSPositionSetMaxSpeed.h"
#include "drives/UMSI/CMsgUMSPositionSetMinWindowTime.h"
#include "drives/UMSI/CMsgUMSPositionWindowReached.h"

namespace UMS {

class CWindowEncoderManager::CWindow2Msg
    : public CWindowCB,
      public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender,
      public UMSI::CMsgUMSPositionRegisterWindow::CMsgUMSPositionRegisterWindowReceiver,
      public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver,
      public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedReceiver {
public:
    // Made on the drive's thread, where its messages then arrive.
    CWindow2Msg() = default;
    // Leaves every window it registered at.
    ~CWindow2Msg() override;

    void onMsgUMSPositionRegisterWindow(UMSI::CMsgUMSPositionRegisterWindow* message) override;
    void onMsgUMSPositionSetMinWindowTime(UMSI::CMsgUMSPositionSetMinWindowTime* message) override;
    void onMsgUMSPositionSetMaxSpeed(UMSI::CMsgUMSPositionSetMaxSpeed* message) override;
    void onWindow(const std::string& name, bool inWindow, std::int32_t direction, std::uint32_t windowTimeUs,
                  void* receiverList) override;
};

} // namespace UMS
