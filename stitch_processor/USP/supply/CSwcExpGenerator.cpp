#include "stitch_processor/USP/supply/CSwcExpGenerator.h"

#include "messaging/MSBI/CSewCombinationStitches.h"
#include "messaging/MSBI/ExpRecords.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CRwParamSet.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogEntry.h"
#include "persistence/PCC/CCatalogFolder.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "persistence/SDDI/CSharedParamSet.h"
#include "persistence/SDDI/CSynchronousStorageDeviceCatalog.h"
#include "serialisation/SERI/IOutputStreamer.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USP/elements/WalkBounds.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace USP {

namespace {

constexpr const char* kMonochromeTitle = "Sew-Stitch-Monochrome";
constexpr const char* kMultiColourTitle = "Sew-Stitch-Multi-Color";
constexpr std::uint16_t kGenerateExp = 423;     // SEW_GENERATE_EXP
constexpr std::uint16_t kCatalogNodeName = 76;  // KVD_CATALOG_NODE_NAME
constexpr std::uint16_t kCatalogReadOnly = 78;  // KVD_CATALOG_IS_READ_ONLY
constexpr std::int32_t kConnectionPattern = 44; // SEW_PATTERN_TYPE of a connecting stitch

// The pieces a raw step of one axis needs: the whole quotient by the largest step, one more
// when a rest is left.
std::int32_t expPiecesFor(std::int32_t value, std::int32_t maxStep)
{
    const std::int64_t wide = value;
    std::int64_t pieces = std::llabs(wide / maxStep);
    if (wide % maxStep != 0) {
        ++pieces;
    }
    return static_cast<std::int32_t>(pieces);
}

// A repeat count of the processor's control input: at least 1, and 1 without processor or value.
std::int32_t expRepeatCount(IProcessor* processor, std::uint16_t id)
{
    if (processor == nullptr) {
        return 1;
    }
    PARI::ParameterConstPtr input;
    processor->getControlInput(input, id);
    if (!PARI::CParameter::hasValue(input, PARI::CParameter::eTemporaryLayer, true)) {
        return 1;
    }
    return std::max(1, input->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong());
}

struct ExpStep {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// The walk over the stitch data (see NOTE 1): every record carries the step of the stitch
// before it, so the first step of a segment pass is added to the last step of the pass before.
class CExpWalk {
public:
    CExpWalk(CSwcExpGenerator& monochrome, CSwcExpGenerator& multiColour) : m_mono(monochrome), m_multi(multiColour) {}

    // False, with the images left half-written, when the walk would take more than its bounds: the
    // repeat counts multiply, and their product over a few stitches can run to billions of records.
    bool run(const MSBI::CSewCombinationStitches& stitches, std::int32_t combinationRepeats,
             std::int32_t patternRepeats)
    {
        stitches.getStartPosition(m_pending.x, m_pending.y);
        std::int32_t patternCount = 0;
        MSBI::CSewCombinationStitches::PatternIterator at = 0;
        MSBI::CSewCombinationStitches::PatternPtr pattern;
        while (stitches.getNextPattern(at, pattern)) {
            ++patternCount;
        }
        for (std::int32_t pass = 0; pass < combinationRepeats && !m_exceeded; ++pass) {
            walkPass(stitches, patternCount, pass + 1 == combinationRepeats, patternRepeats);
        }
        if (m_exceeded) {
            return false;
        }
        m_pending.x += m_firstStep.x;
        m_pending.y += m_firstStep.y;
        m_mono.addStitch(m_pending.x, m_pending.y);
        m_multi.addStitch(m_pending.x, m_pending.y);
        m_mono.addEnd();
        m_multi.addEnd();
        return true;
    }

