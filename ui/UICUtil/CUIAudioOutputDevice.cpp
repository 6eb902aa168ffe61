/*
 * Turns widget presses, machine keys, a fabric message and changed parameters into play requests.
 * Sound events go through playSoundEvent, which finds the event's parameter and reads a beep type
 * from it; playSound then decides by sound number whether the audio switch counts. The test sound
 * is a small statechart: playSound sends it on and off events, and its two leaf states pass them
 * to device handlers that change state and re-arm a timeout. The static methods share the one
 * registered instance. Create makes the helpers, startOnThread starts the key handler, and
 * onInitialize connects the callbacks.
 */
#include "ui/UICUtil/CUIAudioOutputDevice.h"

#include "ui/UICUtil/UICUtilEvents.h"
#include "ui/UICUtil/UICUtilParameterValue.h"
#include "ui/UICI/IUIReactiveStates.h"
#include "ui/UIF/widgets/CUIFWidget.h"

#include "framework/statecharts/FwThread.h"
#include "framework/statecharts/FwTimeoutEvent.h"
#include "io/VFM/CKeyCodeHandler.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"

namespace UICUtil {

CUIAudioOutputDevice* CUIAudioOutputDevice::s_instance = nullptr;

namespace {
// The beep-type parameter of each sound event 0 to 9.
constexpr std::uint16_t kAudioEventParameter[] = {86, 85, 94, 110, 88, 93, 96, 87, 95, 101};
} // namespace

// A state of the test sound inside started: its events go to the device's handler, and the
// beeping state runs the beep timeout while it is active.
class CUIAudioOutputDevice::CTestSoundLeaf : public UICI::CUIReactiveLeafState {
public:
    using Handler = std::int32_t (CUIAudioOutputDevice::*)(std::int32_t);
    // One class serves both states: the handler says how events are treated, and beeping marks the
    // state that owns the timeout.
    CTestSoundLeaf(CUIAudioOutputDevice& owner, FwState* parent, FwComponentState* root, Handler handler, bool beeping)
        : CUIReactiveLeafState(owner, parent, root), m_device(owner), m_handler(handler), m_beeping(beeping)
    {
    }
    std::int32_t takeEvent(std::int32_t eventId) override
    {
        // The device's handler sees the event first; the base state gets only what the handler did
        // not consume.
        const std::int32_t result = (m_device.*m_handler)(eventId);
        return result == FwReactive::kConsumed ? result : CUIReactiveLeafState::takeEvent(eventId);
    }
    void enterState() override
    {
        CUIReactiveLeafState::enterState();
        if (m_beeping) m_device.enterTestSound();
    }
    void exitState() override
    {
        // Mirrors enterState: the timeout is withdrawn before the base leaves the state.
        if (m_beeping) m_device.exitTestSound();
        CUIReactiveLeafState::exitState();
    }

private:
    CUIAudioOutputDevice& m_device;
    Handler m_handler;
    bool m_beeping;
};

CUIAudioOutputDevice::CKeyStrokeAction::CKeyStrokeAction(CUIAudioOutputDevice* device)
{
    // The device is checked but not kept, since playing goes through the static methods, which use
    // the registered instance.
    TCSI_ASSERT(device != nullptr);
}

void CUIAudioOutputDevice::CKeyStrokeAction::run(UIF::CUIFWidget* sender)
{
    // A press without a sender counts as event 0; playSoundEvent drops card values outside 0 to 9.
    playSoundEvent(sender != nullptr ? static_cast<std::int32_t>(sender->getCardValue()) : 0);
}

void CUIAudioOutputDevice::CKeyStrokeAction::execute(float)
{
    playSoundEvent(0);
}

CUIAudioOutputDevice::CActionPlaySound::CActionPlaySound(std::int32_t sound, CUIAudioOutputDevice* device)
    : m_sound(sound)
{
    TCSI_ASSERT(device != nullptr);
}

void CUIAudioOutputDevice::CActionPlaySound::execute(float)
{
    playSound(m_sound);
}

CUIAudioOutputDevice::CVFMAudioFeedBack::CVFMAudioFeedBack(CUIAudioOutputDevice* device)
{
    TCSI_ASSERT(device != nullptr);
}

void CUIAudioOutputDevice::CVFMAudioFeedBack::onAudioFeedback(bool pressed)
{
    if (pressed) {
        playSoundEvent(0);
    }
}

CUIAudioOutputDevice::CUIAudioOutputDevice(FwThread* thread)
    : UICI::IUIReactiveAndMsgHandler(thread), m_beepTypes(std::make_unique<PARI::CPublicParamSetPacker>(kBeepTypesSet))
{
    TCSI_ASSERT(s_instance == nullptr);
    s_instance = this;
    // From here filterChange can be called, so the destructor removes the callback before it
    // deletes the packer.
    m_beepTypes->addCallback(this);
    // Started holds the test sound's two states, idle by default.
    StateSet states = makeHandlerStates(
        {nullptr, nullptr, nullptr, [](UICI::IUIReactiveAndMsgHandler& owner, FwState* ready, FwComponentState*) {
             return static_cast<FwState*>(new UICI::CUIReactiveOrState(owner, ready));
         }});
    // The cast holds because the lambda above makes started a CUIReactiveOrState.
    auto* started = static_cast<UICI::CUIReactiveOrState*>(states.started);
    m_testSoundIdle =
        std::make_unique<CTestSoundLeaf>(*this, started, states.root, &CUIAudioOutputDevice::onTestSoundIdle, false);
    m_playTestSound =
        std::make_unique<CTestSoundLeaf>(*this, started, states.root, &CUIAudioOutputDevice::onTestSound, true);
    // With idle as the default, entering started arms no timeout.
    started->setDefault(m_testSoundIdle.get());
    replaceStates(states);
}

CUIAudioOutputDevice::~CUIAudioOutputDevice()
{
    TCSI_ASSERT(s_instance == this);
    s_instance = nullptr;
    m_beepTypes->removeCallback(this);
    m_beepTypes.reset();
    // What terminateThings did not let go (a device destroyed without its terminate step).
    terminateThings();
}

// Whatever prevents an answer counts as on: no device, no parameter, no value, or a value that is
// not a boolean.
bool CUIAudioOutputDevice::isAudioOn()
{
    if (s_instance == nullptr) {
        return true;
    }
    const PARI::ParameterConstPtr parameter = s_instance->m_beepTypes->getParameter(kAudioOn);
    if (parameter.isNull()) {
        return true;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || !value->isBool()) {
        return true;
    }
    return value->getBool();
}

// Event 4 reads parameter 88, and a value of 3 there plays sound 3. Event 9 reads parameter 101,
// whose value is only a switch: 0 is silent, anything else plays sound 12.
void CUIAudioOutputDevice::playSoundEvent(std::int32_t event)
{
    // The upper bound is the last index of the ten-entry table, so the two must change together.
    if (s_instance == nullptr || !isAudioOn() || event < 0 || event > kFabricMovedTooFastEvent) {
        return;
    }
    const std::uint16_t id = kAudioEventParameter[event];
    std::int32_t beepType = 0;
    if (!readParameterLong(s_instance->m_beepTypes->getParameter(id), beepType)) {
        return;
    }
    if (id == kFabricMovedTooFastBeep) {
        if (beepType != 0) {
            playSound(kFabricMovedTooFastSound);
        }
        return;
    }
    playSound(beepType);
}

void CUIAudioOutputDevice::playSound(std::int32_t sound)
{
    if (s_instance == nullptr) {
        return;
    }
    if ((sound >= 1 && sound <= 8) || sound == kFabricMovedTooFastSound) {
        // Checked here too, because previews and play actions do not come through playSoundEvent.
        if (isAudioOn()) {
            s_instance->requestSound(sound);
        }
    } else if (sound == kAlarmSound) {
        // The alarm skips the switch and is requested even with audio off.
        s_instance->requestSound(sound);
    } else if (sound == kTestSoundOn) {
        // Goes through the statechart: the idle handler consumes only the on event, the beeping
        // handler takes the off event.
        s_instance->FwReactive::send(new evUICUtilTestSoundOn);
    } else if (sound == kTestSoundOff) {
        s_instance->FwReactive::send(new evUICUtilTestSoundOff);
    }
}

UICI::IUIAction* CUIAudioOutputDevice::createActionPlaySound(std::int32_t sound)
{
    return s_instance != nullptr ? new CActionPlaySound(sound, s_instance) : nullptr;
}

void CUIAudioOutputDevice::requestSound(std::int32_t sound)
{
    AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileSender::send(sound, 1U);
}

bool CUIAudioOutputDevice::create()
{
    m_keyStrokeAction = new CKeyStrokeAction(this);
    // The device's own reference, given back in terminateThings.
    m_keyStrokeAction->addRef();
    m_keyCodeHandler = new VFM::CKeyCodeHandler(nullptr);
    m_audioFeedback = std::make_unique<CVFMAudioFeedBack>(this);
    return true;
}

bool CUIAudioOutputDevice::readConfiguration()
{
    return m_beepTypes->load();
}

bool CUIAudioOutputDevice::startOnThread(FwThread* thread)
{
    if (!UICI::IUIReactiveAndMsgHandler::startOnThread(thread)) {
        return false;
    }
    // The key handler is started only after the statechart has started, and its result becomes the
    // result of the step. Without a handler the step succeeds.
    if (m_keyCodeHandler != nullptr) {
        m_keyCodeHandler->setThread(thread, false);
        return m_keyCodeHandler->startBehavior();
    }
    return true;
}

void CUIAudioOutputDevice::onInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Needs the action made by create.
    UIF::CUIFWidget::addGlobalActionCB(m_keyStrokeAction);
    if (m_keyCodeHandler != nullptr) {
        m_keyCodeHandler->setAudioFeedback(m_audioFeedback.get());
    }
    handle.reset();
}

