#pragma once
// For the tests of the embroidery controller: the controller on the real UI thread over the real
// combined design and hoop model, on the manual tick; an EEPROM in memory; and the embroidery module
// played by a peer that notes what the controller sends it and answers as the module does (hoop
// status, stitching started, status and stopped).
#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "framework/statecharts/FwTickTimer.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPositionAndSetStitchIndex.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/EBYI/CMsgEBYRunningIsAllowed.h"
#include "machine/EBYI/CEBYStitches.h"
#include "machine/EBYI/CMsgEBYStitchData.h"
#include "machine/EBYI/CMsgEBYStitchingStarted.h"
#include "machine/EBYI/CMsgEBYStitchingStatus.h"
#include "machine/EBYI/CMsgEBYStitchingStopped.h"
#include "framework/MMU/CUntypedMemPool.h"
#include "persistence/FSAI/IEepromDevice.h"
#include "ui/UICEby/CUICEbyControl.h"
#include "ui/UICEby/CUICEbyEndlessEby.h"
#include "ui/UICEby/UICEbyEvents.h"
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"
#include "ui/UICI/CUIConfirmationToken.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ebyctltest {

// How many design-changed events are queued (their pool's blocks in use).
inline std::uint32_t evUICEbyDesignChangedUsed()
{
    return UICEby::evUICEbyDesignChanged::getPool().getUsedCount();
}

// The fixed words of an EEPROM; a missing word cannot be read.
class WordEeprom : public FSAI::IEepromDevice {
public:
    bool readFixedData(std::int32_t index, std::int32_t& value) override
    {
        const auto found = words.find(index);
        if (found == words.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    bool writeFixedData(std::int32_t index, std::int32_t value) override
    {
        words[index] = value;
        return true;
    }
    bool readParamData(std::string&) override { return false; }
    bool readServiceObject(std::uint32_t, std::string&, std::uint32_t) override { return false; }
    bool readServiceData(FSAI::CServiceData&) override { return false; }
    bool writeParamData(const std::string&) override { return false; }
    bool writeServiceObject(std::uint32_t, const std::string&) override { return false; }
    bool writeServiceData(const FSAI::CServiceData&) override { return false; }

    // Read and written under the device's lock.
    std::map<std::int32_t, std::int32_t> words;
};

// The embroidery module: notes each request as text, in order ("allowed 1", "data 412", "move x,y
// @i", "detect", "defined 4", "hoop x,y").
class ModulePeer
    : public EBYI::CMsgEBYRunningIsAllowed::CMsgEBYRunningIsAllowedReceiver,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver,
      public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionReceiver,
      public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
      public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopReceiver {
public:
    void onMsgEBYRunningIsAllowed(EBYI::CMsgEBYRunningIsAllowed* message) override
    {
        note("allowed " + std::to_string(message->getIsAllowed() ? 1 : 0));
    }
    void onMsgEBYStitchData(EBYI::CMsgEBYStitchData* message) override
    {
        const auto stitches = message->getStitches();
        note("data " + std::to_string(stitches.isNull() ? 0 : stitches->getStitchCount()));
    }
    void onMsgEBYMoveHoopToPositionAndSetStitchIndex(EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex* message) override
    {
        note("move " + std::to_string(message->getPositionX()) + "," + std::to_string(message->getPositionY()) + " @" +
             std::to_string(message->getStitchIndex()));
    }
    void onMsgEBYMoveHoopToPosition(EBYI::CMsgEBYMoveHoopToPosition* message) override
    {
        note("hoop " + std::to_string(message->getPositionX()) + "," + std::to_string(message->getPositionY()));
    }
    void onMsgEBYMoveToDefinedPosition(EBYI::CMsgEBYMoveToDefinedPosition* message) override
    {
        note("defined " + std::to_string(message->getPositionId()));
    }
    void onMsgEBYDetectHoop(EBYI::CMsgEBYDetectHoop*) override { note("detect"); }

    std::vector<std::string> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_seen, {});
    }
    // Only the requests whose text starts with the prefix.
    std::vector<std::string> take(const std::string& prefix)
    {
        std::vector<std::string> kept;
        for (std::string& seen : take()) {
            if (seen.rfind(prefix, 0) == 0) {
                kept.push_back(std::move(seen));
            }
        }
        return kept;
    }

    // The module's reports (on the thread that calls them).
    static void hoopStatus(std::int32_t type, std::int32_t x = 0, std::int32_t y = 0)
    {
        // Moving status 1: the hoop stands.
        EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(type, 1, x, y, false, false);
    }
    static void started() { EBYI::CMsgEBYStitchingStarted::CMsgEBYStitchingStartedSender().send(); }
    static void status(std::uint32_t stitch, std::int32_t layerTime, std::int32_t totalTime, std::uint32_t layer = 0)
    {
        EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender().send(stitch, layer, layerTime, totalTime);
    }
    static void stopped(std::int32_t reason)
    {
        EBYI::CMsgEBYStitchingStopped::CMsgEBYStitchingStoppedSender().send(reason);
    }

private:
    void note(std::string text)
    {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(text));
    }
    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

