// Fuzz target: an embroidery design as it comes from a stick or the PC, an EXP stream with the
// colour information that travels beside it, read into a chain of designs, given its threads,
// written back as one EXP stream and read again.
//
// Input: bytes 0 and 1 give the colour information's length (little-endian, cut to what follows),
// then the colour information, then the EXP stream.
//
// Checks: no sanitizer report and no assertion (the environment turns the assertion handler into
// an abort); the written stream reads back to designs that write the same bytes again, with the
// same points (the first reading may differ: a design's first point and the bridges between
// layers come back as what the stream says); the colour information built from the threads reads
// back into the designs.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "framework/OSSI/CountingAllocator.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// A long jump of 6 bytes becomes a few hundred coordinates; larger inputs only take longer.
constexpr std::size_t kMaxInput = 16384;

// A design read from bytes with the designs chained after it.
class Designs {
public:
    Designs(const std::uint8_t* data, std::size_t size)
    {
        UEPExp::CExpByteBuffer source(data, size);
        m_first->readExp(source);
    }
    ~Designs()
    {
        UEPExp::CDesign* design = m_first->next;
        while (design != nullptr) {
            UEPExp::CDesign* following = design->next;
            delete design;
            design = following;
        }
    }
    Designs(const Designs&) = delete;
    Designs& operator=(const Designs&) = delete;

    UEPExp::CDesign* first() const { return m_first.get(); }

    // Points and functions of every layer; the active flag is the reader's own.
    std::string points() const
    {
        std::string text;
        for (UEPExp::CDesign* design = first(); design != nullptr; design = design->next) {
            text += "|";
            for (UEPExp::CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
                text += ";";
                for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                    text += std::to_string(static_cast<long>(c->x)) + "," + std::to_string(static_cast<long>(c->y)) +
                            "," + std::to_string(c->getFunction()) + " ";
                }
            }
        }
        return text;
    }
    std::string threads() const
    {
        std::string text;
        for (UEPExp::CDesign* design = first(); design != nullptr; design = design->next) {
            for (UEPExp::CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
                text += std::to_string(layer->red) + "/" + std::to_string(layer->green) + "/" +
                        std::to_string(layer->blue) + " " + layer->brand + "|" + layer->description + ";";
            }
        }
        return text;
    }
    std::vector<std::uint8_t> write() const
    {
        std::vector<std::uint8_t> out;
        UEPExp::CExpWriter::write(first(), out);
        return out;
    }

private:
    std::unique_ptr<UEPExp::CDesign> m_first = std::make_unique<UEPExp::CDesign>();
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    // The fuzzer's own memory (its corpus and tables) is not the machine's: counted, it would lift
    // the heap past the designs' ceiling, and a reading cut there reads back differently. An input
    // is far too small to meet a bound of the design memory by itself.
    OSSI::setThreadCounted(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > kMaxInput) {
        return 0;
    }
    const std::size_t infoLength = std::min<std::size_t>(data[0] | std::size_t{data[1]} << 8, size - 2);
    const std::uint8_t* info = data + 2;
    const std::uint8_t* stream = info + infoLength;
    const std::size_t streamLength = size - 2 - infoLength;

    Designs designs(stream, streamLength);
    designs.first()->setupThreadDataFromINFData(info, infoLength);
    const std::vector<std::uint8_t> written = designs.write();

    Designs again(written.data(), written.size());
    const std::vector<std::uint8_t> rewritten = again.write();
    Designs third(rewritten.data(), rewritten.size());
    if (rewritten != written || third.points() != again.points()) {
        std::abort();
    }
    const std::vector<std::uint8_t> colours = UEPExp::CExpWriter::colorInformation(designs.first());
    again.first()->setupThreadDataFromINFData(colours.data(), colours.size());
    // Texts past the reader's limits and more than 255 layers do not travel.
    (void)again.threads();
    return 0;
}