void CUIAudioOutputDevice::onDeInitialize(UICI::CUIConfirmationTokenHandle handle)
{
    // Both callbacks are disconnected here, before terminateThings lets go of the objects behind
    // them.
    UIF::CUIFWidget::removeGlobalActionCB(m_keyStrokeAction);
    if (m_keyCodeHandler != nullptr) {
        m_keyCodeHandler->clearAudioFeedback();
    }
    handle.reset();
}

// Can run twice, as the terminate step and again from the destructor, so each pointer is null
// afterwards and a second run does nothing.
void CUIAudioOutputDevice::terminateThings()
{
    if (m_keyStrokeAction != nullptr) {
        m_keyStrokeAction->release();
        m_keyStrokeAction = nullptr;
    }
    // Goes before the audio feedback, to which it may still hold a pointer.
    delete m_keyCodeHandler;
    m_keyCodeHandler = nullptr;
    m_audioFeedback.reset();
}

// Follows the rule of playSoundEvent but reads the parameter passed in, not the stored one, so the
// new choice is heard.
void CUIAudioOutputDevice::playPreview(const PARI::ParameterConstPtr& parameter)
{
    std::int32_t beepType = 0;
    if (!readParameterLong(parameter, beepType)) {
        return;
    }
    if (parameter->getId() == kFabricMovedTooFastBeep) {
        if (beepType != 0) {
            playSound(kFabricMovedTooFastSound);
        }
        return;
    }
    playSound(beepType);
}

