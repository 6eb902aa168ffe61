/*
 * Drives a three-point touch calibration as a statechart whose states hand their events to the
 * action's handlers. execute, destroySelf and the touch control's callbacks only post events; the
 * handlers do the work. A run goes from idle through point1, point2 and point3 to
 * waitForConfirmation and back to idle, and each point shows its target before the control is
 * asked to sample it. startCalibration and finish frame the run: one pushes the knob actions and
 * adds the window, the other pops the knobs, removes the window and reports the result. A run is
 * taken once resolveRelations has found a touch control.
 */
#include "ui/UICTalix0/CUIActionCalibrateTouch.h"

#include "framework/statecharts/FwStateMachine.h"
#include "framework/statecharts/FwThread.h"
#include "gui_kit/controls/GkMessageBoxWindow.h"
#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/core/GkPresentationManager.h"
#include "gui_kit/screen/GkBitmap.h"
#include "io/PDCI/IPointingDeviceControlMGR.h"
#include "io/PDCI/ITouchControl.h"
#include "messaging/MSBI/CMsgEnterInitialMode.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/IMIEMapAction.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICTalix0/UICTalix0Events.h"
#include "ui/UICTalix0/UICTalix0Trace.h"
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/UICUtilMsgBus.h"
#include "ui/UICUtil/pictures/CUIBitmapStreamFactory.h"
#include "ui/UUII/IUUIMGR.h"

#include <utility>

namespace UICTalix0 {

namespace {

constexpr std::uint16_t kContrastParameter = 74;   // KVD_DISPLAY_CONTRAST
constexpr std::uint16_t kBrightnessParameter = 75; // KVD_DISPLAY_BRIGHTNESS
constexpr std::uint16_t kContrastKnob = 1;
constexpr std::uint16_t kBrightnessKnob = 2;

// The marker beside the target: a 22 x 22 ring in palette colour 0 on colour 255, which is not
// drawn.
constexpr int kMarkerSide = 22;
constexpr std::uint8_t kMarkerClear = 255;

// The bitmap points into the object's own pixel array, so the object must outlive its use in
// drawing and must not be copied: a copy's bitmap would still point at the first object's pixels.
struct CalibrateMarker {
    std::uint8_t pixels[kMarkerSide * kMarkerSide];
    GkBitmap bitmap;

    CalibrateMarker()
    {
        // The side is even, so the centre lies between two pixels, at 10.5; doubled, it is the
        // whole number 21.
        constexpr int centre2 = kMarkerSide - 1; // twice the centre, to stay in integers
        for (int y = 0; y < kMarkerSide; ++y) {
            for (int x = 0; x < kMarkerSide; ++x) {
                const int dx = 2 * x - centre2;
                const int dy = 2 * y - centre2;
                const int distance2 = dx * dx + dy * dy; // four times the squared distance
                // The bounds are doubled radii, so the ring covers distances from 7 to 10 pixels.
                // In column 10, row 1 gives 1 + 361 = 362, inside 196 to 400, and is drawn; row 0
                // gives 442 and row 4 gives 170, and both stay clear.
                const bool ring = distance2 >= 14 * 14 && distance2 <= 20 * 20;
                pixels[y * kMarkerSide + x] = ring ? 0 : kMarkerClear;
            }
        }
        bitmap.flags = GkBitmap::kTransparent | GkBitmap::kForeignPixels;
        bitmap.bitsPerPixel = 8;
        bitmap.width = kMarkerSide;
        bitmap.height = kMarkerSide;
        bitmap.transparent = kMarkerClear;
        bitmap.data = pixels;
    }
};

const GkBitmap* calibrateMarker()
{
    // Filled at the first call and kept until the program ends, so the pointer stays valid for
    // each later drawing.
    static CalibrateMarker marker;
    return &marker.bitmap;
}

std::int16_t calibrateCoordinate(std::int32_t value)
{
    // The targets are kept in 32 bits and narrowed just for the drawing calls. They must fit 16
    // bits: 40000 would become -25536.
    return static_cast<std::int16_t>(value);
}

// Creates the knob action through the main application's knob map, runs it once and lets it go.
void calibrateRunKnobAction(UICI::IUIAction* action)
{
    if (action == nullptr) {
        return;
    }
    // The reference taken here holds the action through execute; the release gives back that one
    // reference.
    action->addRef();
    action->execute(0.0F);
    action->release();
}

UICI::IMIEMapAction* calibrateMapAction()
{
    // Null without a main application; startCalibration and finish then leave the knobs alone and
    // the run goes on.
    UICI::IUIMainApp* application = UICI::IUIMainApp::getInstance();
    return application != nullptr ? application->getMapAction() : nullptr;
}

// Leaves the state (and what is active below it); its parent has no active substate then.
void calibrateLeaveState(FwState& state)
{
    // Handlers leave the old state before they enter the next one. The other way round, the
    // clearing below would wipe the parent's new substate when both states share that parent.
    state.exitState();
    if (FwState* parent = state.getParent()) {
        parent->changeSubState(nullptr);
    }
}

} // namespace

// ---- the statechart: one class per state -------------------------------------------------------

class CUIActionCalibrateTouch_ROOT : public FWK::CRootState {};

// Holds the calibration's life; the end of the action (evUICTerminate) leaves it.
class CUIActionCalibrateTouch_initialized : public FWK::COrState<CUIActionCalibrateTouch> {
public:
    CUIActionCalibrateTouch_initialized(CUIActionCalibrateTouch* owner, FwState* parent)
        : COrState(owner, parent, {&CUIActionCalibrateTouch::onInitialized})
    {
    }
};

// Waits to be run (evUICPerformAction).
class CUIActionCalibrateTouch_idle : public FWK::CLeaf<CUIActionCalibrateTouch> {
public:
    CUIActionCalibrateTouch_idle(CUIActionCalibrateTouch* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CUIActionCalibrateTouch::onIdle})
    {
    }
};

