#pragma once
// The logical axis of the needle-bar clutch: sends the clutch command and the declutching switch to
// the clutch's component, remembers the command it sent, and keeps the three flags with which the
// coordinate distributor decides. Float set-points and ranges keep the base's note.
// Thread: the sewing-controller manager's thread only. Owned by the axis server.
#include "drives/NBCI/CMsgNBCEnableDeclutch.h"
#include "drives/NBCI/CMsgNBCSetNeedleBarClutch.h"
#include "sewing_controller/SWC/axes/CSwcLogicalAxis.h"

namespace SWC {

class CSwcAxisNeedleBarClutch : public CSwcLogicalAxis {
public:
    explicit CSwcAxisNeedleBarClutch(const char* name = "CSwcAxisNeedleBarClutch");
    using CSwcLogicalAxis::doMove;
    using CSwcLogicalAxis::getActualValue;
    using CSwcLogicalAxis::getValue;

    // Available while someone receives the clutch command.
    bool isAvailable() override;
    // Declutching off and on; false, with the note, when the axis is not available.
    bool disable() override;
    bool enable() override;
    // While declutching is enabled, sends the command on every call; otherwise only takes back a
    // command "clutched" that is still standing.
    void doMove(bool aClutched) override;
    void getActualValue(bool& aValue) override;
    void getValue(bool& aValue) override;
    bool getMyIsNeedleBarClutchInvolved() override { return myIsNeedleBarClutchInvolved; }
    bool getMyNeedleBarClutchHasToBeEnabled() override { return myNeedleBarClutchHasToBeEnabled; }
    bool getMyNeedleBarClutchHasToBeEngaged() override { return myNeedleBarClutchHasToBeEngaged; }
    // The flags alone: nothing is sent.
    void setMyIsNeedleBarClutchInvolved(bool aInvolved) override { myIsNeedleBarClutchInvolved = aInvolved; }
    void setMyNeedleBarClutchHasToBeEnabled(bool aEnabled) override { myNeedleBarClutchHasToBeEnabled = aEnabled; }
    void setMyNeedleBarClutchHasToBeEngaged(bool aEngaged) override { myNeedleBarClutchHasToBeEngaged = aEngaged; }

    // The speed restriction that the coordinate distributor gives the clutch at its start (rpm).
    void setNeedleBarClutchSpeedRestriction(std::uint16_t aSpeed) { myNeedleBarClutchSpeedRestriction = aSpeed; }
    std::uint16_t getNeedleBarClutchSpeedRestriction() const { return myNeedleBarClutchSpeedRestriction; }

private:
    bool sendDeclutchEnabled(bool aEnabled);

    NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchSender myClutchSender;
    NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchSender myDeclutchSender;
    bool myIsNeedleBarClutchInvolved = false;
    bool myLastClutchCommand = false;
    bool myNeedleBarClutchHasToBeEnabled = false;
    bool myNeedleBarClutchHasToBeEngaged = false;
    std::uint16_t myNeedleBarClutchSpeedRestriction = 0;
};

} // namespace SWC