class ControlFixture : public ebytest::CombinedDesignFixture {
protected:
    using Control = UICEby::CUICEbyControl;
    // The hoop the tests choose (1000 x 1300) and the module's type for it.
    static constexpr std::int32_t kHoopIndex = 1;
    static constexpr std::int32_t kHoopType = 5;

    void SetUp() override
    {
        ebytest::CombinedDesignFixture::SetUp();
        eeprom = new WordEeprom;
        FSAI::IEepromDevice::setInstance(eeprom);
        ASSERT_TRUE(onUi([&] { peer = std::make_unique<ModulePeer>(); }));
    }
    void TearDown() override
    {
        if (control != nullptr) {
            EXPECT_TRUE(onUi([&] { control->terminate(); }));
            EXPECT_TRUE(settle());
        }
        EXPECT_TRUE(onUi([&] {
            peer.reset();
            endless.reset();
        }));
        // The catalog goes before the devices it holds.
        if (catalog != nullptr) {
            bringCatalogDown();
        }
        FSAI::IEepromDevice::deleteInstance();
        ebytest::CombinedDesignFixture::TearDown();
        // Process-wide: the next test starts as the program does.
        UICEby::CUICEbyControl::CModelCalibrateAllowed::setCalibrateAllowed(false);
        UICEby::CUICEbyCombinedDesign::s_designEditing = false;
    }

    // Makes the controller and takes it through create, initialise and start.
    void bringUpControl()
    {
        bool ok = false;
        ASSERT_TRUE(onUi([&] {
            endless = std::make_unique<UICEby::CUICEbyEndlessEby>(design, hoop);
            ok = endless->create();
            control = new Control(design, hoop, endless.get(), ui);
            ok = ok && control->create() && control->resolveRelations() && control->startOnThread(ui);
        }));
        ASSERT_TRUE(ok);
        uicitest::ConfirmProbe step;
        control->initialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
        ASSERT_TRUE(settle());
        ASSERT_EQ(step.done.load(), 1);
        control->start();
        ASSERT_TRUE(settle());
    }
    // A design of three stop layers of 50, 60 and 70 stitches (180 in all), in the chosen hoop.
    void loadZigzags()
    {
        ASSERT_TRUE(onUi([&] {
            ASSERT_TRUE(hoop->selectHoop(kHoopIndex, true));
            ebytest::addDesign(*design,
                               {ebytest::line(300, 400, 2, 1, 50), ebytest::line(400, 500, 2, 1, 60),
                                ebytest::line(500, 600, 2, 1, 70)},
                               "zigzags");
            design->notifyDesignChanged(true, 0);
        }));
        ASSERT_TRUE(settle());
    }
    // Runs the work on the UI thread and lets what follows from it run.
    void act(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(settle());
    }
    std::int32_t mode()
    {
        std::int32_t value = -2;
        EXPECT_TRUE(onUi([&] { value = control->getMode(); }));
        return value;
    }
    bool inState(Control::EState state)
    {
        bool in = false;
        EXPECT_TRUE(onUi([&] { in = control->isInState(state); }));
        return in;
    }
    // From editing with a loaded design to the idle page of the stitch-out.
    void stitchOutToIdle()
    {
        act([&] { control->stitchOut(); });
        ASSERT_TRUE(inState(Control::kDetectingHoop));
        act([&] { ModulePeer::hoopStatus(kHoopType); });
        finishRecalculation();
        ASSERT_TRUE(inState(Control::kStitchStopped)) << "mode " << mode();
    }
    // A recalculation that the design services run answers its end through the progress model.
    void finishRecalculation()
    {
        if (inState(Control::kStitchOutRecalculateStitches)) {
            act([&] { control->ok(); });
        }
    }
    // Machine time in whole ticks, each handled on the UI thread.
    void elapse(std::uint32_t ms)
    {
        const std::uint32_t tickMs = ticks.getTickMs();
        ASSERT_GT(tickMs, 0u);
        for (std::uint32_t t = 0; t < ms / tickMs; ++t) {
            ticks.tick();
        }
        ASSERT_TRUE(settle());
    }
    void setResumeWord(std::int32_t value)
    {
        FSAI::IEepromDevice::CAcquire access;
        eeprom->words[Control::kResumeStitchWord] = value;
    }
    std::int32_t resumeWord()
    {
        FSAI::IEepromDevice::CAcquire access;
        const auto found = eeprom->words.find(Control::kResumeStitchWord);
        return found == eeprom->words.end() ? -100 : found->second;
    }

    WordEeprom* eeprom = nullptr;
    std::unique_ptr<ModulePeer> peer;
    std::unique_ptr<UICEby::CUICEbyEndlessEby> endless;
    Control* control = nullptr;
};

} // namespace ebyctltest