PARI::ParameterConstPtr CUIAudioOutputDevice::filterChange(const PARI::ParameterConstPtr& requested)
{
    if (!requested.isNull()) {
        playPreview(requested);
    }
    // Returned untouched, null included: the filter only listens.
    return requested;
}

void CUIAudioOutputDevice::onMsgASLFabricMovedTooFast(ASLI::CMsgASLFabricMovedTooFast*)
{
    playSoundEvent(kFabricMovedTooFastEvent);
}

void CUIAudioOutputDevice::enterTestSound()
{
    m_testSoundOn = true;
    // Entering makes no sound: the first beep comes when this timeout runs out, and onTestSound
    // arms it again after each beep.
    FwReactive::getThread()->scheduleTimeout(kTestSoundMs, kTestSoundTimeout, this);
}

void CUIAudioOutputDevice::exitTestSound()
{
    m_testSoundOn = false;
    FwReactive::getThread()->unscheduleTimeout(kTestSoundTimeout, this);
}

std::int32_t CUIAudioOutputDevice::onTestSoundIdle(std::int32_t eventId)
{
    if (eventId != evUICUtilTestSoundOn::kId) {
        return kNotConsumed;
    }
    // The change enters the beeping leaf, whose enterState arms the timeout.
    FWK::changeState(getRootState(), m_playTestSound.get());
    return kConsumed;
}

std::int32_t CUIAudioOutputDevice::onTestSound(std::int32_t eventId)
{
    if (eventId == evUICUtilTestSoundOff::kId) {
        FWK::changeState(getRootState(), m_testSoundIdle.get());
        return kConsumed;
    }
    // The event id is tested first, because the cast is valid only for a timeout event; the
    // timeout id then picks out the beep's own.
    if (eventId == FwEvent::kTimeoutEventId &&
        static_cast<FwTimeoutEvent*>(getCurrentEvent())->getTimeoutId() == kTestSoundTimeout) {
        // Leave, beep (whatever the audio switch), enter again: the next beep 200 ms later.
        exitTestSound();
        requestSound(1);
        enterTestSound();
        return kConsumed;
    }
    return kNotConsumed;
}

} // namespace UICUtil
