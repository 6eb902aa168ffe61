#pragma once
// For tests: streams that would build more designs, stop layers or coordinates than the machine
// holds, read as the machine reads a design file, and what the reading built and left. Header
// only, for any test program that links the design model.
#include "framework/OSSI/CountingAllocator.h"
#include "machine/UEPExp/CDSTDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/IExpByteSource.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace ueptest {

using StreamBytes = std::vector<std::uint8_t>;

// EXP: designs of one stitch each, split by the design separator, alternately (+5, +5) and
// (-5, -5), so that they stay within the hoop; each with layersPerDesign stop layers (colour
// changes of one stitch).
inline StreamBytes expOfDesigns(std::size_t designs, std::size_t layersPerDesign = 1)
{
    StreamBytes stream;
    stream.reserve(designs * (10 + 6 * layersPerDesign));
    for (std::size_t d = 0; d < designs; ++d) {
        if (d > 0) {
            stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00});
        }
        const std::uint8_t step = d % 2 == 0 ? 0x05 : 0xFB;
        stream.insert(stream.end(), {step, step});
        for (std::size_t l = 1; l < layersPerDesign; ++l) {
            const std::uint8_t back = l % 2 == 0 ? 0x02 : 0xFE;
            stream.insert(stream.end(), {0x80, 0x01, 0x00, 0x00, back, back});
        }
    }
    stream.insert(stream.end(), {0x80, 0x81});
    return stream;
}

// EXP: one design of plain stitches back and forth.
inline StreamBytes expOfStitches(std::size_t stitches)
{
    StreamBytes stream;
    stream.reserve(stitches * 2 + 2);
    for (std::size_t i = 0; i < stitches; ++i) {
        const std::uint8_t step = i % 2 == 0 ? 0x64 : 0x9C;
        stream.insert(stream.end(), {step, step});
    }
    stream.insert(stream.end(), {0x80, 0x81});
    return stream;
}

// DST: a header, then colour changes of a zero move (stop layers) with a stitch of +1 / -1 after
// each, then stitches of +81 / -81 on x; no end record.
inline StreamBytes dstOf(std::size_t colourChanges, std::size_t stitches)
{
    StreamBytes file(512, ' ');
    for (std::size_t i = 0; i < colourChanges; ++i) {
        file.insert(file.end(), {0x00, 0x00, 0xC3});
        file.insert(file.end(), {static_cast<std::uint8_t>(i % 2 == 0 ? 0x01 : 0x02), 0x00, 0x03});
    }
    for (std::size_t i = 0; i < stitches; ++i) {
        file.insert(file.end(), {0x00, 0x00, static_cast<std::uint8_t>(i % 2 == 0 ? 0x07 : 0x0B)});
    }
    return file;
}

// What one reading built, and what the heap held.
struct SBoundedRead {
    // readExp answered that the whole stream was read.
    bool whole = false;
    std::size_t designs = 0;
    std::size_t layers = 0;
    std::size_t coordinates = 0;
    // The counted heap before the reading and right after it, the designs still held.
    std::uint32_t heapBefore = 0;
    std::uint32_t heapAfter = 0;
};

// Reads stream as an EXP (or DST) design file into a chain of designs, counts what it built and
// deletes it again. With ceiling (not 0), the designs' heap ceiling stands that many bytes above
// the heap's count at the start, and goes back to the machine's afterwards.
inline SBoundedRead readBounded(const StreamBytes& stream, bool dst = false, std::uint32_t ceilingAbove = 0)
{
    SBoundedRead result;
    std::unique_ptr<UEPExp::CDesign> first(dst ? new UEPExp::CDSTDesign : new UEPExp::CDesign);
    result.heapBefore = OSSI::getAllocatedBytes();
    if (ceilingAbove != 0) {
        UEPExp::CStitchCoord::setDesignHeapCeiling(result.heapBefore + ceilingAbove);
    }
    {
        UEPExp::CExpByteBuffer source(stream);
        result.whole = first->readExp(source);
    }
    result.heapAfter = OSSI::getAllocatedBytes();
    UEPExp::CStitchCoord::setDesignHeapCeiling(0);
    for (UEPExp::CDesign* design = first.get(); design != nullptr; design = design->next) {
        ++result.designs;
        for (const UEPExp::CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            ++result.layers;
            for (const UEPExp::CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
                ++result.coordinates;
            }
        }
    }
    UEPExp::CDesign* design = first->next;
    while (design != nullptr) {
        UEPExp::CDesign* following = design->next;
        delete design;
        design = following;
    }
    return result;
}

} // namespace ueptest
