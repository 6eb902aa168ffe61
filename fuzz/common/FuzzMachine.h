#pragma once
// The whole machine running in the fuzz target's process, for the targets that deliver outside
// input to it: the real start-up (APP::runStartUp) on a machine root seeded from the factory data
// set as at a first start, on a thread of its own, over a manual tick, so that machine time moves
// only when a target moves it (kvdfuzz::tick of FuzzFramework.h, whose other operations work on the
// machine's threads too). Started once per process and never ended: the process's normal end ends
// it at once (std::_Exit after its root is removed), before the static objects that the machine's
// threads use are destroyed. Once it is in Sewing the targets' trace controller takes over (records dropped,
// an assertion a finding). Thread: started and driven from the fuzzer's thread.
#include <string>

class FwThread;

namespace SPDS {
class CInProcessProtokollMGR;
}

namespace kvdfuzz {

// Starts the machine and waits until it sews (its sewing mode prepared); a machine that does not
// get there ends the process. A second call does nothing. From then on the calling thread (the
// fuzzer's) is left out of the machine's heap total, except while a MachineInput lives: the
// fuzzer's own memory (its corpus, its coverage data), which grows for minutes, is not the
// machine's and would otherwise bring the machine to its heap limit.
void startMachine();

// For the time of one input: what the calling thread allocates counts as the machine's.
class MachineInput {
public:
    MachineInput();
    ~MachineInput();
    MachineInput(const MachineInput&) = delete;
    MachineInput& operator=(const MachineInput&) = delete;
};

// A serial-protocol manager inside the process for the target's own side of the PC link: a
// component of the machine opened on it answers there, and the target plays the PC. Made once.
SPDS::CInProcessProtokollMGR& inProcessLink();

// A new working thread of the machine's thread manager.
FwThread* makeMachineThread(const char* name);

// Moves machine time on by the ticks and checks that the machine is still well: each of its
// threads handles what it was given within the bound of FuzzFramework.h, no fatal error stopped it,
// and it is still in Sewing with its sewing mode prepared. Anything else is a finding, reported
// with what was delivered last.
void checkMachine(const std::string& delivered, unsigned ticks);

} // namespace kvdfuzz
