/*
 * Joins several embroidery designs, kept as one singly linked list, into a single design that can
 * be walked, changed, recalculated and written as a whole. New designs come from a stitch
 * iterator, a stream, a device catalog or a copy; they are filled first and hooked into the list
 * afterwards. Whole-list work either visits the designs from the head or gives the head to an
 * iterator. Removing a design or reordering the colours takes out inserted stitches before long
 * ones are split again. A recalculation runs the designs that need it under one batch message and
 * one shared progress object, which deletes itself after the last report.
 */
#include "machine/UEPExp/CCombinedDesign.h"

#include "framework/BTI/CByteArray.h"
#include "framework/MMU/CRcPtr.h"
#include "framework/MMU/CRcPtrConst.h"
#include "framework/statecharts/FwOsServiceFactory.h"
#include "machine/UEPExp/CDSTDesign.h"
#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CDesignIterator.h"
#include "machine/UEPExp/CDesignSvg.h"
#include "machine/UEPExp/CExpWriter.h"
#include "machine/UEPExp/CLetteringDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CStopLayerIterator.h"
#include "machine/UEPExp/CUepRecalculateStitchData.h"
#include "machine/UEPExp/DesignReading.h"
#include "machine/UEPExp/UepExpTrace.h"
#include "machine/UEPI/IStitchCoord.h"
#include "machine/UEPI/IStitchIterator.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/MSBI/CMsgEbyRecalculateStitchData.h"
#include "messaging/MSBI/ExpRecords.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "parameters/PARI/IParameterSet.h"
#include "persistence/PCC/CCatalogNode.h"
#include "persistence/SDDI/CDeviceCatalogReader.h"
#include "persistence/SDDI/CDeviceCatalogWriter.h"
#include "serialisation/SERI/CUtilities.h"
#include "serialisation/SERI/IInputStreamer.h"
#include "serialisation/SERI/IOutputStreamer.h"

namespace UEPExp {

namespace {

// The pause after the last of several recalculations reported its end, so that the caller's
// progress display shows the full bar before it goes.
constexpr std::uint32_t kFinishedPauseMs = 500;
// EBY_FONT_FILE_SUPPORTED_CHARACTERS, a text: the characters of a font's glyphs in their order.
constexpr std::uint16_t kSupportedCharactersId = 145;

// Brand and number count as well as the colour values, so two threads of equal colour but
// different brands stay in separate layers.
bool sameThreadAndColour(const CStopLayer& a, const CStopLayer& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue && a.brand == b.brand && a.number == b.number;
}

// Returns null for an empty list, otherwise the design without a successor; the incoming chain may
// hold one design or many.
CDesign* lastOf(CDesign* first)
{
    while (first != nullptr && first->next != nullptr) {
        first = first->next;
    }
    return first;
}

} // namespace

// ---- the summed progress of several recalculations -----------------------------------------

CCombinedDesign::CRecalculateStitchDataProgressCB::CRecalculateStitchDataProgressCB(int count,
                                                                                    UEPI::IUepProgressCB* caller)
    : remaining(count), total(count), client(caller)
{
    // With a count of zero the countdown would never arrive at zero after a report, and the object
    // would never be deleted. startRecalculation deals with that case before it makes one.
    TCSI_ASSERT_AT(count >= 1, 1418);
}

void CCombinedDesign::CRecalculateStitchDataProgressCB::onProgress(int percent)
{
    TCSI_ASSERT_AT(remaining >= 1, 1432);
    TCSI_ASSERT_AT(total >= 1, 1433);
    // Each recalculation owns an equal share of the bar; the finished ones fill theirs.
    const float share = 100.0F / static_cast<float>(total);
    // With 4 recalculations, 1 finished and the next at 50 percent, the share is 25 and the value
    // 25 + 12.5 = 37.5, reported as 37. The reporter is not identified, so the percentage is taken
    // as that of the one following the finished ones.
    const float value = static_cast<float>(total - remaining) * share + share * static_cast<float>(percent) / 100.0F;
    if (client != nullptr) {
        client->onProgress(static_cast<int>(value));
    }
}

void CCombinedDesign::CRecalculateStitchDataProgressCB::onFinished(bool ok)
{
    --remaining;
    TCSI_ASSERT_AT(remaining >= 0, 1451);
    // One failure marks the whole run as failed; a later success does not set it back.
    if (!ok) {
        success = false;
    }
    if (remaining == 0) {
        if (client != nullptr) {
            client->onFinished(success);
        }
        // The pause blocks the thread that brought the last report, after the client has been
        // told.
        FwOsServiceFactory::instance().sleep(kFinishedPauseMs);
        // The object ends itself here, so it must be made with new, and neither this method nor a
        // caller may touch it after the last report.
        delete this;
    }
}

// ---- the combined design -------------------------------------------------------------------

CCombinedDesign::CCombinedDesign() = default;

CCombinedDesign::~CCombinedDesign()
{
    clear();
}

void CCombinedDesign::clear()
{
    while (m_firstDesign != nullptr) {
        // The successor is read before the delete, since the link goes away with the design.
        CDesign* following = m_firstDesign->next;
        delete m_firstDesign;
        m_firstDesign = following;
    }
}

UEPI::CDesignRect CCombinedDesign::getExtent(bool stitchesOnly)
{
    UEPI::CDesignRect extent;
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        const UEPI::CDesignRect part = design->getExtent(stitchesOnly);
        // Empty rectangles are left out so that a design without stitches does not pull the extent
        // towards its own corner values. If no design has an extent, the result is the default
        // rectangle.
        if (!part.isEmpty()) {
            extent = extent.isEmpty() ? part : extent.unite(part);
        }
    }
    return extent;
}

