/*
 * Takes calls from widgets, models, the message bus and the sewing unit and turns them into events
 * for one statechart. The operations and most callbacks only post an event and return, so a caller
 * must not expect the work to be done when the call comes back. The control also keeps the values
 * that the display models show (mode, stitch index, skip count, remaining times, tutorial flag),
 * and its setters refresh those models. Its life runs through create, initialize, start,
 * deInitialize and terminate, where terminate gives back the references that the constructor and
 * create took. A process-wide calibration switch at the end stands apart from the control
 * instances.
 */
#include "ui/UICEby/CUICEbyControl.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/statecharts/FwThread.h"
#include "machine/MACI/CMsgMACLockSystemMode.h"
#include "machine/UEPI/IUepMGR.h"
#include "messaging/MSBI/CMsgEbyLoadStitchData.h"
#include "messaging/MSBI/IMsg.h"
#include "messaging/MSBI/IMsgBus.h"
#include "messaging/MSBI/IMsgBusMGR.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyCombinedDesign.h"
#include "ui/UICEby/CUICEbyCombinedDesignModels.h"
#include "ui/UICEby/CUICEbyControlModels.h"
#include "ui/UICEby/CUICEbyControlStates.h"
#include "ui/UICEby/CUICEbyDrawer.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICEby/UICEbyTrace.h"
#include "ui/UICI/CUIThingContainer.h"
#include "ui/UICUtil/CUIModelText.h"
#include "ui/UICUtil/IUIWinMsgBox.h"

namespace UICEby {

namespace {

// Both are shared by the whole process. The pointer stays null until getInstance() is first
// called, which is how setCalibrateAllowed() knows whether there is a model to notify.
bool s_ebyCalibrateAllowed = false;
CUICEbyControl::CModelCalibrateAllowed* s_ebyCalibrateAllowedModel = nullptr;

// Gives null while no bus manager exists or the manager has no bus, so the result has to be tested
// before use.
MSBI::IMsgBus* ebyCtlBus()
{
    MSBI::IMsgBusMGR* manager = SYMI::CManagerSingleton<MSBI::IMsgBusMGR>::peekInstance();
    return manager != nullptr ? manager->getMsgBus() : nullptr;
}

} // namespace

// Takes a reference on the design and on the hoop, which terminate() releases, not the destructor.
// The endless object is only pointed to: no reference is taken on it here.
CUICEbyControl::CUICEbyControl(CUICEbyCombinedDesign* design, CUICEbyModelHoop* hoop, CUICEbyEndlessEby* endless,
                               FwThread* thread)
    : FwReactive(thread), m_design(design), m_hoop(hoop), m_endless(endless)
{
    TCSI_ASSERT(design != nullptr);
    TCSI_ASSERT(hoop != nullptr);
    TCSI_ASSERT(endless != nullptr);
    m_design->addRef();
    m_hoop->addRef();
    // The states have to exist before the root among them can be set.
    m_states = std::make_unique<CUICEbyControlStates>(*this);
    setRootState(&m_states->root);
}

CUICEbyControl::~CUICEbyControl()
{
    // Off the bus before the states go: the bus calls dispatchMsg on its own thread.
    leaveBusOnDestruction();
    // Members are destroyed after this body, so the root state is detached while m_states still
    // holds it.
    setRootState(nullptr);
}

// ---- the thing ----

bool CUICEbyControl::create()
{
    // The control takes a reference on itself here; terminate() gives it back as its very last
    // step.
    UIF::CUIFValueModel::addRef();
    m_modelText = new UICUtil::CUIModelText;
    // The text model is handed to the container without a reference of its own; terminate() just
    // forgets the pointer once the container has been terminated.
    getThingContainer()->addThing(m_modelText);
    // Not reference counted: the control owns this callback and deletes it in terminate().
    m_textCB = new CSelectDesignByNumberCB(this);
    // This model and the ones below are created with the control as their source, and each gets a
    // reference that ebyCtlReleaseModel() gives back in terminate(). A model added here needs its
    // release there too.
    m_modelAddBasting = new CModelAddBastingStitches(this);
    m_modelAddBasting->addRef();
    m_modelLayerStitches = new CModelLayerRemainingStitches(this);
    m_modelLayerStitches->addRef();
    m_modelLayerTime = new CModelLayerRemainingStitchingTime(this);
    m_modelLayerTime->addRef();
    m_modelProgress = new CModelRecalculateStitchesProgress(this);
    m_modelProgress->addRef();
    m_modelResequence = new CModelResequenceColorLayers(this);
    m_modelResequence->addRef();
    m_modelSkip = new CModelSkipStitches(this);
    m_modelSkip->addRef();
    m_modelTotalStitches = new CModelTotalRemainingStitches(this);
    m_modelTotalStitches->addRef();
    m_modelTotalTime = new CModelTotalRemainingStitchingTime(this);
    m_modelTotalTime->addRef();
    m_modelTutorial = new CModelTutorialIsActive(this);
    m_modelTutorial->addRef();
    return getThingContainer()->create();
}

void CUICEbyControl::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    post(new evUICEbyInitialize(handle), __LINE__);
    handle.reset();
}

