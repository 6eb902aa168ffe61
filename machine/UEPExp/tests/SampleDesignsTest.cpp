// The factory's sample EXP designs read as the machine reads them: each agrees with the readable
// list it was made from (its colour blocks, trims and where it ends) and writes back to a stream
// that reads and writes again the same.
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/FactoryFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the list says of one design.
struct Listed {
    std::string path;
    int colours = 0;
    int trims = 0;
    long x = 0;
    long y = 0;
};

std::vector<Listed> listedExpDesigns()
{
    std::ifstream list(std::string(kvdtest::checkoutDir()) + "/data/Designs.txt");
    std::vector<Listed> designs;
    const std::map<std::string, std::string> folders = {
        {"EmbroideryTestDesigns", "EmbroideryTestDesigns"},
        {"Motifs", "EmbroideryUserDesigns/Motifs"},
        {"MyDesign", "EmbroideryUserDesigns/MyDesign"},
    };
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "design") {
            std::string folder;
            std::string name;
            words >> folder >> name;
            designs.push_back({"V/EBY_DATA/INTERN_EBY_DESIGNS/" + folders.at(folder) + "/" + name});
        } else if (designs.empty()) {
            continue;
        } else if (word == "colour") {
            ++designs.back().colours;
        } else if (word == "trim") {
            ++designs.back().trims;
        } else if (word == "stitch" || word == "jump" || word == "longjump") {
            long dx = 0;
            long dy = 0;
            std::string times = "x1";
            words >> dx >> dy >> times;
            const long count = std::stol(times.substr(1));
            designs.back().x += dx * count;
            designs.back().y += dy * count;
        }
    }
    std::erase_if(designs, [](const Listed& d) { return d.path.ends_with(".dst"); });
    return designs;
}

TEST(SampleDesigns, ReadAsListedAndWriteBackStably)
{
    const std::vector<Listed> designs = listedExpDesigns();
    ASSERT_GE(designs.size(), 4U);
    for (const Listed& listed : designs) {
        SCOPED_TRACE(listed.path);
        const std::string file = kvdtest::factoryFileText(listed.path);
        ASSERT_FALSE(file.empty());
        const std::vector<std::uint8_t> bytes(file.begin(), file.end());
        UEPExp::CDesign design;
        UEPExp::CExpByteBuffer source(bytes);
        design.readExp(source);
        EXPECT_EQ(design.next, nullptr) << "one design per file";

        int layers = 0;
        int trims = 0;
        for (UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
            ++layers;
            for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                trims += c->function == 4 ? 1 : 0;
            }
        }
        EXPECT_EQ(layers, listed.colours);
        EXPECT_EQ(trims, listed.trims);
        const UEPExp::CStitchCoord* last = UEPExp::CStitchIterator(&design).getLastStitch();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->x, static_cast<float>(listed.x));
        EXPECT_EQ(last->y, static_cast<float>(listed.y));

        std::vector<std::uint8_t> written;
        UEPExp::CExpWriter::write(&design, written);
        UEPExp::CDesign again;
        UEPExp::CExpByteBuffer writtenSource(written);
        again.readExp(writtenSource);
        std::vector<std::uint8_t> rewritten;
        UEPExp::CExpWriter::write(&again, rewritten);
        EXPECT_EQ(rewritten, written);
    }
}

} // namespace