void CCombinedDesign::getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out)
{
    out.setIterator(new CStitchIterator(m_firstDesign));
}

// Passes the settings to the designs now in the list and keeps no copy, so a design added later
// does not get them from here.
void CCombinedDesign::setRecalculationSettings(const UEPI::CRecalculationSettings& settings)
{
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        design->setRecalculationSettings(settings);
    }
}

// Only the head of the list is asked; an empty combination answers 0.
int CCombinedDesign::getFirstStitchIndex()
{
    return m_firstDesign != nullptr ? m_firstDesign->getFirstStitchIndex() : 0;
}

void CCombinedDesign::getStopLayerIterator(UEPI::CIteratorAccess<UEPI::IStopLayerIterator*>& out)
{
    out.setIterator(new CStopLayerIterator(m_firstDesign));
}

void CCombinedDesign::getDesignIterator(UEPI::CIteratorAccess<UEPI::IDesignIterator*>& out)
{
    out.setIterator(new CDesignIterator(m_firstDesign));
}

void CCombinedDesign::transform(const UEPI::CTransformation& transformation)
{
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        design->transform(transformation);
    }
}

// On a hit, the optional second result gets the predecessor, or null when the design is the head.
// On a miss it is left untouched, so callers have to look at the return value first.
CDesign* CCombinedDesign::findDesign(int id, CDesign** before) const
{
    CDesign* previous = nullptr;
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        if (design->getId() == id) {
            if (before != nullptr) {
                *before = previous;
            }
            return design;
        }
        previous = design;
    }
    return nullptr;
}

// Hooks in a design, or a chain of them, and takes it over. A negative position puts it in front.
// A positive one is the id of the design to insert behind, not an index: in a list with ids 4, 7,
// 9, position 7 places it before 9. Zero or an unknown id appends at the end.
void CCombinedDesign::insertDesign(CDesign* first, int position)
{
    TCSI_ASSERT_AT(first != nullptr, 73);
    first->owner = this;
    CDesign* last = lastOf(first);
    CDesign* behind = nullptr;
    if (position < 0 || m_firstDesign == nullptr) {
        // Covers the empty list too: the head is null then, and the new chain simply ends there.
        last->next = m_firstDesign;
        m_firstDesign = first;
        return;
    }
    if (position > 0) {
        behind = findDesign(position);
    }
    if (behind == nullptr) {
        behind = lastOf(m_firstDesign);
    }
    // The new chain takes over the old successor before the link behind it is overwritten; the
    // other way round the rest of the list would be lost.
    last->next = behind->next;
    behind->next = first;
}

