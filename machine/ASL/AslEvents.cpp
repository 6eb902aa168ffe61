#include "machine/ASL/AslEvents.h"

#include "framework/MMU/PooledClassDefinition.h"

namespace ASL {

MMU_DEFINE_POOLED_CLASS(evASLStartSewing, 8)
MMU_DEFINE_POOLED_CLASS(evASLStopSewing, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnStreamReceived, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnStreamSent, 8)
MMU_DEFINE_POOLED_CLASS(evASLRead, 8)
MMU_DEFINE_POOLED_CLASS(evASLWrite, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnCommandExecuted, 8)
MMU_DEFINE_POOLED_CLASS(evASLExecuteCommand, 8)
MMU_DEFINE_POOLED_CLASS(evASLAddToCmdList, 8)
// The end of the stitch-regulator mode posts one to each of eleven parts of the regulator (the
// stop measurement, the service information, the sensor test, the sewing statechart, the
// download, the foot initialisation, the writer, the reader, both runners and the mode tracker)
// while the manager still handles its own: twelve live at once, on one thread. Eight blocks ran
// the pool empty at every end in that mode; 24 keep twelve well away from the low mark.
MMU_DEFINE_POOLED_CLASS(evASLDoPrepareTerminate, 24)
MMU_DEFINE_POOLED_CLASS(evASLCommandDone, 8)
MMU_DEFINE_POOLED_CLASS(evASLCommandFailed, 8)
MMU_DEFINE_POOLED_CLASS(evASLModeIs, 8)
MMU_DEFINE_POOLED_CLASS(evASLCommandTimeout, 8)
MMU_DEFINE_POOLED_CLASS(evASLApplicationStarted, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnRunToPositionDone, 8)
MMU_DEFINE_POOLED_CLASS(evASLFabricNotMoved, 8)
MMU_DEFINE_POOLED_CLASS(evASLTestZrlSensor, 8)
MMU_DEFINE_POOLED_CLASS(evASLDoPrepareModeChange, 8)
MMU_DEFINE_POOLED_CLASS(evASLResolutionIs, 8)
MMU_DEFINE_POOLED_CLASS(evASLxyDataIs, 8)
MMU_DEFINE_POOLED_CLASS(evASLDoStopTestZrlSensor, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnCommandTimeout, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnCommandFailed, 8)
MMU_DEFINE_POOLED_CLASS(evASLLedIsOn, 8)
MMU_DEFINE_POOLED_CLASS(evASLDownloadIsNecessary, 8)
MMU_DEFINE_POOLED_CLASS(evASLDoStart, 8)
MMU_DEFINE_POOLED_CLASS(evASLdoStartDownload, 8)
MMU_DEFINE_POOLED_CLASS(evASLStartZRLTest, 8)
MMU_DEFINE_POOLED_CLASS(evASLDoEnterStitchRegulatorMode, 8)
MMU_DEFINE_POOLED_CLASS(evASLMainDriveBlocked, 8)
MMU_DEFINE_POOLED_CLASS(evASLStreamErrorOccurred, 16)
MMU_DEFINE_POOLED_CLASS(evASLResetUartDevice, 8)
MMU_DEFINE_POOLED_CLASS(evASLGetMode, 8)
MMU_DEFINE_POOLED_CLASS(evASLSetSecuringStitches, 8)
MMU_DEFINE_POOLED_CLASS(evASLTimeElapsed, 8)
MMU_DEFINE_POOLED_CLASS(evASLOnCommandCancelled, 8)
MMU_DEFINE_POOLED_CLASS(evASLCheckResult, 8)
MMU_DEFINE_POOLED_CLASS(evASLDownloadFailed, 8)
MMU_DEFINE_POOLED_CLASS(evASLSystemModeChanged, 8)
MMU_DEFINE_POOLED_CLASS(evASLDoCalibrate, 8)

} // namespace ASL

// NOTE 1: A reused event is one object; queued twice, the second dispatch would meet the object
// that the first one has already handed on, and an owner that frees it could leave the queue a
// dangling entry. The UART's callbacks may come faster than the thread takes them (two error
// reports in a row, a reply and a late notification), so the poster guards with markQueued: one
// notification waiting is enough, since the handler reads its state when it runs.
