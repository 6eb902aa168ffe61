#pragma once
// For the tests of the hoop model: the model on the real UI thread with the real hoop factory over
// a persistence whose hoops a test can tell apart by their size (hoop N is (1000 + N) x (2000 + N),
// a rectangle from its lower-left corner), or that holds no hoop at all; what the model sends to
// the embroidery module; the hoop callbacks it calls; and a screen that records what is drawn.
#include "framework/SYMI/CManagerSingleton.h"
#include "framework/THM/CThreadMGR.h"
#include "framework/statecharts/FwMainThread.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkRectangle.h"
#include "gui_kit/screen/GkScreen.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/HGD/CHoop.h"
#include "machine/HGD/CLine.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"
#include "machine/HGD/CTiberHoop.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "persistence/testsupport/TestPersistence.h"
#include "platform/testsupport/FactoryFiles.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UICEby/IUIEbyHoopCB.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace uicebytest {

// Hoop N is the rectangle (0, 0)-(1000 + N, 2000 + N), run clockwise, centred; shape may add to
// it (before the factory derives the edges). With missing set, no hoop loads; with factoryData
// every hoop is read from its import file of the factory data set, as the machine reads it. Notes
// every load as "<class> <number>". Loads run on the UI thread, the test reads between them.
class NumberedHoops : public platest::PersistenceStub {
public:
    static std::int32_t widthOf(std::int32_t number) { return 1000 + number; }
    static std::int32_t heightOf(std::int32_t number) { return 2000 + number; }

    bool loadObject(SERI::IComplexType& object, const char* className) override
    {
        auto* hoop = dynamic_cast<HGD::CHoop*>(&object);
        {
            std::lock_guard lock(m_mutex);
            m_loads.push_back(std::string(className) + " " + std::to_string(object.getObjectId()));
        }
        if (missing || hoop == nullptr) {
            return false;
        }
        if (factoryData) {
            return platest::readXmlenv(object, kvdtest::factoryFileText("V/Import/" + std::string(className) +
                                                                        std::to_string(object.getObjectId()) + ".xml"));
        }
        shapeRectangle(*hoop, object.getObjectId());
        if (auto* multi = dynamic_cast<HGD::CTiberHoop*>(hoop)) {
            for (HGD::CHoop* position :
                 {multi->getLowerHoop().get(), multi->getMiddleHoop().get(), multi->getUpperHoop().get()}) {
                shapeRectangle(*position, object.getObjectId());
            }
        }
        if (shape) {
            shape(*hoop);
        }
        return true;
    }
    std::vector<std::string> loads()
    {
        std::lock_guard lock(m_mutex);
        return m_loads;
    }

    bool missing = false;
    bool factoryData = false;
    std::function<void(HGD::CHoop&)> shape;

private:
    static void shapeRectangle(HGD::CHoop& hoop, std::int32_t number)
    {
        const auto w = static_cast<std::int16_t>(widthOf(number));
        const auto h = static_cast<std::int16_t>(heightOf(number));
        hoop.getSize()->setX(w);
        hoop.getSize()->setY(h);
        hoop.getHoopCentre()->setX(static_cast<std::int16_t>(w / 2));
        hoop.getHoopCentre()->setY(static_cast<std::int16_t>(h / 2));
        outline(hoop, {{0, 0}, {0, h}, {w, h}, {w, 0}});
    }

public:
    // Replaces the outline by the closed path through the corners, in their order: the first line
    // runs from the first corner to the second, the last back to the first.
    static void outline(HGD::CHoop& hoop, const std::vector<std::pair<int, int>>& corners)
    {
        hoop.getOutline()->clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const auto& from = corners[i];
            const auto& to = corners[(i + 1) % corners.size()];
            hoop.getOutline()->addLine(new HGD::CLine(point(from.first, from.second), point(to.first, to.second)));
        }
    }
    static HGD::CPoint point(int x, int y)
    {
        return HGD::CPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_loads;
};

// The hoop callbacks' calls, by short names, in order.
class HoopEvents : public UICEby::IUIEbyHoopCB {
public:
    void onHoopAttached() override { seen.emplace_back("attached"); }
    void onAttachedHoopChanged() override { seen.emplace_back("attachedChanged"); }
    void onHoopGeometryChanged() override { seen.emplace_back("geometry"); }
    void onHoopMoving() override { seen.emplace_back("moving"); }
    void onHoopMovingNotAllowed() override { seen.emplace_back("notAllowed"); }
    void onNoHoopAttached() override { seen.emplace_back("noHoop"); }
    void onHoopPosChanged() override { seen.emplace_back("position"); }
    void onHoopStopped() override { seen.emplace_back("stopped"); }
    void onHoopChanged() override { seen.emplace_back("hoopChanged"); }
    // The calls since the last take.
    std::vector<std::string> take() { return std::exchange(seen, {}); }

    std::vector<std::string> seen;
};

