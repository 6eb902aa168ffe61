#pragma once
// What the saving and the restoring of the user settings share: the start by the update
// controller, the tasks' outcomes and the removal of the stick as events on the chart's queue,
// and the chart's frame around the steps (initialized holding idle and the running state whose
// leaves are the steps). The running state takes the end of the run: a success or a failure that
// no step consumes goes back to idle and then to the client, once. Thread: the update
// controller's, where the chart and its tasks run.
#include "framework/statecharts/FwReactive.h"
#include "host_link/AUC/IAUCTaskResult.h"
#include "host_link/AUC/IAUCUserSettingsTask.h"
#include "persistence/EMFI/IMediumNotificationCB.h"

#include <cstdint>

class FwComponentState;
class FwState;
class FwThread;

namespace AUC {

class AucUserSettingsChart : public FwReactive,
                             public IAUCTaskResult,
                             public EMFI::IMediumNotificationCB,
                             public IAUCUserSettingsTask {
public:
    // A null client, or a start while a run is on, is a programming error (assertion).
    void start(IAUCTaskResult* client) override;

    void onTaskFailed(std::int32_t code) override;
    void onTaskSucceeded() override;
    // Ends the run with eTR_NoMemoryStick.
    void onMediumRemoved() override;

protected:
    explicit AucUserSettingsChart(FwThread* thread);

    // The chart's root, its idle leaf and its running state, as the chart's constructor builds
    // them; before the first start.
    void setChartStates(FwComponentState* root, FwState* idle, FwState* running);

    // Posts to the chart's own queue; a refused post is a programming error.
    void post(FwEvent* event);

    // The handlers of the frame's states.
    std::int32_t onInitialized(std::int32_t eventId);
    std::int32_t onIdle(std::int32_t eventId);
    std::int32_t onRunning(std::int32_t eventId);
    // A step's handler: on the step's success to the next leaf.
    std::int32_t onSuccessGoTo(FwState* next);

    // The running state's entry and exit: the removal of the stick ends the run.
    void listenForMediumRemoval();
    void stopListeningForMediumRemoval();

private:
    void tellClient(bool succeeded, std::int32_t code);

    bool m_behaviorStarted = false;
    IAUCTaskResult* m_client = nullptr;
    FwComponentState* m_chartRoot = nullptr;
    FwState* m_idleState = nullptr;
    FwState* m_runningState = nullptr;
};

} // namespace AUC
