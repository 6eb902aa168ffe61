/*
 * Keeps one design as a chain of stop layers, each with its chain of coordinates, and carries it
 * through edits and recalculation. The first scaling, or settings that call for a recalculation,
 * put aside a copy of the layers without inserted stitches. startRecalculation hands that copy to
 * the recalculation together with the scale gathered so far. When the work succeeds, the progress
 * object fetches the result, and applyRecalculatedStitchData builds new layers from it, drops the
 * copy and has the owning combination split long moves again. Two cached extents go with the
 * layers and must be reset or shifted whenever coordinates change.
 */
#include "machine/UEPExp/CDesign.h"

#include "framework/MMU/CRcPtr.h"
#include "machine/UEPExp/CCombinedDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStitchIterator.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPExp/CStopLayerIterator.h"
#include "machine/UEPExp/CUepRecalculateStitchData.h"
#include "machine/UEPExp/DesignReading.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/MSBI/CEbyStitchData.h"
#include "messaging/MSBI/ExpRecords.h"
#include "messaging/TCSI/assertionFailed.h"

#include <atomic>
#include <cstring>
#include <vector>

namespace UEPExp {

namespace {

// Incremented before use, so the first design gets 1. Identifiers thus stay clear of 0 and
// negative numbers, which the combination's insertDesign reads as "at the end" and "in front".
std::atomic<int> g_lastDesignId{0};

// The stitch attributes of recalculated steps.
constexpr std::uint8_t kStepJump = 1;
constexpr std::uint8_t kStepColourChange = 2;
constexpr std::uint8_t kStepEnd = 3;

// Copies what describes the thread and leaves the coordinates and the chain link of the target
// alone.
void copyThread(const CStopLayer& from, CStopLayer& to)
{
    to.red = from.red;
    to.green = from.green;
    to.blue = from.blue;
    to.brand = from.brand;
    to.number = from.number;
    to.description = from.description;
}

bool isDesignStitch(const CStitchCoord& c)
{
    return c.getFunction() == UEPI::eFunction_Design;
}

} // namespace

// Walks the whole chain, so the cost grows with the number of layers; null for an empty chain.
CStopLayer* lastLayer(CStopLayer* first)
{
    CStopLayer* last = first;
    while (last != nullptr && last->next != nullptr) {
        last = last->next;
    }
    return last;
}

void deleteLayers(CStopLayer* first)
{
    while (first != nullptr) {
        // The link is read before the delete, because it is gone with the layer.
        CStopLayer* following = first->next;
        delete first;
        first = following;
    }
}

// When memory runs short the result is a shorter chain holding the first layers; null means that
// not one layer was copied, or that there was none to copy.
CStopLayer* copyLayers(CStopLayer* first)
{
    CStopLayer* head = nullptr;
    CStopLayer* tail = nullptr;
    for (CStopLayer* layer = first; layer != nullptr; layer = layer->next) {
        // Copies end where the heap holds no more of a design, as where the coordinates give out.
        if (CStitchCoord::isHeapAboveDesignCeiling()) {
            break;
        }
        CStopLayer* copy = layer->clone();
        if (copy == nullptr) {
            break;
        }
        if (tail == nullptr) {
            head = copy;
        } else {
            tail->next = copy;
        }
        tail = copy;
    }
    return head;
}

// ---- the progress of one design's recalculation ------------------------------------------------

CDesign::CRecalculateStitchDataProgressCB::CRecalculateStitchDataProgressCB(CDesign* owner) : design(owner)
{
    // onFinished uses the design without a check, so it has to be there from the start.
    TCSI_ASSERT_AT(design != nullptr, 1539);
}

void CDesign::CRecalculateStitchDataProgressCB::onProgress(int percent)
{
    if (client != nullptr) {
        client->onProgress(percent);
    }
}

void CDesign::CRecalculateStitchDataProgressCB::onFinished(bool success)
{
    // The result is applied before the client hears of the end, so a client that reads the design
    // in its callback finds the new stitches. A failed or abandoned run leaves the layers as they
    // were.
    if (success && recalculation != nullptr) {
        MMU::CRcPtr<MSBI::CEbyStitchData> data;
        recalculation->takeResult(data);
        design->applyRecalculatedStitchData(data);
    }
    if (client != nullptr) {
        client->onFinished(success);
    }
}

// ---- the design ------------------------------------------------------------------------------

CDesign::CDesign(FwThread* thread, CCombinedDesign* combined)
    : owner(combined), m_id(++g_lastDesignId), m_thread(thread)
{
    m_settings.applied = true;
}

CDesign::~CDesign()
{
    clear();
}

// Also the first step of reading a design, so it must leave an object that can be filled again:
// pointers are nulled after each delete, and the scale goes back to 1. The identifier, name and
// thread stay.
void CDesign::clear()
{
    deleteLayers(firstLayer);
    firstLayer = nullptr;
    deleteLayers(m_sourceLayers);
    m_sourceLayers = nullptr;
    // Comes before the progress object is deleted, since it still writes to that object.
    deleteRecalculation();
    delete m_progress;
    m_progress = nullptr;
    resetExtents();
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_readSplit = false;
    m_readTallied = false;
}

void CDesign::deleteRecalculation()
{
    // The progress object is unhooked first: a call that arrives during or after terminate then
    // finds neither a client to tell nor a result to fetch.
    if (m_progress != nullptr) {
        m_progress->client = nullptr;
        m_progress->recalculation = nullptr;
    }
    if (m_recalculation != nullptr) {
        CUepRecalculateStitchData* recalculation = m_recalculation;
        m_recalculation = nullptr;
        recalculation->terminate();
    }
}

UEPI::CDesignRect CDesign::getExtent(bool stitchesOnly)
{
    UEPI::CDesignRect& cached = stitchesOnly ? m_stitchExtent : m_fullExtent;
    // An empty rectangle stands for "not computed yet". A design without matching coordinates
    // therefore walks its layers again at each call.
    if (!cached.isEmpty()) {
        return cached;
    }
    // A layer without such coordinates adds nothing: uniting its empty rectangle would widen the
    // extent to the origin.
    for (CStopLayer* layer = firstLayer; layer != nullptr; layer = layer->next) {
        const UEPI::CDesignRect part = layer->getExtent(stitchesOnly);
        if (!part.isEmpty()) {
            cached = cached.isEmpty() ? part : cached.unite(part);
        }
    }
    return cached;
}

void CDesign::resetExtents()
{
    m_stitchExtent.clear();
    m_fullExtent.clear();
}

void CDesign::getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out)
{
    out.setIterator(new CStitchIterator(firstLayer));
}

