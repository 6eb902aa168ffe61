/*
 * Leads the subsystems through boot, run mode changes and termination, on its own thread. The
 * public methods and the runners' confirmations post events, and the handlers in Impl decide what
 * follows. Within most phases the list's cursor marks the one runner with a step outstanding; its
 * confirmation moves the cursor or, at the end of the list, starts the next phase. createInstance
 * must come before any registration. runUntilTerminated closes the registration, starts the boot
 * and returns when the pause after a termination has signalled the shutdown flag.
 */
#include "framework/SYM/CSystemMGR.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/SYM/CSubSystemList.h"
#include "framework/SYM/CSubSystemRunner.h"
#include "framework/SYM/SymEvents.h"
#include "framework/SYM/SymTrace.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/SYMI/IChangeRunModeCB.h"
#include "framework/SYMI/ISubSystemMGR.h"
#include "framework/SYMI/RunModes.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/VER/CVersionInfo.h"
#include "framework/statecharts/FWK.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "framework/statecharts/FwOsSync.h"
#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "messaging/TCSI/CStartupTraceBuffer.h"
#include "messaging/TCSI/ITraceControlMgr.h"
#include "messaging/TCSI/ITraceController.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <vector>

namespace SYM {

namespace {

std::atomic<CSystemMGR*> g_instance{nullptr};
// Made by createInstance, signalled on the manager's thread when the statechart has ended, and
// deleted by runUntilTerminated once its wait has returned: the signal is done with the flag by
// then (it wakes the waiter under the flag's lock).
std::atomic<FwOsEventFlag*> g_shutdownFlag{nullptr};
std::atomic<CSystemMGR::FatalErrorListener> g_fatalErrorListener{nullptr};

constexpr std::int32_t kPauseMs = 500;
constexpr std::int32_t kPauseTimeoutId = 1;
constexpr std::int64_t kSlowConfirmationMs = 4;

void info(const std::string& text)
{
    g_trace.lineIn(TCSI::kTraceInfo, TCSI::kCategoryMaster, text);
}

void warning(const std::string& text)
{
    g_trace.line(TCSI::kTraceWarning, text);
}

void fatal(const std::string& text)
{
    g_trace.line(TCSI::kTraceFatalError, text);
}

} // namespace

// The statechart: states, handlers and actions.
class CSystemMGR::Impl {
public:
    // A manager that no termination ended (one that a start made and then gave up before running
    // it) is given up at the framework's end, its thread having ended with it, and its flag goes:
    // the next framework of the process makes its own. The manager itself is kept, not deleted:
    // its runners would delete subsystem managers that whoever registered them may still own.
    // After a termination runUntilTerminated has given up both.
    static void giveUpUnterminatedInstance()
    {
        static auto* const givenUp = new std::vector<CSystemMGR*>; // kept to the process's end
        // exchange takes the pointer and clears it in one step, so neither the manager nor the
        // flag can be given up twice. Deleting a null flag does nothing.
        if (CSystemMGR* manager = g_instance.exchange(nullptr)) {
            givenUp->push_back(manager);
        }
        delete g_shutdownFlag.exchange(nullptr);
    }
    using Leaf = FWK::CLeaf<Impl>;
    using OrState = FWK::COrState<Impl>;

