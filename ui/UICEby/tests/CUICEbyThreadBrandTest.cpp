// The colour charts: the chart line format, loading a chart, the code entry, following the current
// stop layer (brand match, switching to the chart of the layer's kind and brand) and mapping every
// stop layer to the nearest thread, over the factory archive "EmbroideryThreadCharts.zip" of a fresh
// machine root and over small charts in memory.
#include "ui/UICEby/CUICEbyThreadBrand.h"

#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IThreadData.h"
#include "persistence/PLA/testsupport/MemoryReader.h"
#include "serialisation/SERI/IFileContainer.h"
#include "ui/UICUtil/models/CUIModelFileContainer.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using ebytest::Layer;
using ebytest::line;
using ThreadList = UICEby::CUICEbyThreadBrand::CThreadList;

TEST(CUICEbyThreadBrandChartLine, ReadsTheSevenFieldsOfALine)
{
    struct Case {
        std::string line;
        bool made;
        const char* code;
        const char* brand;
        const char* name;
        int red, green, blue;
    };
    // "1,B," is 4 characters long, and 495 more make 499. The cut therefore falls right behind the
    // name, and the four fields after it are lost.
    const std::string longName(495, 'n');
    // Leading zeros leave the code, so "0001002" becomes "1002" and "000" becomes empty. Spaces
    // stay in the texts but are skipped before numbers. A colour is read as far as its digits go:
    // "9z" is 9, "red" and an empty field are 0. It is then kept in 8 bits: 300 - 256 = 44, -1
    // becomes 255 and 256 becomes 0. An empty field counts in the middle of a line, but not as the
    // seventh at its end.
    const Case cases[] = {
        {"0001002,Brand,Name,anything,255,250,250", true, "1002", "Brand", "Name", 255, 250, 250},
        {"12,B,N,x,1,2", false, "", "", "", 0, 0, 0},
        {"12,B,N,x,1,2,", false, "", "", "", 0, 0, 0},
        {"12,B,N,x,1,2,3,ignored,more", true, "12", "B", "N", 1, 2, 3},
        {"12, B , N ,x,  7,\t8, 9", true, "12", " B ", " N ", 7, 8, 9},
        {"12,B,N,x,red,,9z", true, "12", "B", "N", 0, 0, 9},
        {"12,B,N,x,300,-1,256", true, "12", "B", "N", 44, 255, 0},
        {"000,B,N,x,1,1,1", true, "", "B", "N", 1, 1, 1},
        // Cut at 499 characters: the seventh field falls off.
        {"1,B," + longName + ",x,1,2,3", false, "", "", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        ThreadList::CThread* thread = ThreadList::parseLine(c.line.data(), c.line.size());
        // Both outcomes are checked, and a thread that is missing although it should have been
        // made ends the test before it is used.
        ASSERT_EQ(thread != nullptr, c.made);
        if (thread == nullptr) {
            continue;
        }
        EXPECT_STREQ(thread->getNumber(), c.code);
        EXPECT_STREQ(thread->getBrand(), c.brand);
        EXPECT_STREQ(thread->getDescription(), c.name);
        EXPECT_EQ(thread->getRed(), c.red);
        EXPECT_EQ(thread->getGreen(), c.green);
        EXPECT_EQ(thread->getBlue(), c.blue);
        // parseLine() hands its caller a reference, which must be given back here.
        thread->release();
    }
}

// The brand works on the fixture's combined design, and its thread list is the object most tests
// look at. The test bodies run inside one onUi() call each, so the helpers below use the objects
// directly and must be called from there.
class CUICEbyThreadBrandTest : public ebytest::CombinedDesignFixture {
protected:
    void SetUp() override
    {
        CombinedDesignFixture::SetUp();
        ASSERT_TRUE(onUi([&] {
            brand = new UICEby::CUICEbyThreadBrand(design);
            // A failed assertion leaves only this lambda, before the list pointer is set.
            ASSERT_TRUE(brand->create());
            list = brand->getThreadList();
        }));
    }
    void TearDown() override
    {
        // The brand is still null when SetUp stopped before making it. Otherwise it is terminated
        // while the design it was built on still exists, before the base is taken down.
        if (brand != nullptr) {
            EXPECT_TRUE(onUi([&] { brand->terminate(); }));
        }
        CombinedDesignFixture::TearDown();
    }
    void load(const std::string& chart)
    {
        // The reader lives only for this call, so the whole chart has to be read before
        // loadChart() returns.
        platest::MemoryReader reader(chart);
        list->loadChart(&reader);
    }
    UEPI::IThreadData* layerThread(int index) { return design->getStopLayerAt(index)->getThreadData(); }
    // The archive lists its members in lower case.
    std::string chartFile() { return brand->getChartFileList()->getSelectedFileName(); }

    UICEby::CUICEbyThreadBrand* brand = nullptr;
    ThreadList* list = nullptr;
};

TEST_F(CUICEbyThreadBrandTest, EveryFactoryChartLoads)
{
    ASSERT_TRUE(onUi([&] {
        struct Chart {
            const char* member;
            std::size_t least, most;
        };
        // The counts are bounds and not exact numbers. The stone chart has to stay last, because
        // the check after the loop reads the list it leaves behind.
        const Chart charts[] = {
            {"Ambra.tch", 40, 60}, {"Kvdline.tch", 40, 60}, {"KvdPens.pch", 1, 60}, {"KvdStones.sch", 3, 60}};
        for (const Chart& chart : charts) {
            SCOPED_TRACE(chart.member);
            // A member of an archive is opened by the archive's name, a "|" and the member's name.
            SERI::IFileContainer::ReaderPtr reader = SERI::IFileContainer::CFactory::instance().openFile(
                std::string(UICEby::CUICEbyThreadBrand::kChartArchive) + "|" + chart.member);
            ASSERT_NE(reader.get(), nullptr);
            list->loadChart(reader.get());
            EXPECT_GE(list->getThreadCount(), chart.least);
            EXPECT_LE(list->getThreadCount(), chart.most);
            // The brand is the file's name, and codes are unique within a chart.
            const std::string name = chart.member;
            EXPECT_EQ(list->getChartBrand(), name.substr(0, name.find('.')));
            std::set<std::string> codes;
            for (std::size_t i = 0; i < list->getThreadCount(); ++i) {
                // insert() reports false in "second" for a code that is already in the set, which
                // exposes a duplicate.
                EXPECT_TRUE(codes.insert(list->getThreadAt(i)->getNumber()).second)
                    << list->getThreadAt(i)->getNumber();
            }
        }
        // The stone chart offers the three stone sizes; Kvdline's codes lose their leading zeros.
        EXPECT_NE(std::string(list->getThreadAt(list->getThreadCount() - 1)->getDescription()).find("SS16"),
                  std::string::npos);
        // Selecting a file loads its chart into the same list. indexOfCode() compares with the
        // stored code, which has lost its zeros, so "0010" is not found although the thread is
        // there as "10".
        brand->getChartFileList()->selectFile("Kvdline.tch");
        EXPECT_STREQ(list->getThreadAt(0)->getNumber(), "10");
        EXPECT_EQ(list->indexOfCode("0010"), -1);
    }));
}

TEST_F(CUICEbyThreadBrandTest, CreateLoadsTheFirstThreadChart)
{
    ASSERT_TRUE(onUi([&] {
        // create() has chosen the pattern and loaded a chart by itself, but it has not chosen a
        // thread: the index is still -1.
        EXPECT_EQ(brand->getChartFileList()->getPattern(), "*.tch");
        EXPECT_EQ(chartFile(), "ambra.tch");
        EXPECT_STREQ(list->getChartBrand(), "Ambra");
        EXPECT_EQ(list->getSelectedIndex(), -1);
        EXPECT_FALSE(list->isSelected());
    }));
}

TEST_F(CUICEbyThreadBrandTest, LoadingKeepsOneEntryPerLineAndAFailedChartKeepsTheList)
{
    ASSERT_TRUE(onUi([&] {
        load("1,A,One,-,1,1,1\r\n\r\n2,A,Two,-,2,2,2\r\r3,A,Three,-,3,3,3\n4,A,Short\n5,A,Last,-,5,5,5");
        ASSERT_EQ(list->getThreadCount(), 4u);
        EXPECT_STREQ(list->getThreadAt(2)->getDescription(), "Three");
        EXPECT_STREQ(list->getThreadAt(3)->getDescription(), "Last");
        // Without a reader the load fails and the four entries stay.
        list->loadChart(nullptr);
        EXPECT_EQ(list->getThreadCount(), 4u);
        // An entry shows "<code>. <name>".
        EXPECT_STREQ(list->getThreadAt(1)->getTextProvider()->getText(), "2. Two");
        // Valid values run from 0 to 3. The first one past the end and the -1 for "none" both give
        // no entry.
        EXPECT_EQ(list->entryForValue(4.0f), nullptr);
        EXPECT_EQ(list->entryForValue(-1.0f), nullptr);
    }));
}

TEST_F(CUICEbyThreadBrandTest, TheCodeEntrySelectsByTheTypedNumber)
{
    ASSERT_TRUE(onUi([&] {
        load("0001002,A,One,-,1,1,1\n7,A,Seven,-,7,7,7\n");
        UICUtil::CUIModelText* entry = list->getCodeEntryModel();
        struct Case {
            const char* typed;
            std::int32_t selected;
        };
        // Typed zeros are ignored too: "01002" finds the thread stored as "1002", unlike a direct
        // indexOfCode(). A code that is not in the chart takes the selection back to -1 instead of
        // keeping the last hit.
        const Case cases[] = {{"1002", 0}, {"7", 1}, {"01002", 0}, {"1003", -1}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // appendText() adds to what is there, so the text of the case before has to go first.
            entry->clear();
            entry->appendText(c.typed);
            EXPECT_EQ(list->getSelectedIndex(), c.selected);
        }
        // Choosing from the list clears the typed code.
        list->setValue(1.0f);
        EXPECT_STREQ(entry->getText(), "");
    }));
}

TEST_F(CUICEbyThreadBrandTest, ChoosingAThreadGivesItToTheCurrentStopLayerOnly)
{
    ASSERT_TRUE(onUi([&] {
        ebytest::addDesign(*design, {Layer(line(0, 0, 10, 0, 3)), Layer(line(0, 10, 10, 0, 3))});
        design->selectDesign(-1);
        // Layer 1 is made the current one, so that layer 0 can show that a choice leaves the other
        // layers alone.
        design->selectStopLayer(1);
        load("5,Chart,Five,-,50,60,70\n6,Chart,Six,-,1,2,3\n");
        // The value is the index in the list and not the code: 0 picks the thread with code 5.
        list->setValue(0.0f);
        EXPECT_EQ(list->getSelectedIndex(), 0);
        EXPECT_STREQ(layerThread(1)->getBrand(), "Chart");
        EXPECT_STREQ(layerThread(1)->getNumber(), "5");
        EXPECT_EQ(layerThread(1)->getRed(), 50);
        EXPECT_STREQ(layerThread(0)->getBrand(), "Default");
        // Outside the list: only the index changes.
        list->setValue(2.0f);
        EXPECT_EQ(list->getSelectedIndex(), 2);
        EXPECT_STREQ(layerThread(1)->getNumber(), "5");
        list->setValue(-1.0f);
        EXPECT_FALSE(list->isSelected());
        // 3,000,000,000 is more than a 32-bit signed index can hold (2,147,483,647) and ends as no
        // selection.
        list->setValue(3.0e9f);
        EXPECT_FALSE(list->isSelected());
    }));
}

TEST_F(CUICEbyThreadBrandTest, AStopLayerFollowsTheChartOfItsBrandAndKind)
{
    ASSERT_TRUE(onUi([&] {
        // The brand and the description are what this test varies. A "<paint>" or "<stone>" in the
        // description sets the kind of the layer.
        auto layer = [](const char* brandName, const char* description) {
            Layer made(line(0, 0, 10, 0, 3));
            made.brand = brandName;
            made.description = description;
            return made;
        };
        ebytest::addDesign(*design, {layer("ambra", "one"), layer("Amb", "two"), layer("", "three"),
                                     layer("Kvdline", "four"), layer("Nobody", "five"), layer("KvdPens", "<paint> pen"),
                                     layer("KvdStones", "<stone> SS16")});
        design->selectDesign(-1);
        // Codes the charts hold: Ambra 2007 (second), Kvdline 23 (second), pens 02, stones 017.
        const char* codes[] = {"2007", "2007", "2007", "23", "23", "02", "17"};
        // The codes are set before a layer is selected, because selecting a layer is what looks
        // its code up in the chart.
        for (int i = 0; i < 7; ++i) {
            layerThread(i)->setNumber(codes[i]);
        }
        struct Case {
            int layer;
            const char* file;
            std::int32_t selected;
        };
        // The order is part of the test, since the chart stays loaded from case to case: layer 4
        // finds "kvdline.tch" only because layer 3 chose it. The pen code "02" fails because the
        // list holds codes without leading zeros, while the stone code "17" is found. The last
        // case goes from stones back to a thread layer.
        const Case cases[] = {
            {0, "ambra.tch", 1},    // the brand differs in letter case only
            {1, "ambra.tch", 1},    // the layer's brand begins the chart's
            {2, "ambra.tch", 1},    // no brand matches every chart
            {3, "kvdline.tch", 1},  // the chart of the layer's brand is chosen
            {4, "kvdline.tch", -1}, // no chart of that brand: the chart stays, nothing selected
            {5, "kvdpens.pch", -1}, // a paint layer switches to the pen charts; "02" is no code there
            {6, "kvdstones.sch", 16}, {0, "ambra.tch", 1},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.layer);
            design->selectStopLayer(c.layer);
            EXPECT_EQ(chartFile(), c.file);
            EXPECT_EQ(list->getSelectedIndex(), c.selected);
        }
        // The return to layer 0 has also set the file pattern back from the stone charts to the
        // thread charts.
        EXPECT_EQ(brand->getChartFileList()->getPattern(), "*.tch");
    }));
}