void CDesign::keepSourceLayers()
{
    // An existing copy is never replaced. After scaling twice, the copy still shows the design
    // before the first scaling, which is what the accumulated factors refer to.
    if (m_sourceLayers != nullptr || firstLayer == nullptr) {
        return;
    }
    m_sourceLayers = copyLayers(firstLayer);
    if (m_sourceLayers != nullptr) {
        // Inserted stitches are taken out of the copy alone; the layers on display keep theirs.
        CStitchIterator(m_sourceLayers).removeInsertedStitches();
    }
}

void CDesign::setRecalculationSettings(const UEPI::CRecalculationSettings& settings)
{
    m_settings = settings;
    if (m_settings.needsRecalculation()) {
        keepSourceLayers();
    }
}

// Counts coordinates across layer borders: two jumps followed by a stitch give 2. Without any
// stitch the answer is the number of coordinates, so callers can't take it for a valid index
// unchecked.
int CDesign::getFirstStitchIndex()
{
    int index = 0;
    for (CStopLayer* layer = firstLayer; layer != nullptr; layer = layer->next) {
        for (const CStitchCoord* c = layer->first; c != nullptr; c = c->next) {
            if (isDesignStitch(*c)) {
                return index;
            }
            ++index;
        }
    }
    return index;
}

void CDesign::getStopLayerIterator(UEPI::CIteratorAccess<UEPI::IStopLayerIterator*>& out)
{
    out.setIterator(new CStopLayerIterator(firstLayer));
}

