// Embroidery designs as the real start-up's storage devices deliver them, in this process on a
// fresh machine root: an EXP design with its colour file and a DST design lie on the embroidery
// stick; both load through their catalog readers into the design manager's combination, which is
// walked, moved, scaled and regrouped, stored back onto the stick as one EXP design with its colour
// file, read back equal, and drawn as an SVG document in the working folder.
#include "app/MachineRootSetup.h"
#include "app/tests/AppTestSupport.h"
#include "app/tests/ProgramInThisProcess.h"
#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRcPtrConst.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IStopLayerIterator.h"
#include "machine/UEPI/IThreadData.h"
#include "machine/UEPI/IUepMGR.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/FSAI/IAbstractFactory.h"
#include "persistence/FSAI/IWriter.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "platform/MachineRoot.h"
#include "platform/testsupport/BuildPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Relative to the factory data folder and ending in a slash, so a file name can be appended
// directly. The same designs are reached later as the storage device "EmbroideryTestDesigns",
// which also gives their colour information.
const char* const kSamples = "V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryTestDesigns/";

// A plain copy of what a design holds at one moment. The test moves, scales and regroups designs
// in place, so it compares such copies with == instead of the designs themselves.
struct Walked {
    std::vector<std::string> threads; // "red,green,blue brand number" per stop layer
    std::vector<std::pair<int, int>> stitches;
    int jumps = 0;
};

// Takes two separate passes, first over the stop layers for their threads, then over the stitches,
// each ending when next() gives null. A combination can be passed as well as a single design,
// which lets the test compare the sum of the parts with the whole.
Walked walk(UEPI::IDesign& design)
{
    Walked walked;
    UEPI::CIteratorAccess<UEPI::IStopLayerIterator*> layers;
    design.getStopLayerIterator(layers);
    while (UEPI::IStopLayer* layer = layers.get()->next()) {
        UEPI::IThreadData* thread = layer->getThreadData();
        // A thread without a number leaves a trailing space here, as in "255,30,150 Default ". The
        // expected strings and the later comparison after reading back depend on that space.
        walked.threads.push_back(std::to_string(thread->getRed()) + "," + std::to_string(thread->getGreen()) + "," +
                                 std::to_string(thread->getBlue()) + " " + thread->getBrand() + " " +
                                 thread->getNumber());
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches;
    design.getStitchIterator(stitches);
    while (UEPI::IStitchCoord* c = stitches.get()->next()) {
        float x = 0;
        float y = 0;
        c->getPosition(x, y);
        // An automatic trim (5) is a stitch that the machine cuts the thread after.
        if (c->getFunction() == 0 || c->getFunction() == 5) {
            // The cast cuts the fraction off towards zero, so 12.1 becomes 12 and -12.1 becomes
            // -12. After scaling by 1.1, positions are therefore compared in whole units only.
            walked.stitches.emplace_back(static_cast<int>(x), static_cast<int>(y));
        } else if (c->getFunction() == 1) {
            // Jumps are kept out of the stitch list, and codes other than 0, 1 and 5 are passed
            // over, so the expected sizes count sewn points only.
            ++walked.jumps;
        }
    }
    return walked;
}

// Gives a null pointer when the device has no root folder, the name is not found or the name is a
// folder. Callers test for null before using the entry.
PCC::CatalogEntryPtr entryOf(SDDI::CSynchronousStorageDeviceCatalog& catalog, const std::string& name)
{
    const PCC::CatalogNodePtr node =
        catalog.getRootFolder().isNull() ? PCC::CatalogNodePtr() : catalog.getRootFolder()->findChild(name);
    if (node.isNull() || !node->isEntry()) {
        return {};
    }
    // The downcast is valid only because isEntry() was checked above.
    return PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(node.get()));
}