TEST_F(CUICEbyThreadBrandTest, MapAllGivesEveryLayerTheNearestThreadOfTheChart)
{
    ASSERT_TRUE(onUi([&] {
        auto layer = [](std::uint8_t r, std::uint8_t g, std::uint8_t b, const char* brandName = "Default",
                        const char* description = "") {
            Layer made(line(0, 0, 10, 0, 3));
            made.red = r;
            made.green = g;
            made.blue = b;
            made.brand = brandName;
            made.description = description;
            return made;
        };
        // Layer 2 already carries the chart's brand and layer 4 is of another kind, so these two
        // must come out unchanged. The other three are to be matched by colour.
        ebytest::addDesign(*design, {layer(250, 10, 10), layer(0, 0, 100), layer(9, 9, 9, "Chart"),
                                     layer(100, 100, 100), layer(200, 200, 200, "Default", "<stone>")});
        design->selectDesign(-1);
        design->selectStopLayer(1);
        // Grey 100 lies as near to the two greys 90 and 110; the earlier one wins.
        load("1,Chart,Red,-,255,0,0\n2,Chart,Navy,-,0,0,128\n3,Chart,Grey90,-,90,90,90\n"
             "4,Chart,Grey110,-,110,110,110\n5,Chart,White,-,255,255,255\n");
        ThreadList::CActionMapAllDesignStopLayers* action = list->createActionMapAllDesignStopLayers();
        // The test holds a reference across execute() and gives it back afterwards.
        action->addRef();
        action->execute(0.0f);
        action->release();
        struct Want {
            const char* code;
            int red;
        };
        // 250,10,10 is nearest to Red and 0,0,100 to Navy. Layer 2 keeps its empty number and its
        // red of 9. Grey 100 is 10 away from both greys in each colour and takes code 3, the
        // earlier one.
        const Want wanted[] = {{"1", 255}, {"2", 0}, {"", 9}, {"3", 90}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_STREQ(layerThread(i)->getNumber(), wanted[i].code);
            EXPECT_EQ(layerThread(i)->getRed(), wanted[i].red);
        }
        // The stone layer is of another kind than the current thread layer: it keeps its thread.
        EXPECT_STREQ(layerThread(4)->getBrand(), "Default");
        // The selection follows the current layer: layer 1 now has code 2, which stands at index
        // 1.
        EXPECT_EQ(list->getSelectedIndex(), 1);
    }));
}

