/*
 * Turns a chain of designs into EXP bytes and their stop layers into a table of thread colours.
 * The vector version of write first splits long moves across the whole chain, which changes the
 * designs themselves, then encodes one design after another with a separator between neighbours
 * that have stop layers. The streamer and parameter versions call the vector versions and hand the
 * finished bytes on.
 */
#include "machine/UEPExp/CExpWriter.h"

#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/ExpCodes.h"
#include "machine/UEPI/StitchFunction.h"
#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CRcPtr.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "messaging/MSBI/ExpRecords.h"
#include "messaging/TCSI/TraceLevels.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/IOutputStreamer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace UEPExp {

namespace {

void put(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes)
{
    out.insert(out.end(), bytes);
}

std::uint8_t lowByte(std::int32_t value)
{
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Walks the moves as getNextMove yields them and puts two bytes for a stitch and an escape record
// of four bytes for a jump, colour change, trim or special point.
void writeDesign(CDesign& design, std::vector<std::uint8_t>& out)
{
    CStitchIterator walk(design.firstLayer);
    signed char dx = 0;
    signed char dy = 0;
    int function = 0;
    while (walk.getNextMove(dx, dy, function)) {
        // The cast keeps the bits of a negative step: -3 goes out as 0xFD.
        const auto x = static_cast<std::uint8_t>(dx);
        const auto y = static_cast<std::uint8_t>(dy);
        switch (function) {
        case UEPI::eFunction_Design:
        // An automatic trim goes out as a plain stitch, so the stream does not tell the two apart.
        case UEPI::eFunction_AutomaticTrim:
            put(out, {x, y});
            break;
        case UEPI::eFunction_Jump:
            put(out, {MSBI::Exp::kEscape, MSBI::Exp::kJumpCode, x, y});
            break;
        case UEPI::eFunction_Stop:
            put(out, {MSBI::Exp::kEscape, MSBI::Exp::kColourChangeCode, x, y});
            break;
        // No bytes here: write() puts the end code once, after the last design of the chain.
        case UEPI::eFunction_EndOfData:
            break;
        case UEPI::eFunction_Trim:
            put(out, {MSBI::Exp::kEscape, ExpCodes::kSpecial, ExpCodes::kTrimSpecial, 0x00});
            break;
        case UEPI::eFunction_Special:
            put(out, {MSBI::Exp::kEscape, ExpCodes::kSpecial, ExpCodes::kPointSpecial, 0x00});
            break;
        default:
            TCSI_ASSERT_AT(false, 1307);
        }
    }
}

void putBigEndian16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    put(out, {static_cast<std::uint8_t>((value >> 8) & 0xFF), static_cast<std::uint8_t>(value & 0xFF)});
}

// The terminating zero is copied too and marks where the text ends; text must not be null.
void putText(std::vector<std::uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text) + 1);
}

} // namespace

void CExpWriter::write(CDesign* first, std::vector<std::uint8_t>& out)
{
    // Over the whole chain, as the combined design does: every design then starts where the one
    // before ended.
    if (first != nullptr) {
        CStitchIterator(first).splitLongStitches(MSBI::Exp::kMaxStep, true);
    }
    for (CDesign* design = first; design != nullptr; design = design->next) {
        if (design->firstLayer == nullptr) {
            continue;
        }
        writeDesign(*design, out);
        CDesign* following = design->next;
        // Designs without stop layers are passed over, so a separator joins two designs that both
        // have some, and none follows the last.
        while (following != nullptr && following->firstLayer == nullptr) {
            following = following->next;
        }
        if (following == nullptr) {
            break;
        }
        // The bridge runs from the last stitch to the first coordinate of the next design. It has
        // one byte per axis, so the distance has to fit one record, which the split over the whole
        // chain prepares: from x 120 to x 115 is -5, written as 0xFB. Equal positions need no
        // jump.
        const CStitchCoord* last = CStitchIterator(design->firstLayer).getLastStitch();
        const CStitchCoord* start = following->firstLayer->first;
        if (last != nullptr && start != nullptr) {
            const std::int32_t dx = static_cast<std::int32_t>(start->x) - static_cast<std::int32_t>(last->x);
            const std::int32_t dy = static_cast<std::int32_t>(start->y) - static_cast<std::int32_t>(last->y);
            if (lowByte(dx) != 0 || lowByte(dy) != 0) {
                put(out, {MSBI::Exp::kEscape, ExpCodes::kJumpBetweenDesigns, lowByte(dx), lowByte(dy)});
            }
        }
        put(out, {MSBI::Exp::kEscape, MSBI::Exp::kColourChangeCode, 0x00, 0x00});
        put(out, {MSBI::Exp::kEscape, ExpCodes::kSpecial, ExpCodes::kTrimSpecial, 0x00});
    }
    // Written for a null chain as well, which then adds this record alone.
    put(out, {MSBI::Exp::kEscape, MSBI::Exp::kEndCode});
}

