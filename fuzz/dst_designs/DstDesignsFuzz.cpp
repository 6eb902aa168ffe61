// Fuzz target: an embroidery design as a DST file from a stick or the PC, read into a design,
// written as an EXP stream and read back from it.
//
// Input: the file's bytes (its 512-byte header included).
//
// Checks: no sanitizer report and no assertion (the environment turns the assertion handler into
// an abort); the EXP stream reads back to one design with the same stop layers and, after the
// start point (a jump in a DST design, a stitch in an EXP one), the same coordinates, unless the
// design was refused as read.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzTarget.h"
#include "framework/OSSI/CountingAllocator.h"
#include "machine/UEPExp/CDSTDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A record is a coordinate; larger inputs only take longer.
constexpr std::size_t kMaxInput = 65536;

// Every coordinate after the design's first, layer by layer.
std::string pointsAfterStart(const UEPExp::CDesign& design)
{
    std::string text;
    for (const UEPExp::CStopLayer* layer = design.firstLayer; layer != nullptr; layer = layer->next) {
        text += ";";
        for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
            if (c != design.firstLayer->first) {
                text += std::to_string(static_cast<long>(c->x)) + "," + std::to_string(static_cast<long>(c->y)) + "," +
                        std::to_string(c->getFunction()) + " ";
            }
        }
    }
    return text;
}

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
    if (size > kMaxInput) {
        return 0;
    }
    UEPExp::CDSTDesign design;
    UEPExp::CExpByteBuffer file(data, size);
    design.readExp(file);
    if (design.next != nullptr) {
        std::abort();
    }
    // A design refused as read (wider or higher than the largest hoop, or of too many steps) is
    // empty: there is nothing to write back.
    if (design.firstLayer == nullptr) {
        return 0;
    }

    std::vector<std::uint8_t> written;
    UEPExp::CExpWriter::write(&design, written);
    UEPExp::CDesign again;
    UEPExp::CExpByteBuffer stream(written);
    again.readExp(stream);
    if (again.next != nullptr || pointsAfterStart(again) != pointsAfterStart(design)) {
        std::abort();
    }
    return 0;
}