bool CDesign::isRecalculationNeeded()
{
    // The limits themselves still pass without a recalculation. The factors are products of all
    // scalings since the last result, so two small scalings can cross a limit together that
    // neither crosses alone.
    return m_scaleX < kMinScale || m_scaleX > kMaxScale || m_scaleY < kMinScale || m_scaleY > kMaxScale ||
           m_settings.needsRecalculation();
}

UEPI::IUepStopWorkCB* CDesign::startRecalculation(UEPI::IUepProgressCB* client)
{
    // With nothing to do the client is told of success at once, inside this call, and null comes
    // back. A caller must be ready for its callback before it calls.
    if (!isRecalculationNeeded() || m_sourceLayers == nullptr || m_thread == nullptr) {
        if (client != nullptr) {
            client->onFinished(true);
        }
        return nullptr;
    }
    if (m_recalculation == nullptr) {
        m_recalculation = new CUepRecalculateStitchData(m_thread);
    } else {
        // A request still open is abandoned while its caller still hears of it.
        m_recalculation->stopWork();
    }
    if (m_progress == nullptr) {
        m_progress = new CRecalculateStitchDataProgressCB(this);
    }
    // Set after the stopWork above, so that the end of the old request goes to the old client and
    // not to the new one.
    m_progress->client = client;
    m_progress->recalculation = m_recalculation;
    CStitchIterator source(m_sourceLayers);
    source.splitLongStitches(MSBI::Exp::kMaxStep, false);
    return m_recalculation->start(source, static_cast<float>(m_scaleX), static_cast<float>(m_scaleY), m_settings,
                                  m_progress);
}

// Pulls the next layer of equal thread up behind each layer, provided that no layer in between has
// stitches in its area. With threads A, B, A the order becomes A, A, B if the second A does not
// touch B; otherwise it stays. The loop then goes on from the layer just moved, which gathers
// further ones of the same thread.
bool CDesign::optimizeColorSequence()
{
    for (CStopLayer* layer = firstLayer; layer != nullptr; layer = layer->next) {
        CStopLayer* before = layer;
        CStopLayer* same = layer->next;
        // Brand and number decide whether threads are equal; the RGB values and the description
        // play no part.
        while (same != nullptr && (same->brand != layer->brand || same->number != layer->number)) {
            before = same;
            same = same->next;
        }
        // Either no later layer has this thread, or it already follows directly.
        if (same == nullptr || before == layer) {
            continue;
        }
        const UEPI::CDesignRect extent = same->getExtent(true);
        bool covered = false;
        for (CStopLayer* between = layer->next; between != same && !covered; between = between->next) {
            covered = extent.intersects(between->getExtent(true));
        }
        if (!covered) {
            // Unlinks the layer first and then links it in behind the current one; before->next
            // must be set while same->next still points to the rest of the chain.
            before->next = same->next;
            same->next = layer->next;
            layer->next = same;
        }
    }
    return true;
}

void CDesign::normalizeFirstStitch()
{
    if (firstLayer != nullptr && firstLayer->first != nullptr) {
        firstLayer->first->setFunction(UEPI::eFunction_Design);
    }
}

void CDesign::setName(const char* name)
{
    if (name != nullptr) {
        m_name = name;
    }
}