void CUICEbyControl::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    post(new evUICEbyDeInitialize(handle), __LINE__);
    handle.reset();
}

bool CUICEbyControl::resolveRelations()
{
    return getThingContainer()->resolveRelations();
}

bool CUICEbyControl::startOnThread(FwThread* thread)
{
    // The thread is set first because startBehavior() is to run the statechart on it.
    FwReactive::setThread(thread, false);
    return startBehavior();
}

void CUICEbyControl::start()
{
    post(new evUICEbyStart, __LINE__);
}

namespace {

// Releases the model and clears the pointer, so a second call does nothing and the null tests in
// the setters hold from then on.
template <class Model>
void ebyCtlReleaseModel(Model*& model)
{
    if (model != nullptr) {
        model->release();
        model = nullptr;
    }
}

} // namespace

void CUICEbyControl::terminate()
{
    // From here on m_design and m_hoop are null. Callbacks and message handlers that can still
    // come in afterwards therefore test them before use.
    if (m_design != nullptr) {
        m_design->release();
        m_design = nullptr;
    }
    if (m_hoop != nullptr) {
        m_hoop->release();
        m_hoop = nullptr;
    }
    // Going through the setter releases the reference held on the drawer.
    setDrawer(nullptr);
    ebyCtlReleaseModel(m_modelAddBasting);
    ebyCtlReleaseModel(m_modelLayerStitches);
    ebyCtlReleaseModel(m_modelLayerTime);
    ebyCtlReleaseModel(m_modelProgress);
    ebyCtlReleaseModel(m_modelResequence);
    ebyCtlReleaseModel(m_modelSkip);
    ebyCtlReleaseModel(m_modelTotalStitches);
    ebyCtlReleaseModel(m_modelTotalTime);
    ebyCtlReleaseModel(m_modelTutorial);
    // Deleting it leaves no reference behind, so onDeInitialize() must have taken it off the text
    // model before.
    delete m_textCB;
    m_textCB = nullptr;
    getThingContainer()->terminate();
    m_modelText = nullptr;
    // This may be the last reference and so destroy the control: no member may be touched after
    // it.
    UIF::CUIFValueModel::release();
}

void CUICEbyControl::destroySelf()
{
    // The container is terminated within this call, while the control itself only gets an event
    // that the statechart takes later.
    getThingContainer()->terminate();
    post(new evUICEbyTerminate, __LINE__);
}

// ---- life-cycle actions ----