    // The phases from creating to post-calibrating stamp their start on entry. settingRunMode and
    // prepareModeChange have no entry action: enterRunModeSteps and exitRunModeSet stamp for them,
    // and their exit actions rely on it.
    explicit Impl(CSystemMGR* owner)
        : self(owner), root(nullptr),
          waitOnFirstSubSystemRegister(this, &root, &root, {&Impl::onWaitOnFirstSubSystemRegister}),
          waitOnSubSystemRegister(this, &root, &root, {&Impl::onWaitOnSubSystemRegister}),
          bootingSubSystems(this, &root, {&Impl::onBootingSubSystems, &Impl::enterBootingSubSystems}),
          creatingSubSystems(this, &bootingSubSystems, &root,
                             {&Impl::onCreatingSubSystems, &Impl::stampPhase, &Impl::exitCreatingSubSystems}),
          resolvingRelations(this, &bootingSubSystems, &root,
                             {&Impl::onResolvingRelations, &Impl::stampPhase, &Impl::exitResolvingRelations}),
          readingConfiguration(this, &bootingSubSystems, &root,
                               {&Impl::onReadingConfiguration, &Impl::stampPhase, &Impl::exitReadingConfiguration}),
          initializing(this, &bootingSubSystems, &root,
                       {&Impl::onInitializing, &Impl::stampPhase, &Impl::exitInitializing}),
          calibrating(this, &bootingSubSystems, &root,
                      {&Impl::onCalibrating, &Impl::stampPhase, &Impl::exitCalibrating}),
          postcalibrating(this, &bootingSubSystems, &root,
                          {&Impl::onPostcalibrating, &Impl::stampPhase, &Impl::exitPostcalibrating}),
          started(this, &bootingSubSystems, &root, {&Impl::onStarted}),
          settingRunMode(this, &bootingSubSystems, &root,
                         {&Impl::onSettingRunMode, nullptr, &Impl::exitSettingRunMode}),
          runModeSet(this, &bootingSubSystems, &root,
                     {&Impl::onRunModeSet, &Impl::enterRunModeSet, &Impl::exitRunModeSet}),
          prepareModeChange(this, &bootingSubSystems, &root,
                            {&Impl::onPrepareModeChange, nullptr, &Impl::exitPrepareModeChange}),
          fatalErrorOccured(this, &root, &root, {&Impl::onFatalErrorOccured, &Impl::enterFatalErrorOccured}),
          terminate(this, &root, {nullptr, &Impl::enterTerminate}),
          prepareTermination(this, &terminate, &root, {&Impl::onPrepareTermination}),
          terminating(this, &terminate, &root, {&Impl::onTerminating}),
          pause(this, &terminate, &root, {&Impl::onPause, &Impl::enterPause, &Impl::exitPause})
    {
        // The defaults apply when a parent is the target: go(&terminate) ends up in
        // prepareTermination, whereas go(&pause) names its leaf and bypasses the default.
        bootingSubSystems.setDefault(&creatingSubSystems);
        terminate.setDefault(&prepareTermination);
    }

    CSystemMGR* self;
    FwComponentState root;
    Leaf waitOnFirstSubSystemRegister;
    Leaf waitOnSubSystemRegister;
    OrState bootingSubSystems;
    Leaf creatingSubSystems;
    Leaf resolvingRelations;
    Leaf readingConfiguration;
    Leaf initializing;
    Leaf calibrating;
    Leaf postcalibrating;
    Leaf started;
    Leaf settingRunMode;
    Leaf runModeSet;
    Leaf prepareModeChange;
    Leaf fatalErrorOccured;
    OrState terminate;
    Leaf prepareTermination;
    Leaf terminating;
    Leaf pause;
    // A termination asked for while a step was outstanding waits for that step's confirmation.
    bool terminateRequested = false;
    // Set when the first run mode is in force: a later fatal error stops a running machine.
    bool runModeReached = false;

    CSubSystemList& list() { return *self->m_list; }
    // Valid only while one of the system manager's own events is handled. onPause, which handles a
    // timeout, makes a cast of its own.
    CSymEvent* event() { return static_cast<CSymEvent*>(self->getCurrentEvent()); }
    void go(FwState* target) { FWK::changeState(&root, target); }

    // --- helpers ---------------------------------------------------------------------------

    void sendNextStepToCurrent()
    {
        std::int64_t now = timeStamp();
        std::int64_t ms = elapsedMs(self->m_lastConfirmation, now);
        if (ms > kSlowConfirmationMs) {
            info("Sending next step after " + std::to_string(ms) + " ms");
        }
        list().current()->sendNextStep();
    }

    // The runner gets the system manager as its callback, so its reports arrive as onStepDone and
    // onStepFailed.
    void addRunner() { list().add(new CSubSystemRunner(event()->subsystem, self)); }

    void stampPhase() { self->m_phaseStart = timeStamp(); }

    void tracePhaseElapsed(const char* phase)
    {
        info(std::string(phase) + " elapsed " + std::to_string(elapsedMs(self->m_phaseStart, timeStamp())) + " ms");
    }

    std::string runModeText() const { return SYMI::getRunModeString(self->m_runMode, self->m_subMode); }

