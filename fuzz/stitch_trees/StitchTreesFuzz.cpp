// Fuzz target: a stored stitch, the combination with its patterns, segments and actions as the
// stitch catalogues keep it ("ElementTreePacker"), read in one of its three stored forms with a
// stored settings layer unpacked into it, and then used as the sewing controller uses a stitch: set
// into the stitch processor and processed, its commands handed out, its command and visual
// snapshots taken and its first segment compiled into securing stitches. So a stored value is
// found by what it costs, not only by how it parses.
//
// Input: byte 0 picks the form (its value modulo 3: XMLENV, name-value text, binary), bytes 1 and
// 2 give the document's length (little-endian, cut to what follows), then the document, then the
// bytes of a TEMP layer as a stitch's user settings keep it (none when empty).
//
// Checks: no sanitizer report and no assertion (the environment turns the assertion handler into
// an abort); a tree that reads whole writes in the same form, reads back and writes the same bytes
// again; no snapshot holds more stitches or commands than the snapshot walk may make.
#include "fuzz/common/FuzzEnvironment.h"
#include "fuzz/common/FuzzFormats.h"
#include "fuzz/common/FuzzTarget.h"
#include "messaging/MSBI/CSewCombinationStitches.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "serialisation/SERI/IStreamer.h"
#include "stitch_processor/USP/elements/AElement.h"
#include "stitch_processor/USP/commands/CCommand.h"
#include "stitch_processor/USP/commands/CCommandList.h"
#include "stitch_processor/USP/supply/CElementTreePacker.h"
#include "stitch_processor/USP/processor/CProcessor.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace ParamId = USP::ParamId;

// A stored stitch is a few kilobytes; larger inputs only take longer.
constexpr std::size_t kMaxInput = 65536;
// The commands handed out per input, as a sewing controller fetches them stitch by stitch.
constexpr int kCommandsHandedOut = 300;
// The most commands or stitches a snapshot may hold: the snapshot walk's own bound.
constexpr std::size_t kSnapshotBound = 1000000;
// The patterns and segments snapshot one by one, besides the whole combination.
constexpr std::int32_t kSingleSnapshots = 4;

const kvdfuzz::Format kForms[] = {kvdfuzz::Format::kXmlenv, kvdfuzz::Format::kNameValue, kvdfuzz::Format::kBinary};

const char* nameOf(kvdfuzz::Format format)
{
    switch (format) {
    case kvdfuzz::Format::kXmlenv:
        return "XMLENV";
    case kvdfuzz::Format::kNameValue:
        return "name-value";
    default:
        return "binary";
    }
}

// The combination and the elements below it that have children (patterns, segments), in
// pre-order.
template <class Visit>
void visitElements(USP::AElement* element, const Visit& visit)
{
    if (element == nullptr || element->getType() >= USP::AElement::eAction) {
        return;
    }
    visit(*element);
    for (std::int32_t index = 0; index < element->getChildCount(); ++index) {
        visitElements(element->getChild(index).get(), visit);
    }
}

std::size_t stitchCountOf(const MSBI::CSewCombinationStitches& stitches)
{
    std::size_t count = 0;
    MSBI::CSewCombinationStitches::PatternIterator patterns = 0;
    stitches.getFirstPattern(patterns);
    MSBI::CSewCombinationStitches::PatternPtr pattern;
    while (stitches.getNextPattern(patterns, pattern)) {
        MSBI::CSewPatternStitches::SegmentIterator segments = 0;
        pattern->getFirstSegment(segments);
        MSBI::CSewPatternStitches::SegmentPtr segment;
        while (pattern->getNextSegment(segments, segment)) {
            MSBI::CSewSegmentStitches::StitchIterator at = 0;
            segment->getFirstStitch(at);
            while (segment->getNextStitch(at) != nullptr) {
                ++count;
            }
        }
    }
    return count;
}

// The allowed needle-bar range as the sewing controller hands it to the visual snapshot.
PARI::ParameterConstPtr allowedRange()
{
    constexpr std::uint16_t kAllowedNeedleBarRange = 373;
    return PARI::ParameterConstPtr(new PARI::CParameter(
        kAllowedNeedleBarRange, PARI::VariantPtr(new PARI::CVariant(std::vector<double>{-3.0, 3.0}))));
}