void CUICEbyControl::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // The message id is accepted before the subscription, so that no message of this kind is
    // missed between the two steps. Without a bus the control runs unsubscribed, which is why
    // onDeInitialize() asks isSubscribed() and not for the bus.
    setAccepted(kLoadStitchDataBusId, true);
    if (ebyCtlBus() != nullptr) {
        subscribe(1);
    }
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(kMoveHoopWhileEditing, true);
    if (m_hoop != nullptr) {
        m_hoop->addHoopCB(this);
    }
    if (m_design != nullptr) {
        m_design->addDesignCB(this);
    }
    if (m_modelText != nullptr && m_textCB != nullptr) {
        m_modelText->addTextCB(m_textCB);
    }
    setTutorialActive(false);
    if (UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance()) {
        // Names the control's own thread for recalculation; onDeInitialize() withdraws it with a
        // null pointer, so the manager does not keep a thread that the control no longer serves.
        manager->setRecalculationThread(FwReactive::getThread());
    }
    // The container's things come last, when the control is already registered for hoop, design
    // and text callbacks.
    getThingContainer()->initialize(handle);
    handle.reset();
}

void CUICEbyControl::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Undoes the registrations of onInitialize() before the container is de-initialised.
    // Afterwards neither the hoop, the design nor the text model holds a callback into this
    // control, which terminate() relies on.
    if (isSubscribed()) {
        unsubscribe();
    }
    if (m_hoop != nullptr) {
        m_hoop->removeHoopCB(this);
    }
    if (m_design != nullptr) {
        m_design->removeDesignCB(this);
    }
    if (m_modelText != nullptr && m_textCB != nullptr) {
        m_modelText->removeTextCB(m_textCB);
    }
    setTutorialActive(false);
    if (UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance()) {
        manager->setRecalculationThread(nullptr);
    }
    getThingContainer()->deInitialize(handle);
    handle.reset();
}

void CUICEbyControl::startThings()
{
    getThingContainer()->start();
}

// ---- the mode model ----

void CUICEbyControl::setValue(float value)
{
    // The fraction is cut off toward zero: 3.7 becomes mode 3. This way sets the mode at once,
    // without asking the statechart.
    setMode(static_cast<std::int32_t>(value));
}

void CUICEbyControl::setMode(std::int32_t mode)
{
    // Setting the mode already shown is silent, so observers are notified only of real changes.
    // Nothing here checks whether the mode suits the current state; requestMode() is the way that
    // lets the statechart decide.
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    notifyObservers();
}

CUICEbyControl::CActionSetMode* CUICEbyControl::createActionSetMode(std::int32_t mode)
{
    return new CActionSetMode(this, mode);
}

CUICEbyControl::CActionSetMode::CActionSetMode(CUICEbyControl* control, std::int32_t mode)
    : m_control(control), m_mode(mode)
{
    TCSI_ASSERT(control != nullptr);
}

void CUICEbyControl::CActionSetMode::run(UIF::CUIFWidget* /*widget*/)
{
    // Only asks for the mode: m_mode stays as it is until the statechart has taken the event.
    m_control->requestMode(m_mode);
}

// ---- posting operations ----

void CUICEbyControl::addBastingStitches(bool followHoopOutline)
{
    // This and the operations below post one event each and return at once. The line number goes
    // along so that a refused event is reported with the operation it came from.
    post(new evUICEbyAddBastingStitches(followHoopOutline), __LINE__);
}

void CUICEbyControl::addDesign()
{
    post(new evUICEbyAddDesign, __LINE__);
}

void CUICEbyControl::adjustThreadTension()
{
    post(new evUICEbyAdjustThreadTension, __LINE__);
}

void CUICEbyControl::changeStitchSettings()
{
    post(new evUICEbyChangeStitchSettings, __LINE__);
}

void CUICEbyControl::changeThreadBrand()
{
    post(new evUICEbyChangeThreadBrand, __LINE__);
}

void CUICEbyControl::checkDesignBottomLeft()
{
    post(new evUICEbyCheckDesignBottomLeft, __LINE__);
}

void CUICEbyControl::checkDesignBottomRight()
{
    post(new evUICEbyCheckDesignBottomRight, __LINE__);
}

void CUICEbyControl::checkDesignCenter()
{
    post(new evUICEbyCheckDesignCenter, __LINE__);
}

void CUICEbyControl::checkDesignOutline()
{
    post(new evUICEbyCheckDesignOutline, __LINE__);
}