    // The first callback to register is kept and later ones are refused with a warning. The name
    // comes from the runner under the cursor, whose step is outstanding, and not from the event.
    void registerModeMaster()
    {
        std::string name = list().current() != nullptr ? list().current()->getName() : "???";
        if (self->m_modeMaster == nullptr) {
            info("Modemaster in this session is: " + name);
            self->m_modeMaster = event()->callback;
        } else {
            warning("Multiple modemasters! The modemaster '" + name + "' will be ignored");
        }
    }

    // Expects settingRunMode to be active already. Leaving the state before it traces an elapsed
    // time from the old stamp, which is overwritten here.
    void enterRunModeSteps()
    {
        info("******** Entering " + runModeText() + " *********");
        stampPhase();
        list().first();
        list().current()->sendEnterRunMode(self->m_runMode, self->m_subMode);
    }

    void startBanner()
    {
        if (TCSI::ITraceControlMgr* manager = TCSI::ITraceControlMgr::getInstance()) {
            if (TCSI::ITraceController* controller = manager->getTraceController()) {
                controller->waitForCompletion();
            }
        }
        // Written whatever the level.
        for (const std::string& line : {std::string(78, '+'), std::string("+++++++ Starting Application +++++++"),
                                        "+++++++ " + self->m_version->getVersionString() + " +++++++"}) {
            g_trace.getWriter(TCSI::kTraceInfo, TCSI::kCategoryMaster)->writeString(line);
        }
    }

    void fatalError()
    {
        // Set before the subsystems hear of it on their threads: one that asks in its handler,
        // or anyone who saw a handler run, finds the system in its fatal error.
        self->m_fatalError = true;
        // Taken before anything moves: failedStep reads the cursor, which first() resets, and the
        // active leaf, which go() changes at the end.
        FatalErrorCause cause = failedStep();
        cause.afterFirstRunMode = runModeReached;
        list().first();
        list().sendFatalErrorToAll();
        // Traced before reportFatalEnd, so that this line is among the records written out there.
        fatal("******* Fatal Error ******** in " + runModeText());
        reportFatalEnd(cause);
        go(&fatalErrorOccured);
    }

    // The runner under the cursor, in the phases where it alone has a step outstanding.
    FatalErrorCause failedStep()
    {
        auto* leaf = root.getActiveLeaf();
        const bool oneStepOutstanding = leaf == &creatingSubSystems || leaf == &resolvingRelations ||
                                        leaf == &readingConfiguration || leaf == &initializing ||
                                        leaf == &calibrating || leaf == &postcalibrating || leaf == &settingRunMode ||
                                        leaf == &prepareModeChange;
        CSubSystemRunner* runner = list().current();
        // In Started and RunModeSet no step is outstanding and the cursor may stand past the end.
        // The cause then stays empty, so that no uninvolved runner is named.
        if (!oneStepOutstanding || runner == nullptr) {
            return {};
        }
        return {runner->getName(), runner->getStepName()};
    }

    // See NOTE 1.
    void reportFatalEnd(const FatalErrorCause& cause)
    {
        if (TCSI::ITraceController* controller = TCSI::getTraceController()) {
            controller->drain();
        } else {
            TCSI::CStartupTraceBuffer::instance().releaseToConsole(g_trace);
        }
        // Called after the records have been written out, so that a listener that ends the process
        // does not cut them off.
        if (FatalErrorListener listener = g_fatalErrorListener.load()) {
            listener(cause);
        }
    }

    // Termination: with no runner there is nothing to take down.
    void goTerminate()
    {
        terminateRequested = false;
        if (list().isEmpty()) {
            info("*********** Bye ************");
            go(&pause);
            return;
        }
        // Entering the parent runs enterTerminate, which sends the first request to the last
        // runner; the default leaf then waits for the confirmation.
        go(&terminate);
    }

    // A confirmation while a termination waits: the termination goes first.
    bool takeDeferredTerminate()
    {
        // The confirmation that leads here is used up by this. Had the termination begun while the
        // step was outstanding, the same confirmation would have reached onPrepareTermination and
        // been counted as the answer to a terminate request.
        if (!terminateRequested) {
            return false;
        }
        goTerminate();
        return true;
    }

