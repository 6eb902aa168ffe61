// The audio output: which touches, keys and machine events ask for which sound, the audio switch,
// the preview of a changed beep type and the test sound in machine time.
#include "ui/UICUtil/CUIAudioOutputDevice.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "host_link/AODI/CMsgAODStartPlayingWaveFile.h"
#include "machine/ASLI/CMsgASLFabricMovedTooFast.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UIF/widgets/CUIFPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

using UICUtil::CUIAudioOutputDevice;

// Notes the sounds asked for.
class AodSounds : public AODI::CMsgAODStartPlayingWaveFile::CMsgAODStartPlayingWaveFileReceiver {
public:
    void onStartPlayingWaveFile(AODI::CMsgAODStartPlayingWaveFile* message) override
    {
        std::lock_guard lock(m_mutex);
        m_sounds.push_back(message->getSoundEnum());
        // Checked for every sound that arrives in any test: it is played once and chosen by
        // number, with no file name. EXPECT notes a failure and lets the delivery finish.
        EXPECT_EQ(message->getRepeat(), 1U);
        EXPECT_TRUE(message->getFileName().empty());
    }
    std::vector<std::int32_t> take()
    {
        std::lock_guard lock(m_mutex);
        std::vector<std::int32_t> sounds;
        sounds.swap(m_sounds);
        return sounds;
    }

private:
    std::mutex m_mutex;
    std::vector<std::int32_t> m_sounds;
};

class AodDevice : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        // Installed before the base set-up and the device, so that timers made from here on follow
        // the ticks of the test and not real time.
        ASSERT_TRUE(FwTickTimerFactoryHook::install(&ticks));
        uicutiltest::ModelFixture::SetUp();
        ASSERT_TRUE(onUi([this] {
            device = std::make_unique<CUIAudioOutputDevice>(nullptr);
            sounds = std::make_unique<AodSounds>();
            // The beep types the user chose, as "UIIBeepTypes" holds them once loaded.
            std::int32_t beep = 1;
            // Gives 85 to 88 the beep types 1 to 4 and 93 to 96 the types 5 to 8. The types
            // differ, so a sound heard later shows which parameter it came from.
            for (std::uint16_t id : {85, 86, 87, 88, 93, 94, 95, 96}) setBeep(id, beep++);
            setBeep(110, 12);
            setBeep(CUIAudioOutputDevice::kFabricMovedTooFastBeep, 0);
        }));
        ASSERT_TRUE(bringUp(*device));
        device->start();
        ASSERT_TRUE(settle());
    }
    void TearDown() override
    {
        // The empty handle means that nobody waits for a confirmation; the settling after each
        // step takes that part. The device is deleted last, on the UI thread where it was made.
        ASSERT_TRUE(onUi([this] { device->deInitialize(UICI::CUIConfirmationTokenHandle()); }));
        ASSERT_TRUE(settle());
        device->terminate();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(onUi([this] {
            device.reset();
            sounds.reset();
        }));
        uicutiltest::ModelFixture::TearDown();
    }
    // Puts the parameter into the set with the TEMP value (UI thread).
    template <class Value>
    void setValue(std::uint16_t id, Value value)
    {
        PARI::ParameterPtr parameter(new PARI::CParameter(id));
        parameter->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
        // The value goes straight into the device's parameter set and does not pass
        // filterChange(), so setting a beep type here does not itself make a preview sound.
        device->getBeepTypes().getParameterSet().insertParameter(parameter);
    }
    void setBeep(std::uint16_t id, std::int32_t beep) { setValue(id, beep); }
    void audio(bool on)
    {
        ASSERT_TRUE(onUi([&] { setValue(CUIAudioOutputDevice::kAudioOn, on); }));
    }
    std::vector<std::int32_t> heard()
    {
        EXPECT_TRUE(settle());
        return sounds->take();
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        // The division cuts off a remainder: with a tick of 10 ms, 190 ms makes 19 ticks. Settling
        // after each tick lets the device handle one expiry before time moves on.
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
            ASSERT_TRUE(settle());
        }
    }

    FwManualTickTimerFactory ticks;
    std::unique_ptr<CUIAudioOutputDevice> device;
    std::unique_ptr<AodSounds> sounds;
};