void CUICEbyControl::checkDesignTopLeft()
{
    post(new evUICEbyCheckDesignTopLeft, __LINE__);
}

void CUICEbyControl::checkDesignTopRight()
{
    post(new evUICEbyCheckDesignTopRight, __LINE__);
}

void CUICEbyControl::deleteDesign()
{
    post(new evUICEbyDeleteDesign, __LINE__);
}

void CUICEbyControl::editDesign()
{
    post(new evUICEbyEditDesign, __LINE__);
}

void CUICEbyControl::endlessEbyFillHoop()
{
    post(new evUICEbyEndlessEbyFillHoop, __LINE__);
}

void CUICEbyControl::escape()
{
    post(new evUICEbyEscape, __LINE__);
}

void CUICEbyControl::requestMode(std::int32_t mode)
{
    // Unlike setMode(), this changes nothing by itself and notifies nobody.
    post(new evUICEbyMode(mode), __LINE__);
}

void CUICEbyControl::moveHoopToThreadingPosition()
{
    post(new evUICEbyMoveHoopToThreadingPosition, __LINE__);
}

void CUICEbyControl::newDesign()
{
    post(new evUICEbyNewDesign, __LINE__);
}

void CUICEbyControl::ok()
{
    post(new evUICEbyOK, __LINE__);
}

void CUICEbyControl::removeBastingStitches()
{
    post(new evUICEbyRemoveBastingStitches, __LINE__);
}

void CUICEbyControl::resequenceColorLayers(bool resequence)
{
    post(new evUICEbyResequenceColorLayers(resequence), __LINE__);
}

void CUICEbyControl::saveDesign()
{
    post(new evUICEbySaveDesign, __LINE__);
}

void CUICEbyControl::selectDesignByNumber()
{
    post(new evUICEbySelectDesignByNumber, __LINE__);
}

void CUICEbyControl::selectTestDesign()
{
    post(new evUICEbySelectTestDesign, __LINE__);
}

void CUICEbyControl::skipStitches(std::int32_t count)
{
    // The count travels in the event only; m_skipStitchCount changes when setSkipStitchCount() is
    // called.
    post(new evUICEbySkipStitches(count), __LINE__);
}

void CUICEbyControl::stitchOut()
{
    post(new evUICEbyStitchOut, __LINE__);
}

void CUICEbyControl::undoSkipStitches()
{
    post(new evUICEbyUndoSkipStitches, __LINE__);
}

// ---- state ----

bool CUICEbyControl::isInState(EState which) const
{
    // An unknown state or a missing root counts as not being in the state.
    const FwState* wanted = m_states->state(which);
    if (wanted == nullptr || getRootState() == nullptr) {
        return false;
    }
    // Walks from the active leaf up through its parents, so an enclosing state counts as active
    // while one of its inner states is. With leaf C inside B inside A, asking for C, B or A gives
    // true, and asking for a sibling of C gives false.
    for (const FwState* active = getRootState()->getActiveLeaf(); active != nullptr; active = active->getParent()) {
        if (active == wanted) {
            return true;
        }
    }
    return false;
}

FwState* CUICEbyControl::state(EState which) const
{
    return m_states->state(which);
}

void CUICEbyControl::setCurrentStitchIndex(std::int32_t index)
{
    if (index == m_currentStitchIndex) {
        return;
    }
    m_currentStitchIndex = index;
    // Both remaining stitch counts depend on the current stitch, so both models are refreshed
    // whenever the index moves.
    refreshRemainingStitches();
}

void CUICEbyControl::setSkipStitchCount(std::int32_t count)
{
    // Cleared before the comparison: a skip that ends on the same count has ended all the same,
    // and the early return below must not leave it marked as running.
    m_skipInProgress = false;
    if (count == m_skipStitchCount) {
        return;
    }
    m_skipStitchCount = count;
    if (m_modelSkip != nullptr) {
        m_modelSkip->refresh();
    }
}

void CUICEbyControl::setLayerRemainingStitchingTime(std::int32_t time)
{
    if (time == m_layerRemainingTime) {
        return;
    }
    m_layerRemainingTime = time;
    if (m_modelLayerTime != nullptr) {
        m_modelLayerTime->refresh();
    }
}

