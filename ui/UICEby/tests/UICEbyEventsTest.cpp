// The embroidery controller's events: their ids and type tests, the design-changed event's own
// pool, and what an event that is deleted unhandled lets go of.
#include "ui/UICEby/UICEbyEvents.h"

#include "framework/MMU/CUntypedMemPool.h"
#include "messaging/MSBI/IMsg.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "ui/UICI/CUIConfirmationToken.h"
#include "ui/UICUtil/tests/UicUtilTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace UICEby;

using EbyEventsTest = uicutiltest::ModelFixture;

struct EventCase {
    std::int32_t id;
    std::function<FwEvent*()> make;
};

template <class Event>
EventCase eventCase(std::int32_t id)
{
    return {id, [] { return static_cast<FwEvent*>(new Event); }};
}

TEST_F(EbyEventsTest, EveryEventHasItsIdAndIsOfNoOtherType)
{
    const std::vector<EventCase> cases = {
        eventCase<evUICEbyInitialize>(11201),
        eventCase<evUICEbyDeInitialize>(11202),
        eventCase<evUICEbyTerminate>(11203),
        eventCase<evUICEbyDispatchMsg>(11204),
        eventCase<evUICEbyStart>(11205),
        eventCase<evUICEbyLoadDesign>(11206),
        eventCase<evUICEbySelectCatalogEntry>(11207),
        eventCase<evUICEbyNewDesign>(11208),
        eventCase<evUICEbyStitchOut>(11209),
        eventCase<evUICEbyEditDesign>(11210),
        eventCase<evUICEbyAddDesign>(11211),
        eventCase<evUICEbyStitchingStarted>(11212),
        eventCase<evUICEbyStitchingStoppedByUser>(11213),
        eventCase<evUICEbyHoopAttached>(11214),
        eventCase<evUICEbyNoHoopAttached>(11215),
        eventCase<evUICEbyDesignChanged>(11216),
        eventCase<evUICEbyCheckDesignOutline>(11217),
        eventCase<evUICEbyCheckDesignTopLeft>(11218),
        eventCase<evUICEbyCheckDesignTopRight>(11219),
        eventCase<evUICEbyCheckDesignBottomLeft>(11220),
        eventCase<evUICEbyCheckDesignBottomRight>(11221),
        eventCase<evUICEbyHoopMovingNotAllowed>(11222),
        eventCase<evUICEbyStitchingStoppedLayerFinished>(11223),
        eventCase<evUICEbyStitchingStoppedBeginSecured>(11224),
        eventCase<evUICEbyStitchingStoppedDesignFinished>(11225),
        eventCase<evUICEbyEscape>(11226),
        eventCase<evUICEbySelectTestDesign>(11227),
        eventCase<evUICEbySelectDesignByNumber>(11228),
        eventCase<evUICEbySkipStitches>(11229),
        eventCase<evUICEbyUndoSkipStitches>(11230),
        eventCase<evUICEbyOK>(11231),
        eventCase<evUICEbyMoveHoopToThreadingPosition>(11232),
        eventCase<evUICEbyAdjustThreadTension>(11233),
        eventCase<evUICEbySaveDesign>(11234),
        eventCase<evUICEbyWriteDesign>(11235),
        eventCase<evUICEbyDeleteDesign>(11236),
        eventCase<evUICEbyError>(11237),
        eventCase<evUICEbyUniqueEntryName>(11238),
        eventCase<evUICEbyThreadBreakage>(11239),
        eventCase<evUICEbyChangeThreadBrand>(11240),
        eventCase<evUICEbyStitchingStoppedNextStitchOutOfHoop>(11241),
        eventCase<evUICEbyHoopPosChanged>(11242),
        eventCase<evUICEbyStitchingStatus>(11243),
        eventCase<evUICEbyStopLayerSelected>(11244),
        eventCase<evUICEbyChangeStitchSettings>(11245),
        eventCase<evUICEbyNearestStitchSelected>(11246),
        eventCase<evUICEbyAddBastingStitches>(11247),
        eventCase<evUICEbyRemoveBastingStitches>(11248),
        eventCase<evUICEbyEndlessEbyFillHoop>(11249),
        eventCase<evUICEbyResequenceColorLayers>(11250),
        eventCase<evUICEbyCheckDesignCenter>(11251),
        eventCase<evUICEbyMode>(11252),
    };
    ASSERT_EQ(cases.size(), 52u);
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<FwEvent> event(c.make());
        EXPECT_EQ(event->getId(), c.id);
        EXPECT_EQ(event->getDestination(), nullptr);
        for (const EventCase& other : cases) {
            EXPECT_EQ(event->isTypeOf(other.id), other.id == c.id) << other.id;
        }
    }
    // The statechart tells the two answers of the screens apart by the type test.
    evUICEbyOK ok;
    EXPECT_FALSE(ok.isTypeOf(evUICEbyEscape::kId));
}