    bool hadColourChange() const { return m_hadColourChange; }

private:
    void walkPass(const MSBI::CSewCombinationStitches& stitches, std::int32_t patternCount, bool lastPass,
                  std::int32_t patternRepeats)
    {
        std::int32_t patternIndex = 0;
        MSBI::CSewCombinationStitches::PatternIterator at = 0;
        MSBI::CSewCombinationStitches::PatternPtr pattern;
        while (stitches.getNextPattern(at, pattern)) {
            if (pattern.isNull()) {
                continue;
            }
            ++patternIndex;
            const std::int32_t type = pattern->getPatternType();
            if (lastPass && patternIndex >= patternCount && type == kConnectionPattern) {
                return; // a connecting stitch at the very end is not written
            }
            for (std::int32_t repeat = 0; repeat < patternRepeats && spend(m_steps, walkbounds::kMaxSnapshotCommands);
                 ++repeat) {
                walkPattern(*pattern, type == kConnectionPattern);
                m_segmentStart = true;
                m_colourChangePending = true;
            }
        }
    }

    void walkPattern(const MSBI::CSewPatternStitches& pattern, bool connection)
    {
        MSBI::CSewPatternStitches::SegmentIterator at = 0;
        MSBI::CSewPatternStitches::SegmentPtr segment;
        while (pattern.getNextSegment(at, segment) && !m_exceeded) {
            const std::int32_t passes = segment.isNull() ? 1 : segment->getRepeatCount();
            for (std::int32_t pass = 0; pass < passes && spend(m_steps, walkbounds::kMaxSnapshotCommands); ++pass) {
                m_moveFlag = false;
                if (!segment.isNull()) {
                    walkSegment(*segment, connection);
                }
                m_segmentStart = true;
            }
            m_segmentStart = true;
            m_colourChangePending = true;
        }
    }

    void walkSegment(const MSBI::CSewSegmentStitches& segment, bool connection)
    {
        const std::int32_t count = segment.getStitchCount();
        MSBI::CSewSegmentStitches::StitchIterator at = 0;
        std::int32_t index = 0;
        for (const MSBI::CSewStitch* stitch = segment.getNextStitch(at); stitch != nullptr && !m_exceeded;
             stitch = segment.getNextStitch(at), ++index) {
            const ExpStep step{stitch->getRelX(), stitch->getRelY()};
            if (m_segmentStart) {
                m_moveFlag = connection;
                m_firstStep = step;
                m_segmentStart = false;
                if (m_veryFirst) {
                    m_veryFirst = false;
                    m_pending = ExpStep{}; // the start position is dropped
                } else {
                    m_pending.x += step.x;
                    m_pending.y += step.y;
                }
                continue;
            }
            appendPending();
            m_moveFlag = (stitch->isSkip() && index != count - 1) || connection;
            if (m_colourChangePending) {
                m_multi.addColourChange();
                m_colourChangePending = false;
                m_hadColourChange = true;
            }
            m_pending = step;
        }
    }

    // Takes one from the budget; false (and the walk exceeded) when it is spent.
    bool spend(std::int32_t& used, std::int32_t bound)
    {
        if (used >= bound) {
            m_exceeded = true;
            return false;
        }
        ++used;
        return true;
    }

    void appendPending()
    {
        if (!spend(m_records, walkbounds::kMaxSnapshotStitches)) {
            return;
        }
        if (m_moveFlag) {
            m_mono.addJump(m_pending.x, m_pending.y);
            m_multi.addJump(m_pending.x, m_pending.y);
        } else {
            m_mono.addStitch(m_pending.x, m_pending.y);
            m_multi.addStitch(m_pending.x, m_pending.y);
        }
    }