void CDesign::transform(const UEPI::CTransformation& t)
{
    TCSI_ASSERT_AT(t.scaleX > 0.0, 1332);
    TCSI_ASSERT_AT(t.scaleY > 0.0, 1333);
    TCSI_ASSERT_AT(owner != nullptr, 1340);
    const bool scales = t.scaleX != 1.0 || t.scaleY != 1.0;
    // The copy has to be made before the coordinates are mapped below, or it would hold scaled
    // ones and the factor would count twice. Scaling by 1.5 and then by 1.2 leaves a factor of 1.8
    // against the untouched copy.
    if (scales) {
        keepSourceLayers();
        m_scaleX *= t.scaleX;
        m_scaleY *= t.scaleY;
    }
    if (CStitchIterator::isTranslation(t)) {
        if (firstLayer != nullptr) {
            CStitchIterator(firstLayer).mapCoordinates(t);
        }
        // A shift keeps the size, so filled extents move along instead of being computed again. An
        // empty one stays empty and is computed when asked for.
        const auto dx = static_cast<std::int32_t>(static_cast<float>(t.tx));
        const auto dy = static_cast<std::int32_t>(static_cast<float>(t.ty));
        for (UEPI::CDesignRect* extent : {&m_stitchExtent, &m_fullExtent}) {
            if (!extent->isEmpty()) {
                extent->offset(dx, dy);
            }
        }
    } else {
        // Scaling or turning alters the steps between coordinates, so stitches inserted to split
        // long moves no longer fit. They are removed from the owner's first design onwards;
        // nothing here inserts them again.
        if (CDesign* first = owner->getFirstDesign()) {
            CStitchIterator(first).removeInsertedStitches();
        }
        resetExtents();
        if (firstLayer != nullptr) {
            CStitchIterator(firstLayer).mapCoordinates(t);
        }
    }
    // Shifts and turns are applied to the source copy too, so it keeps matching the layers.
    // Scaling is left out, because startRecalculation passes it on as factors.
    if (!scales && m_sourceLayers != nullptr) {
        CStitchIterator(m_sourceLayers).mapCoordinates(t);
    }
}

CDesign* CDesign::clone()
{
    // The copy gets its own identifier and no owner. transform and applyRecalculatedStitchData
    // assert an owner, so it has to be set before either is called.
    auto* copy = new CDesign(m_thread, nullptr);
    copy->m_scaleX = m_scaleX;
    copy->m_scaleY = m_scaleY;
    copy->m_settings = m_settings;
    copy->m_name = m_name;
    copy->firstLayer = copyLayers(firstLayer);
    copy->m_sourceLayers = copyLayers(m_sourceLayers);
    if ((firstLayer != nullptr && copy->firstLayer == nullptr) ||
        (m_sourceLayers != nullptr && copy->m_sourceLayers == nullptr)) {
        // The destructor also frees whichever of the two chains did get copied.
        delete copy;
        return nullptr;
    }
    return copy;
}

void CDesign::setRecalculationThread(FwThread* thread)
{
    if (thread == m_thread) {
        return;
    }
    m_thread = thread;
    // Without a thread startRecalculation answers null, so the present recalculation is given up
    // as well.
    if (thread == nullptr) {
        deleteRecalculation();
    }
}