TEST_F(EbyEventsTest, EventsCarryTheirArguments)
{
    const evUICEbyStitchingStatus status(120, 3, 0, 0, 45, 900);
    EXPECT_EQ(status.getStitchIndex(), 120);
    EXPECT_EQ(status.getLayerIndex(), 3);
    EXPECT_EQ(status.getLayerTime(), 45);
    EXPECT_EQ(status.getTotalTime(), 900);
    const evUICEbyNearestStitchSelected nearest(10, 4, -5);
    EXPECT_EQ(nearest.getPrevious(), 10);
    EXPECT_EQ(nearest.getSelected(), 4);
    EXPECT_EQ(nearest.getDelta(), -5);
    const evUICEbyStopLayerSelected layer(1, 2);
    EXPECT_EQ(layer.getPrevious(), 1);
    EXPECT_EQ(layer.getCurrent(), 2);
    EXPECT_EQ(evUICEbySkipStitches(-100).getCount(), -100);
    EXPECT_TRUE(evUICEbyAddBastingStitches(true).getFlag());
    EXPECT_FALSE(evUICEbyResequenceColorLayers().getFlag());
    EXPECT_EQ(evUICEbyMode(3).getMode(), 3);
    EXPECT_EQ(evUICEbyUniqueEntryName("Design 2").getName(), "Design 2");
}

TEST_F(EbyEventsTest, DesignChangedEventsComeFromTheirOwnPoolAndFromTheHeapWhenItIsEmpty)
{
    MMU::CUntypedMemPool& pool = evUICEbyDesignChanged::getPool();
    EXPECT_STREQ(pool.getName(), "evUICEbyDesignChanged");
    ASSERT_EQ(pool.getUsedCount(), 0u) << "no design change outstanding";
    std::vector<FwEvent*> events;
    for (std::uint32_t i = 0; i < evUICEbyDesignChanged::kPoolSize + 2; ++i) {
        events.push_back(new evUICEbyDesignChanged);
        EXPECT_EQ(pool.getUsedCount(), std::min(i + 1, evUICEbyDesignChanged::kPoolSize));
    }
    for (FwEvent* event : events) {
        EXPECT_EQ(event->getId(), evUICEbyDesignChanged::kId);
        event->freeEvent();
    }
    EXPECT_EQ(pool.getUsedCount(), 0u);
}

class EbyEventsReader : public SDDI::CDeviceCatalogReader {
public:
    bool readObject(SERI::ISerializable&) override { return true; }
};
// Counts its references; never deleted (it lives on the test's stack).
class EbyEventsMessage : public MSBI::IMsg {
public:
    void addRef() const override { ++count; }
    void release() const override { --count; }
    const char* getName() const override { return "EbyEventsMessage"; }
    std::int32_t getId() const override { return 36; }
    void accept(MSBI::IMsgHandler&) const override {}
    mutable int count = 0;

protected:
    void free() const override {}
};
class EbyEventsWriter : public SDDI::CDeviceCatalogWriter {
public:
    bool writeObject(SERI::ISerializable&) override { return true; }
};

TEST_F(EbyEventsTest, AnEventDeletedUnhandledLetsGoOfWhatItCarries)
{
    const SDDI::DeviceCatalogReaderPtr reader(new EbyEventsReader);
    const SDDI::DeviceCatalogWriterPtr writer(new EbyEventsWriter);
    const PCC::CatalogNodePtr entry(new PCC::CCatalogEntry("Rose.dst"));
    {
        evUICEbyLoadDesign* load = new evUICEbyLoadDesign(reader, entry);
        evUICEbyWriteDesign* write = new evUICEbyWriteDesign(writer, entry);
        evUICEbySelectCatalogEntry* select = new evUICEbySelectCatalogEntry(entry);
        EXPECT_EQ(load->getReader().get(), reader.get());
        EXPECT_EQ(reader->getRefCount(), 2);
        EXPECT_EQ(writer->getRefCount(), 2);
        EXPECT_EQ(entry->getRefCount(), 4);
        load->freeEvent();
        write->freeEvent();
        select->freeEvent();
    }
    EXPECT_EQ(reader->getRefCount(), 1);
    EXPECT_EQ(writer->getRefCount(), 1);
    EXPECT_EQ(entry->getRefCount(), 1);

    // The bus message goes back with the event unless the statechart took it.
    EbyEventsMessage message;
    message.addRef();
    message.addRef();
    auto* dispatched = new evUICEbyDispatchMsg(&message);
    dispatched->freeEvent();
    EXPECT_EQ(message.count, 1);
    auto* taken = new evUICEbyDispatchMsg(&message);
    EXPECT_EQ(taken->takeMessage(), &message);
    taken->freeEvent();
    EXPECT_EQ(message.count, 1) << "the taker holds the reference";

    // The step's token completes when the event that carries the last handle goes.
    uicitest::ConfirmProbe step;
    auto* initialize = new evUICEbyInitialize(UICI::CUIConfirmationTokenHandle(new UICI::CUIConfirmationToken(&step)));
    EXPECT_EQ(step.done.load(), 0);
    initialize->freeEvent();
    EXPECT_EQ(step.done.load(), 1);
}

} // namespace