TEST_F(CUICEbyThreadBrandTest, TheFactoryChartColoursEveryStopLayer)
{
    ASSERT_TRUE(onUi([&] {
        std::vector<Layer> layers;
        for (int i = 0; i < 12; ++i) {
            Layer made(line(0, static_cast<float>(i * 10), 10, 0, 3));
            // Spreads the twelve layers over the colours: red climbs from 0 to 231, green falls
            // from 255 to 46, and blue jumps about, for instance 3 * 97 = 291, which wraps to 35.
            // Each value fits into 8 bits.
            made.red = static_cast<std::uint8_t>(i * 21);
            made.green = static_cast<std::uint8_t>(255 - i * 19);
            made.blue = static_cast<std::uint8_t>((i * 97) % 256);
            layers.push_back(made);
        }
        ebytest::addDesign(*design, layers);
        design->selectDesign(-1);
        design->selectStopLayer(0);
        // Calls the mapping directly; the test before goes through the action. The chart is the
        // one that create() loaded.
        list->mapAllDesignStopLayers();
        for (int i = 0; i < design->getStopLayerCount(); ++i) {
            SCOPED_TRACE(i);
            UEPI::IThreadData* thread = layerThread(i);
            EXPECT_STREQ(thread->getBrand(), "Ambra");
            // Looks the layer's code up in the chart again, so that the colours are compared with
            // the very entry the layer was given.
            const std::int32_t index = list->indexOfCode(thread->getNumber());
            // Must hold before the cast below, which would turn -1 into a huge index.
            ASSERT_GE(index, 0);
            ThreadList::CThread* entry = list->getThreadAt(static_cast<std::size_t>(index));
            EXPECT_EQ(thread->getRed(), entry->getRed());
            EXPECT_EQ(thread->getGreen(), entry->getGreen());
            EXPECT_EQ(thread->getBlue(), entry->getBlue());
        }
    }));
}

} // namespace
