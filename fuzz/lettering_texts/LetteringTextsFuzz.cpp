// Fuzz target: texts that a user or a script gives the lettering, laid out with the factory font
// (the font file and the characters that its catalog entry names, as the build's factory data set
// holds them), straight with a letter spacing and along arcs of either side, one text after another
// on the same lettering, whose font each layout prunes.
//
// Input: byte 0 the letter spacing (signed), byte 1 the curvature in sixteenths (signed, 0 straight),
// then the texts, each ended by a 0 byte (the last by the input's end).
//
// Checks: no sanitizer report and no assertion (the environment turns the assertion handler into
// an abort); the lettering keeps each text as given and is one stop layer (none for a text without
// drawable characters); every move of a straight layout without spacing fits one record, as the
// font's steps do; once the long moves are split as the machine splits them before every walk, so
// does every move of any layout.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CLetteringDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CReadParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "platform/testsupport/FactoryFiles.h"
#include "serialisation/SERI/CBinaryBufferReader.h"
#include "serialisation/SERI/CByteStream2Obj.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Each character is a glyph of some dozens of coordinates; longer inputs only take longer.
constexpr std::size_t kMaxInput = 512;

std::string g_font;
std::string g_characters;

// The characters of the font's catalog entry (EBY_FONT_FILE_SUPPORTED_CHARACTERS, id 145).
std::string catalogCharacters(const std::string& catalog)
{
    const std::size_t id = catalog.find("<ID>145 </ID>");
    const std::size_t start = id == std::string::npos ? id : catalog.find("<Def>\"", id);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t first = start + 6;
    return catalog.substr(first, catalog.find("\"</Def>", first) - first);
}

// Walks the design's moves as the recalculation and the writers do; the walk's assertion catches
// a move beyond one record.
void walkMoves(UEPExp::CLetteringDesign& design)
{
    UEPExp::CStitchIterator walk(design.firstLayer);
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (walk.getNextMove(dx, dy, function)) {
    }
}

bool stepsFit(const UEPExp::CLetteringDesign& design)
{
    for (UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr && c->next != nullptr; c = c->next) {
            const auto dx = static_cast<std::int32_t>(c->next->x) - static_cast<std::int32_t>(c->x);
            const auto dy = static_cast<std::int32_t>(c->next->y) - static_cast<std::int32_t>(c->y);
            if (std::abs(dx) > 127 || std::abs(dy) > 127) {
                return false;
            }
        }
    }
    return true;
}

void check(UEPExp::CLetteringDesign& design, const std::string& text, bool straightWithoutSpacing)
{
    if (design.getText() != text) {
        kvdfuzz::reportFinding("the lettering holds another text", text, design.getText());
    }
    if (design.firstLayer != nullptr && design.firstLayer->next != nullptr) {
        kvdfuzz::reportFinding("a layout of more than one stop layer", text);
    }
    if (straightWithoutSpacing && !stepsFit(design)) {
        kvdfuzz::reportFinding("a straight layout without spacing has a move beyond one record", text);
    }
    if (design.firstLayer != nullptr) {
        UEPExp::CStitchIterator(design.firstLayer).splitLongStitches(127, true);
    }
    if (!stepsFit(design)) {
        kvdfuzz::reportFinding("a move beyond one record after the split", text);
    }
    walkMoves(design);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    g_font = kvdtest::factoryFileText("V/EBY_DATA/INTERN_EBY_DESIGNS/EmbroideryUserDesigns/EbyAlphabets/Block.exp");
    g_characters = catalogCharacters(kvdtest::factoryFileText("V/Import/INTERN_EBY_DESIGNS7.xml"));
    if (g_font.empty() || g_characters.empty()) {
        kvdfuzz::reportFinding("the factory font or its characters cannot be read");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > kMaxInput) {
        return 0;
    }
    const int spacing = static_cast<std::int8_t>(data[0]);
    const float curvature = static_cast<float>(static_cast<std::int8_t>(data[1])) / 16.0F;
    std::vector<std::string> texts(1);
    for (std::size_t i = 2; i < size; ++i) {
        if (data[i] == 0) {
            texts.emplace_back();
        } else {
            texts.back() += static_cast<char>(data[i]);
        }
    }

    UEPExp::CCombinedDesign combined;
    PARI::CReadParamSet parameters;
    parameters.addParameter(
        PARI::ParameterPtr(new PARI::CParameter(145, PARI::VariantPtr(new PARI::CVariant(g_characters)))));
    SERI::CBinaryBufferReader bytes(reinterpret_cast<const std::uint8_t*>(g_font.data()),
                                    static_cast<std::int32_t>(g_font.size()));
    SERI::CByteStream2Obj streamer(&bytes, nullptr);
    auto* design =
        static_cast<UEPExp::CLetteringDesign*>(combined.loadAndAddLetteringDesign(&streamer, &parameters, 0));

    for (const std::string& text : texts) {
        design->setText(text.c_str());
        check(*design, text, design->getSpacing() == 0);
        design->setSpacing(spacing);
        check(*design, text, false);
        design->setLayout(curvature == 0.0F ? 0 : 1, curvature);
        check(*design, text, false);
        design->setLayout(0, 0.0F);
        design->setSpacing(0);
        check(*design, text, true);
    }
    return 0;
}