void CCombinedDesign::setRecalculationThread(FwThread* thread)
{
    // The thread is kept as well as passed on, because designs made later get it in their
    // constructor.
    m_thread = thread;
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        design->setRecalculationThread(thread);
    }
}

void CCombinedDesign::splitLongStitches()
{
    if (m_firstDesign != nullptr) {
        // The limit is the largest step that one stitch record of the EXP format may hold, so
        // longer stitches have to be divided before writing.
        CStitchIterator(m_firstDesign).splitLongStitches(MSBI::Exp::kMaxStep, true);
    }
}

void CCombinedDesign::splitAndMarkTrims()
{
    // Splitting comes first, so the trims are marked on the stitches as they finally stand.
    splitLongStitches();
    if (m_firstDesign != nullptr) {
        CStitchIterator(m_firstDesign).markAutomaticTrims(true);
    }
}

// Copies the iterator's stitches into a new design with a single layer. A missing iterator still
// gives a design, whose one layer stays empty.
UEPI::IDesign* CCombinedDesign::addDesign(UEPI::CIteratorAccess<UEPI::IStitchIterator*> stitches, int position)
{
    auto* design = new CDesign(m_thread, this);
    auto* layer = new CStopLayer;
    design->appendLayer(layer);
    CStitchCoord* last = nullptr;
    if (UEPI::IStitchIterator* walk = stitches.get()) {
        while (UEPI::IStitchCoord* element = walk->next()) {
            CStitchCoord* c = CStitchCoord::create();
            if (c == nullptr) {
                // The design is not in the list yet, so when no coordinate can be had the
                // combination stays as it was, and the caller gets null.
                delete design;
                return nullptr;
            }
            element->getPosition(c->x, c->y);
            c->setFunction(static_cast<std::uint8_t>(element->getFunction()));
            // append gets the previous end and returns the new one, which keeps the stitches in
            // the order of the iterator.
            last = layer->append(last, c);
        }
    }
    insertDesign(design, position);
    splitAndMarkTrims();
    return design;
}

// A positive id copies that design alone, and an unknown one gives null. Zero or a negative id
// copies the layers of all designs, in list order, into one new design.
UEPI::IDesign* CCombinedDesign::addCopy(int id, int position)
{
    if (m_firstDesign == nullptr) {
        return nullptr;
    }
    if (id > 0) {
        CDesign* original = findDesign(id);
        CDesign* copy = original != nullptr ? original->clone() : nullptr;
        if (copy != nullptr) {
            insertDesign(copy, position);
        }
        return copy;
    }
    auto* joined = new CDesign(m_thread, this);
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        CDesign* copy = design->clone();
        if (copy == nullptr) {
            continue;
        }
        while (CStopLayer* layer = copy->firstLayer) {
            // Each layer is unhooked from the copy before the joined design takes it, so the copy
            // is empty when it is deleted and no layer has two owners.
            copy->firstLayer = layer->next;
            joined->appendLayer(layer);
        }
        delete copy;
    }
    insertDesign(joined, position);
    return joined;
}

void CCombinedDesign::removeDesign(int id)
{
    CDesign* before = nullptr;
    CDesign* design = findDesign(id, &before);
    if (design == nullptr) {
        return;
    }
    (before != nullptr ? before->next : m_firstDesign) = design->next;
    // The removed design lets go of the rest of the list before it is deleted.
    design->next = nullptr;
    delete design;
    if (m_firstDesign != nullptr) {
        // Stitches inserted earlier may belong to the neighbourhood of the removed design, so they
        // are taken out everywhere and the long stitches are split afresh.
        CStitchIterator(m_firstDesign).removeInsertedStitches();
    }
    splitLongStitches();
}