    bool isModeMaster(SYMI::IChangeRunModeCB* callback) const
    {
        // A null callback never counts as the mode master, not even while none is registered.
        return self->m_modeMaster != nullptr && callback == self->m_modeMaster;
    }

    // --- states ----------------------------------------------------------------------------

    std::int32_t onWaitOnFirstSubSystemRegister(std::int32_t id)
    {
        if (id == kEvSYMRegisterSubSystem) {
            // This runs with the first registration, on the manager's own thread. The priority
            // stays raised through the boot until enterRunModeSet restores it.
            FwThread* own = self->getThread();
            THM::CThreadMGR::instance()->registerThread(own, "SYM");
            self->m_booster = std::make_unique<THM::CTHMThreadPriorityBooster>(own);
            self->m_booster->boost();
            addRunner();
            go(&waitOnSubSystemRegister);
            return kConsumed;
        }
        if (id == kEvSYMTerminate) {
            goTerminate(); // nothing has registered: end at once
            return kConsumed;
        }
        if (id == kEvSYMSubSystemsRegistered) {
            // Nobody registered at all: the same fatal end as an empty list, not a wait for ever.
            fatal("the current build has no Subsystem...");
            // The cause is empty because there is no runner to name.
            reportFatalEnd({});
            go(&fatalErrorOccured);
            return kConsumed;
        }
        return kNotConsumed;
    }

    std::int32_t onWaitOnSubSystemRegister(std::int32_t id)
    {
        switch (id) {
        case kEvSYMRegisterSubSystem:
            addRunner();
            go(&waitOnSubSystemRegister);
            return kConsumed;
        case kEvSYMSubSystemsRegistered:
            if (list().isEmpty()) {
                fatal("the current build has no Subsystem...");
                reportFatalEnd({});
                go(&fatalErrorOccured);
            } else {
                go(&bootingSubSystems);
            }
            return kConsumed;
        case kEvSYMTerminate:
            goTerminate(); // the runners, still unbooted, confirm at once
            return kConsumed;
        default:
            return kNotConsumed;
        }
    }

    void enterBootingSubSystems()
    {
        info("***** Create SubSystem *****");
        // No step has been confirmed yet: the first one is timed from here.
        self->m_lastConfirmation = timeStamp();
        list().first();
        // The first step is sent on entering the parent, before creatingSubSystems is active. That
        // works because the confirmation comes as an event, which is handled only after this
        // transition is complete.
        sendNextStepToCurrent();
    }

    std::int32_t onBootingSubSystems(std::int32_t id)
    {
        if (id == kEvSYMTerminate) {
            // In these two states no confirmation is outstanding, so the termination can begin at
            // once. In the other phases it is only noted, and the next confirmation starts it
            // through takeDeferredTerminate.
            if (root.getActiveLeaf() == &started || root.getActiveLeaf() == &runModeSet) {
                goTerminate();
            } else {
                terminateRequested = true;
            }
            return kConsumed;
        }
        if (id == kEvSYMFatalError) {
            fatalError();
            return kConsumed;
        }
        return kNotConsumed;
    }

    // The shape of the forward phases: the next runner gets its step, the last one's
    // confirmation leads to the next phase.
    template <class NextPhase>
    std::int32_t forwardPhase(std::int32_t id, NextPhase nextPhase)
    {
        if (id != kEvSYMDone) {
            return kNotConsumed;
        }
        if (takeDeferredTerminate()) {
            return kConsumed;
        }
        // With three runners, the first two confirmations move the cursor from 0 to 1 and from 1
        // to 2. The third moves it to 3, next() gives false and nextPhase runs, which has to set
        // the cursor again if it sends steps.
        if (list().next()) {
            sendNextStepToCurrent();
        } else {
            nextPhase();
        }
        return kConsumed;
    }

    // The phases in which the mode master may register.
    template <class NextPhase>
    std::int32_t modeMasterPhase(std::int32_t id, NextPhase nextPhase)
    {
        // A registration does not confirm the step, so the cursor stays where it is. No handler
        // outside these phases takes this event.
        if (id == kEvSYMRegisterModeMaster) {
            registerModeMaster();
            return kConsumed;
        }
        return forwardPhase(id, nextPhase);
    }

