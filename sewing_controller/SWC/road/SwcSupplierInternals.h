#pragma once
// Package-internal: what the command generators and their strategies share. They reach the
// stitch-pattern processor through the processor package's manager; a test puts a processor of
// its own in its place. Only the package's own files include it (the run generators' headers for
// their run list).
// Thread: the sewing controller's; no locks.
#include "parameters/PARI/CParameter.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandList.h"

#include <cstdint>

namespace USP {
class IProcessor;
}

namespace SWC::supplier {

// Dictionary ids the generators read and publish besides those of SwcParameters.h and
// SwcRoadInternals.h.
constexpr std::uint16_t kSewBackStepping = 319;     // SEW_BACK_STEPPING
constexpr std::uint16_t kSewBackSteppingMode = 347; // SEW_BACK_STEPPING_MODE

// The processor test override when one is set, else the processor package's processor.
USP::IProcessor* processor();
// For tests: the processor the generators use from now on; null returns to the package's.
void setProcessorForTests(USP::IProcessor* processor);

// The machine's X range: -10000 to 10000, or the limits of SEW_MACHINE_RANGE_X when it has a
// value (TEMP layer with fall-through).
void machineRangeX(USP::IProcessor* processor, double& lower, double& upper);

// A new parameter of the id holding the long value in its DEFAULT layer.
PARI::ParameterPtr makeLongParameter(std::uint16_t id, std::int32_t value);

// The parameter's value (TEMP layer with fall-through) as a double; false without a scalar value.
bool readDouble(const PARI::ParameterConstPtr& parameter, double& out);

// The prepared run of a tie-up or add-on generator with its two cursors: the position (the next
// command to supply) and the look-ahead (the command after the one supplied last; at end before
// the first supply). Positions are indices; the run's size means "at end".
class CRunList {
public:
    // Clones of the list's commands; the cursors are left for the owner to rewind.
    void setCommands(const USP::CCommandList& aCommands) { myRun = aCommands; }
    const USP::CCommandList& getCommands() const { return myRun; }
    // The look-ahead at end, the position on the first command.
    void rewind()
    {
        myLookAhead = size();
        myPosition = 0;
    }
    // The position one further (never past the end); the look-ahead onto the first command when
    // at end, otherwise one further. True while the position is not at end.
    bool advance()
    {
        if (myPosition < size()) {
            ++myPosition;
        }
        myLookAhead = myLookAhead >= size() ? 0 : myLookAhead + 1;
        return myPosition < size();
    }
    bool isPositionAtEnd() const { return myPosition >= size(); }
    bool isLookAheadAtEnd() const { return myLookAhead >= size(); }
    USP::RcCommandPtr atPosition() const { return myRun.at(myPosition); }
    USP::RcCommandPtr atLookAhead() const { return myRun.at(myLookAhead); }
    bool empty() const { return myRun.empty(); }
    std::size_t getPosition() const { return myPosition; }
    std::size_t getLookAhead() const { return myLookAhead; }

private:
    std::size_t size() const { return myRun.size(); }

    USP::CCommandList myRun;
    std::size_t myPosition = 0;
    std::size_t myLookAhead = 0;
};

// The next stitch of the run into aStitch (null for a null entry; see makeRunStitch), the run one
// further; false, with aStitch untouched, when the run is used up.
bool takeRunStitch(CRunList& aRun, double aOffsetX, USP::RcCommandPtr& aStitch);

// The one process-wide instance of a generator, made on first use; tests delete it. The
// generator befriends it when its constructor is private.
template <class T>
class CProcessWide {
public:
    static T* get()
    {
        if (s_instance == nullptr) {
            s_instance = new T();
        }
        return s_instance;
    }
    static void destroy()
    {
        T* instance = s_instance;
        s_instance = nullptr;
        delete instance;
    }

private:
    static inline T* s_instance = nullptr;
};

// The stitch a run generator supplies for a run command: eSewDualLayered, its needle position the
// command's X distance added to aOffsetX, the machine's X range as limits, the command's feeds,
// temporary break and break-at-end value.
USP::RcCommandPtr makeRunStitch(USP::IProcessor* processor, const USP::CCommand& aCommand, double aOffsetX);

} // namespace SWC::supplier