    CSwcExpGenerator& m_mono;
    CSwcExpGenerator& m_multi;
    ExpStep m_pending;
    ExpStep m_firstStep;
    bool m_segmentStart = true;
    bool m_veryFirst = true;
    bool m_colourChangePending = false;
    bool m_hadColourChange = false;
    bool m_moveFlag = false;
    // The records written and the pattern and segment passes walked, each against its bound.
    std::int32_t m_records = 0;
    std::int32_t m_steps = 0;
    bool m_exceeded = false;
};

// The dedicated name of a file: the combination's name joined to the title.
std::string expDedicatedName(const std::string& combination, const std::string& title)
{
    return combination + "_" + "_" + title + MSBI::Exp::kExtension;
}

} // namespace

CSwcExpGenerator::CSwcExpGenerator() : m_maxRawStep(MSBI::Exp::kMaxRawStep) {}

CSwcExpGenerator::~CSwcExpGenerator() = default;

SERI::IInputStreamer& CSwcExpGenerator::readFrom(SERI::IInputStreamer& streamer)
{
    return streamer;
}

SERI::IOutputStreamer& CSwcExpGenerator::writeTo(SERI::IOutputStreamer& streamer)
{
    for (std::int8_t byte : m_buffer) {
        streamer.writeChar(static_cast<char>(byte));
    }
    return streamer;
}

void CSwcExpGenerator::clear()
{
    m_buffer.clear();
}

void CSwcExpGenerator::addStitch(std::int32_t dx, std::int32_t dy)
{
    appendStep(dx, dy, false);
}

void CSwcExpGenerator::addJump(std::int32_t dx, std::int32_t dy)
{
    appendStep(dx, dy, true);
}

void CSwcExpGenerator::addColourChange()
{
    for (std::uint8_t byte : MSBI::Exp::kColourChangeRecord) {
        m_buffer.push_back(static_cast<std::int8_t>(byte));
    }
}

void CSwcExpGenerator::addEnd()
{
    for (std::uint8_t byte : MSBI::Exp::kEndRecord) {
        m_buffer.push_back(static_cast<std::int8_t>(byte));
    }
}

void CSwcExpGenerator::getMonochromeTitle(std::string& title)
{
    title = kMonochromeTitle;
}

void CSwcExpGenerator::getMultiColourTitle(std::string& title)
{
    title = kMultiColourTitle;
}

void CSwcExpGenerator::appendStep(std::int32_t dx, std::int32_t dy, bool jump)
{
    std::int32_t pieces = 1;
    if (dx < -m_maxRawStep || dx > m_maxRawStep || dy < -m_maxRawStep || dy > m_maxRawStep) {
        pieces = std::max({expPiecesFor(dx, m_maxRawStep), expPiecesFor(dy, m_maxRawStep), 1});
        dx /= pieces; // the rest of the division is dropped
        dy /= pieces;
    }
    for (std::int32_t piece = 0; piece < pieces; ++piece) {
        if (jump) {
            m_buffer.push_back(static_cast<std::int8_t>(MSBI::Exp::kEscape));
            m_buffer.push_back(static_cast<std::int8_t>(MSBI::Exp::kJumpCode));
        }
        appendPiece(dx, dy);
    }
}

void CSwcExpGenerator::appendPiece(std::int32_t dx, std::int32_t dy)
{
    const std::int32_t x = dx + m_remainderX;
    m_remainderX = x % MSBI::Exp::kRawUnitsPerStep;
    const std::int32_t y = -dy + m_remainderY;
    m_remainderY = y % MSBI::Exp::kRawUnitsPerStep;
    m_buffer.push_back(static_cast<std::int8_t>(x / MSBI::Exp::kRawUnitsPerStep));
    m_buffer.push_back(static_cast<std::int8_t>(y / MSBI::Exp::kRawUnitsPerStep));
}

void CSwcExpGenerator::saveAs(std::string name)
{
    SDDI::CSynchronousStorageDeviceCatalog catalog("MyDesign");
    const PCC::CatalogFolderPtr root = catalog.getRootFolder();
    if (root.isNull()) {
        return;
    }
    PARI::CRwParamSet properties;
    properties.addParameter(
        PARI::ParameterPtr(new PARI::CParameter(kCatalogReadOnly, PARI::VariantPtr(new PARI::CVariant(true)))));
    const PARI::ParameterConstPtr nodeName(
        new PARI::CParameter(kCatalogNodeName, PARI::VariantPtr(new PARI::CVariant(name))));
    if (const PCC::CatalogNodePtr existing = catalog.findNode(root, nodeName);
        !existing.isNull() && existing->isEntry()) {
        catalog.deleteCatalogEntry(PCC::CatalogEntryPtr(static_cast<PCC::CCatalogEntry*>(existing.get())));
    }
    const PCC::CatalogEntryPtr entry =
        catalog.createCatalogEntry(root, name, SDDI::SharedParamSetPtr(new SDDI::CSharedParamSet(properties)));
    if (entry.isNull()) {
        return;
    }
    if (const SDDI::DeviceCatalogWriterPtr writer = catalog.openWriter(entry); !writer.isNull()) {
        writer->writeObject(*this);
    }
}

void CSwcExpGenerator::saveExpFiles(CSwcExpGenerator* monochrome, CSwcExpGenerator* multiColour, bool dedicated,
                                    USPI::IUniversalSewingProcessorUserCB* callback)
{
    const PARI::ParameterConstPtr modeParameter = PARI::CMsgPARParameterChanged::getParameter(kGenerateExp);
    std::int32_t mode = 0;
    if (PARI::CParameter::hasValue(modeParameter, PARI::CParameter::eTemporaryLayer, true)) {
        mode = modeParameter->getValue(PARI::CParameter::eTemporaryLayer, true)->getLong();
    }
    if (monochrome == nullptr || multiColour == nullptr || mode == 0) {
        return;
    }
    monochrome->clear();
    multiColour->clear();
    IProcessor* processor = CUspManager::instance()->getProcessor();
    const std::int32_t combinationRepeats = expRepeatCount(processor, ParamId::SEW_COMBINATION_REPEAT_COUNT);
    const std::int32_t patternRepeats = expRepeatCount(processor, ParamId::SEW_PATTERN_REPEAT_COUNT);
    MSBI::CSewCombinationStitches* stitches = callback == nullptr ? nullptr : callback->getCombinationStitches(true);
    if (stitches == nullptr) {
        return;
    }
    CExpWalk walk(*monochrome, *multiColour);
    if (!walk.run(*stitches, combinationRepeats, patternRepeats)) {
        monochrome->clear();
        multiColour->clear();
        const std::string text = ": its repeat counts (combination " + std::to_string(combinationRepeats) +
                                 ", pattern " + std::to_string(patternRepeats) + ", segments) would make more than " +
                                 std::to_string(walkbounds::kMaxSnapshotStitches) + " records; no EXP file written";
        g_trace.line(TCSI::kTraceError, "CSwcExpGenerator: the stitch ", stitches->getName().c_str(), text.c_str());
        return;
    }

    const std::string& combination = stitches->getName();
    const bool colourChanges = walk.hadColourChange();
    const auto store = [dedicated](CSwcExpGenerator& generator, const char* title, const std::string& dedicatedName) {
        generator.saveAs(dedicated ? dedicatedName : std::string(title));
    };
    switch (mode) {
    case 1: {
        const std::string shortName =
            combination.size() > 2 ? combination.substr(2) : combination + "_" + "_" + combination;
        store(*monochrome, kMonochromeTitle, shortName + MSBI::Exp::kExtension);
        break;
    }
    case 2:
    case 3:
        if (colourChanges) {
            store(*multiColour, kMultiColourTitle, expDedicatedName(combination, kMultiColourTitle));
        }
        if (mode == 3 || !colourChanges) {
            store(*monochrome, kMonochromeTitle, expDedicatedName(combination, kMonochromeTitle));
        }
        break;
    default:
        break;
    }
}

} // namespace USP

// NOTE 1: the walk makes one pass over the patterns per combination repetition, in the last pass
// leaving out a connecting stitch at the very end. A segment pass's first stitch only adds its
// step to the pending step; every later stitch writes the pending step (a jump after a skip
// stitch that is not the pass's last, and throughout a connecting stitch) and becomes pending
// itself. The multi-colour image gets a colour change before the first record written after a
// segment ended. The end writes the pending step plus the first step of the last pass walked.