    std::int32_t onCreatingSubSystems(std::int32_t id)
    {
        return forwardPhase(id, [this] {
            info("**** Resolve Relations *****");
            go(&resolvingRelations);
            // No runner is marked yet, so this puts the cursor on the first one.
            list().findFirstUnresolved();
            sendNextStepToCurrent();
            // Marked on sending, not on confirmation: when the confirmation comes,
            // findFirstUnresolved must pass over this runner and find another.
            list().markCurrentResolved();
        });
    }

    std::int32_t onResolvingRelations(std::int32_t id)
    {
        if (id == kEvSYMResolveRelation) {
            // The cursor still stands on the runner whose step is outstanding, and that one is
            // taken to be asking. The request does not end its step; the confirmation still has to
            // follow.
            list().moveBefore(event()->subsystem);
            return kConsumed;
        }
        if (id != kEvSYMDone) {
            return kNotConsumed;
        }
        if (takeDeferredTerminate()) {
            return kConsumed;
        }
        // The search begins at the front each time, because moveBefore may have put an unresolved
        // runner ahead of the cursor. With A, B, C and A asking for C, the list becomes C, A, B
        // and the steps go to A, then C, then B.
        if (list().findFirstUnresolved()) {
            sendNextStepToCurrent();
            list().markCurrentResolved();
            return kConsumed;
        }
        self->m_relationsResolved = true;
        {
            // The lock is for getResolvedOrder, which reads the text from outside the statechart.
            FwLockGuard guard(&self->m_registrationGuard);
            self->m_resolvedOrder = list().describe();
        }
        info("**** Read Configuration ****");
        go(&readingConfiguration);
        list().first();
        sendNextStepToCurrent();
        return kConsumed;
    }

    std::int32_t onReadingConfiguration(std::int32_t id)
    {
        return forwardPhase(id, [this] {
            info("******** Initialize ********");
            go(&initializing);
            list().first();
            sendNextStepToCurrent();
        });
    }

    std::int32_t onInitializing(std::int32_t id)
    {
        return modeMasterPhase(id, [this] {
            startBanner();
            // Posted before the first calibration step, so a runner has this message in its queue
            // ahead of its request to calibrate.
            list().sendSystemInitializedToAll();
            info("******** Calibrate *********");
            go(&calibrating);
            list().first();
            sendNextStepToCurrent();
        });
    }

    std::int32_t onCalibrating(std::int32_t id)
    {
        return modeMasterPhase(id, [this] {
            list().sendSystemCalibratedToAll();
            info("**** PostCalibrate ***");
            go(&postcalibrating);
            list().first();
            sendNextStepToCurrent();
        });
    }

    std::int32_t onPostcalibrating(std::int32_t id)
    {
        return modeMasterPhase(id, [this] {
            list().sendSystemCalibratedToAll();
            info("**** Initialization done ***");
            // Started is entered before the mode master is called, so that a run mode it asks for
            // from onSystemReady is taken by onStarted. Without a mode master no change is
            // accepted, and the system stays in Started until a termination or a fatal error.
            go(&started);
            if (self->m_modeMaster != nullptr) {
                self->m_modeMaster->onSystemReady();
            } else {
                warning("!!!!! No Modemaster set !!!!!");
            }
        });
    }

    // The exit actions also run when a termination or a fatal error ends the phase early; the time
    // traced then covers only the part that ran.
    void exitCreatingSubSystems() { tracePhaseElapsed("CreatingSubSystems"); }
    void exitResolvingRelations() { tracePhaseElapsed("ResolvingRelations"); }
    void exitReadingConfiguration() { tracePhaseElapsed("ReadingConfigurations"); }
    void exitInitializing() { tracePhaseElapsed("Initializing"); }
    void exitCalibrating() { tracePhaseElapsed("Calibrating"); }
    void exitPostcalibrating() { tracePhaseElapsed("PostCalibrating"); }
    void exitSettingRunMode() { tracePhaseElapsed("EnteringRunMode"); }
    void exitPrepareModeChange() { tracePhaseElapsed("PreparingModeChange"); }

