// The snapshot files of the combination under edit: a combination written by one object tree is
// restored by a fresh one (a new design manager, combined design and hoop model over the same
// machine root, as after a restart) to the same extents and hoop; the recorded point skips the
// basting stitches; a missing, damaged or foreign file ends the restore where the file fails.
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IThreadData.h"
#include "persistence/SDDI/tests/FileSizeLimit.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/IStreamer.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using ebytest::Layer;
using ebytest::line;
using UICEby::CUICEbyCombinedDesign;

struct Extent {
    std::int32_t left, right, bottom, top;
    bool operator==(const Extent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Extent& e)
{
    return out << "(" << e.left << ".." << e.right << ", " << e.bottom << ".." << e.top << ")";
}

class CUICEbyCombinedDesignSnapshotTest : public ebytest::CombinedDesignFixture {
protected:
    // Three designs of four stop layers, off the origin, in hoop 2.
    void makeThreeDesigns()
    {
        ASSERT_TRUE(onUi([&] {
            Layer red(line(300, 400, 20, 10, 12));
            red.red = 200;
            red.brand = "Ambra";
            Layer blue(line(350, 420, -15, 25, 9));
            blue.blue = 180;
            ebytest::addDesign(*design, {red, blue}, "first");
            Layer green(line(900, 250, 30, -12, 15));
            green.green = 160;
            ebytest::addDesign(*design, {green}, "second");
            ebytest::addDesign(*design, {Layer(line(500, 1100, 11, 11, 20))}, "third");
            hoop->selectHoop(2, true);
            design->selectDesign(-1);
        }));
    }
    Extent extent()
    {
        Extent e{};
        EXPECT_TRUE(onUi([&] {
            const UEPI::CDesignRect r = design->getExtent(nullptr);
            e = {r.left, r.right, r.bottom, r.top};
        }));
        return e;
    }
    // A restart: the combined design, the design services and the hoop model made anew over the
    // same machine root.
    void freshObjectTree()
    {
        ASSERT_TRUE(onUi([&] {
            design->removeDesignCB(&follower);
            design->getUepCombinedDesign()->clear();
            design->terminate();
            design = nullptr;
        }));
        bringHoopDown();
        ASSERT_TRUE(settle());
        UEPI::IUepMGR::destroyInstance();
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR);
        bringHoopUp();
        ASSERT_TRUE(onUi([&] {
            design = new CUICEbyCombinedDesign;
            design->setModelHoop(hoop);
            ASSERT_TRUE(design->create());
            ASSERT_TRUE(design->resolveRelations());
            design->addDesignCB(&follower);
        }));
    }
    std::int32_t restore()
    {
        std::int32_t answer = -2;
        EXPECT_TRUE(onUi([&] { answer = design->restoreSnapshot(); }));
        return answer;
    }
    std::filesystem::path workFile(const char* name) { return root / "work" / name; }
    std::string bytesOf(const char* name)
    {
        std::ifstream file(workFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    void writeBytes(const char* name, const std::string& bytes)
    {
        std::ofstream(workFile(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // A position file of our own: version, hoop, x, y.
    void writePosition(std::int32_t version, std::int32_t hoopNumber, std::int32_t x, std::int32_t y)
    {
        ASSERT_TRUE(onUi([&] {
            SERI::CTextFileOutput output(0, CUICEbyCombinedDesign::kSnapshotPositionFile, SERI::kFormatXmlenv);
            SERI::ISerContext& context = output.getContext();
            SERI::addSimple(context, "Version", version);
            SERI::addSimple(context, "Hoop", hoopNumber);
            SERI::addSimple(context, "X", x);
            SERI::addSimple(context, "Y", y);
            output.flush();
        }));
    }
    // What the position file holds: version, hoop, x, y.
    std::vector<std::int32_t> readPosition()
    {
        std::vector<std::int32_t> values(4, -99);
        EXPECT_TRUE(onUi([&] {
            SERI::CTextFileInput input(CUICEbyCombinedDesign::kSnapshotPositionFile, SERI::kFormatXmlenv);
            SERI::ISerContext& context = input.getContext();
            SERI::addSimple(context, "Version", values[0]);
            SERI::addSimple(context, "Hoop", values[1]);
            SERI::addSimple(context, "X", values[2]);
            SERI::addSimple(context, "Y", values[3]);
            EXPECT_EQ(input.getStatus(), SERI::kStreamGood);
        }));
        return values;
    }
};

TEST_F(CUICEbyCombinedDesignSnapshotTest, ThreeDesignsRestoreInAFreshObjectTreeToTheSameExtents)
{
    makeThreeDesigns();
    const Extent before = extent();
    std::vector<std::string> threads;
    ASSERT_TRUE(onUi([&] {
        design->saveSnapshot();
        for (int i = 0; i < design->getStopLayerCount(); ++i) {
            UEPI::IThreadData* t = design->getStopLayerAt(i)->getThreadData();
            threads.push_back(std::string(t->getBrand()) + " " + std::to_string(t->getRed()) + " " +
                              std::to_string(t->getGreen()) + " " + std::to_string(t->getBlue()));
        }
    }));
    EXPECT_EQ(readPosition(), (std::vector<std::int32_t>{2, 2, 300, 400}));

    freshObjectTree();
    ASSERT_TRUE(onUi([&] { ASSERT_TRUE(design->isEmpty()); }));
    follower.take();
    EXPECT_EQ(restore(), 2);
    EXPECT_EQ(extent(), before);
    ASSERT_TRUE(onUi([&] {
        EXPECT_EQ(hoop->getValue(), 2.0f);
        EXPECT_EQ(design->getSelectedDesignIndex(), -1);
        EXPECT_FALSE(design->isStopLayerMode());
        ASSERT_EQ(design->getStopLayerCount(), static_cast<std::int32_t>(threads.size()));
        for (int i = 0; i < design->getStopLayerCount(); ++i) {
            UEPI::IThreadData* t = design->getStopLayerAt(i)->getThreadData();
            EXPECT_EQ(std::string(t->getBrand()) + " " + std::to_string(t->getRed()) + " " +
                          std::to_string(t->getGreen()) + " " + std::to_string(t->getBlue()),
                      threads[static_cast<std::size_t>(i)]);
        }
        EXPECT_NE(design->findDesignEntry(design->getUepCombinedDesign()), nullptr);
    }));
    const std::vector<std::string> heard = follower.take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "changed 1 0"), heard.end());
}

TEST_F(CUICEbyCombinedDesignSnapshotTest, ASnapshotThatTheDiskCannotTakeLeavesTheLastOneWhole)
{
    makeThreeDesigns();
    ASSERT_TRUE(onUi([&] { design->saveSnapshot(); }));
    const std::string designs = bytesOf(CUICEbyCombinedDesign::kSnapshotDesignsFile);
    const std::string position = bytesOf(CUICEbyCombinedDesign::kSnapshotPositionFile);
    ASSERT_GT(position.size(), 16U);
    {
        const sdditest::CFileSizeLimit disk(16);
        ASSERT_TRUE(onUi([&] { design->saveSnapshot(); }));
    }
    EXPECT_EQ(bytesOf(CUICEbyCombinedDesign::kSnapshotDesignsFile), designs);
    EXPECT_EQ(bytesOf(CUICEbyCombinedDesign::kSnapshotPositionFile), position);
    for (const auto& item : std::filesystem::directory_iterator(root / "work")) {
        EXPECT_NE(item.path().filename().string().rfind("~kvd-tmp", 0), 0U) << item.path();
    }
    freshObjectTree();
    EXPECT_EQ(restore(), 2);
}

TEST_F(CUICEbyCombinedDesignSnapshotTest, TheRecordedPointSkipsTheBastingStitchesAndPlacesTheRestoredDesigns)
{
    makeThreeDesigns();
    const Extent before = extent();
    ASSERT_TRUE(onUi([&] {
        design->saveSnapshot();
        // Later the designs move and the basting stitches come first; only the position is written.
        UEPI::CTransformation move;
        move.translate(100, -50);
        design->getUepCombinedDesign()->transform(move);
        auto* combined = dynamic_cast<UEPExp::CCombinedDesign*>(design->getUepCombinedDesign());
        auto* basting = new UEPExp::CDesign;
        basting->appendLayer(ebytest::makeEbyLayer(Layer(line(20, 20, 40, 0, 10))));
        basting->setName(CUICEbyCombinedDesign::kBastingStitchesName);
        combined->insertDesign(basting, -1);
        ASSERT_STREQ(design->getDesignAt(0)->getName(), CUICEbyCombinedDesign::kBastingStitchesName);
        design->saveSnapshotPosition();
    }));
    EXPECT_EQ(readPosition(), (std::vector<std::int32_t>{2, 2, 400, 350}));

    freshObjectTree();
    EXPECT_EQ(restore(), 2);
    EXPECT_EQ(extent(), (Extent{before.left + 100, before.right + 100, before.bottom - 50, before.top - 50}));
}

TEST_F(CUICEbyCombinedDesignSnapshotTest, AnEmptyCombinationRecordsTheOrigin)
{
    ASSERT_TRUE(onUi([&] {
        ebytest::addDesign(*design, {Layer(line(20, 20, 40, 0, 10))}, CUICEbyCombinedDesign::kBastingStitchesName);
        design->saveSnapshotPosition();
    }));
    EXPECT_EQ(readPosition(), (std::vector<std::int32_t>{2, -1, 0, 0}));
    ASSERT_TRUE(onUi([&] {
        design->setModelHoop(nullptr);
        design->getUepCombinedDesign()->clear();
        design->saveSnapshotPosition();
        design->setModelHoop(hoop);
    }));
    EXPECT_EQ(readPosition(), (std::vector<std::int32_t>{2, -1, 0, 0}));
}

TEST_F(CUICEbyCombinedDesignSnapshotTest, AFailingFileEndsTheRestoreWhereItFails)
{
    makeThreeDesigns();
    const Extent before = extent();
    ASSERT_TRUE(onUi([&] {
        design->saveSnapshot();
        UEPI::CTransformation move;
        move.translate(100, -50);
        design->getUepCombinedDesign()->transform(move);
        design->saveSnapshotPosition();
    }));
    const std::string designs = bytesOf(CUICEbyCombinedDesign::kSnapshotDesignsFile);
    const std::string position = bytesOf(CUICEbyCombinedDesign::kSnapshotPositionFile);
    ASSERT_GT(designs.size(), 40u);
    const Extent moved{before.left + 100, before.right + 100, before.bottom - 50, before.top - 50};

    std::string version3 = designs;
    version3[0] = 3;
    struct Case {
        const char* what;
        std::string designs; // "-" : no file
        std::string position;
        std::int32_t answer;
        bool hasDesigns;
        int placed; // 1 moved onto the recorded point, 0 not, -1 not checked
    };
    const Case cases[] = {
        {"both files", designs, position, 2, true, 1},
        {"no design file: the hoop is still chosen", "-", position, 2, false, 0},
        {"design file of version 3: nothing restored", version3, position, -1, false, 0},
        {"design file cut in its parameters", designs.substr(0, 6), position, 2, false, 0},
        {"design file cut in its designs", designs.substr(0, designs.size() / 2), position, 2, true, -1},
        {"foreign design file", std::string(300, '\x7f'), position, -1, false, 0},
        {"no position file: designs stay where the design services put them", designs, "-", -1, true, 0},
        {"position file cut short", designs, position.substr(0, position.size() / 2), -1, true, 0},
        {"position file not XML", designs, "garbage", -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshObjectTree();
        std::filesystem::remove(workFile(CUICEbyCombinedDesign::kSnapshotDesignsFile));
        std::filesystem::remove(workFile(CUICEbyCombinedDesign::kSnapshotPositionFile));
        if (c.designs != "-") {
            writeBytes(CUICEbyCombinedDesign::kSnapshotDesignsFile, c.designs);
        }
        if (c.position != "-") {
            writeBytes(CUICEbyCombinedDesign::kSnapshotPositionFile, c.position);
        }
        EXPECT_EQ(restore(), c.answer);
        bool empty = true;
        ASSERT_TRUE(onUi([&] { empty = design->isEmpty(); }));
        EXPECT_EQ(!empty, c.hasDesigns);
        if (c.placed == 1) {
            EXPECT_EQ(extent(), moved);
        } else if (c.placed == 0 && c.hasDesigns) {
            EXPECT_NE(extent(), moved);
        }
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(hoop->getValue(), c.answer == 2 ? 2.0f : -1.0f); }));
    }
}

TEST_F(CUICEbyCombinedDesignSnapshotTest, APositionFileOfAnotherVersionOrHoopLeavesTheDesignsUnplaced)
{
    makeThreeDesigns();
    const Extent before = extent();
    ASSERT_TRUE(onUi([&] { design->saveSnapshot(); }));
    struct Case {
        std::int32_t version, hoopNumber;
        std::int32_t answer;
        float selected;
    };
    const Case cases[] = {{1, 2, -1, -1.0f}, {2, 3, 3, 3.0f}, {2, 77, 77, -1.0f}, {2, -5, -5, -1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.hoopNumber));
        freshObjectTree();
        writePosition(c.version, c.hoopNumber, 5000, 5000);
        EXPECT_EQ(restore(), c.answer);
        const Extent e = extent();
        // The first needle point (300, 400) goes to (5000, 5000); with version 1 the designs lie
        // where the design services put them.
        EXPECT_EQ(e.left == before.left + 4700 && e.top == before.top + 4600, c.version == 2);
        ASSERT_TRUE(onUi([&] { EXPECT_EQ(hoop->getValue(), c.selected); }));
    }
}

} // namespace