// Opens the named device for this one load and adds the design to the given combination, keeping
// what is already in it. EXPECT is used because ASSERT needs a function returning void; callers
// check the returned design for null.
UEPI::IDesign* load(UEPI::ICombinedDesign& combined, const char* device, const std::string& name)
{
    SDDI::CSynchronousStorageDeviceCatalog catalog(device);
    PCC::CatalogEntryPtr entry = entryOf(catalog, name);
    EXPECT_FALSE(entry.isNull()) << device << " " << name;
    SDDI::DeviceCatalogReaderPtr reader = entry.isNull() ? SDDI::DeviceCatalogReaderPtr() : catalog.openReader(entry);
    EXPECT_FALSE(reader.isNull()) << name;
    return combined.loadAndAddDesign(reader.get(), PCC::CatalogNodePtr(entry.get()), 0);
}

std::vector<std::uint8_t> bytesOf(const PARI::CParameter& parameter)
{
    // Holding the value in a local pointer keeps its byte array alive until the bytes are copied
    // into the returned vector.
    const PARI::VariantConstPtr value = parameter.getValue(PARI::CParameter::eDefaultLayer, true);
    const BTI::CByteArray& bytes = value->getByteArray();
    return {bytes.getData(), bytes.getData() + bytes.getSize()};
}

