// The factory stitches as the generator writes them (V/Import/<Catalogue><N>.xml): each reads
// into the tree packer as the persistence reads an import file, whole, with its one pattern; so do
// the stored entries of the user's folders, with their patterns.
#include "parameters/PARI/CParameter.h"
#include "platform/testsupport/BuildPaths.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ParamId = USP::ParamId;

// Probes for files instead of listing the folder, so the result comes in catalogue order and then
// by rising id, and the user's stored entries, whose names have other prefixes, stay out. A
// missing folder gives an empty list, not an error.
std::vector<std::filesystem::path> factoryStitchFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(kvdtest::checkoutDir()) / "data" / "V" / "Import";
    // Named by their object ids, which count on from each catalogue's first one.
    const std::pair<const char*, int> catalogues[] = {{"Practical", 101}, {"Buttonhole", 201}, {"Decorative", 301}};
    for (const auto& [catalogue, firstId] : catalogues) {
        // Counts up from the first id and stops at the first number without a file:
        // Practical101.xml, Practical102.xml and so on. Numbers must therefore run without a gap,
        // since a file after a gap would not be tested.
        for (int id = firstId; std::filesystem::exists(folder / (catalogue + std::to_string(id) + ".xml")); ++id) {
            files.push_back(folder / (catalogue + std::to_string(id) + ".xml"));
        }
    }
    return files;
}

TEST(FactoryStitches, EveryStitchReadsWholeWithItsPatternAndProperties)
{
    // Declared before the packer is set up, so the factory handed to the packer is still alive
    // when the packer is destroyed at the end of the test.
    usptest::ElementFactoryScope elements;
    USP::CElementTreePacker* packer = USP::CElementTreePacker::getInstance();
    packer->setElementFactory(elements.factory);
    const std::vector<std::filesystem::path> files = factoryStitchFiles();
    // Guards the loop below, which would pass without checking anything if the list were empty.
    // The minimum is 8 + 1 + 1 = 10, and further stitches may be added freely.
    ASSERT_GE(files.size(), 10u) << "eight practical stitches, a buttonhole and a satin";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Binary mode hands the bytes to the reader as they are stored, without line end
        // conversion on any platform.
        std::ifstream input(file, std::ios::binary);
        std::stringstream text;
        text << input.rdbuf();
        const std::string document = text.str();
        // Filled in by the read. A factory stitch has one pattern and so one reference; the stored
        // combinations below have one for each pattern.
        std::size_t references = 0;
        ASSERT_EQ(usptest::readImportDocument(document, *packer, &references), SERI::kStreamGood);
        ASSERT_EQ(references, 1u);

        const USP::ElementPtr combination = packer->getCombination();
        ASSERT_FALSE(combination.isNull());
        ASSERT_EQ(combination->getChildCount(), 1);
        const USP::ElementPtr pattern = combination->getChild(0);
        EXPECT_STREQ(pattern->getTitle(), combination->getTitle());
        // The lowest catalogue starts at 101, and ids from 1000 on are left to those handed out at
        // run time.
        EXPECT_GE(pattern->getObjectId(), 101);
        EXPECT_LT(pattern->getObjectId(), 1000);
        for (std::uint16_t id : {ParamId::SEW_PATTERN_TYPE, ParamId::SEW_MAX_SPEED}) {
            EXPECT_TRUE(pattern->hasProperty(id)) << id;
        }
        EXPECT_EQ(pattern->getProperty(ParamId::SEW_PATTERN_TYPE)->getValue(0, false)->getLong(), 4);
        ASSERT_GE(pattern->getChildCount(), 1);
        for (std::int32_t index = 0; index < pattern->getChildCount(); ++index) {
            const USP::ElementPtr segment = pattern->getChild(index);
            // The parent link is compared by address: the segment must point back to this very
            // pattern object, not to an equal one.
            EXPECT_EQ(segment->getParent(), pattern.get());
            EXPECT_TRUE(segment->hasProperty(ParamId::SEW_SEGMENT_SCALE_X));
            EXPECT_GE(segment->getChildCount(), 2);
        }
    }
    // The packer is a singleton, so it is dropped here to keep this test's factory and last tree
    // from reaching the next test.
    USP::CElementTreePacker::destroyInstance();
}

// The entries a fresh machine holds in the user's folders: stored combinations of factory
// stitches, read whole with every pattern in its order; their patterns' ids are their own.
TEST(FactoryStitches, TheUsersFoldersHoldStoredCombinationsOfFactoryStitches)
{
    usptest::ElementFactoryScope elements;
    USP::CElementTreePacker* packer = USP::CElementTreePacker::getInstance();
    packer->setElementFactory(elements.factory);
    const std::filesystem::path folder = std::filesystem::path(kvdtest::checkoutDir()) / "data" / "V" / "Import";
    // Titles are listed in sewing order, and a repeated one is a pattern of its own:
    // MyCombination1.xml needs three patterns although it names two stitches.
    const struct {
        const char* file;
        std::vector<std::string> patterns;
    } stored[] = {
        {"MyCombination1.xml", {"Straight stitch", "Zigzag", "Straight stitch"}},
        {"MyCombination2.xml", {"Serpentine", "Satin"}},
        {"Personal1.xml", {"3-step zigzag"}},
    };
    // Collected across all three files, 3 + 2 + 1 = 6 ids, so that a clash between two files is
    // found as well as one inside a file.
    std::vector<std::int32_t> ids;
    for (const auto& entry : stored) {
        SCOPED_TRACE(entry.file);
        std::ifstream input(folder / entry.file, std::ios::binary);
        // The names are fixed here and not probed for, so a missing file has to fail by itself.
        ASSERT_TRUE(input.good());
        std::stringstream text;
        text << input.rdbuf();
        std::size_t references = 0;
        ASSERT_EQ(usptest::readImportDocument(text.str(), *packer, &references), SERI::kStreamGood);
        EXPECT_EQ(references, entry.patterns.size());
        const USP::ElementPtr combination = packer->getCombination();
        ASSERT_FALSE(combination.isNull());
        // Must be fatal, because the loop below fetches children by the index of the expected
        // titles.
        ASSERT_EQ(combination->getChildCount(), static_cast<std::int32_t>(entry.patterns.size()));
        for (std::size_t index = 0; index < entry.patterns.size(); ++index) {
            const USP::ElementPtr pattern = combination->getChild(static_cast<std::int32_t>(index));
            EXPECT_EQ(pattern->getTitle(), entry.patterns[index]);
            EXPECT_GE(pattern->getChildCount(), 1);
            ids.push_back(pattern->getObjectId());
        }
    }
    // Above every factory catalogue's block, below the ids the class hands out, and never shared.
    for (std::int32_t id : ids) {
        EXPECT_GT(id, 500);
        EXPECT_LT(id, 1000);
    }
    // adjacent_find compares neighbours only, so equal ids must first be brought side by side.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    USP::CElementTreePacker::destroyInstance();
}

} // namespace