void CUICEbyControl::setTotalRemainingStitchingTime(std::int32_t time)
{
    if (time == m_totalRemainingTime) {
        return;
    }
    m_totalRemainingTime = time;
    if (m_modelTotalTime != nullptr) {
        m_modelTotalTime->refresh();
    }
}

void CUICEbyControl::resetRemainingStitchingTimes()
{
    // Both times are zeroed before either model is refreshed, so an observer of one never sees the
    // other's old value. Unlike in the single setters there is no comparison, and both models are
    // refreshed even if the times were 0 already.
    m_totalRemainingTime = 0;
    m_layerRemainingTime = 0;
    if (m_modelTotalTime != nullptr) {
        m_modelTotalTime->refresh();
    }
    if (m_modelLayerTime != nullptr) {
        m_modelLayerTime->refresh();
    }
}

void CUICEbyControl::setTutorialActive(bool active)
{
    if (active == m_tutorialActive) {
        return;
    }
    m_tutorialActive = active;
    if (m_modelTutorial != nullptr) {
        m_modelTutorial->refresh();
    }
}

void CUICEbyControl::refreshRemainingStitches()
{
    if (m_modelTotalStitches != nullptr) {
        m_modelTotalStitches->refresh();
    }
    if (m_modelLayerStitches != nullptr) {
        m_modelLayerStitches->refresh();
    }
}

void CUICEbyControl::setDrawer(CUICEbyDrawer* drawer)
{
    // This test is more than a shortcut: releasing the drawer and then referencing the same one
    // again could destroy it in between, if this were its last reference.
    if (drawer == m_drawer) {
        return;
    }
    if (m_drawer != nullptr) {
        m_drawer->release();
    }
    m_drawer = drawer;
    if (m_drawer != nullptr) {
        m_drawer->addRef();
    }
}

void CUICEbyControl::setDrawerViewMode(std::int32_t viewMode)
{
    if (m_drawer != nullptr) {
        m_drawer->setViewMode(viewMode);
    }
}

// Set after the card, the view would first draw the new card in the view of the one before (the
// running card's colour view on the finished page, a copy of the design beside the hoop); set
// before with its notification, the card still shown would be drawn again in the new view.
void CUICEbyControl::setModeInDrawerView(std::int32_t mode, std::int32_t viewMode)
{
    const bool changed = m_drawer != nullptr && m_drawer->chooseViewMode(viewMode);
    setMode(mode);
    // The flag can be true only if a drawer was set above, hence no second null test. Observers
    // notified by setMode() must therefore leave m_drawer in place.
    if (changed) {
        m_drawer->announceViewMode();
    }
}

void CUICEbyControl::sendRunningIsAllowed(bool allowed)
{
    EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedSender::send(allowed);
}

// ---- statechart helpers ----

void CUICEbyControl::post(FwEvent* event, std::int32_t line)
{
    // A refused event is only reported, with the line of the posting call; the caller does not
    // learn of it and carries on.
    if (!FwReactive::send(event)) {
        TCSI::assertionFailed("CUICEbyControl", line);
    }
}

void CUICEbyControl::scheduleTimeout(std::int32_t id, std::int32_t delayMs)
{
    // The thread takes the delay first and the id second, the reverse of this method's order; both
    // are plain integers, so the compiler would not notice a swap. The id together with this
    // control identifies the timeout again in cancelTimeout().
    FwReactive::getThread()->scheduleTimeout(delayMs, id, this);
}

void CUICEbyControl::cancelTimeout(std::int32_t id)
{
    FwReactive::getThread()->unscheduleTimeout(id, this);
}

// ---- the bus ----

void CUICEbyControl::dispatchMsg(const MSBI::IMsg& message)
{
    // The message is used after this call has returned, on another thread, so it needs a reference
    // of its own. It is taken before posting, because the other thread may take the event at once.
    message.addRef();
    post(new evUICEbyDispatchMsg(&message), __LINE__);
}