bool CCombinedDesign::mergeDesigns(int id, int otherId)
{
    CDesign* design = findDesign(id);
    CDesign* other = findDesign(otherId);
    // Merging a design with itself would hang its layer list onto its own end and make a loop.
    if (design == nullptr || other == nullptr || design == other) {
        return false;
    }
    if (design->m_sourceLayers != nullptr) {
        lastLayer(design->m_sourceLayers)->next = other->m_sourceLayers;
        other->m_sourceLayers = nullptr;
    }
    if (design->firstLayer != nullptr) {
        lastLayer(design->firstLayer)->next = other->firstLayer;
        // The layers now belong to the first design. The second must let go of them before
        // removeDesign deletes it.
        other->firstLayer = nullptr;
        removeDesign(otherId);
        // Reset after the layers have moved, because extents worked out earlier do not cover the
        // added ones.
        design->resetExtents();
    }
    return true;
}

void CCombinedDesign::getColorInformation(MMU::CRcPtr<PARI::CParameter>& out)
{
    CExpWriter::colorInformation(m_firstDesign, out);
}

void CCombinedDesign::applyColorInformation(CDesign& design, const PARI::CParameter* parameter)
{
    PARI::VariantConstPtr value;
    if (parameter != nullptr) {
        value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    }
    // The type is tested before the bytes are fetched. Without usable colour data only a warning
    // is traced, and the design is kept with the thread data it already has.
    if (value.get() == nullptr || value->isNull() || value->getType() != PARI::CVariant::eByteArray) {
        g_trace.line(TCSI::kTraceWarning,
                     "CCombinedDesign::loadAndAddDesign: property EBY_DESIGN_COLOR_INFORMATION is not available!");
        return;
    }
    const BTI::CByteArray& bytes = value->getByteArray();
    design.setupThreadDataFromINFData(bytes.getData(), bytes.getSize());
}

// The shared end of both loading paths: the design must have been read already, since the colour
// data is applied to it as it stands, and only then does it join the list.
CDesign* CCombinedDesign::finishLoading(CDesign* design, const PARI::CParameter* colours, int position)
{
    applyColorInformation(*design, colours);
    insertDesign(design, position);
    if (m_firstDesign != nullptr) {
        CStitchIterator(m_firstDesign).markAutomaticTrims(true);
    }
    return design;
}

UEPI::IDesign* CCombinedDesign::loadAndAddDesign(SERI::IInputStreamer* stream, PARI::IParameterSet* parameters,
                                                 int position)
{
    // A null stream is not an error here: an empty design is added and returned.
    auto* design = new CDesign(m_thread, this);
    if (stream != nullptr) {
        stream->readObject(*design);
    }
    return finishLoading(
        design, parameters != nullptr ? parameters->findParameter(CExpWriter::kColorInformationId) : nullptr, position);
}

UEPI::IDesign* CCombinedDesign::loadAndAddDesign(SDDI::CDeviceCatalogReader* source,
                                                 const MMU::CRcPtr<PCC::CCatalogNode>& entry, int position)
{
    // The file name alone decides on the DST reader, in any letter case, so "ROSE.DST" counts as
    // well. Without an entry the plain design class is used.
    const bool dst = entry.get() != nullptr && SERI::CUtilities::endsWithIgnoreCase(entry->getNodeName(), ".dst");
    CDesign* design = dst ? new CDSTDesign(m_thread, this) : new CDesign(m_thread, this);
    // A reader that cannot deliver the whole file leaves the design as far as it was read.
    if (source != nullptr) {
        // The name object lives in this block only, so it covers the read and is gone before the
        // colours are applied.
        const DesignReading::CReadingName reading(entry.get() != nullptr ? entry->getNodeName().c_str() : nullptr);
        source->readObject(*design);
    }
    MMU::CRcPtrConst<PARI::CParameter> colours;
    if (entry.get() != nullptr) {
        colours = entry->getProperty(CExpWriter::kColorInformationId);
    }
    return finishLoading(design, colours.get(), position);
}