void CDesign::applyRecalculatedStitchData(const MMU::CRcPtr<MSBI::CEbyStitchData>& data)
{
    // The result already has the scale worked in. Resetting the factors and dropping the copy
    // makes the next scaling start from the new stitches.
    m_scaleX = 1.0;
    m_scaleY = 1.0;
    m_settings.applied = true;
    deleteLayers(m_sourceLayers);
    m_sourceLayers = nullptr;
    if (firstLayer != nullptr) {
        CStitchIterator(firstLayer).removeInsertedStitches();
    }
    if (data.get() != nullptr && firstLayer != nullptr && firstLayer->first != nullptr) {
        // The start position and the last function are taken as values here, because the old
        // layers are deleted before the position is used.
        const CStitchCoord* oldStart = firstLayer->first;
        const float startX = oldStart->x;
        const float startY = oldStart->y;
        const CStitchCoord* oldLast = CStitchIterator(firstLayer).getLastStitch();
        const std::uint8_t lastFunction =
            oldLast != nullptr ? oldLast->getFunction() : static_cast<std::uint8_t>(UEPI::eFunction_Design);

        // The new layers, from (0, 0); each takes the thread of the old layer in its place.
        CStopLayer* oldLayer = firstLayer;
        auto* layers = new CStopLayer;
        copyThread(*oldLayer, *layers);
        CStopLayer* layer = layers;
        std::int32_t x = 0;
        std::int32_t y = 0;
        CStitchCoordMaker maker;
        CStitchCoord* last = DesignReading::makeCoord(maker, x, y, UEPI::eFunction_Jump);
        bool complete = last != nullptr;
        if (complete) {
            layer->append(nullptr, last);
        }
        for (std::int32_t i = 0; complete && i < data->getCount(); ++i) {
            // The steps are relative and are summed before the record's kind is looked at, so
            // colour change and end records move the position too.
            x += data->getXStep(i);
            y += data->getYStep(i);
            // The walk's closing record carries no coordinate.
            if (data->hasAttribute(i, kStepEnd)) {
                break;
            }
            if (data->hasAttribute(i, kStepColourChange)) {
                CStopLayer* following = DesignReading::appendDerivedLayer(maker, *layer, x, y);
                if (following == nullptr) {
                    complete = false;
                    break;
                }
                // The old layer in its place gives its thread; past the old ones the colour derives.
                oldLayer = oldLayer != nullptr ? oldLayer->next : nullptr;
                if (oldLayer != nullptr) {
                    copyThread(*oldLayer, *following);
                }
                layer = following;
                last = layer->first;
                continue;
            }
            CStitchCoord* c = DesignReading::makeCoord(
                maker, x, y, data->hasAttribute(i, kStepJump) ? UEPI::eFunction_Jump : UEPI::eFunction_Design);
            if (c == nullptr) {
                complete = false;
                break;
            }
            last = layer->append(last, c);
        }
        // Catches the movement of an end record, which adds no coordinate in the loop. If the last
        // coordinate is at (10, 0) and the end record moves by (2, 0), a closing one is added at
        // (12, 0) with the same function.
        if (last != nullptr && (static_cast<std::int32_t>(last->x) != x || static_cast<std::int32_t>(last->y) != y)) {
            if (CStitchCoord* closing = DesignReading::makeCoord(maker, x, y, last->getFunction())) {
                last = layer->append(last, closing);
            }
        }
        if (last != nullptr) {
            // The design ends with the function it ended with before, whatever kind the last
            // record had.
            last->setFunction(lastFunction);
        }
        deleteLayers(firstLayer);
        firstLayer = layers;
        resetExtents();
        // The new layers start at (0, 0); this puts them where the old ones began. An old start at
        // (120, 40) adds 120 and 40 to each coordinate. Factors and source copy are already reset,
        // so transform just shifts the layers.
        UEPI::CTransformation back;
        back.translate(startX, startY);
        transform(back);
    }
    TCSI_ASSERT_AT(owner != nullptr, 1162);
    // Runs over the whole combination, since a design that now ends elsewhere changes the move to
    // the one after it. Trims are marked afterwards, because they depend on the runs of jumps that
    // splitting creates.
    owner->splitLongStitches();
    if (firstLayer != nullptr) {
        CStitchIterator(firstLayer).markAutomaticTrims(true);
    }
    resetExtents();
}

// Cuts what lies before the first stitch of the first layer and after the last stitch of the last
// layer: jump, jump, stitch, stitch, jump becomes stitch, stitch. Coordinates are absolute, so the
// rest stays in place. A first or last layer without any stitch is left whole at that end.
void CDesign::trimJumps()
{
    if (firstLayer != nullptr) {
        CStitchCoord* firstStitch = firstLayer->first;
        while (firstStitch != nullptr && !isDesignStitch(*firstStitch)) {
            firstStitch = firstStitch->next;
        }
        if (firstStitch != nullptr) {
            while (firstLayer->first != firstStitch) {
                CStitchCoord* dropped = firstLayer->first;
                firstLayer->first = dropped->next;
                delete dropped;
            }
        }
    }
    if (CStopLayer* final = lastLayer(firstLayer)) {
        CStitchCoord* lastStitch = nullptr;
        for (CStitchCoord* c = final->first; c != nullptr; c = c->next) {
            if (isDesignStitch(*c)) {
                lastStitch = c;
            }
        }
        if (lastStitch != nullptr) {
            while (CStitchCoord* dropped = lastStitch->next) {
                lastStitch->next = dropped->next;
                delete dropped;
            }
        }
    }
    resetExtents();
}

// Takes over one layer, which must not be null. Its link is cut, so a caller that walks a chain
// has to read the next layer before the call.
void CDesign::appendLayer(CStopLayer* layer)
{
    layer->next = nullptr;
    if (firstLayer == nullptr) {
        firstLayer = layer;
    } else {
        lastLayer(firstLayer)->next = layer;
    }
    resetExtents();
}

} // namespace UEPExp