// What reaches the embroidery module and the condition list: "move x,y", "defined N", "detect",
// "violated N". Made, and read, on the UI thread.
class ModuleRequests : public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionReceiver,
                       public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
                       public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopReceiver,
                       public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver {
public:
    void onMsgEBYMoveHoopToPosition(EBYI::CMsgEBYMoveHoopToPosition* message) override
    {
        seen.push_back("move " + std::to_string(message->getPositionX()) + "," +
                       std::to_string(message->getPositionY()));
    }
    void onMsgEBYMoveToDefinedPosition(EBYI::CMsgEBYMoveToDefinedPosition* message) override
    {
        seen.push_back("defined " + std::to_string(message->getPositionId()));
    }
    void onMsgEBYDetectHoop(EBYI::CMsgEBYDetectHoop* /*message*/) override { seen.emplace_back("detect"); }
    void onMsgCCVConditionItemViolated(CCVI::CMsgCCVConditionItemViolated* message) override
    {
        seen.push_back("violated " + std::to_string(static_cast<int>(message->getItem())));
    }
    std::vector<std::string> take() { return std::exchange(seen, {}); }

    std::vector<std::string> seen;
};

// The primitives the hoop drawing uses, with their pixels, colour sets and widths.
class HoopScreen : public GkScreen {
public:
    struct Shape {
        std::string kind;
        std::vector<GkPosition> points;
        GkDrawColor colour;
        std::int16_t width;
    };
    HoopScreen() : GkScreen(GkRectangle(0, 0, 479, 271)) {}
    void BeginDraw(const GkThing* /*thing*/) override {}
    void EndDraw() override {}
    void Line(const GkThing* /*thing*/, std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
              const GkDrawColor& colour, std::int16_t width) override
    {
        shapes.push_back({"line", {GkPosition(x1, y1), GkPosition(x2, y2)}, colour, width});
    }
    void Rectangle(const GkThing* /*thing*/, const GkRectangle& rect, const GkDrawColor& colour,
                   std::int16_t width) override
    {
        shapes.push_back({"rectangle", corners(rect), colour, width});
    }
    void Polygon(const GkThing* /*thing*/, const GkPosition* points, std::int16_t count, const GkDrawColor& colour,
                 std::int16_t width) override
    {
        shapes.push_back({"polygon", std::vector<GkPosition>(points, points + count), colour, width});
    }
    void Ellipse(const GkThing* /*thing*/, const GkRectangle& bounds, GkDrawColor colour, std::int16_t width) override
    {
        shapes.push_back({"ellipse", corners(bounds), colour, width});
    }
    std::vector<Shape> take() { return std::exchange(shapes, {}); }

    std::vector<Shape> shapes;

private:
    static std::vector<GkPosition> corners(const GkRectangle& rect)
    {
        return {GkPosition(rect.left, rect.top), GkPosition(rect.right, rect.bottom)};
    }
};

class HoopModelFixture : public uicutiltest::ModelFixture {
protected:
    void SetUp() override
    {
        uicutiltest::ModelFixture::SetUp();
        THM::CThreadMGR::instance()->registerThreadOwner(&hoops);
        THM::CThreadMGR::instance()->registerThreadOwner(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::setInstance(&hoops);
        SYMI::CManagerSingleton<EXMI::IExmMGR>::setInstance(&exceptions);
        ASSERT_TRUE(drain(FwDefaultThread::instance(false)));
        ASSERT_TRUE(onUi([this] {
            model = new UICEby::CUICEbyModelHoop(ui);
            requests = std::make_unique<ModuleRequests>();
            model->addHoopCB(&events);
            model->addObserver(&observer);
        }));
        ASSERT_TRUE(bringUp(*model));
    }
    void TearDown() override
    {
        if (model != nullptr) {
            EXPECT_TRUE(onUi([this] {
                model->removeObserver(&observer);
                model->removeHoopCB(&events);
            }));
            EXPECT_TRUE(bringDown(*model));
            EXPECT_TRUE(onUi([this] { delete model; }));
        }
        EXPECT_TRUE(onUi([this] { requests.reset(); }));
        SYMI::CManagerSingleton<EXMI::IExmMGR>::clearInstanceIf(&exceptions);
        SYMI::CManagerSingleton<PLAI::IPersistenceMGR>::clearInstanceIf(&hoops);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&exceptions);
        THM::CThreadMGR::instance()->unregisterThreadOwner(&hoops);
        uicutiltest::ModelFixture::TearDown();
    }

    // The module's hoop status, received on the UI thread.
    void status(std::int32_t hoopType, std::int32_t moving, std::int32_t x = 0, std::int32_t y = 0,
                bool xSensor = false, bool ySensor = false)
    {
        ASSERT_TRUE(onUi([&] {
            EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusSender().send(hoopType, moving, x, y, xSensor, ySensor);
        }));
        ASSERT_TRUE(settle());
    }
    // Runs the work on the UI thread and lets what it sent arrive.
    void onUiSettled(const std::function<void()>& work)
    {
        ASSERT_TRUE(onUi(work));
        ASSERT_TRUE(settle());
    }
    // The calls of the hoop callbacks and the module's requests since the last take.
    std::vector<std::string> takeEvents()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = events.take(); }));
        return taken;
    }
    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> taken;
        EXPECT_TRUE(onUi([&] { taken = requests->take(); }));
        return taken;
    }

    NumberedHoops hoops;
    exmitest::RecordingExmMGR exceptions;
    UICEby::CUICEbyModelHoop* model = nullptr;
    std::unique_ptr<ModuleRequests> requests;
    HoopEvents events;
    uicutiltest::CountingObserver observer;
};

} // namespace uicebytest