    std::int32_t onStarted(std::int32_t id)
    {
        if (id != kEvSYMChangeRunMode) {
            return kNotConsumed;
        }
        if (!isModeMaster(event()->callback)) {
            warning("a unregistered modemaster will be ignored...");
            return kConsumed;
        }
        // Stored rather than passed along, because the runners get the mode one after the other,
        // each on the confirmation of the one before.
        self->m_runMode = event()->runMode;
        self->m_subMode = event()->subMode;
        go(&settingRunMode);
        enterRunModeSteps();
        return kConsumed;
    }

    // A change asked for while one is in progress: the mode master hears that it was rejected;
    // anybody else is ignored with a warning.
    std::int32_t rejectChange()
    {
        if (isModeMaster(event()->callback)) {
            // The rejected request is not kept, and m_runMode and m_subMode stay those of the
            // change in progress.
            self->m_modeMaster->onRunModeChangeRejected();
        } else {
            warning("a unregistered modemaster will be ignored...");
        }
        return kConsumed;
    }

    std::int32_t onSettingRunMode(std::int32_t id)
    {
        if (id == kEvSYMChangeRunMode) {
            return rejectChange();
        }
        if (id != kEvSYMDone) {
            return kNotConsumed;
        }
        if (takeDeferredTerminate()) {
            return kConsumed;
        }
        if (list().next()) {
            list().current()->sendEnterRunMode(self->m_runMode, self->m_subMode);
            return kConsumed;
        }
        info("********** Start ***********");
        // Every runner has confirmed the run mode by now, so they are all started at once. Nobody
        // waits for doStart: the mode master may hear of the new run mode while subsystems are
        // still starting.
        list().sendNextStepToAll();
        go(&runModeSet);
        return kConsumed;
    }

    void enterRunModeSet()
    {
        runModeReached = true;
        if (self->m_modeMaster != nullptr) {
            self->m_modeMaster->onRunModeChanged(self->m_runMode, self->m_subMode);
        }
        if (self->m_booster) {
            self->m_booster->restore();
        }
    }

    // Runs when a termination or a fatal error ends the run mode, as well as for a mode change.
    // The stamp is the start from which exitPrepareModeChange measures.
    void exitRunModeSet()
    {
        if (self->m_booster) {
            self->m_booster->boost();
        }
        stampPhase();
    }

    std::int32_t onRunModeSet(std::int32_t id)
    {
        if (id != kEvSYMChangeRunMode) {
            return kNotConsumed;
        }
        if (!isModeMaster(event()->callback)) {
            warning("a unregistered modemaster will be ignored...");
            return kConsumed;
        }
        info("*** Preparing Mode Change **");
        self->m_runMode = event()->runMode;
        self->m_subMode = event()->subMode;
        go(&prepareModeChange);
        // Preparing runs back to front and entering front to back: with A, B, C the steps are
        // prepare C, B, A, then enter A, B, C.
        list().last();
        list().current()->sendPrepareModeChange(self->m_runMode, self->m_subMode);
        return kConsumed;
    }

    std::int32_t onPrepareModeChange(std::int32_t id)
    {
        if (id == kEvSYMChangeRunMode) {
            return rejectChange();
        }
        if (id != kEvSYMDone) {
            return kNotConsumed;
        }
        if (takeDeferredTerminate()) {
            return kConsumed;
        }
        if (list().previous()) {
            list().current()->sendPrepareModeChange(self->m_runMode, self->m_subMode);
            return kConsumed;
        }
        // The first runner has confirmed as well, so the new mode, stored since onRunModeSet, can
        // be entered from the front.
        go(&settingRunMode);
        enterRunModeSteps();
        return kConsumed;
    }

    // Needed for the ways into this state that do not pass through fatalError, namely a start
    // without any subsystem.
    void enterFatalErrorOccured() { self->m_fatalError = true; }

    std::int32_t onFatalErrorOccured(std::int32_t id)
    {
        // The state is held until a termination is asked for. Confirmations of steps that were
        // outstanding at the error are not taken here.
        if (id != kEvSYMTerminate) {
            return kNotConsumed;
        }
        goTerminate();
        return kConsumed;
    }

    void enterTerminate()
    {
        if (list().isEmpty()) {
            return; // goTerminate went straight to the pause
        }
        info("**** Prepare Terminate *****");
        // From the back, so that a subsystem which another one had moved in front of it is
        // terminated after that other one.
        list().last();
        list().current()->sendTerminate();
    }