void CUICEbyControl::onMsgEbyLoadStitchData(const MSBI::CMsgEbyLoadStitchData& message)
{
    post(new evUICEbyLoadDesign(message.getCatalogReader(), message.getCatalogNode()), __LINE__);
}

// ---- module messages and parameters ----

void CUICEbyControl::onMsgEBYStitchingStarted(EBYI::CMsgEBYStitchingStarted* /*message*/)
{
    post(new evUICEbyStitchingStarted, __LINE__);
}

void CUICEbyControl::onMsgEBYStitchingStatus(EBYI::CMsgEBYStitchingStatus* message)
{
    post(new evUICEbyStitchingStatus(static_cast<std::int32_t>(message->getStitchIndex()),
                                     static_cast<std::int32_t>(message->getLayerIndex()), 0, 0, message->getLayerTime(),
                                     message->getTotalTime()),
         __LINE__);
}

void CUICEbyControl::onMsgEBYStitchingStopped(EBYI::CMsgEBYStitchingStopped* message)
{
    // The unit's last progress reports come just before its stop, and the progress events they
    // posted may still wait in this thread's queue behind the stop. The stop is decided on the
    // design's current stitch and stop layer, so it goes once more to the end of the queue, behind
    // those events. The queued message holds its reference, so no later stop can take its address
    // before it comes back.
    if (message != m_stopBehindProgress) {
        m_stopBehindProgress = message;
        EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedReceiver::queueOnBinding(message);
        return;
    }
    m_stopBehindProgress = nullptr;
    switch (message->getStopReason()) {
    case 0:
    case 1: {
        CUICEbyCombinedDesign::CModelStopLayerSelector* layers =
            m_design != nullptr ? m_design->getModelStopLayerSelector() : nullptr;
        // The selector standing below its maximum means that stop layers remain. With a maximum of
        // 4, a value of 2 reports a finished layer and a value of 4 a finished design. Without a
        // design or a selector the design counts as finished.
        if (layers != nullptr && layers->getValue() != layers->getMaximum()) {
            post(new evUICEbyStitchingStoppedLayerFinished, __LINE__);
        } else {
            post(new evUICEbyStitchingStoppedDesignFinished, __LINE__);
        }
        break;
    }
    case 2:
        post(new evUICEbyStitchingStoppedBeginSecured, __LINE__);
        break;
    case 3:
        post(new evUICEbyStitchingStoppedByUser, __LINE__);
        break;
    case 4:
        post(new evUICEbyThreadBreakage, __LINE__);
        break;
    case 5:
        // The search starts behind the current stitch: with stitch 120 current, at 121. A negative
        // result means that no further stitch was found in the hoop, and the design counts as
        // finished; otherwise only the next stitch lies outside and stitching can go on later.
        if (m_design == nullptr || m_design->findStitchInHoop(m_design->getCurrentStitchIndex() + 1, true) < 0) {
            post(new evUICEbyStitchingStoppedDesignFinished, __LINE__);
        } else {
            post(new evUICEbyStitchingStoppedNextStitchOutOfHoop, __LINE__);
        }
        break;
    case 6: {
        std::int32_t result = 0;
        {
            // The inner block ends the lock as soon as the box has returned its result, before the
            // hoop is sent off or an event is posted.
            MACI::CMsgMACLockSystemMode::CLockSystemMode lock;
            result = UICUtil::IUIWinMsgBox::show(kBoxHelp, kThreadBreakHelpPage, PARI::ParameterPtr(), nullptr);
        }
        // Result 0 sends the hoop to the park position and then counts as a stop by the user; any
        // other result is handled like the thread breakage of reason 4.
        if (result == 0) {
            EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender::send(kParkPositionId);
            post(new evUICEbyStitchingStoppedByUser, __LINE__);
        } else {
            post(new evUICEbyThreadBreakage, __LINE__);
        }
        break;
    }
    default:
        // Other reasons post nothing, so the statechart does not hear of such a stop.
        break;
    }
}

