#pragma once
// For the tests of the stitch road: the axis bench with the framework's ticks driven by hand, the
// factory configuration (keys changeable), a processor that hands out scripted commands and a
// controller core that records its calls and can restart the combination at once. The distributor
// and the clock generator are made on the controller thread; every step runs there.
#include "sewing_controller/SWC/core/CSWCHelper.h"
#include "sewing_controller/SWC/road/CSwcClockGenerator.h"
#include "sewing_controller/SWC/core/CSwcConfiguration.h"
#include "sewing_controller/SWC/road/CSwcCoordDistributor.h"
#include "sewing_controller/SWC/tests/SwcAxisTestSupport.h"
#include "sewing_controller/testsupport/RecordingSewingController.h"
#include "sewing_controller/testsupport/ScriptedSewingProcessor.h"

#include "framework/statecharts/FwManualTickTimerFactory.h"
#include "messaging/MSGI/CMyTimerFactory.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CXMLENV2ObjStreamer.h"
#include "stitch_processor/USP/commands/CUspDualLayeredCommand.h"

#include <deque>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace swctest {

// A command of the kind with the needle position and the feed (millimetres).
inline USPI::DualLayeredCommandPtr roadCommand(std::int32_t kind, double needle, double feedX, double feedY)
{
    return USP::CUspDualLayeredCommand::create(kind, needle, needle, feedY, feedX);
}

// Hands out the commands given, one a fetch, then null; answers the command pair as given.
class CommandProcessor : public ScriptedSewingProcessor {
public:
    std::deque<USPI::DualLayeredCommandPtr> commands;
    bool supplyStopped = false;
    int fetches = 0;
    std::vector<float> lengthsY;
    int pairRequests = 0;
    // The command pair answered to getBoundaryCommands.
    USPI::DualLayeredCommandPtr pairAbsolute;
    USPI::DualLayeredCommandPtr pairRelative;

    DualLayeredCommandPtr getNextUspDualLayeredCommand(const DualLayeredCommandPtr&) override
    {
        ++fetches;
        if (commands.empty()) {
            return {};
        }
        DualLayeredCommandPtr next = commands.front();
        commands.pop_front();
        return next;
    }
    bool isCombinationEmpty() override { return supplyStopped; }
    // The step to the relative layer gives a command of this kind.
    std::int32_t relativeStepKind = 21;
    DualLayeredCommandPtr testPresetCommandB(DualLayeredCommandPtr& command) override
    {
        if (!command.isNull()) {
            command->setCommandType(relativeStepKind);
        }
        return {};
    }
    void setGeneratorOption(float length) override { lengthsY.push_back(length); }
    void getBoundaryCommands(DualLayeredCommandPtr& absolute, DualLayeredCommandPtr& relative, bool,
                             const DualLayeredCommandPtr&, std::int32_t) override
    {
        ++pairRequests;
        absolute = pairAbsolute;
        relative = pairRelative;
    }
};

// Records its calls; restarts the combination at once on rewind when told to.
class RestartingController : public RecordingSewingController {
public:
    SWC::CSwcCoordDistributor* restartInto = nullptr;
    float needleBarMargin = 0.0f;

    void rewind(std::int32_t type) override
    {
        RecordingSewingController::rewind(type);
        if (restartInto != nullptr) {
            restartInto->startCurrentCombination();
        }
    }
    float getRestrictedRangeXTolerance() override { return needleBarMargin; }
};

class RoadBench : public AxisBench {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MSGI::CMyTimerFactory::install(&ticks));
        AxisBench::SetUp();
        configure({});
        core.processor = &processor;
        onController([&] { SWC::CSWCHelper::setUniversalSewingProcessor(&processor); });
    }
    void TearDown() override
    {
        clock.reset();
        distributor.reset();
        configuration.reset();
        AxisBench::TearDown();
    }

    // The factory configuration with the keys given replaced ("Key" -> "text").
    void configure(const std::vector<std::pair<std::string, std::string>>& keys)
    {
        std::string text = kvdtest::factoryFileText("V/Config/Machine/SWC/CSwcConfiguration1.xml");
        for (const auto& [key, value] : keys) {
            text = std::regex_replace(text, std::regex("<" + key + ">[^<]*</" + key + ">"),
                                      "<" + key + ">" + value + "</" + key + ">");
        }
        configuration = makeOn<SWC::CSwcConfiguration>(controller, controller);
        onController([&] {
            SERI::CStringBufferReader reader(text.data(), static_cast<std::int32_t>(text.size()));
            SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
            streamer.streamComplexType(*configuration);
            EXPECT_EQ(streamer.getStatus(), SERI::kStreamGood);
        });
        core.configuration = configuration.get();
    }
    // The distributor (started) and, when asked, the clock generator on the trigger window.
    void makeRoad(bool withClock = false)
    {
        distributor =
            makeOn<SWC::CSwcCoordDistributor>(controller, static_cast<SWC::ISewingController*>(&core), controller);
        onController([&] { EXPECT_TRUE(distributor->startBehavior()); });
        if (withClock) {
            clock = makeOn<SWC::CSwcClockGenerator>(controller, static_cast<SWC::ISewingController*>(&core),
                                                    distributor.get(), controller);
            onController([&] {
                EXPECT_TRUE(clock->startBehavior());
                clock->registerWindow();
            });
        }
        onController([&] { core.take(); });
        processor.fetches = 0; // the distributor primes its command with one fetch
    }
    // The needle (±4.5 mm, 100 steps a millimetre), the feed Y (±6 mm) and the upper feed listen.
    void attachNeedleAndFeeds()
    {
        attachNeedlePositionX();
        reportNeedlePositionX(0, -450, 450, 4.5f);
        attachFabricFeedY();
        reportFabricFeedY(0.0, -6.0f, 6.0f);
        attachUpperFeedY();
        reportUpperFeedY(0.0, -5.0f, 5.0f);
    }
    void publishVector(std::uint16_t id, const std::vector<double>& values)
    {
        publish(PARI::ParameterConstPtr(new PARI::CParameter(id, PARI::VariantPtr(new PARI::CVariant(values)))));
    }
    // The calls of the core with that name at their start.
    std::vector<std::string> coreCalls(const std::string& name)
    {
        std::vector<std::string> found;
        onController([&] {
            for (const std::string& call : core.take()) {
                if (call.rfind(name, 0) == 0) {
                    found.push_back(call);
                }
            }
        });
        return found;
    }
    // Ticks, then lets the controller thread handle what they queued.
    void tick(std::uint32_t count)
    {
        ticks.tick(count);
        onController([] {});
    }

    static inline FwManualTickTimerFactory ticks;
    CommandProcessor processor;
    RestartingController core;
    msgitest::OnThreadPtr<SWC::CSwcConfiguration> configuration;
    msgitest::OnThreadPtr<SWC::CSwcCoordDistributor> distributor;
    msgitest::OnThreadPtr<SWC::CSwcClockGenerator> clock;
};

} // namespace swctest
