/*
 * Walks and edits stitch lists reached from one of three starts: a chain of designs, a chain of
 * stop layers or a bare coordinate list. Reading goes through a cursor of design, layer and
 * coordinate, which advance moves and reset puts back at the start. The edits go through
 * forEachList instead, which leaves the cursor alone and hands out each list's head by reference,
 * and they finish with the cursor at the start. Coordinates inserted for long steps are inactive,
 * and removeInsertedStitches goes by that flag alone when it deletes.
 */
#include "machine/UEPExp/CStitchIterator.h"

#include "machine/UEPExp/CDesign.h"
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPExp/CStopLayer.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/StitchFunction.h"
#include "messaging/TCSI/assertionFailed.h"

#include <cstdint>
#include <cstdlib>

namespace UEPExp {

namespace {

// Positions count as whole units, truncated toward zero.
std::int32_t wholeUnits(float value)
{
    // -3.7 becomes -3 and 3.7 becomes 3. The value must fit 32 bits.
    return static_cast<std::int32_t>(value);
}

bool isPlainStitch(const CStitchCoord* c)
{
    return c != nullptr && c->getFunction() == UEPI::eFunction_Design;
}

// The squared distance between two coordinates' positions in whole units.
std::int64_t squaredDistance(const CStitchCoord* a, const CStitchCoord* b)
{
    // The difference is truncated here, not each position as in withinStep: from 0.6 to 1.4 counts
    // as 0 here and as 1 there. The products are 64-bit because squares of differences above 46340
    // overflow 32 bits.
    const std::int64_t dx = wholeUnits(a->x - b->x);
    const std::int64_t dy = wholeUnits(a->y - b->y);
    return dx * dx + dy * dy;
}

// The step from a to b stays within maxStep on both axes.
bool withinStep(int maxStep, const CStitchCoord* a, const CStitchCoord* b)
{
    // The same arithmetic as in getNextMove, so a step that passes here with maxStep 127 also fits
    // the signed chars there.
    const std::int32_t dx = wholeUnits(b->x) - wholeUnits(a->x);
    const std::int32_t dy = wholeUnits(b->y) - wholeUnits(a->y);
    return std::abs(dx) <= maxStep && std::abs(dy) <= maxStep;
}

// 60 units: stitching resumes far enough away to be worth a trim.
constexpr std::int64_t kAutomaticTrimDistanceSquared = 3600;

} // namespace

bool CStitchIterator::CStitchWrapper::isStitch()
{
    return coordinate->isActive() && coordinate->getFunction() != UEPI::eFunction_Jump;
}

int CStitchIterator::CStitchWrapper::getFunction()
{
    // The stored function, even for an inactive coordinate, which getNextMove reports as a jump.
    return coordinate->getFunction();
}

void CStitchIterator::CStitchWrapper::getPosition(float& x, float& y)
{
    x = coordinate->x;
    y = coordinate->y;
}

bool CStitchIterator::CStitchWrapper::isLast()
{
    // Last of its own list; further layers or designs may still follow in the walk.
    return coordinate->next == nullptr;
}

bool CStitchIterator::CStitchWrapper::isTrim()
{
    return coordinate->isTrim();
}

CStitchIterator::CStitchIterator(CDesign* design) : m_startDesign(design)
{
    reset();
}

CStitchIterator::CStitchIterator(CStopLayer* layer) : m_startLayer(layer)
{
    reset();
}

CStitchIterator::CStitchIterator(CStitchCoord* coordinate) : m_startCoord(coordinate)
{
    reset();
}

// The kind of start sets how far a walk goes: with m_design null, advance stops after the layer
// chain, and with m_layer null too, after the one list.
void CStitchIterator::reset()
{
    if (m_startDesign != nullptr) {
        m_design = m_startDesign;
        m_layer = m_design->firstLayer;
        m_cursor = m_layer != nullptr ? m_layer->first : nullptr;
    } else if (m_startLayer != nullptr) {
        m_design = nullptr;
        m_layer = m_startLayer;
        m_cursor = m_layer->first;
    } else {
        m_design = nullptr;
        m_layer = nullptr;
        m_cursor = m_startCoord;
    }
}

// Tries the next coordinate, then the next layer, then the next design. True means that the cursor
// left its list, be it for another one or for the end; false means a move within the list or a
// walk already over. An empty layer leaves the cursor null with m_layer set, so a null cursor
// alone does not mean the end.
bool CStitchIterator::advance()
{
    if (m_cursor != nullptr && m_cursor->next != nullptr) {
        m_cursor = m_cursor->next;
        return false;
    }
    if (m_cursor == nullptr && m_layer == nullptr) {
        return false;
    }
    if (m_layer != nullptr && m_layer->next != nullptr) {
        m_layer = m_layer->next;
        m_cursor = m_layer->first;
    } else if (m_design != nullptr && m_design->next != nullptr) {
        m_design = m_design->next;
        m_layer = m_design->firstLayer;
        m_cursor = m_layer != nullptr ? m_layer->first : nullptr;
    } else {
        m_design = nullptr;
        m_layer = nullptr;
        m_cursor = nullptr;
    }
    return true;
}

UEPI::IStitchCoord* CStitchIterator::show(CStitchCoord* coordinate)
{
    if (coordinate == nullptr) {
        return nullptr;
    }
    // One wrapper serves every answer: a pointer from an earlier current or next shows the new
    // coordinate from here on.
    m_wrapper.coordinate = coordinate;
    return &m_wrapper;
}

int CStitchIterator::getCount()
{
    // The count borrows the cursor for a full walk, so the caller's place is kept and put back
    // afterwards. Active and inactive coordinates count alike.
    CDesign* design = m_design;
    CStopLayer* layer = m_layer;
    CStitchCoord* cursor = m_cursor;
    reset();
    int count = 0;
    while (m_cursor != nullptr || m_layer != nullptr) {
        if (m_cursor != nullptr) {
            ++count;
        }
        advance();
    }
    m_design = design;
    m_layer = layer;
    m_cursor = cursor;
    return count;
}

UEPI::IStitchCoord* CStitchIterator::current()
{
    return show(m_cursor);
}

UEPI::IStitchCoord* CStitchIterator::next()
{
    // Taken before the move, as the answer is the coordinate being left. Null also comes from an
    // empty layer in mid-walk, which the call steps over.
    CStitchCoord* coordinate = m_cursor;
    advance();
    return show(coordinate);
}

// Fills points across layer changes but stops short at an empty layer. With layers of 2, 0 and 3
// coordinates and count 10, successive calls return 2, 0, 3 and 0, so a single 0 does not prove
// the end.
int CStitchIterator::nextPoints(SPoint* points, int count)
{
    int filled = 0;
    while (filled < count) {
        const CStitchCoord* c = m_cursor;
        if (c == nullptr) {
            // As next, which answers null and moves on.
            if (filled == 0) {
                advance();
            }
            break;
        }
        SPoint& point = points[filled++];
        point.x = c->x;
        point.y = c->y;
        point.stitch = c->isActive() && c->getFunction() != UEPI::eFunction_Jump;
        if (c->next != nullptr) {
            m_cursor = c->next;
        } else {
            advance();
        }
    }
    return filled;
}

// Gives the step from the cursor's coordinate to the one after it, with the function of the one
// reached. Leaving the last coordinate still answers true, with a zero step and end of data; the
// call after that answers false.
bool CStitchIterator::getNextMove(signed char& dx, signed char& dy, int& function)
{
    if (m_cursor == nullptr) {
        return false;
    }
    const CStitchCoord* old = m_cursor;
    const bool changedLayer = advance();
    if (m_cursor == nullptr) {
        dx = 0;
        dy = 0;
        function = UEPI::eFunction_EndOfData;
        return true;
    }
    TCSI_ASSERT_AT(old->getFunction() != UEPI::eFunction_EndOfData, 229);
    // A layer change is reported as a stop, which takes the place of the function of the new
    // layer's first coordinate.
    if (changedLayer) {
        function = UEPI::eFunction_Stop;
    } else {
        function = m_cursor->isActive() ? int{m_cursor->getFunction()} : int{UEPI::eFunction_Jump};
    }
    // Truncating positions before subtracting keeps rounding from piling up: x of 0.6, 1.2, 1.8
    // gives steps 1 and 0, which sum to the whole-unit distance.
    const std::int32_t stepX = wholeUnits(m_cursor->x) - wholeUnits(old->x);
    const std::int32_t stepY = wholeUnits(m_cursor->y) - wholeUnits(old->y);
    TCSI_ASSERT_AT(std::abs(stepX) <= 127 && std::abs(stepY) <= 127, 235);
    dx = static_cast<signed char>(stepX);
    dy = static_cast<signed char>(stepY);
    return true;
}

CStitchCoord* CStitchIterator::getLastStitch()
{
    // Kept across lists, so empty layers at the end do not hide the last coordinate before them.
    CStitchCoord* last = nullptr;
    forEachList([&last](CStopLayer*, CStitchCoord*& head) {
        for (CStitchCoord* c = head; c != nullptr; c = c->next) {
            last = c;
        }
    });
    return last;
}

// The visitor may replace the head, which changes the layer's first or m_startCoord itself; a bare
// list comes with a null layer. The visitor cannot end the walk, so one that wants to stop has to
// ignore the remaining calls.
template <class Visit>
void CStitchIterator::forEachList(Visit visit)
{
    if (m_startDesign != nullptr) {
        for (CDesign* design = m_startDesign; design != nullptr; design = design->next) {
            for (CStopLayer* layer = design->firstLayer; layer != nullptr; layer = layer->next) {
                visit(layer, layer->first);
            }
        }
    } else if (m_startLayer != nullptr) {
        for (CStopLayer* layer = m_startLayer; layer != nullptr; layer = layer->next) {
            visit(layer, layer->first);
        }
    } else {
        visit(static_cast<CStopLayer*>(nullptr), m_startCoord);
    }
}

void CStitchIterator::splitLongStitches(int maxStep, bool bridgeStopLayers)
{
    reset();
    // One walk: each stop layer is bridged from where the one before ended (the last coordinate
    // of a list stays the last when its steps are split), then its steps are split.
    CStitchCoord* previous = nullptr;
    bool exhausted = false;
    forEachList([maxStep, bridgeStopLayers, &previous, &exhausted](CStopLayer* layer, CStitchCoord*& head) {
        if (exhausted) {
            return;
        }
        // The bridge is a jump at the previous layer's end position, put at the head of this
        // layer, so the jumps that split the gap belong to this layer. Without a bridge, a long
        // gap is split onto the tail of the previous list.
        if (bridgeStopLayers && layer != nullptr && head != nullptr && previous != nullptr &&
            previous->next == nullptr && (previous->x != head->x || previous->y != head->y)) {
            CStitchCoord* bridge = CStitchCoord::create();
            if (bridge == nullptr) {
                exhausted = true;
                return;
            }
            bridge->setActive(false);
            bridge->setFunction(UEPI::eFunction_Jump);
            bridge->x = previous->x;
            bridge->y = previous->y;
            bridge->next = head;
            head = bridge;
        }
        for (CStitchCoord* c = head; c != nullptr; c = c->next) {
            if (previous != nullptr && !withinStep(maxStep, previous, c)) {
                splitStep(maxStep, previous, c);
            }
            previous = c;
        }
    });
    reset();
}

bool CStitchIterator::splitStep(int maxStep, CStitchCoord* a, CStitchCoord* b)
{
    std::uint64_t inserted = 0;
    return splitStep(maxStep, a, b, inserted);
}

// Halves the step until each part fits. With maxStep 127, a step of 300 gets a middle at 150, then
// others at 75 and 225: three insertions, added to whatever inserted already holds. maxStep must
// be at least 1, since a step of 1 halves to 0 and would not get shorter. False means no
// coordinate could be created; middles already linked stay in the list.
bool CStitchIterator::splitStep(int maxStep, CStitchCoord* a, CStitchCoord* b, std::uint64_t& inserted)
{
    if (withinStep(maxStep, a, b)) {
        return true;
    }
    const std::int32_t dx = wholeUnits(b->x) - wholeUnits(a->x);
    const std::int32_t dy = wholeUnits(b->y) - wholeUnits(a->y);
    CStitchCoord* middle = CStitchCoord::create();
    if (middle == nullptr) {
        return false;
    }
    middle->setActive(false);
    middle->setFunction(UEPI::eFunction_Jump);
    middle->x = a->x + static_cast<float>(dx / 2);
    middle->y = a->y + static_cast<float>(dy / 2);
    // Links through a's own next, not to b, because b may be the head of another layer's list.
    middle->next = a->next;
    a->next = middle;
    ++inserted;
    return splitStep(maxStep, a, middle, inserted) && splitStep(maxStep, middle, b, inserted);
}

void CStitchIterator::removeInsertedStitches()
{
    reset();
    CStitchCoord* stayed = nullptr;
    forEachList([&stayed](CStopLayer* layer, CStitchCoord*& head) {
        CStitchCoord* c = head;
        while (c != nullptr) {
            // Read before the delete, which takes the link with it.
            CStitchCoord* following = c->next;
            if (c->isActive()) {
                stayed = c;
            } else {
                // Inactive coordinates at a layer's head, such as a bridge, are dropped by moving
                // the head on. Past the head, stayed is an active coordinate of this same list. A
                // bare list has to start with an active coordinate, as the assertion demands.
                if (layer != nullptr && c == head) {
                    head = following;
                } else {
                    TCSI_ASSERT_AT(stayed != nullptr, 87);
                    stayed->next = following;
                }
                delete c;
            }
            c = following;
        }
    });
    reset();
}

void CStitchIterator::markAutomaticTrims(bool enable)
{
    reset();
    if (!enable) {
        // Reverses the marking below, which turns plain design stitches alone into automatic
        // trims.
        forEachList([](CStopLayer*, CStitchCoord*& head) {
            for (CStitchCoord* c = head; c != nullptr; c = c->next) {
                if (c->getFunction() == UEPI::eFunction_AutomaticTrim) {
                    c->setFunction(UEPI::eFunction_Design);
                }
            }
        });
        return;
    }
    // The candidate is the last stitch before a run of jumps, and resumed tells that stitching has
    // begun again after it. h1 is the newest of the last three coordinates, h3 the oldest. All are
    // kept across lists, so a run of jumps may span layers.
    CStitchCoord* candidate = nullptr;
    bool resumed = false;
    CStitchCoord* h1 = nullptr;
    CStitchCoord* h2 = nullptr;
    CStitchCoord* h3 = nullptr;
    forEachList([&](CStopLayer*, CStitchCoord*& head) {
        for (CStitchCoord* x = head; x != nullptr; x = x->next) {
            if (x->getFunction() == UEPI::eFunction_Jump) {
                // A candidate needs three plain stitches right before the jump. A new jump before
                // three stitches have followed the old run drops the candidate.
                if (candidate == nullptr && isPlainStitch(h1) && isPlainStitch(h2) && isPlainStitch(h3)) {
                    candidate = h1;
                } else if (resumed) {
                    candidate = nullptr;
                    resumed = false;
                }
            } else if (candidate != nullptr) {
                resumed = true;
            }
            h3 = h2;
            h2 = h1;
            h1 = x;
            // A jump still among the three fails the test, so the decision waits for three plain
            // stitches in a row. With the candidate at (0, 0), stitches at x 60, 62 and 64 give
            // 3600, 3844 and 4096 and it is marked; a first one at 59 gives 3481 and it is not.
            if (candidate != nullptr && resumed && isPlainStitch(h1) && isPlainStitch(h2) && isPlainStitch(h3)) {
                const bool far = squaredDistance(candidate, h1) >= kAutomaticTrimDistanceSquared &&
                                 squaredDistance(candidate, h2) >= kAutomaticTrimDistanceSquared &&
                                 squaredDistance(candidate, h3) >= kAutomaticTrimDistanceSquared;
                // A candidate that ends its list is left unmarked.
                if (far && candidate->next != nullptr) {
                    candidate->setFunction(UEPI::eFunction_AutomaticTrim);
                }
                candidate = nullptr;
                resumed = false;
            }
        }
    });
    reset();
}

void CStitchIterator::transform(const UEPI::CTransformation& t)
{
    TCSI_ASSERT_AT(t.scaleX > 0.0, 595);
    TCSI_ASSERT_AT(t.scaleY > 0.0, 596);
    // Inserted jumps were spaced for the old distances, so they go before the mapping. Long steps
    // are not split again here; that takes a new call of splitLongStitches.
    removeInsertedStitches();
    mapCoordinates(t);
}

void CStitchIterator::mapCoordinates(const UEPI::CTransformation& t)
{
    const auto a = static_cast<float>(t.a);
    const auto b = static_cast<float>(t.b);
    const auto tx = static_cast<float>(t.tx);
    const auto c = static_cast<float>(t.c);
    const auto d = static_cast<float>(t.d);
    const auto ty = static_cast<float>(t.ty);
    const bool translationOnly = isTranslation(t);
    forEachList([=](CStopLayer*, CStitchCoord*& head) {
        for (CStitchCoord* p = head; p != nullptr; p = p->next) {
            if (translationOnly) {
                p->x += tx;
                p->y += ty;
            } else {
                // The old x is kept because y needs it too: a quarter turn (a 0, b -1, c 1, d 0)
                // takes (10, 0) to (0, 10), but with the new x it would give (0, 0).
                const float x = p->x;
                p->x = a * x + b * p->y + tx;
                p->y = c * x + d * p->y + ty;
            }
        }
    });
    reset();
}

bool CStitchIterator::isTranslation(const UEPI::CTransformation& t)
{
    // Compared as floats, the precision mapCoordinates works in, so a factor of 1.000000001 counts
    // as 1.
    return static_cast<float>(t.a) == 1.0F && static_cast<float>(t.b) == 0.0F && static_cast<float>(t.c) == 0.0F &&
           static_cast<float>(t.d) == 1.0F;
}

} // namespace UEPExp
