#pragma once
// The UI's one source of beeps. Touches on widgets (it is the widget framework's one global
// click observer), machine keys and a few machine events are sound events; the device looks up
// the beep type the user chose for the event in the parameter set "UIIBeepTypes", checks the
// audio switch and asks the audio player to play it (CMsgAODStartPlayingWaveFile with the sound
// number, repeat 1). Nobody in this program plays sounds: the request is all the device does.
// It previews a changed beep type, plays a repeating test sound (sound 1 every 200 ms between
// the sounds 10 and 11) and gives the screens an action that plays a given sound.
// Sounds: 1 to 8 and 12 only while the audio switch is on, 9 always, 10 and 11 switch the test
// sound on and off, others nothing.
// One device in the process; the class-wide operations do nothing without one.
// Thread: the UI thread (the thread given to startOnThread) for everything.
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "io/VFM/IAudioFeedback.h"
#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"
#include "parameters/PARI/CPublicParamSetPacker.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"

#include <cstdint>
#include <memory>

namespace VFM {
class CKeyCodeHandler;
}

namespace UICUtil {

class CUIAudioOutputDevice : public UICI::IUIReactiveAndMsgHandler,
                             public PARI::CPublicParamSetPacker::CPublicParamSetPackerCB,
                             public ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastReceiver,
                             public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileSender {
public:
    static constexpr const char* kBeepTypesSet = "UIIBeepTypes";
    // KVD_AUDIO_OUTPUT_IS_ON and ZRL_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE.
    static constexpr std::uint16_t kAudioOn = 84;
    static constexpr std::uint16_t kFabricMovedTooFastBeep = 101;
    static constexpr std::int32_t kAlarmSound = 9;
    static constexpr std::int32_t kTestSoundOn = 10;
    static constexpr std::int32_t kTestSoundOff = 11;
    static constexpr std::int32_t kFabricMovedTooFastSound = 12;
    static constexpr std::int32_t kFabricMovedTooFastEvent = 9;
    static constexpr std::int32_t kTestSoundMs = 200;
    static constexpr std::int32_t kTestSoundTimeout = 1;

    // The global click observer: a pressed widget's card value is its sound event.
    class CKeyStrokeAction : public UICI::IUIAction {
    public:
        // A null device stops the program.
        explicit CKeyStrokeAction(CUIAudioOutputDevice* device);
        void run(UIF::CUIFWidget* sender) override;
        void execute(float argument) override;
    };

    // Plays its sound.
    class CActionPlaySound : public UICI::IUIAction {
    public:
        // A null device stops the program.
        CActionPlaySound(std::int32_t sound, CUIAudioOutputDevice* device);
        void execute(float argument) override;

    private:
        std::int32_t m_sound;
    };

    // The machine keys' sound: a pressed key is sound event 0.
    class CVFMAudioFeedBack : public VFM::IAudioFeedback {
    public:
        // A null device stops the program.
        explicit CVFMAudioFeedBack(CUIAudioOutputDevice* device);
        void onAudioFeedback(bool pressed) override;
    };

    // A second device stops the program. Makes the packer of "UIIBeepTypes" and follows it.
    explicit CUIAudioOutputDevice(FwThread* thread);
    // Only the device itself may go (else the program stops).
    ~CUIAudioOutputDevice() override;

    static CUIAudioOutputDevice* getInstance() { return s_instance; }
    // The audio switch; true when it is not set (or there is no device).
    static bool isAudioOn();
    static void playSoundEvent(std::int32_t event);
    static void playSound(std::int32_t sound);
    // A new action (no reference taken for the caller), or null without a device.
    static UICI::IUIAction* createActionPlaySound(std::int32_t sound);

    const char* getHandlerName() const override { return "CUIAudioOutputDevice"; }
    PARI::CPublicParamSetPacker& getBeepTypes() const { return *m_beepTypes; }
    bool isTestSoundOn() const { return m_testSoundOn; }

    // The key-stroke action, the key-code handler and the audio-feedback callback.
    bool create() override;
    // Loads "UIIBeepTypes".
    bool readConfiguration() override;
    // Starts the statechart, then binds the key-code handler to the thread and starts it.
    bool startOnThread(FwThread* thread) override;
    // The click observer and the key sound from now on; completes at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void startThings() override {}
    // Lets the key-stroke action, the key-code handler and the audio-feedback callback go.
    void terminateThings() override;

    // A changed beep type plays as its preview; the change is kept as requested.
    PARI::ParameterConstPtr filterChange(const PARI::ParameterConstPtr& requested) override;
    void onMsgASLFabricMovedTooFast(ASLI::CMsgASLFabricMovedTooFast* message) override;

    // The test sound's states (inside started): idle, or beeping every 200 ms.
    void enterTestSound();
    void exitTestSound();
    std::int32_t onTestSoundIdle(std::int32_t eventId);
    std::int32_t onTestSound(std::int32_t eventId);

private:
    class CTestSoundLeaf;
    // Sends the request for the sound, repeat 1.
    void requestSound(std::int32_t sound);
    void playPreview(const PARI::ParameterConstPtr& parameter);

    static CUIAudioOutputDevice* s_instance;

    VFM::CKeyCodeHandler* m_keyCodeHandler = nullptr;
    CKeyStrokeAction* m_keyStrokeAction = nullptr;
    std::unique_ptr<PARI::CPublicParamSetPacker> m_beepTypes;
    std::unique_ptr<CVFMAudioFeedBack> m_audioFeedback;
    std::unique_ptr<FwState> m_testSoundIdle;
    std::unique_ptr<FwState> m_playTestSound;
    bool m_testSoundOn = false;
};

} // namespace UICUtil