void CExpWriter::write(CDesign* first, SERI::IOutputStreamer& streamer)
{
    std::vector<std::uint8_t> bytes;
    write(first, bytes);
    streamer.writeRaw(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

std::vector<std::uint8_t> CExpWriter::colorInformation(CDesign* first)
{
    std::vector<CStopLayer*> layers;
    std::size_t texts = 0;
    for (CDesign* design = first; design != nullptr; design = design->next) {
        for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            layers.push_back(layer);
            texts += std::strlen(layer->getBrand()) + 1 + std::strlen(layer->getDescription()) + 1;
        }
    }
    // Nine fixed bytes per record: length 2, number 2, colour 3, thread number 2. One layer with
    // the brand AB and the description Red has 3 + 4 text bytes, so total is 32 and the header's
    // length field holds 24.
    const std::size_t total = 16 + 9 * layers.size() + texts;
    // The header: format 1, records from offset 8 + 8, the length after the first 8 bytes and
    // the number of records.
    std::vector<std::uint8_t> out(16, 0);
    out[3] = 1;
    out[7] = 8;
    out[10] = static_cast<std::uint8_t>(((total - 8) >> 8) & 0xFF);
    out[11] = static_cast<std::uint8_t>((total - 8) & 0xFF);
    out[15] = static_cast<std::uint8_t>(layers.size());
    out.reserve(total);
    std::uint32_t number = 1;
    for (CStopLayer* layer : layers) {
        // The length includes its own two bytes: nine fixed ones and two terminating zeros make
        // 11, so AB and Red give 16.
        putBigEndian16(out, static_cast<std::uint32_t>(11 + std::strlen(layer->getBrand()) +
                                                       std::strlen(layer->getDescription())));
        putBigEndian16(out, number++);
        put(out, {layer->getRed(), layer->getGreen(), layer->getBlue()});
        // The thread number as a decimal number; 0 when it is none.
        putBigEndian16(out, static_cast<std::uint32_t>(std::strtol(layer->getNumber(), nullptr, 10)));
        putText(out, layer->getBrand());
        putText(out, layer->getDescription());
    }
    return out;
}

} // namespace UEPExp

namespace UEPExp {

void CExpWriter::colorInformation(CDesign* first, MMU::CRcPtr<PARI::CParameter>& out)
{
    const std::vector<std::uint8_t> bytes = colorInformation(first);
    if (bytes.size() > std::numeric_limits<std::uint16_t>::max()) {
        g_trace.line(TCSI::kTraceError, "EBY_DESIGN_COLOR_INFORMATION of " + std::to_string(bytes.size()) +
                                            " bytes refused: more than a byte array holds");
        return;
    }
    auto array = std::make_unique<BTI::CByteArray>(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(array->getData(), bytes.data(), bytes.size());
    }
    // The variant takes over the array and the parameter the variant; out is assigned as the last
    // step.
    out = new PARI::CParameter(kColorInformationId, PARI::VariantPtr(new PARI::CVariant(std::move(array))));
}

} // namespace UEPExp