void takeVisualSnapshot(USP::CProcessor& processor, std::int32_t pattern, std::int32_t segment)
{
    const MMU::CRcPtr<MSBI::CSewCombinationStitches> stitches(new MSBI::CSewCombinationStitches);
    bool inRange = true;
    processor.getVisualStitchSnapshot(pattern, segment, stitches.get(), allowedRange(), &inRange, 0, 0);
    if (stitchCountOf(*stitches) > kSnapshotBound) {
        kvdfuzz::reportFinding("a visual snapshot of pattern " + std::to_string(pattern) + ", segment " +
                               std::to_string(segment) + " holds " + std::to_string(stitchCountOf(*stitches)) +
                               " stitches");
    }
}

// Uses the combination as the sewing controller does, every walk bounded.
void sew(const USP::ElementPtr& combination)
{
    USP::CProcessor& processor = *USP::CProcessor::getInstance();
    if (processor.setCombination(combination) && processor.process(false)) {
        USP::CCommandList commands;
        processor.getSnapshot(commands, -1, 0, -1);
        if (commands.size() > kSnapshotBound) {
            kvdfuzz::reportFinding("the command snapshot holds " + std::to_string(commands.size()) + " commands");
        }
        for (int handed = 0; handed < kCommandsHandedOut; ++handed) {
            USP::RcCommandPtr command;
            processor.getNextDualLayeredCommand(command, false);
            if (command.isNull()) {
                break;
            }
        }
        USP::CCommandList update;
        processor.getDualLayeredCommandUpdate(update);
        USP::CCommandList history;
        processor.getDualLayeredHistoryCommandList(history, 4, 0, 0, 0);
        double extent = 0.0;
        processor.getCurrentScaledExtendY(extent);

        takeVisualSnapshot(processor, -1, -1);
        const std::int32_t patterns = std::min(combination->getChildCount(), kSingleSnapshots);
        for (std::int32_t pattern = 0; pattern < patterns; ++pattern) {
            takeVisualSnapshot(processor, pattern, -1);
            const USP::ElementPtr element = combination->getChild(pattern);
            const std::int32_t segments = element.isNull() ? 0 : std::min(element->getChildCount(), kSingleSnapshots);
            for (std::int32_t segment = 0; segment < segments; ++segment) {
                takeVisualSnapshot(processor, pattern, segment);
            }
        }
        processor.saveTemporaryValues();
    }
    // The command supplier's tie-up and the stitch manager's securing stitches.
    USP::CCommandList compiled;
    processor.compileToDualLayeredCommands(combination, compiled);
    processor.compileToSecuringData(combination);
    processor.reset();
}

// Writes what the packer holds, reads it back and writes it again: the same bytes.
void checkRoundTrip(kvdfuzz::Format format, USP::CElementTreePacker& packer)
{
    if (format == kvdfuzz::Format::kXmlenv && !kvdfuzz::xmlenvHoldsEveryString(packer)) {
        return;
    }
    const std::string first = kvdfuzz::writeDocument(format, packer);
    if (kvdfuzz::readObject(format, reinterpret_cast<const std::uint8_t*>(first.data()), first.size(), packer) !=
        SERI::kStreamGood) {
        kvdfuzz::reportFinding(std::string("stitch tree ") + nameOf(format) +
                                   " round trip: the reader refuses what the writer wrote",
                               first);
    }
    const std::string second = kvdfuzz::writeDocument(format, packer);
    if (second != first) {
        kvdfuzz::reportFinding(std::string("stitch tree ") + nameOf(format) +
                                   " round trip: what was read back writes other bytes",
                               first, second);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvdfuzz::installEnvironment();
    kvdfuzz::installMachineRoot();
    kvdfuzz::registerMachineClasses();
    USP::CUspManager::instance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 || size > kMaxInput) {
        return 0;
    }
    const kvdfuzz::Format format = kForms[data[0] % 3];
    const std::size_t length = std::min<std::size_t>(data[1] | std::size_t{data[2]} << 8, size - 3);
    const std::string layer(reinterpret_cast<const char*>(data) + 3 + length, size - 3 - length);

    USP::CElementTreePacker& packer = *USP::CUspManager::instance()->getElementTreePacker();
    if (kvdfuzz::readObject(format, data + 3, length, packer) == SERI::kStreamGood &&
        !packer.getCombination().isNull()) {
        if (!layer.empty()) {
            packer.unpackLayer(PARI::CParameter::eTemporaryLayer, layer);
        }
        checkRoundTrip(format, packer);
        const USP::ElementPtr combination = packer.getCombination();
        // The combination suppliers work on copies of the stored patterns.
        for (std::int32_t index = 0; index < combination->getChildCount() && index < kSingleSnapshots; ++index) {
            static_cast<void>(packer.getPatternCopy(index));
        }
        sew(combination);
    }
    packer.reset();
    return 0;
}