// The three points. Its history is the point state entered last (each point records itself on
// entry): a failed point leaves it and enters it again through the history, so that the same
// target is shown and sampled again.
class CUIActionCalibrateTouch_calibrate : public FWK::COrState<CUIActionCalibrateTouch> {
public:
    CUIActionCalibrateTouch_calibrate(CUIActionCalibrateTouch* owner, FwState* parent)
        : COrState(owner, parent, {&CUIActionCalibrateTouch::onCalibrate})
    {
    }
    void enterHistory() override { enterLastState(); }
    FwState* getLastState() const override { return m_last; }
    void setLastState(FwState* state) override { m_last = state; }

private:
    // Null until a point has been entered. The value outlasts a run, but a new run enters by the
    // default, point1, which overwrites it.
    FwState* m_last = nullptr;
};

// Target (left x, top y).
class CUIActionCalibrateTouch_point1 : public FWK::CLeaf<CUIActionCalibrateTouch> {
public:
    // The second function is the entry step. It runs when the point is entered by default and also
    // through the history, which is what shows the target again after a failure.
    CUIActionCalibrateTouch_point1(CUIActionCalibrateTouch* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CUIActionCalibrateTouch::onPoint1, &CUIActionCalibrateTouch::point1Entry})
    {
    }
};

// Target (right x, middle y).
class CUIActionCalibrateTouch_point2 : public FWK::CLeaf<CUIActionCalibrateTouch> {
public:
    CUIActionCalibrateTouch_point2(CUIActionCalibrateTouch* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CUIActionCalibrateTouch::onPoint2, &CUIActionCalibrateTouch::point2Entry})
    {
    }
};

// Target (middle x, bottom y).
class CUIActionCalibrateTouch_point3 : public FWK::CLeaf<CUIActionCalibrateTouch> {
public:
    CUIActionCalibrateTouch_point3(CUIActionCalibrateTouch* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CUIActionCalibrateTouch::onPoint3, &CUIActionCalibrateTouch::point3Entry})
    {
    }
};

// Waits for the touch control's verdict on the three points.
class CUIActionCalibrateTouch_waitForConfirmation : public FWK::CLeaf<CUIActionCalibrateTouch> {
public:
    CUIActionCalibrateTouch_waitForConfirmation(CUIActionCalibrateTouch* owner, FwState* parent, FwComponentState* root)
        : CLeaf(owner, parent, root, {&CUIActionCalibrateTouch::onWaitForConfirmation})
    {
    }
};