void CUICEbyControl::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    // Tested from left to right: the parameter must be there before its id is read, and must have
    // a value before getBool() is reached below. Outside the edit state a change moves nothing.
    if (parameter.isNull() || parameter->getId() != kMoveHoopWhileEditing ||
        parameter->isNull(PARI::CParameter::eTemporaryLayer, true) || !isInState(kEditDesign)) {
        return;
    }
    // Switched on, the hoop follows the selected design at once; switched off, it goes back to its
    // defined position.
    if (parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getBool()) {
        moveHoopToSelectedDesign();
    } else if (m_hoop != nullptr) {
        m_hoop->moveToDefinedPosition();
    }
}

// ---- hoop and design callbacks ----

void CUICEbyControl::onHoopAttached()
{
    post(new evUICEbyHoopAttached, __LINE__);
}

void CUICEbyControl::onHoopMovingNotAllowed()
{
    post(new evUICEbyHoopMovingNotAllowed, __LINE__);
}

void CUICEbyControl::onNoHoopAttached()
{
    post(new evUICEbyNoHoopAttached, __LINE__);
}

void CUICEbyControl::onHoopPosChanged()
{
    post(new evUICEbyHoopPosChanged, __LINE__);
}

void CUICEbyControl::onHoopChanged()
{
    if (m_design != nullptr) {
        // Acts directly, while the other hoop callbacks post an event: the design is already
        // centred for the new hoop when this callback returns.
        m_design->centerDesignInHoop(nullptr);
    }
}

void CUICEbyControl::onDesignChanged(bool contentChanged, std::int32_t /*reason*/)
{
    if (contentChanged && isInState(kEditDesign)) {
        // Done here and not left to the event, so that a change merged into a waiting event clears
        // the index as well.
        clearResumeStitchIndex();
    }
    // Changes while one event waits in the queue are merged into it.
    if (evUICEbyDesignChanged::getPool().getUsedCount() == 0) {
        // Five changes in a row give one event as long as the first still exists. The event
        // carries neither the content flag nor the reason, so its handler has to look at the
        // design as it then is.
        post(new evUICEbyDesignChanged, __LINE__);
    }
}

void CUICEbyControl::onNearestStitchSelected(std::int32_t previousStitch, std::int32_t selectedStitch,
                                             std::int32_t delta)
{
    post(new evUICEbyNearestStitchSelected(previousStitch, selectedStitch, delta), __LINE__);
}

void CUICEbyControl::onStopLayerSelected(std::int32_t previousStopLayer, std::int32_t newStopLayer)
{
    // The state is tested when the selection happens, not when the event is taken; selections made
    // in other states are dropped, not kept for later.
    if (isInState(kReadyToStitch)) {
        post(new evUICEbyStopLayerSelected(previousStopLayer, newStopLayer), __LINE__);
    }
}

// ---- the process-wide calibration switch ----

CUICEbyControl::CModelCalibrateAllowed* CUICEbyControl::CModelCalibrateAllowed::getInstance()
{
    if (s_ebyCalibrateAllowedModel == nullptr) {
        // Created on the first call and kept until the process ends, so callers may hold the
        // pointer and need not release it.
        static CModelCalibrateAllowed instance;
        s_ebyCalibrateAllowedModel = &instance;
    }
    return s_ebyCalibrateAllowedModel;
}

void CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(bool allowed)
{
    // The flag is written first, so observers already read the new value when notified. Before the
    // first getInstance() only the flag is kept, and a model created later reports it correctly.
    // Observers are notified even if the value is the same as before.
    s_ebyCalibrateAllowed = allowed;
    if (s_ebyCalibrateAllowedModel != nullptr) {
        s_ebyCalibrateAllowedModel->notifyObservers();
    }
}

bool CUICEbyControl::CModelCalibrateAllowed::isCalibrateAllowed()
{
    return s_ebyCalibrateAllowed;
}

bool CUICEbyControl::CModelCalibrateAllowed::isEnabled()
{
    // Whatever is bound to this model is enabled exactly while calibration is allowed.
    return s_ebyCalibrateAllowed;
}

} // namespace UICEby
