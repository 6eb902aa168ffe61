// The factory stitches as the generator writes them (V/Import/<Catalogue><N>.xml): each reads
// into the tree packer as the persistence reads an import file, whole, with its one pattern.
#include "parameters/PARI/CParameter.h"
#include "platform/testsupport/BuildPaths.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/tests/UspTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace ParamId = USP::ParamId;

std::vector<std::filesystem::path> factoryStitchFiles()
{
    std::vector<std::filesystem::path> files;
    const std::filesystem::path folder = std::filesystem::path(kvdtest::checkoutDir()) / "data" / "V" / "Import";
    // Named by their object ids, which count on from each catalogue's first one.
    const std::pair<const char*, int> catalogues[] = {{"Practical", 101}, {"Buttonhole", 201}, {"Decorative", 301}};
    for (const auto& [catalogue, firstId] : catalogues) {
        for (int id = firstId; std::filesystem::exists(folder / (catalogue + std::to_string(id) + ".xml")); ++id) {
            files.push_back(folder / (catalogue + std::to_string(id) + ".xml"));
        }
    }
    return files;
}

TEST(FactoryStitches, EveryStitchReadsWholeWithItsPatternAndProperties)
{
    usptest::ElementFactoryScope elements;
    USP::CElementTreePacker* packer = USP::CElementTreePacker::getInstance();
    packer->setElementFactory(elements.factory);
    const std::vector<std::filesystem::path> files = factoryStitchFiles();
    ASSERT_GE(files.size(), 10u) << "eight practical stitches, a buttonhole and a satin";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        std::ifstream input(file, std::ios::binary);
        std::stringstream text;
        text << input.rdbuf();
        const std::string document = text.str();
        std::size_t references = 0;
        ASSERT_EQ(usptest::readImportDocument(document, *packer, &references), SERI::kStreamGood);
        ASSERT_EQ(references, 1u);

        const USP::ElementPtr combination = packer->getCombination();
        ASSERT_FALSE(combination.isNull());
        ASSERT_EQ(combination->getChildCount(), 1);
        const USP::ElementPtr pattern = combination->getChild(0);
        EXPECT_STREQ(pattern->getTitle(), combination->getTitle());
        EXPECT_GE(pattern->getObjectId(), 101);
        EXPECT_LT(pattern->getObjectId(), 1000);
        for (std::uint16_t id : {ParamId::SEW_PATTERN_TYPE, ParamId::SEW_MAX_SPEED}) {
            EXPECT_TRUE(pattern->hasProperty(id)) << id;
        }
        EXPECT_EQ(pattern->getProperty(ParamId::SEW_PATTERN_TYPE)->getValue(0, false)->getLong(), 4);
        ASSERT_GE(pattern->getChildCount(), 1);
        for (std::int32_t index = 0; index < pattern->getChildCount(); ++index) {
            const USP::ElementPtr segment = pattern->getChild(index);
            EXPECT_EQ(segment->getParent(), pattern.get());
            EXPECT_TRUE(segment->hasProperty(ParamId::SEW_SEGMENT_SCALE_X));
            EXPECT_GE(segment->getChildCount(), 2);
        }
    }
    USP::CElementTreePacker::destroyInstance();
}

} // namespace
