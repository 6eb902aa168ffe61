// The embroidery UI's designs from the stick to the embroidery module, in this process with the real
// design services, storage devices and hoop factory: a DST file on the embroidery stick is read
// through its catalog reader into an empty combination, the hoop is chosen by the design's size,
// the design is cloned, the copy turned and the whole basted; the stitch data then hold every
// coordinate of the combination in order with its layer, the file's moves among them unchanged,
// and the move names the first stitch inside the hoop.
//
// It needs the editing operations, the hoop model and the combined design together: it runs once
// the three are built into one program (the test is disabled until then).
#include "ui/UICEby/tests/EbyCombinedDesignSupport.h"

#include "machine/EBYI/CEBYLayerInfo.h"
#include "machine/EBYI/CEBYStitch.h"
#include "machine/EBYI/CEBYStitches.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IDesign.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using UICEby::CUICEbyCombinedDesign;

using EmbroideryInProcessEndToEnd = ebytest::CombinedDesignFixture;

struct Move {
    int dx;
    int dy;
    int function;
    bool operator==(const Move&) const = default;
};

// The moves of a design's own coordinates as the design services walk them.
std::vector<Move> movesOf(UEPI::IDesign& design)
{
    std::vector<Move> moves;
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    design.getStitchIterator(stitches);
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (stitches.get()->getNextMove(dx, dy, function)) {
        moves.push_back({dx, dy, function});
    }
    return moves;
}

int layerCountOf(UEPI::IDesign& design)
{
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    design.getStopLayerIterator(layers);
    return layers.get()->getCount();
}

TEST_F(EmbroideryInProcessEndToEnd, ADesignFromTheStickIsLoadedClonedTurnedBastedAndSentToTheModule)
{
    namespace fs = std::filesystem;
    fs::copy_file(root / "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryTestDesigns/TestTwoColours.dst",
                  root / "EBY_PC_CARD/Rose.dst");
    registerSticks();
    ASSERT_TRUE(settle());

    // The stick's catalog, as the design selection reads it.
    SDDI::CSynchronousStorageDeviceCatalog stick("EBY_PC_CARD");
    ASSERT_FALSE(stick.getRootFolder().isNull());
    const PCC::CatalogNodePtr entry = stick.getRootFolder()->findChild("Rose.dst");
    ASSERT_FALSE(entry.isNull());
    ASSERT_TRUE(entry->isEntry());
    const SDDI::DeviceCatalogReaderPtr reader =
        stick.openReader(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(entry.get())));
    ASSERT_FALSE(reader.isNull());

    std::unique_ptr<ebytest::ModuleSide> module;
    std::vector<Move> fileMoves;
    int fileLayers = 0;
    std::int32_t fileFirstLayerStitches = 0;
    ASSERT_TRUE(onUi([&] {
        module = std::make_unique<ebytest::ModuleSide>();
        CUICEbyCombinedDesign::s_hoopBySize = true;
        ASSERT_TRUE(design->isEmpty());
        UEPI::IDesign* loaded = design->loadDesign(true, reader, entry, 0);
        ASSERT_NE(loaded, nullptr);
        fileMoves = movesOf(*loaded);
        fileLayers = layerCountOf(*loaded);
        ASSERT_EQ(fileLayers, 2);
        fileFirstLayerStitches = design->getStopLayerStitchCount(0);
        // Chosen by size: the smallest hoop (720 x 500) holds the small design.
        EXPECT_EQ(hoop->getValue(), 0.0F);
        EXPECT_TRUE(design->isDesignInsideHoop());

        design->cloneSelectedDesign();
        ASSERT_EQ(design->getDesignCount(), 2);
        EXPECT_EQ(design->getSelectedDesignIndex(), 1) << "the copy";
        const UEPI::CDesignRect before = design->getExtent(design->getDesignAt(1));
        design->transformDesign(6, 90, 0);
        const UEPI::CDesignRect turned = design->getExtent(design->getDesignAt(1));
        EXPECT_NEAR(turned.getWidth(), before.getHeight(), 2);
        EXPECT_NEAR(turned.getHeight(), before.getWidth(), 2);

        design->addBastingStitches(false);
        ASSERT_EQ(design->getDesignCount(), 3);
        EXPECT_STREQ(design->getDesignAt(0)->getName(), CUICEbyCombinedDesign::kBastingStitchesName);

        module->moves.clear();
        EXPECT_TRUE(design->sendStitchData(0));
    }));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(onUi([&] {
        ASSERT_EQ(module->dataCount, 1);
        const EBYI::CEBYStitches& data = *module->stitches;
        ASSERT_EQ(data.getStitchCount(), design->getStitchCount(nullptr));
        // The basting stitches' layer, the file's two and the copy's two.
        ASSERT_EQ(data.getLayerInfoCount(), 1 + 2 * fileLayers);
        std::int32_t expectedFirst = 0;
        for (std::int32_t layer = 0; layer < data.getLayerInfoCount(); ++layer) {
            SCOPED_TRACE(layer);
            const EBYI::CEBYLayerInfo& info = data.getLayerInfo(layer);
            EXPECT_EQ(info.getFirstStitch(), expectedFirst);
            EXPECT_EQ(info.getLayerCode(), CUICEbyCombinedDesign::getStopLayerType(design->getStopLayerAt(layer)));
            EXPECT_EQ(info.getLayerCode(), 0) << "threads without special kinds";
            EXPECT_EQ(info.getLastStitch() - info.getFirstStitch() + 1, design->getStopLayerStitchCount(layer));
            for (std::int32_t i = info.getFirstStitch(); i <= info.getLastStitch(); ++i) {
                ASSERT_EQ(data.getStitch(i).getLayer(), layer) << i;
            }
            const std::uint8_t end = data.getStitch(info.getLastStitch()).getFunction();
            EXPECT_EQ(end, layer + 1 == data.getLayerInfoCount() ? 3 : 2);
            expectedFirst = info.getLastStitch() + 1;
        }
        EXPECT_EQ(expectedFirst, data.getStitchCount());

        // The file's design follows the basting stitches with its own moves (after the jumps that
        // the design services put in front of it when it does not begin where the basting ends);
        // the move out of its last coordinate is the copy's stop-layer change, not the file's end.
        const std::int32_t bridge = design->getStopLayerStitchCount(1) - fileFirstLayerStitches;
        ASSERT_GE(bridge, 0);
        const std::int32_t start = data.getLayerInfo(1).getFirstStitch() + bridge;
        ASSERT_EQ(fileMoves.back().function, 3);
        for (std::size_t k = 0; k + 1 < fileMoves.size(); ++k) {
            SCOPED_TRACE(k);
            const EBYI::CEBYStitch& stitch = data.getStitch(start + static_cast<std::int32_t>(k));
            EXPECT_EQ((Move{static_cast<std::int8_t>(stitch.getX()), static_cast<std::int8_t>(stitch.getY()),
                            stitch.getFunction()}),
                      fileMoves[k]);
        }
        EXPECT_EQ(data.getStitch(start + static_cast<std::int32_t>(fileMoves.size()) - 1).getFunction(), 2);

        // The move names the first stitch inside the hoop: the basting's start, stitched twice.
        std::int32_t x = 0;
        std::int32_t y = 0;
        design->getStitchPosition(0, x, y);
        EXPECT_TRUE(hoop->isInsideHoop(x, y));
        EXPECT_EQ(module->moves, (std::vector<std::string>{std::to_string(x) + " " + std::to_string(y) + " 0"}));
        EXPECT_EQ(design->getCurrentStitchIndex(), 0);
        module.reset();
    }));
}

} // namespace