// Owns the states by value and wires them into one tree. The members are declared parents first,
// so that each parent is built before the states that take its address.
class CUIActionCalibrateTouchStates {
public:
    // The action passes itself while it is still being constructed, so nothing may be called on
    // the owner here.
    explicit CUIActionCalibrateTouchStates(CUIActionCalibrateTouch* owner)
        : initialized(owner, &root), idle(owner, &initialized, &root), calibrate(owner, &initialized),
          point1(owner, &calibrate, &root), point2(owner, &calibrate, &root), point3(owner, &calibrate, &root),
          waitForConfirmation(owner, &initialized, &root)
    {
        // Entering by default follows these links: the root leads through initialized to idle, and
        // calibrate leads to point1.
        root.setDefault(&initialized);
        initialized.setDefault(&idle);
        calibrate.setDefault(&point1);
    }

    // Compares addresses of the five leaves. Null, which is the active leaf after termination, and
    // the composite states give an empty text.
    const char* nameOf(const FwState* state) const
    {
        const std::pair<const FwState*, const char*> names[] = {
            {&idle, "idle"},
            {&point1, "point1"},
            {&point2, "point2"},
            {&point3, "point3"},
            {&waitForConfirmation, "waitForConfirmation"},
        };
        for (const auto& name : names) {
            if (name.first == state) {
                return name.second;
            }
        }
        return "";
    }

    CUIActionCalibrateTouch_ROOT root;
    CUIActionCalibrateTouch_initialized initialized;
    CUIActionCalibrateTouch_idle idle;
    CUIActionCalibrateTouch_calibrate calibrate;
    CUIActionCalibrateTouch_point1 point1;
    CUIActionCalibrateTouch_point2 point2;
    CUIActionCalibrateTouch_point3 point3;
    CUIActionCalibrateTouch_waitForConfirmation waitForConfirmation;
};

std::int32_t CUIActionCalibrateTouch::onInitialized(std::int32_t eventId)
{
    // The inner handlers return kNotConsumed for this event, so it comes up to here from whichever
    // state is active.
    if (eventId != evUICTerminate::kId) {
        return kNotConsumed;
    }
    // No state is active any more; the thread deletes the action once this dispatch is over.
    calibrateLeaveState(m_states->initialized);
    // calibrateLeaveState clears just the parent's substate; the root's record of the active leaf
    // has to be cleared separately, or stateName would still report the old leaf.
    m_states->root.setActiveLeaf(nullptr);
    setReachedTerminate();
    return kConsumed;
}

// This is the one handler that takes evUICPerformAction, so an execute during a running
// calibration starts no second one.
std::int32_t CUIActionCalibrateTouch::onIdle(std::int32_t eventId)
{
    // Without a touch control a run is not taken.
    if (eventId != evUICPerformAction::kId || m_touchControl == nullptr) {
        return kNotConsumed;
    }
    calibrateLeaveState(m_states->idle);
    // Must come before calibrate is entered: point1's entry calls showTarget at once, which needs
    // the window and the target coordinates that are set up here.
    startCalibration();
    m_states->calibrate.enterDefault();
    return kConsumed;
}

// Handles a failed point for all three points, whose own handlers take just the done event. If
// point2 fails, the history still names point2, so its entry shows the target at the right x and
// middle y again. The points already done are kept, startCalibration is not repeated, and the
// number of tries has no limit.
std::int32_t CUIActionCalibrateTouch::onCalibrate(std::int32_t eventId)
{
    if (eventId != evUICCalibratePointFailed::kId) {
        return kNotConsumed;
    }
    CUIActionCalibrateTouch_calibrate& calibrate = m_states->calibrate;
    calibrateLeaveState(calibrate);
    // Enters the composite alone; the next call chooses the point below it.
    calibrate.enterState();
    calibrate.enterHistory();
    return kConsumed;
}

std::int32_t CUIActionCalibrateTouch::onPoint1(std::int32_t eventId)
{
    if (eventId != evUICCalibratePointDone::kId) {
        return kNotConsumed;
    }
    // Leaves the leaf alone. calibrate stays active, because point2 lies under the same parent and
    // a failure there must still reach onCalibrate.
    calibrateLeaveState(m_states->point1);
    UICUtil::CUIAudioOutputDevice::playSoundEvent(0);
    m_states->point2.enterDefault();
    return kConsumed;
}