void CCombinedDesign::applyCharacterSet(CLetteringDesign& design, const PARI::CParameter* parameter)
{
    PARI::VariantConstPtr value;
    if (parameter != nullptr) {
        value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    }
    // A missing, null or non-text value is traced as an error, yet loading goes on without a
    // character set.
    if (value.get() == nullptr || value->isNull() || !value->isString()) {
        g_trace.line(TCSI::kTraceError, "CCombinedDesign::loadAndAddLetteringDesign: property "
                                        "EBY_FONT_FILE_SUPPORTED_CHARACTERS is not available!");
        return;
    }
    design.setCharacterSet(value->getString().c_str());
}

UEPI::IDesign* CCombinedDesign::loadAndAddLetteringDesign(SERI::IInputStreamer* stream, PARI::IParameterSet* parameters,
                                                          int position)
{
    auto* design = new CLetteringDesign(m_thread, this);
    // Here the property is applied before the stitch data is read, unlike the colour information,
    // which follows the reading.
    applyCharacterSet(*design, parameters != nullptr ? parameters->findParameter(kSupportedCharactersId) : nullptr);
    if (stream != nullptr) {
        stream->readObject(*design);
    }
    insertDesign(design, position);
    return design;
}

UEPI::IDesign* CCombinedDesign::loadAndAddLetteringDesign(SDDI::CDeviceCatalogReader* source,
                                                          const MMU::CRcPtr<PCC::CCatalogNode>& entry, int position)
{
    auto* design = new CLetteringDesign(m_thread, this);
    MMU::CRcPtrConst<PARI::CParameter> characters;
    if (entry.get() != nullptr) {
        characters = entry->getProperty(kSupportedCharactersId);
    }
    applyCharacterSet(*design, characters.get());
    if (source != nullptr) {
        source->readObject(*design);
    }
    insertDesign(design, position);
    return design;
}

// Returns the handle for stopping, or null if there was nothing to do. In that case the client has
// already received its successful end before this returns.
UEPI::IUepStopWorkCB* CCombinedDesign::startRecalculation(UEPI::IUepProgressCB* client)
{
    splitLongStitches();
    int count = 0;
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        if (design->isRecalculationNeeded()) {
            ++count;
        }
    }
    m_stopHandles.clear();
    if (count == 0) {
        if (client != nullptr) {
            client->onFinished(true);
        }
        return nullptr;
    }
    // Only one batch may be open at a time. It is set before the designs start and sent after the
    // last has started, so that one message serves the whole run.
    TCSI_ASSERT_AT(CUepRecalculateStitchData::getBatchMessage() == nullptr, 911);
    auto* batch = new MSBI::CMsgEbyRecalculateStitchData;
    CUepRecalculateStitchData::setBatchMessage(batch);
    // The count has to match the designs started below, as the object waits for exactly that many
    // end reports.
    auto* progress = new CRecalculateStitchDataProgressCB(count, client);
    // The designs are collected first: a design that cannot recalculate reports its end at once,
    // and the last report deletes the progress object.
    std::vector<CDesign*> needing;
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        if (design->isRecalculationNeeded()) {
            needing.push_back(design);
        }
    }
    for (CDesign* design : needing) {
        // The progress object may be gone once the last design has been started, so it is not used
        // after this loop. Null handles are dropped, which spares stopWork a check.
        if (UEPI::IUepStopWorkCB* handle = design->startRecalculation(progress)) {
            m_stopHandles.push_back(handle);
        }
    }
    CUepRecalculateStitchData::sendBatchMessage();
    return this;
}

void CCombinedDesign::stopWork()
{
    std::vector<UEPI::IUepStopWorkCB*> handles;
    // The list is emptied before the first call, so a handle that calls back in here finds
    // nothing, and a second stop does nothing.
    handles.swap(m_stopHandles);
    for (UEPI::IUepStopWorkCB* handle : handles) {
        handle->stopWork();
    }
}

