#pragma once
// The emulated main-shaft position "IO_MachinePosition": the node's input "Value" computes the
// position in steps, 0 to "RangeMax" ("RangeMin" must be 0). Each change is walked the shortest
// way round one step at a time, as a real encoder would report it, so that no watched position is
// skipped: every watched position p is an edge between p - 1 and p, and each crossing is reported
// with the direction, in order (forward on stepping onto p, backward on stepping off it).
// Thread: the callback on the updating thread, under the expression lock (NOTE 1 of
// CExpression.h); the other operations on any thread, under the lock. Owned by the parent's map.
#include "emulator/PFE/CIOPoint.h"
#include "emulator/PFE/COutputExpression.h"
#include "io/IOPI/points/IMachinePosition.h"

#include <cstdint>
#include <vector>

namespace PFE {

class CMachinePositionInputPoint : public COutputExpression, public IOPI::IMachinePosition {
public:
    CMachinePositionInputPoint();

    const char* getName() const override { return "MachinePositionInputPoint"; }
    // "RangeMin" (which must be 0) and "RangeMax", then the input "Value".
    void resolveInputs() override;
    bool registerPoints() override;
    // The base initialisation, then the first position.
    void initialize() override;
    void onValueChanged(double value) override;

    bool close() override { return m_point.close(); }
    bool open() override { return m_point.open(); }
    bool check() override { return m_point.check(); }
    bool getPosition(std::int32_t& position) override;
    bool isPositionValid(bool& valid) override;
    // A position outside RangeMin..RangeMax is a programming error (assertion).
    void enablePositionInterrupt(std::int32_t position) override;
    void disablePositionInterrupt(std::int32_t position) override;
    // Null clears it.
    bool setInterruptCB(IOPI::IInterruptCB* callback) override;
    // Calls the callback's onPositionReached at once with the position and forward.
    void queryPosition(IOPI::IInterruptCB* callback) override;
    // False: the emulated encoder never loses its reference mark.
    bool setSyncLostCB(IOPI::IInterruptCB* callback) override;
    // The callback runs on the updating thread whatever is asked.
    void setInterruptThread(FwThread*) override {}
    // Whether a watched position reported to the callback still waits for its handling; the
    // rotor that turns this encoder's shaft holds its step meanwhile (see CRotor).
    bool isReportPending();

private:
    // Marks or unmarks a position, growing the list of watched positions as needed.
    void watch(std::int32_t position, bool watched);
    // Reports the watched positions between the position and next, walking the shortest way.
    void walkTo(std::uint32_t next);
    // Calls the callback when the position is watched.
    void reportIfWatched(std::int64_t position, bool forward);

    CNumericIOPoint m_point;
    // Guarded by the expression lock.
    std::vector<bool> m_watched;
    bool m_initialised = false;
    std::uint32_t m_position = 0;
    IOPI::IInterruptCB* m_positionCB = nullptr;
};

} // namespace PFE