std::int32_t CUIActionCalibrateTouch::onPoint2(std::int32_t eventId)
{
    if (eventId != evUICCalibratePointDone::kId) {
        return kNotConsumed;
    }
    calibrateLeaveState(m_states->point2);
    UICUtil::CUIAudioOutputDevice::playSoundEvent(0);
    m_states->point3.enterDefault();
    return kConsumed;
}

std::int32_t CUIActionCalibrateTouch::onPoint3(std::int32_t eventId)
{
    if (eventId != evUICCalibratePointDone::kId) {
        return kNotConsumed;
    }
    // Leaves the whole composite and not just point3, because waitForConfirmation is a sibling of
    // calibrate. From here on a late point event finds no handler.
    calibrateLeaveState(m_states->calibrate);
    UICUtil::CUIAudioOutputDevice::playSoundEvent(0);
    // Tells the control that the three points are complete; its verdict comes back through
    // onCalibrationDone as an event.
    m_touchControl->finishCalibration();
    m_states->waitForConfirmation.enterDefault();
    return kConsumed;
}

std::int32_t CUIActionCalibrateTouch::onWaitForConfirmation(std::int32_t eventId)
{
    if (eventId != evUICCalibrateDone::kId && eventId != evUICCalibrateFailed::kId) {
        return kNotConsumed;
    }
    calibrateLeaveState(m_states->waitForConfirmation);
    // Both verdicts pass through the same clean-up and then return to idle, so the action can be
    // run again after a failure as well.
    finish(eventId == evUICCalibrateDone::kId);
    m_states->idle.enterDefault();
    return kConsumed;
}

void CUIActionCalibrateTouch::point1Entry()
{
    // Recorded before the target is shown, so that a failure reported for this point already finds
    // it in the history.
    m_states->calibrate.setLastState(&m_states->point1);
    showTarget(m_leftX, m_topY);
}

void CUIActionCalibrateTouch::point2Entry()
{
    m_states->calibrate.setLastState(&m_states->point2);
    showTarget(m_rightX, m_middleY);
}

void CUIActionCalibrateTouch::point3Entry()
{
    m_states->calibrate.setLastState(&m_states->point3);
    showTarget(m_middleX, m_bottomY);
}

// ---- the action --------------------------------------------------------------------------------

CUIActionCalibrateTouch::CUIActionCalibrateTouch(FwThread* thread)
    : FwReactive(thread), m_states(std::make_unique<CUIActionCalibrateTouchStates>(this))
{
    // The base keeps a plain pointer to the root, while m_states owns it.
    setRootState(&m_states->root);
}

CUIActionCalibrateTouch::~CUIActionCalibrateTouch()
{
    // m_states is destroyed before the base class part, so the base must let go of the root here
    // or it would hold a dangling pointer while it is torn down.
    setRootState(nullptr);
}

// The line argument is a fixed number chosen by each caller. It tells the posts apart in the
// assertion report when the event is not accepted and has no part in the sending.
void CUIActionCalibrateTouch::post(FwEvent* event, std::int32_t line)
{
    if (!FwReactive::send(event)) {
        TCSI::assertionFailed(__FILE__, line);
    }
}

void CUIActionCalibrateTouch::execute(float /*argument*/)
{
    // The action returns at once; the calibration itself runs later through the events.
    post(new evUICPerformAction(), 269);
}

void CUIActionCalibrateTouch::destroySelf()
{
    // Goes through the statechart, so the action is not deleted in the middle of a handler that
    // may be running.
    post(new evUICTerminate(), 71);
}

bool CUIActionCalibrateTouch::create()
{
    // This reference is the one that terminate gives back, so the two calls must be paired.
    addRef();
    return true;
}

void CUIActionCalibrateTouch::initialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Nothing here goes on after the call, so the token is let go at once and not kept for later.
    handle.reset();
}

void CUIActionCalibrateTouch::deInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    handle.reset();
}