bool CCombinedDesign::optimizeColorSequence()
{
    if (m_firstDesign == nullptr) {
        return false;
    }
    std::vector<int> order;
    // The order holds indices that count the layers through all designs. Without an order nothing
    // has been changed yet, and the answer is false.
    if (!CStopLayerIterator(m_firstDesign).computeColorOrder(order)) {
        return false;
    }
    CStitchIterator(m_firstDesign).removeInsertedStitches();
    CStitchIterator(m_firstDesign).markAutomaticTrims(false);

    std::vector<CStopLayer*> layers;
    for (CDesign* design = m_firstDesign; design != nullptr; design = design->next) {
        for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
            // The position in this vector must match the index used in the order, so nothing
            // between the two may add or drop a layer. For designs with layers A, B and C, order
            // 0, 2, 1 gives A, C, B.
            layers.push_back(layer);
        }
    }
    // All layers go into the first design in the new order; the other designs go without them.
    CStopLayer* tail = nullptr;
    for (int index : order) {
        CStopLayer* layer = layers[static_cast<std::size_t>(index)];
        if (tail == nullptr) {
            m_firstDesign->firstLayer = layer;
        } else {
            tail->next = layer;
        }
        tail = layer;
    }
    // The last layer may still point to its old successor. With order 1, 2, 0, layer 0 would lead
    // back to layer 1 and close a loop.
    tail->next = nullptr;
    while (CDesign* other = m_firstDesign->next) {
        m_firstDesign->next = other->next;
        other->next = nullptr;
        // The layers hang in the first design by now, so the others must drop their pointers
        // before they are deleted.
        other->firstLayer = nullptr;
        delete other;
    }
    // Neighbours of one thread become one layer, the seam an automatic trim.
    CStopLayer* layer = m_firstDesign->firstLayer;
    while (layer != nullptr && layer->next != nullptr) {
        CStopLayer* following = layer->next;
        if (!sameThreadAndColour(*layer, *following)) {
            // The walk moves on only when the threads differ. After a merge it stays, so three
            // equal neighbours in a row end up in one layer.
            layer = following;
            continue;
        }
        CStitchCoord* last = layer->first;
        while (last != nullptr && last->next != nullptr) {
            last = last->next;
        }
        if (last == nullptr) {
            layer->first = following->first;
        } else {
            // Only a plain stitch becomes a trim; an end that already has another function keeps
            // it.
            if (last->getFunction() == UEPI::eFunction_Design) {
                last->setFunction(UEPI::eFunction_AutomaticTrim);
            }
            last->next = following->first;
        }
        // The emptied layer gives up its stitches and its link before the delete, since both now
        // belong to the layer in front of it.
        following->first = nullptr;
        layer->next = following->next;
        following->next = nullptr;
        delete following;
    }
    // Reordering and merging made new neighbours, so the splits and trims taken back above are
    // worked out again for the final sequence.
    splitAndMarkTrims();
    m_firstDesign->resetExtents();
    return true;
}

void CCombinedDesign::writeSVG(FSAI::IWriter* writer, UEPI::CIteratorAccess<UEPI::IStitchIterator*> outline)
{
    // The extent is asked for with stitchesOnly off and covers all designs of the list.
    writeDesignSvg(m_firstDesign, getExtent(false), writer, outline);
}

void CCombinedDesign::writeTo(SERI::IOutputStreamer* stream)
{
    if (stream != nullptr) {
        stream->writeObject(*this);
    }
}

void CCombinedDesign::store(SDDI::CDeviceCatalogWriter* sink)
{
    if (sink != nullptr) {
        sink->writeObject(*this);
    }
}

SERI::IInputStreamer& CCombinedDesign::readFrom(SERI::IInputStreamer& streamer)
{
    // A combination is not read back as one object; designs come in singly through the loading
    // methods. The streamer is returned unread.
    TCSI_ASSERT_AT(false, 413);
    return streamer;
}

SERI::IOutputStreamer& CCombinedDesign::writeTo(SERI::IOutputStreamer& streamer)
{
    // Writes the whole list from the head, so the designs come out as one EXP file in list order.
    CExpWriter::write(m_firstDesign, streamer);
    return streamer;
}

} // namespace UEPExp