    std::int32_t onPrepareTermination(std::int32_t id)
    {
        if (id != kEvSYMDone) {
            return kNotConsumed;
        }
        if (list().previous()) {
            list().current()->sendTerminate();
            go(&prepareTermination);
            return kConsumed;
        }
        info("******** Terminate *********");
        // The second pass over the same runners: the first request made them prepare, this one
        // ends them. With A, B, C the requests go to C, B, A and again to C, B, A.
        list().last();
        list().current()->sendTerminate();
        go(&terminating);
        return kConsumed;
    }

    std::int32_t onTerminating(std::int32_t id)
    {
        if (id != kEvSYMDone) {
            return kNotConsumed;
        }
        // A runner that has confirmed here has ended and may already be deleted, though its
        // pointer is still in the list. Only the cursor moves, and only runners further to the
        // front are used.
        if (list().previous()) {
            list().current()->sendTerminate();
            go(&terminating);
            return kConsumed;
        }
        info("*********** Bye ************");
        go(&pause);
        return kConsumed;
    }

    // Puts 500 ms between the last confirmation and the signal that lets runUntilTerminated
    // return.
    void enterPause() { self->getThread()->scheduleTimeout(kPauseMs, kPauseTimeoutId, self); }
    void exitPause() { self->getThread()->unscheduleTimeout(kPauseTimeoutId, self); }