TEST_F(AodDevice, ATouchedWidgetBeepsWithTheEventOfItsCardValue)
{
    ASSERT_TRUE(onUi([] {
        UIF::CUIFPanel presserFoot(0, 0, 10, 10, 0, 0);
        presserFoot.setCardValue(5);
        UIF::CUIFWidget::runGlobalActionCBs(&presserFoot); // as a touch does
        UIF::CUIFPanel alarm(0, 0, 10, 10, 0, 0);
        alarm.setCardValue(9); // card value 9.5 counts as 9 as well
        UIF::CUIFWidget::runGlobalActionCBs(&alarm);
        UIF::CUIFWidget::runGlobalActionCBs(nullptr); // no widget: event 0
    }));
    // Card value 5 leads to the beep type stored for 93, which is 5, and event 0 to the one stored
    // for 86, which is 2. The alarm widget between them adds nothing.
    EXPECT_EQ(heard(), (std::vector<std::int32_t>{5, 2})) << "event 9 with beep type 0 is silent";
    ASSERT_TRUE(onUi([this] { setBeep(85, 13); })); // a beep type beyond 12 is silent
    ASSERT_TRUE(onUi([] { CUIAudioOutputDevice::playSoundEvent(1); }));
    EXPECT_TRUE(heard().empty());

    ASSERT_TRUE(onUi([this] { setBeep(CUIAudioOutputDevice::kFabricMovedTooFastBeep, 3); }));
    ASSERT_TRUE(onUi([] { ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastSender().send(); }));
    // The sound is 12 although the beep type was set to 3, so for this event the stored type is
    // not itself the sound number.
    EXPECT_EQ(heard(), std::vector<std::int32_t>{12});
}

TEST_F(AodDevice, TheAudioSwitchSilencesAllButTheAlarm)
{
    audio(false);
    ASSERT_TRUE(onUi([this] {
        setBeep(CUIAudioOutputDevice::kFabricMovedTooFastBeep, 3);
        UIF::CUIFWidget::runGlobalActionCBs(nullptr);
        ASLI::CMsgASLFabricMovedTooFast::CMsgASLFabricMovedTooFastSender().send();
        for (std::int32_t sound = 0; sound <= 13; ++sound) {
            // The number that starts the test sound is left out, because it would begin a
            // repeating beep and not ask for a single sound.
            if (sound != CUIAudioOutputDevice::kTestSoundOn) CUIAudioOutputDevice::playSound(sound);
        }
    }));
    // The one 9 comes from the loop, which asks for it directly. The null widget and the fabric
    // message are silenced by the switch, even with the fabric beep type set.
    EXPECT_EQ(heard(), std::vector<std::int32_t>{9});
    EXPECT_FALSE(CUIAudioOutputDevice::isAudioOn());

    audio(true);
    ASSERT_TRUE(onUi([] {
        for (std::int32_t sound = 0; sound <= 13; ++sound) {
            if (sound != CUIAudioOutputDevice::kTestSoundOn) CUIAudioOutputDevice::playSound(sound);
        }
    }));
    // With the switch on, 1 to 9 and 12 are played. The 0, the 13 and the number that ends the
    // test sound ask for nothing.
    EXPECT_EQ(heard(), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 12}));
}

TEST_F(AodDevice, AChangedBeepTypeIsPreviewedAndKeptAsRequested)
{
    audio(false);
    const std::vector<std::int32_t> values = {3, 9, 10, 11};
    ASSERT_TRUE(onUi([&] {
        for (std::int32_t value : values) {
            PARI::ParameterPtr requested(new PARI::CParameter(85));
            requested->setTempValue(PARI::VariantPtr(new PARI::CVariant(value)));
            const PARI::ParameterConstPtr kept = device->filterChange(PARI::ParameterConstPtr(requested));
            // The same object comes back, so the filter uses the request for the preview but
            // neither replaces nor rejects it, even for 10 and 11.
            EXPECT_EQ(kept.get(), requested.get());
        }
    }));
    EXPECT_EQ(heard(), std::vector<std::int32_t>{9}) << "only the alarm sounds with the switch off";
    EXPECT_FALSE(device->isTestSoundOn()) << "10 switched the test sound on, 11 off again";
}

TEST_F(AodDevice, TheTestSoundBeepsEvery200MsUntilSwitchedOff)
{
    audio(false); // the test sound ignores the switch
    UICI::IUIAction* on = nullptr;
    UICI::IUIAction* off = nullptr;
    ASSERT_TRUE(onUi([&] {
        on = CUIAudioOutputDevice::createActionPlaySound(CUIAudioOutputDevice::kTestSoundOn);
        off = CUIAudioOutputDevice::createActionPlaySound(CUIAudioOutputDevice::kTestSoundOff);
        on->addRef();
        off->addRef();
        on->run(nullptr);
    }));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(device->isTestSoundOn());
    elapse(190);
    EXPECT_TRUE(heard().empty()) << "the first beep comes 200 ms after the start";
    // The split into 190 and 10 ms pins the first beep to the 200 ms mark.
    elapse(10);
    EXPECT_EQ(heard(), std::vector<std::int32_t>{1});
    ASSERT_TRUE(onUi([&] { on->run(nullptr); })); // on again: not taken, the beeping goes on
    // Again a full 200 ms gives exactly one beep, so the repeated start has not set up a second
    // beep alongside the first.
    elapse(200);
    EXPECT_EQ(heard(), std::vector<std::int32_t>{1});
    ASSERT_TRUE(onUi([&] { off->run(nullptr); }));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(device->isTestSoundOn());
    // There would be time for two more beeps here, so silence shows that the timer has stopped.
    elapse(400);
    EXPECT_TRUE(heard().empty());
    ASSERT_TRUE(onUi([&] {
        on->release();
        off->release();
    }));
}

} // namespace