bool CUIActionCalibrateTouch::resolveRelations()
{
    PDCI::IPointingDeviceControlMGR* manager = SYMI::CManagerSingleton<PDCI::IPointingDeviceControlMGR>::getInstance();
    PDCI::ITouchControl* control = manager != nullptr ? manager->getTouchControl() : nullptr;
    // Without the UI manager there is no screen to show the targets on: the control is not
    // taken then, so that runs are ignored as without one (see NOTE 1).
    const bool screen = UUII::IUUIMGR::getInstance() != nullptr;
    m_touchControl = screen ? control : nullptr;
    if (m_touchControl == nullptr) {
        g_trace.line(TCSI::kTraceWarning, "CUIActionCalibrateTouch: no TouchControl available!");
    }
    // A missing control is no failure of the start-up: the action stays usable as an object, and
    // onIdle ignores its runs.
    return true;
}

bool CUIActionCalibrateTouch::startOnThread(FwThread* thread)
{
    // The thread given here replaces the constructor's one and must be set before the behaviour
    // starts.
    setThread(thread, false);
    return startBehavior();
}

void CUIActionCalibrateTouch::terminate()
{
    release();
}

// Gives the verdict on the whole calibration. Both events are taken in waitForConfirmation and in
// no other state.
void CUIActionCalibrateTouch::onCalibrationDone(bool success)
{
    if (success) {
        post(new evUICCalibrateDone(), 245);
    } else {
        post(new evUICCalibrateFailed(), 249);
    }
}

// Gives the result of one sample. The active point takes the done event and moves on, while the
// failed event goes up to calibrate, which repeats the point.
void CUIActionCalibrateTouch::onCalibrationPointDone(bool success)
{
    if (success) {
        post(new evUICCalibratePointDone(), 258);
    } else {
        post(new evUICCalibratePointFailed(), 262);
    }
}

const char* CUIActionCalibrateTouch::stateName() const
{
    const FwComponentState* root = getRootState();
    return root != nullptr ? m_states->nameOf(root->getActiveLeaf()) : "";
}

void CUIActionCalibrateTouch::startCalibration()
{
    UICI::IMIEMapAction* knobs = calibrateMapAction();
    // finish tests the same two pointers before it pops, so a run that pushed nothing pops nothing
    // as long as they do not change in between.
    if (m_parameters != nullptr && knobs != nullptr) {
        calibrateRunKnobAction(knobs->createPushParamAction(
            kContrastKnob, m_parameters->getParamAdapter(kContrastParameter), 500.0F, 0.0F));
        calibrateRunKnobAction(knobs->createPushParamAction(
            kBrightnessKnob, m_parameters->getParamAdapter(kBrightnessParameter), 500.0F, 0.0F));
    }
    // The manager is not tested here: onIdle takes no run without a touch control, and
    // resolveRelations keeps one only when the UI manager exists.
    GkThing* parent = UUII::IUUIMGR::getInstance()->getWindowManager()->getScreenParent();
    // Without a parent the rectangle is empty. No window is made then, and showTarget returns
    // before it uses the coordinates derived from it.
    const GkRectangle area = parent != nullptr ? parent->RealRect() : GkRectangle(0, 0, -1, -1);
    m_leftX = area.left + kMargin;
    m_topY = area.top + kMargin;
    m_rightX = area.right - kMargin;
    // Integer halves: an area from 0,0 to 799,479 gives a middle y of 239 and a middle x of 399.
    m_middleY = (area.top + area.bottom) / 2;
    m_middleX = (area.left + area.right) / 2;
    m_bottomY = area.bottom - kMargin;
    // Registers this action for the callbacks and has to come before the first calibratePoint,
    // which point1's entry makes.
    m_touchControl->startCalibration(this);
    if (parent != nullptr) {
        m_window = new CCalibrateWindow(area);
        parent->Add(m_window, true);
    }
}

void CUIActionCalibrateTouch::showTarget(std::int32_t x, std::int32_t y)
{
    if (m_window == nullptr || m_touchControl == nullptr) {
        return;
    }
    // Draws at once, so the target is on the screen before the control starts to sample the point.
    m_window->setTarget(x, y);
    m_touchControl->calibratePoint(x, y);
}