// Replaces an existing file. The stream closes on return, so the bytes are on the stick before a
// following load looks for them.
void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(EmbroideryDesignsEndToEnd, DesignsFromTheStickCombineStoreBackEqualAndDraw)
{
    apptest::TemporaryFolder folder("kvd-eby");
    const std::string root = folder / "machine";
    std::string error;
    ASSERT_TRUE(APP::prepareMachineRoot(root, kvdtest::factoryDataDir(), error)) << error;
    const fs::path stick = fs::path(root) / platform::kEmbroideryCardFolder;
    fs::create_directories(stick);
    fs::copy_file(fs::path(kvdtest::factoryDataDir()) / kSamples / "TestThreeColours.exp", stick / "Three.exp");
    fs::copy_file(fs::path(kvdtest::factoryDataDir()) / kSamples / "TestTwoColours.dst", stick / "Two.dst");

    // The stick is filled before the program starts, and the catalogs and the design manager are
    // used only once it has reached Sewing.
    apptest::ProgramInThisProcess program(root);
    ASSERT_TRUE(program.reachedSewing()) << program.output();

    // The EXP design's colour file holds what the factory catalog keeps beside the same design.
    {
        SDDI::CSynchronousStorageDeviceCatalog factory("EmbroideryTestDesigns");
        PCC::CatalogEntryPtr sample = entryOf(factory, "TestThreeColours.exp");
        ASSERT_FALSE(sample.isNull());
        const MMU::CRcPtrConst<PARI::CParameter> colours = sample->getProperty(79);
        ASSERT_NE(colours.get(), nullptr);
        // The colour file shares the base name of Three.exp and must be there before that design
        // is loaded, as the thread names and numbers expected below come from it. Two.dst gets
        // none on purpose.
        writeFile(stick / "Three.inf", bytesOf(*colours));
    }

    UEPI::IUepMGR* manager = UEPI::IUepMGR::getInstance();
    ASSERT_NE(manager, nullptr);
    UEPI::ICombinedDesign& combined = *manager->getCombinedDesign();
    UEPI::IDesign* three = load(combined, "EBY_PC_CARD", "Three.exp");
    UEPI::IDesign* two = load(combined, "EBY_PC_CARD", "Two.dst");
    ASSERT_NE(three, nullptr);
    ASSERT_NE(two, nullptr);

    const Walked exp = walk(*three);
    EXPECT_EQ(exp.threads, (std::vector<std::string>{"200,30,40 Kvd Poly 40 1902", "30,140,60 Kvd Poly 40 5510",
                                                     "240,200,20 Kvd Rayon 0"}));
    EXPECT_EQ(exp.stitches.size(), 49u) << "48 stitches after the start point";
    const Walked dst = walk(*two);
    EXPECT_EQ(dst.threads, (std::vector<std::string>{"255,30,150 Default ", "60,120,230 Default "}))
        << "without a colour file the reader's colours stay";
    EXPECT_EQ(dst.stitches.size(), 10u);
    // 49 and 10 stitches, so the combination must give 59.
    EXPECT_EQ(walk(combined).stitches.size(), exp.stitches.size() + dst.stitches.size())
        << "the combination walks both";

    // Move the DST beside the EXP, enlarge the EXP a little, regroup the colours.
    const UEPI::CDesignRect before = two->getExtent(false);
    UEPI::CTransformation move;
    move.translate(600, 0);
    two->transform(move);
    // The extent was taken before the transformation because the design changes in place.
    EXPECT_EQ(two->getExtent(false).left, before.left + 600);
    UEPI::CTransformation enlarge;
    enlarge.scale(1.1, 1.1);
    three->transform(enlarge);
    EXPECT_FALSE(three->isRecalculationNeeded()) << "1.1 keeps the stitches";
    combined.optimizeColorSequence();
    // Taken after the regrouping, since that may change the order of layers and stitches. This is
    // the state that is stored, and so the one the reread design must match.
    const Walked arranged = walk(combined);

    // Store the combination on the stick with its colour file and read it back.
    {
        SDDI::CSynchronousStorageDeviceCatalog card("EBY_PC_CARD");
        ASSERT_FALSE(card.getRootFolder().isNull());
        PCC::CatalogEntryPtr entry = card.createCatalogEntry(card.getRootFolder(), "Combined.exp", {});
        ASSERT_FALSE(entry.isNull());
        // The writer and its catalog go out of scope at the end of this block, before the file is
        // read back.
        SDDI::DeviceCatalogWriterPtr writer = card.openWriter(entry);
        ASSERT_FALSE(writer.isNull());
        combined.store(writer.get());
    }
    MMU::CRcPtr<PARI::CParameter> colours;
    combined.getColorInformation(colours);
    ASSERT_FALSE(colours.isNull());
    // Storing wrote only the stitches' file, so the colours are written beside it under the same
    // base name before the reread.
    writeFile(stick / "Combined.inf", bytesOf(*colours));
    ASSERT_TRUE(fs::exists(stick / "Combined.exp"));
    // A combination of its own, owned by the test, so the reread design is not added to the
    // manager's one that it is compared with.
    std::unique_ptr<UEPI::ICombinedDesign> reread(manager->createCombinedDesign());
    ASSERT_NE(load(*reread, "EBY_PC_CARD", "Combined.exp"), nullptr);
    const Walked back = walk(*reread);
    // A thread without number comes back as number 0: the colour file holds numbers.
    std::vector<std::string> threads = arranged.threads;
    for (std::string& thread : threads) {
        // "255,30,150 Default " becomes "255,30,150 Default 0", while "200,30,40 Kvd Poly 40 1902"
        // ends in a digit and stays.
        if (thread.back() == ' ') {
            thread += "0";
        }
    }
    EXPECT_EQ(back.threads, threads);
    EXPECT_EQ(back.stitches, arranged.stitches);

    // The drawing, with the hoop's outline, in the working folder.
    auto* hoop = new UEPI::CSimpleStitchIterator;
    for (const auto& [x, y] :
         std::vector<std::pair<float, float>>{{-500, -500}, {1500, -500}, {1500, 800}, {-500, 800}}) {
        // The four corners of a rectangle 2000 wide and 1300 high, in order around it, each an
        // ordinary stitch (0).
        hoop->append(x, y, 0);
    }
    UEPI::CIteratorAccess<UEPI::IStitchIterator*> outline;
    outline.setIterator(hoop);
    {
        // The block destroys the writer before the drawing is opened for reading, so its output is
        // complete by then.
        std::unique_ptr<FSAI::IWriter> svg =
            FSAI::IAbstractFactory::getInstance()->createWriter(0, "EBYDesign.svg", true);
        combined.writeSVG(svg.get(), outline);
    }
    std::ifstream drawn(fs::path(root) / platform::kWorkFolder / "EBYDesign.svg");
    const std::string text((std::istreambuf_iterator<char>(drawn)), std::istreambuf_iterator<char>());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the XML declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("<polygon points="), std::string::npos);
    // The first thread of the EXP design, which shows that the colours of the file reach the
    // drawing.
    EXPECT_NE(text.find("stroke: rgb(200,30,40)"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "</svg>");

    // The combination belongs to the program's manager, so it is emptied while the program still
    // runs. The pointers to the two loaded designs are not used after this.
    combined.clear();
    EXPECT_EQ(program.stop(), 0);
}

} // namespace
