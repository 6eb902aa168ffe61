// The factory's sample designs read as the machine reads them: each agrees with the readable list
// it was made from (its colour blocks, their threads from the catalog's colour information, trims
// or stitches and where it ends); the EXP ones write back to a stream that reads and writes again
// the same.
#include "machine/UEPExp/CDSTDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"
#include "platform/testsupport/BuildPaths.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CUtilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the list says of one design.
struct Listed {
    // Relative to the factory files, and its ending, .exp or .dst, decides which test takes the
    // design.
    std::string path;
    std::string name;
    std::vector<std::string> threads; // "red/green/blue number brand|description"
    // Compared for the EXP designs only, as stitches is for the DST ones.
    int trims = 0;
    int stitches = 0;
    // x and y are the sums of all listed steps from 0,0, stitches and jumps alike, so they give
    // the position where the design ends.
    long x = 0;
    long y = 0;
};

// Goes through the list line by line and lets the first word choose: "design" opens an entry, and
// the lines after it add to that entry until the next one opens. Other words are skipped. A list
// that can't be opened gives no designs, which the tests catch by asking for a least number of
// them.
std::vector<Listed> listedDesigns()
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
            Listed design;
            // at() throws for a folder that the map lacks, so a new folder in the list needs an
            // entry there first.
            design.path = "V/EBY_DATA/INTERN_EBY_DESIGNS/" + folders.at(folder) + "/" + name;
            design.name = name;
            designs.push_back(design);
        } else if (designs.empty()) {
            // Nothing is open yet, and back() on an empty vector would be undefined.
            continue;
        } else if (word == "colour") {
            std::string red, green, blue, number;
            words >> red >> green >> blue >> number;
            std::string rest;
            std::getline(words, rest);
            // ' "BRAND" "DESCRIPTION"'
            const std::size_t brandEnd = rest.find('"', 2);
            // The rest still has its leading space, so the brand's text begins at index 2. For '
            // "Isacord 40" "Red"' the brand's closing quote is at 12, the description starts at 15
            // and the last quote is at 18, which gives Isacord 40 and Red. Searching the last
            // quote from the end lets a description hold quotes itself.
            const std::string brand = rest.substr(2, brandEnd - 2);
            const std::size_t descriptionStart = rest.find('"', brandEnd + 1) + 1;
            const std::string description = rest.substr(descriptionStart, rest.rfind('"') - descriptionStart);
            designs.back().threads.push_back(red + "/" + green + "/" + blue + " " + number + " " + brand + "|" +
                                             description);
        } else if (word == "trim") {
            ++designs.back().trims;
        } else if (word == "stitch" || word == "jump" || word == "longjump") {
            long dx = 0;
            long dy = 0;
            // Stays "x1" when the line gives no repeat count, because a failed read at the line's
            // end leaves the string as it was.
            std::string times = "x1";
            words >> dx >> dy >> times;
            const long count = std::stol(times.substr(1));
            // "stitch 3 -2 x4" adds 4 stitches and moves the end by 12 and -8. A jump moves the
            // end in the same way but adds no stitch.
            designs.back().stitches += word == "stitch" ? static_cast<int>(count) : 0;
            designs.back().x += dx * count;
            designs.back().y += dy * count;
        }
    }
    return designs;
}

// Reads the whole list anew and keeps the paths with this ending; the comparison is
// case-sensitive.
std::vector<Listed> listedDesigns(const char* suffix)
{
    std::vector<Listed> designs = listedDesigns();
    std::erase_if(designs, [suffix](const Listed& d) { return !d.path.ends_with(suffix); });
    return designs;
}

// "red/green/blue number brand|description" of each stop layer.
std::vector<std::string> threadsOf(const UEPExp::CDesign& design)
{
    // Written in the same form as Listed::threads and in layer order, so comparing the two lists
    // also finds layers that are missing, extra or swapped.
    std::vector<std::string> threads;
    for (UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        threads.push_back(std::to_string(layer->red) + "/" + std::to_string(layer->green) + "/" +
                          std::to_string(layer->blue) + " " + layer->number + " " + layer->brand + "|" +
                          layer->description);
    }
    return threads;
}