// Takes down what startCalibration set up, then reports. The knobs and the window go first, so
// that the failure box does not appear over the calibration picture.
void CUIActionCalibrateTouch::finish(bool ok)
{
    if (UICI::IMIEMapAction* knobs = calibrateMapAction(); m_parameters != nullptr && knobs != nullptr) {
        calibrateRunKnobAction(knobs->createPopAction(kContrastKnob));
        calibrateRunKnobAction(knobs->createPopAction(kBrightnessKnob));
    }
    if (m_window != nullptr) {
        if (GkPresentationManager* manager = GkThing::GetPresentationManager()) {
            manager->Destroy(m_window);
            if (GkMessageQueue* queue = GkThing::GetMessageQueue()) {
                // Asks for a redraw of what the destroyed window had covered.
                queue->Push(GkMessage(manager, GkMessage::kDraw));
            }
        }
        // Keeps showTarget from reaching the destroyed window; the next run makes a new one.
        m_window = nullptr;
    }
    if (!ok) {
        // The box destroys itself when it closes; the statechart waits here until then.
        auto* box =
            new GkMessageBoxWindow(UICUtil::CUIBitmapStreamFactory::languageText(kFailedTitle),
                                   UICUtil::CUIBitmapStreamFactory::languageText(kFailedText), 0x30, nullptr, nullptr);
        box->Execute();
    }
    if (m_startedByRunMode) {
        // The mark holds for one run: it is cleared here, so a later run through execute sends
        // none of the messages below.
        m_startedByRunMode = false;
        if (ok) {
            // The change is sent before the save request, so that the saved settings include it. A
            // failed calibration changes and saves nothing.
            CMsgPARChangeParameterSender::send(kCalibrationDoneParameter, true);
            CMsgPARSaveParameterSettingsSender::send();
        }
        // Sent after a failure too, and then not before the box has closed, so that the machine
        // leaves the calibration in either case.
        UICUtil::sendBusMsg(new MSBI::CMsgEnterInitialMode());
    }
}

// ---- the window --------------------------------------------------------------------------------

CUIActionCalibrateTouch::CCalibrateWindow::CCalibrateWindow(const GkRectangle& rect) : GkWindow(rect, kFrameNone) {}

void CUIActionCalibrateTouch::CCalibrateWindow::setTarget(std::int32_t x, std::int32_t y)
{
    m_targetX = x;
    m_targetY = y;
    // The whole window is marked, because the previous target lies elsewhere in it and has to
    // disappear.
    Invalidate(m_rect);
    Draw();
}

void CUIActionCalibrateTouch::CCalibrateWindow::Draw()
{
    if (!HasStatus(kVisible)) {
        return;
    }
    BeginDraw();
    DrawFrame(true);
    const GkDrawColor black(0, 0, 0);
    const std::int32_t x = m_targetX;
    const std::int32_t y = m_targetY;
    // A cross of 30 pixels each way with a small square around its centre. For a target at 100,100
    // the lines run from 70 to 130 and the square from 94 to 106.
    DrawLine(calibrateCoordinate(x - 30), calibrateCoordinate(y), calibrateCoordinate(x + 30), calibrateCoordinate(y),
             black, 1);
    DrawLine(calibrateCoordinate(x), calibrateCoordinate(y - 30), calibrateCoordinate(x), calibrateCoordinate(y + 30),
             black, 1);
    DrawRectangle(GkRectangle(calibrateCoordinate(x - 6), calibrateCoordinate(y - 6), calibrateCoordinate(x + 6),
                              calibrateCoordinate(y + 6)),
                  black, 1);
    // The offset is the marker's top left corner. For the target at 100,100 it covers 108 to 129
    // both ways, clear of the square but beside the cross's arms.
    DrawBitmap(GkPosition(calibrateCoordinate(x + 8), calibrateCoordinate(y + 8)), calibrateMarker(), false);
    EndDraw();
}

} // namespace UICTalix0

// NOTE 1: the targets are placed on the screen parent of the UI manager's window manager. A
// touch control without a UI manager would start a calibration that shows no target and so
// never samples a point, leaving the machine in the calibration run mode; the action treats
// that case as having no touch control.