    std::int32_t onPause(std::int32_t id)
    {
        if (id != FwEvent::kTimeoutEventId ||
            static_cast<FwTimeoutEvent*>(self->getCurrentEvent())->getTimeoutId() != kPauseTimeoutId) {
            return kNotConsumed;
        }
        // Last: once the flag is signalled, runUntilTerminated may return and the process end.
        self->setReachedTerminate();
        if (FwOsEventFlag* flag = g_shutdownFlag.load()) {
            flag->signal();
        }
        return kConsumed;
    }
};

// --- the object -------------------------------------------------------------------------------

void CSystemMGR::setFatalErrorListener(FatalErrorListener listener)
{
    g_fatalErrorListener.store(listener);
}

// One instance at a time: an earlier one must have been terminated or given up. The flag and
// g_instance are set before startBehavior, because both must be in place once the manager's thread
// handles events.
void CSystemMGR::createInstance()
{
    TCSI_ASSERT(g_instance.load() == nullptr);
    FWK::addEndAction(&Impl::giveUpUnterminatedInstance);
    g_shutdownFlag.store(FwOsServiceFactory::instance().createEventFlag());
    auto* manager = new CSystemMGR;
    g_instance = manager;
    manager->startBehavior();
}

CSystemMGR* CSystemMGR::instance()
{
    CSystemMGR* manager = g_instance.load();
    TCSI_ASSERT(manager != nullptr);
    return manager;
}

// For callers that can do without a system manager: gives null where instance() asserts.
CSystemMGR* CSystemMGR::existingInstance()
{
    return g_instance.load();
}

void CSystemMGR::runUntilTerminated()
{
    CSystemMGR* manager = instance();
    // This event starts the boot and so closes the registration. A subsystem registered after it
    // gets no runner, since no state of the boot takes its event.
    TCSI_ASSERT(manager->send(new evSYMSubSystemsRegistered));
    FwOsEventFlag* flag = g_shutdownFlag.load();
    TCSI_ASSERT(flag != nullptr);
    flag->wait(-1);
    // Both globals are cleared, so that createInstance can be called again in the same process.
    g_instance = nullptr;
    g_shutdownFlag.store(nullptr);
    delete flag;
}

CSystemMGR::CSystemMGR()
    : FwReactive(nullptr), m_version(std::make_unique<VER::CVersionInfo>("EmulatorTolvane300", 32, 30, 50)),
      m_list(std::make_unique<CSubSystemList>()), m_impl(std::make_unique<Impl>(this))
{
    setRootState(&m_impl->root);
}

CSystemMGR::~CSystemMGR()
{
    CSystemMGR* self = this;
    // Clears the global only if it still points to this object, so that a newer instance stays in
    // place.
    g_instance.compare_exchange_strong(self, nullptr);
    setRootState(nullptr);
}

void CSystemMGR::enterRootDefault()
{
    if (m_impl->root.getSubState() == nullptr) {
        m_impl->go(&m_impl->waitOnFirstSubSystemRegister);
    }
}

void CSystemMGR::registerSubSystem(SYMI::ISubSystemMGR* subsystem)
{
    // The guard covers the map, which isSubSystemRegistered may read from another thread. The name
    // counts as registered from here on, even while the event is still queued and no runner
    // exists.
    FwLockGuard guard(&m_registrationGuard);
    TCSI_ASSERT(subsystem != nullptr);
    m_registered[subsystem->getName()] = true;
    auto* event = new evSYMRegisterSubSystem;
    event->subsystem = subsystem;
    TCSI_ASSERT(send(event));
}

void CSystemMGR::resolveRelation(SYMI::ISubSystemMGR* subsystem)
{
    // Once the order is settled it is final, and a later request is dropped without being posted.
    if (m_relationsResolved) {
        return;
    }
    auto* event = new evSYMResolveRelation;
    event->subsystem = subsystem;
    TCSI_ASSERT(send(event));
}

bool CSystemMGR::isSubSystemRegistered(const std::string& name)
{
    FwLockGuard guard(&m_registrationGuard);
    // find does not change the map; operator[] would enter the unknown name that is being asked
    // for.
    auto found = m_registered.find(name);
    return found != m_registered.end() && found->second;
}

// Only posts the request; the state that takes it decides. onStarted and onRunModeSet begin the
// change, onSettingRunMode and onPrepareModeChange reject it.
void CSystemMGR::receiveEvChangeRunMode(std::int32_t runMode, std::int32_t subMode, SYMI::IChangeRunModeCB* callback)
{
    auto* event = new evSYMChangeRunMode;
    event->runMode = runMode;
    event->subMode = subMode;
    event->callback = callback;
    TCSI_ASSERT(send(event));
}

void CSystemMGR::receiveEvChangeRunMode(std::int32_t runMode, SYMI::IChangeRunModeCB* callback)
{
    g_trace.line(TCSI::kTraceError,
                 "Deprecated: Use receiveEvChangeRunMode(ERunModes, ESYMISubModes, IChangeRunModeCB*)");
    receiveEvChangeRunMode(runMode, 0, callback);
}

// Does not wait for the end. Depending on the state, the termination begins when the event is
// handled or after the outstanding step is confirmed.
void CSystemMGR::terminate()
{
    TCSI_ASSERT(send(new evSYMTerminate));
}

void CSystemMGR::registerModeMaster(SYMI::IChangeRunModeCB* callback)
{
    auto* event = new evSYMRegisterModeMaster;
    event->callback = callback;
    TCSI_ASSERT(send(event));
}

void CSystemMGR::onStepDone()
{
    // Stamped before the event is posted, so the time it spends in the queue counts towards the
    // delay that sendNextStepToCurrent traces.
    m_lastConfirmation = timeStamp();
    TCSI_ASSERT(send(new evSYMDone));
}

// A failure does not count as a confirmation, so the cursor does not move. onBootingSubSystems
// takes the event and tells all runners of the fatal error.
void CSystemMGR::onStepFailed()
{
    TCSI_ASSERT(send(new evSYMFatalError));
}

// Empty until all relations are resolved. The copy is made under the lock, so the caller can use
// it without one.
std::string CSystemMGR::getResolvedOrder()
{
    FwLockGuard guard(&m_registrationGuard);
    return m_resolvedOrder;
}

} // namespace SYM

namespace SYMI {

void registerSubSystem(ISubSystemMGR* manager)
{
    SYM::CSystemMGR::instance()->registerSubSystem(manager);
}

void resolveRelation(ISubSystemMGR* manager)
{
    // Without a system manager the request is dropped, whereas registerSubSystem above requires
    // one.
    if (SYM::CSystemMGR* system = SYM::CSystemMGR::existingInstance()) {
        system->resolveRelation(manager);
    }
}

} // namespace SYMI

// NOTE 1: a fatal error during the boot comes before the trace controller exists (it is made
// when every subsystem has initialised), so the records of the start, the fatal one among them,
// are still kept for it and nothing would ever write them. They go to the console then, as the
// controller would write them without a monitor; with a controller, its drain writes the log.