// The colour information of each design of the internal drive's catalog entries, by name.
std::map<std::string, std::vector<std::uint8_t>> catalogColourInformation()
{
    // Searches the XML as plain text instead of parsing it: each quoted name is paired with the
    // first quoted definition behind it. An entry whose definition doesn't decode stays out of the
    // map, and the tests then fail on the count for its name.
    std::map<std::string, std::vector<std::uint8_t>> result;
    for (int id = 0; id < 32; ++id) {
        const std::string xml = kvdtest::factoryFileText("V/Import/INTERN_EBY_DESIGNS" + std::to_string(id) + ".xml");
        std::size_t at = 0;
        while ((at = xml.find("<Name>\"", at)) != std::string::npos) {
            const std::size_t nameStart = at + 7;
            const std::string name = xml.substr(nameStart, xml.find('"', nameStart) - nameStart);
            const std::size_t definition = xml.find("<Def>\"", nameStart);
            const std::size_t next = xml.find("<Name>", nameStart);
            // Moved on before the continue below; otherwise an entry without a definition would be
            // found again forever.
            at = nameStart;
            // A definition that lies behind the next name belongs to that next entry, so this one
            // has none.
            if (definition == std::string::npos || (next != std::string::npos && definition > next)) {
                continue;
            }
            const std::size_t textStart = definition + 6;
            std::unique_ptr<std::uint8_t[]> data;
            std::size_t length = 0;
            if (SERI::CUtilities::decodeBase64(xml.substr(textStart, xml.find('"', textStart) - textStart), data,
                                               length)) {
                // Copied because the decoded buffer ends with this round. When a name occurs
                // twice, the later entry wins.
                result[name] = std::vector<std::uint8_t>(data.get(), data.get() + length);
            }
        }
    }
    return result;
}

TEST(SampleDesigns, ReadAsListedAndWriteBackStably)
{
    const std::vector<Listed> designs = listedDesigns(".exp");
    // Without a least number, an empty list would let the loop below pass without checking a
    // design.
    ASSERT_GE(designs.size(), 4U);
    const std::map<std::string, std::vector<std::uint8_t>> colours = catalogColourInformation();
    for (const Listed& listed : designs) {
        SCOPED_TRACE(listed.path);
        const std::string file = kvdtest::factoryFileText(listed.path);
        ASSERT_FALSE(file.empty());
        const std::vector<std::uint8_t> bytes(file.begin(), file.end());
        UEPExp::CDesign design;
        UEPExp::CExpByteBuffer source(bytes);
        design.readExp(source);
        EXPECT_EQ(design.next, nullptr) << "one design per file";

        ASSERT_EQ(colours.count(listed.name), 1U);
        const std::vector<std::uint8_t>& information = colours.at(listed.name);
        // The stop layers have to be read before this call, since the colour information is laid
        // over them.
        design.setupThreadDataFromINFData(information.data(), information.size());
        int trims = 0;
        for (UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
            for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                // Function 4 marks a trim.
                trims += c->getFunction() == 4 ? 1 : 0;
            }
        }
        EXPECT_EQ(threadsOf(design), listed.threads);
        EXPECT_EQ(trims, listed.trims);
        // Coordinates hold absolute positions while the list holds steps, so the last one must
        // equal the sum of the listed steps.
        const UEPExp::CStitchCoord* last = UEPExp::CStitchIterator(&design).getLastStitch();
        ASSERT_NE(last, nullptr);
        // Exact comparison works here: whole numbers up to 16777216 have an exact float value.
        EXPECT_EQ(last->x, static_cast<float>(listed.x));
        EXPECT_EQ(last->y, static_cast<float>(listed.y));

        // The written bytes are not compared with the file, which may encode the same design
        // differently. What must hold is that reading them and writing again changes nothing more.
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

// Takes the same path as the EXP test, but through the DST reader, with stitches counted in place
// of trims and nothing written back.
TEST(SampleDesigns, DstReadsAsListed)
{
    const std::vector<Listed> designs = listedDesigns(".dst");
    ASSERT_GE(designs.size(), 1U);
    const std::map<std::string, std::vector<std::uint8_t>> colours = catalogColourInformation();
    for (const Listed& listed : designs) {
        SCOPED_TRACE(listed.path);
        const std::string file = kvdtest::factoryFileText(listed.path);
        ASSERT_FALSE(file.empty());
        const std::vector<std::uint8_t> bytes(file.begin(), file.end());
        UEPExp::CDSTDesign design;
        UEPExp::CExpByteBuffer source(bytes);
        design.readExp(source);
        EXPECT_EQ(design.next, nullptr);

        ASSERT_EQ(colours.count(listed.name), 1U);
        const std::vector<std::uint8_t>& information = colours.at(listed.name);
        design.setupThreadDataFromINFData(information.data(), information.size());
        EXPECT_EQ(threadsOf(design), listed.threads) << "one stop layer per colour";
        int stitches = 0;
        for (UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
            for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                // Function 0 is a plain stitch; jumps and trims carry other numbers and are left
                // out, as in the list's count.
                stitches += c->getFunction() == 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(stitches, listed.stitches);
        const UEPExp::CStitchCoord* last = UEPExp::CStitchIterator(&design).getLastStitch();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->x, static_cast<float>(listed.x));
        EXPECT_EQ(last->y, static_cast<float>(listed.y));
    }
}

} // namespace
