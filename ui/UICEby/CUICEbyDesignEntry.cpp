/*
 * Applies moves, turns, scaling, mirroring, stitch settings and lettering changes to a design, and
 * keeps beside it the running values that the screens show. A kind number from 0 to 22 picks the
 * change; the entry alters the design, updates its own record and has the owner notify the
 * observers. Immediate models act as soon as a value is set, while the others park it in a table
 * shared per kind until the apply action commits or discards it. Notifications bring the table
 * back in line with the selected design, except during a commit. List, table and flag are
 * unguarded globals, so all of this must run on one thread.
 */
#include "ui/UICEby/CUICEbyDesignEntry.h"

#include "framework/statecharts/FWK.h"
#include "machine/UEPI/CTransformation.h"
#include "machine/UEPI/ICombinedDesign.h"
#include "machine/UEPI/ILetteringData.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UICEby/CUICEbyModelHoop.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace UICEby {

using CD = CUICEbyCombinedDesign;

namespace {

// The live transformation models in creation order, the pending value of each kind, and whether
// applyPendingValues is at work (design notifications are then ignored). See NOTE 1.
std::vector<CD::CModelDesignTransformation*> g_entryTransformationModels;
float g_entryPendingValues[CD::CModelDesignTransformation::kPendingCount] = {};
bool g_entryApplying = false;

// The list holds plain pointers and owns no model, so clearing it deletes nothing. A model
// destroyed afterwards finds itself missing from the list, and its erase then covers an empty
// range.
void resetTransformationModelState()
{
    g_entryTransformationModels.clear();
    std::fill(std::begin(g_entryPendingValues), std::end(g_entryPendingValues), 0.0F);
    g_entryApplying = false;
}

// Registers the reset while static objects are being initialised; the comma expression only gives
// the call a value to store. It stands below the globals it touches, which are therefore
// initialised first.
[[maybe_unused]] const bool g_entryStateResetAtEnd = (FWK::addEndAction(&resetTransformationModelState), true);

// Keeps an angle in (-360, 360): the whole turns are dropped, the sign stays.
float entryWithoutWholeTurns(float degrees)
{
    // For example 370 becomes 10, and -725 becomes -5, because trunc(-2.01) is -2 and -725 + 720 =
    // -5.
    return degrees - std::trunc(degrees / 360.0F) * 360.0F;
}

// Limits in the units the screens use, so density is in percent here although an entry stores it
// as a factor. They are only reported: setValue does not clamp to them.
struct SEntryKindRange {
    float defaultValue;
    float minimum;
    float maximum;
};

// Default, minimum and maximum that a transformation model reports, one row per kind 0..22.
constexpr SEntryKindRange kEntryKindRanges[CD::CDesignEntry::kKindCount] = {
    {0, -100000, 100000},
    {0, -100000, 100000},
    {0, -100000, 100000},
    {0, -100000, 100000}, // 0-3 moves
    {0, 0, 0},            // 4 move by (x, y)
    {0, -360, 360},
    {0, -360, 360}, // 5, 6 rotation
    {0, 0, 0},      // 7 quarter turn
    {100, 0.1F, 1000},
    {100, 0.1F, 1000}, // 8, 9 scale
    {100, 0.1F, 1000},
    {100, 0.1F, 1000}, // 10, 11 width
    {100, 0.1F, 1000},
    {100, 0.1F, 1000}, // 12, 13 height
    {0, 0, 1},
    {0, 0, 1},        // 14, 15 mirrors
    {0, 0, 1},        // 16 length limit
    {8, 0.5F, 12.7F}, // 17 length, mm
    {100, 25, 300},   // 18 density %
    {0, -100, 100},
    {0, -100, 100}, // 19, 20 arc
    {0, 0, 500},
    {0, 0, 500}, // 21, 22 spacing
};

const SEntryKindRange& entryKindRange(std::int32_t kind)
{
    // An unknown kind reads as all zeros and never indexes outside the table.
    static constexpr SEntryKindRange kNone = {0, 0, 0};
    return kind >= 0 && kind < CD::CDesignEntry::kKindCount ? kEntryKindRanges[kind] : kNone;
}

} // namespace

// ---- CDesignEntry ----

CD::CDesignEntry::CDesignEntry(CUICEbyCombinedDesign* owner, UEPI::IDesign* design) : m_design(design), m_owner(owner)
{
    TCSI_ASSERT(owner != nullptr);
    TCSI_ASSERT(design != nullptr);
    // Asks the owner for the extent and the hoop during construction, so the owner must already be
    // able to answer for this design.
    refreshPosition();
}

CD::CDesignEntry::~CDesignEntry() = default;

bool CD::CDesignEntry::isCombinationEntry() const
{
    return m_design == m_owner->getUepCombinedDesign();
}

// Kinds 0, 2, 5, 8, 10 and 12 name a target and are turned into the step that is still missing;
// the kind after each is a step itself. With an offset of 20, kind 0 and value 50 moves by 30,
// while kind 1 moves by 50. For arc and spacing it is the other way round: 19 and 21 add, 20 and
// 22 set.
void CD::CDesignEntry::applyTransformation(std::int32_t kind, float value, float secondValue)
{
    TCSI_ASSERT(kind >= 0 && kind < kKindCount);
    // Moves are in whole units and the fraction is cut toward zero: 12.9 moves by 12 and -12.9 by
    // -12.
    const auto whole = static_cast<std::int32_t>(value);
    switch (kind) {
    // clang-format off
    case 0: moveX(whole - m_offsetX); break;
    case 1: moveX(whole); break;
    case 2: moveY(whole - m_offsetY); break;
    case 3: moveY(whole); break;
    case 4: moveBy(whole, static_cast<std::int32_t>(secondValue)); break;
    case 5: rotateBy(value - m_rotation); break;
    case 6: rotateBy(value); break;
    case 7: rotateToNextQuarter(); break;
    case 8: scaleBy(value - m_scale); break;
    case 9: scaleBy(value); break;
    case 10: scaleXBy(value - m_scaleX); break;
    case 11: scaleXBy(value); break;
    case 12: scaleYBy(value - m_scaleY); break;
    case 13: scaleYBy(value); break;
    case 14: setMirrorX(value != 0.0F); break;
    case 15: setMirrorY(value != 0.0F); break;
    // Switch and length are handed over together, so kind 16 passes on the stored length and kind
    // 17 the stored switch; each leaves the other's setting as it was.
    case 16: setStitchLength(value != 0.0F, m_stitchParameters.value); break;
    case 17: setStitchLength(m_stitchParameters.valueEnabled, value); break;
    case 18: setDensity(value); break;
    case 19: setLetteringArc(m_letteringArc + value); break;
    case 20: setLetteringArc(value); break;
    case 21: setLetterSpacing(static_cast<float>(m_letterSpacing) + value); break;
    // Kind 22 arrives here; the assertion above leaves no other kind for this branch.
    default: setLetterSpacing(value); break;
        // clang-format on
    }
}

// Changes the record only and leaves the design's size alone: the present size becomes the new 100
// percent from which later factors are worked out.
void CD::CDesignEntry::resetScalePercentages()
{
    m_scaleX = 100.0F;
    m_scale = 100.0F;
    m_scaleY = 100.0F;
}

// The target and step kinds of a pair report the same stored value, so a model of either one shows
// the total and not the last step.
float CD::CDesignEntry::getValueOfKind(std::int32_t kind) const
{
    switch (kind) {
    case 0:
    case 1:
        return static_cast<float>(m_offsetX);
    case 2:
    case 3:
        return static_cast<float>(m_offsetY);
    case 5:
    case 6:
        return m_rotation;
    case 8:
    case 9:
        return m_scale;
    case 10:
    case 11:
        return m_scaleX;
    case 12:
    case 13:
        return m_scaleY;
    case 14:
        return m_mirrorX ? 1.0F : 0.0F;
    case 15:
        return m_mirrorY ? 1.0F : 0.0F;
    case 16:
        return m_stitchParameters.valueEnabled ? 1.0F : 0.0F;
    case 17:
        return m_stitchParameters.value;
    case 18:
        return m_stitchParameters.factor;
    case 19:
    case 20:
        return m_letteringArc;
    case 21:
    case 22:
        return static_cast<float>(m_letterSpacing);
    default:
        return 0.0F; // 4 and 7 are steps without a value
    }
}

bool CD::CDesignEntry::isNeutral() const
{
    // The offsets count too, so a design away from the hoop centre is not neutral. Scales are
    // compared without their fraction: 100.4 passes as 100, but 99.9 reads as 99 and does not. The
    // stitch length matters only while its limit is on.
    return !m_mirrorX && !m_mirrorY && m_offsetX == 0 && m_offsetY == 0 && m_rotation == 0.0F &&
           static_cast<std::int32_t>(m_scale) == 100 && static_cast<std::int32_t>(m_scaleX) == 100 &&
           static_cast<std::int32_t>(m_scaleY) == 100 && m_letteringArc == 0.0F && m_letterSpacing == 0 &&
           m_stitchParameters.factor == 1.0F && !m_stitchParameters.valueEnabled;
}

void CD::CDesignEntry::transformDesign(const UEPI::CTransformation& transformation)
{
    m_design->transform(transformation);
}

void CD::CDesignEntry::moveX(std::int32_t d)
{
    moveBy(d, 0);
}

void CD::CDesignEntry::moveY(std::int32_t d)
{
    moveBy(0, d);
}

void CD::CDesignEntry::moveBy(std::int32_t dx, std::int32_t dy)
{
    UEPI::CTransformation move;
    move.translate(dx, dy);
    transformDesign(move);
    // These sums last only when there is no hoop model. With one, refreshPosition overwrites them
    // with the distance measured from the hoop centre.
    m_offsetX += dx;
    m_offsetY += dy;
    refreshPosition();
    finish(kReasonDesignMoved);
}

void CD::CDesignEntry::rotateBy(float degrees)
{
    UEPI::CTransformation turn;
    // The design services turn counter-clockwise for positive angles; a positive value here turns
    // the design clockwise, as the screens show it.
    turn.rotate(m_centerX, m_centerY, -degrees);
    transformDesign(turn);
    // Whole turns are dropped from the record: 350 plus 20 is stored as 10. The design turns about
    // its stored centre, so no recentring is needed afterwards.
    m_rotation = entryWithoutWholeTurns(m_rotation + degrees);
    finish(kReasonChanged);
}

// Turns clockwise to the next multiple of 90. From 100 the turn is 80; from -30, read as 330, it
// is 30 and the record returns to 0. An angle already on a quarter goes a full 90 further, because
// the comparison is strict.
void CD::CDesignEntry::rotateToNextQuarter()
{
    float r = entryWithoutWholeTurns(m_rotation);
    if (r < 0.0F) {
        r += 360.0F;
    }
    float turn = 0.0F;
    for (float quarter = 90.0F; quarter <= 360.0F; quarter += 90.0F) {
        if (r < quarter) {
            turn = quarter - r;
            break;
        }
    }
    rotateBy(turn);
}

void CD::CDesignEntry::scaleXBy(float d)
{
    const float n = m_scaleX + d;
    // Results of 1 percent or less are refused before anything changes, and NaN with them thanks
    // to the negated test. This keeps the divisor n - d, the previous percentage, away from zero
    // on the next call.
    if (!(n > 1.0F)) {
        return;
    }
    // Must precede the scaling: it records the centre to which recenter brings the design back.
    refreshPosition();
    m_scaleX = n;
    // With both axes back at 100 the design has its original proportions and size, so the common
    // percentage follows. At other values it is left alone, as unequal axes have no single scale.
    if (m_scaleX == 100.0F && m_scaleY == 100.0F) {
        m_scale = 100.0F;
    }
    // The design already carries the old percentage, so it gets only the ratio of new to old.
    // Going from 100 to 150 hands over 1.5; from there to 75 it hands over 0.5.
    applyScale(n / (n - d), 1.0F);
}

void CD::CDesignEntry::scaleYBy(float d)
{
    const float n = m_scaleY + d;
    if (!(n > 1.0F)) {
        return;
    }
    refreshPosition();
    m_scaleY = n;
    if (m_scaleX == 100.0F && m_scaleY == 100.0F) {
        m_scale = 100.0F;
    }
    applyScale(1.0F, n / (n - d));
}

// Multiplies both axis percentages by the same factor, so an uneven stretch survives: with scale
// 100, X 200 and Y 100, a step of 50 gives scale 150, X 300 and Y 150.
void CD::CDesignEntry::scaleBy(float d)
{
    const float n = m_scale + d;
    if (!(n > 1.0F)) {
        return;
    }
    refreshPosition();
    m_scale = n;
    const float factor = n / (n - d);
    m_scaleX *= factor;
    m_scaleY *= factor;
    applyScale(factor, factor);
}

// The scaling takes no centre point, unlike turning and mirroring, so the design can shift as it
// grows. It is moved back before the other entries and the observers hear of the change.
void CD::CDesignEntry::applyScale(float sx, float sy)
{
    UEPI::CTransformation scaling;
    scaling.scale(sx, sy);
    transformDesign(scaling);
    recenter();
    finish(kReasonChanged);
}

void CD::CDesignEntry::setMirrorX(bool on)
{
    // Mirroring is a toggle for the design: applying it a second time would undo the first.
    // Setting the state it already has must therefore do nothing.
    if (on == m_mirrorX) {
        return;
    }
    m_mirrorX = on;
    applyMirror(true, false);
}

void CD::CDesignEntry::setMirrorY(bool on)
{
    if (on == m_mirrorY) {
        return;
    }
    m_mirrorY = on;
    applyMirror(false, true);
}

void CD::CDesignEntry::applyMirror(bool inX, bool inY)
{
    UEPI::CTransformation mirroring;
    mirroring.mirror(m_centerX, m_centerY, inX, inY);
    transformDesign(mirroring);
    finish(kReasonChanged);
}

// The density factor handed over is 1, meaning no further change, since the design already
// contains the density set earlier. Passing the stored factor would apply it a second time.
void CD::CDesignEntry::setStitchLength(bool limit, float lengthMm)
{
    m_stitchParameters.valueEnabled = limit;
    m_stitchParameters.value = lengthMm;
    UEPI::CRecalculationSettings handed = m_stitchParameters;
    handed.factor = 1.0F;
    handed.applied = false;
    m_design->setRecalculationSettings(handed);
    m_owner->notifyDesignChanged(true, kReasonChanged);
}

void CD::CDesignEntry::setDensity(float factor)
{
    // The design takes each density change as a ratio to the one before.
    UEPI::CRecalculationSettings handed = m_stitchParameters;
    // Going from 1.0 to 1.5 hands over 1.5, and from there to 0.75 hands over 0.5. The stored
    // factor must be replaced only after this division, or the ratio would always be 1.
    handed.factor = factor / m_stitchParameters.factor;
    handed.applied = false;
    m_design->setRecalculationSettings(handed);
    m_stitchParameters.factor = factor;
    m_owner->notifyDesignChanged(true, kReasonChanged);
}

void CD::CDesignEntry::setLetteringArc(float value)
{
    const float arc = std::clamp(value, -100.0F, 100.0F);
    UEPI::ILetteringData* lettering = m_design->getLetteringData();
    // The clamped value is what gets compared, so asking for 150 while at 100 changes nothing. A
    // design without lettering keeps its record untouched and sends no notification.
    if (arc == m_letteringArc || lettering == nullptr) {
        return;
    }
    m_letteringArc = arc;
    // The percentage from -100 to 100 becomes a fraction from -1 to 1, so 50 is passed as 0.5.
    lettering->setLayout(1, arc / 100.0F);
    recenter();
    finish(kReasonChanged);
}

void CD::CDesignEntry::setLetterSpacing(float value)
{
    // Clamped first and then cut to a whole number: 12.7 is stored as 12, and 600 as 500.
    const auto spacing = static_cast<std::int32_t>(std::clamp(value, 0.0F, 500.0F));
    UEPI::ILetteringData* lettering = m_design->getLetteringData();
    if (spacing == m_letterSpacing || lettering == nullptr) {
        return;
    }
    m_letterSpacing = spacing;
    lettering->setSpacing(spacing);
    recenter();
    finish(kReasonChanged);
}

// Brings the design back to the centre stored before a change of size or layout. Because the
// centre ends where it was, the offsets need no update. It sends no notification itself; callers
// follow it with finish.
void CD::CDesignEntry::recenter()
{
    const UEPI::CDesignRect extent = m_owner->getExtent(m_design);
    const std::int32_t dx = m_centerX - extent.getCenterX();
    const std::int32_t dy = m_centerY - extent.getCenterY();
    if (dx == 0 && dy == 0) {
        return;
    }
    UEPI::CTransformation back;
    back.translate(dx, dy);
    transformDesign(back);
}

void CD::CDesignEntry::finish(std::int32_t reason)
{
    // The other entries are brought up to date before anyone is notified, so an observer that
    // reads the combination's offsets in its callback gets the new ones.
    refreshOtherEntries();
    m_owner->notifyDesignChanged(true, reason);
}

void CD::CDesignEntry::refreshPosition()
{
    const UEPI::CDesignRect extent = m_owner->getExtent(m_design);
    m_centerX = extent.getCenterX();
    m_centerY = extent.getCenterY();
    CUICEbyModelHoop* hoop = m_owner->getModelHoop();
    // Offsets are measured from the hoop centre: a design centred at 130 with the hoop at 100 has
    // an offset of 30. Without a hoop model they keep their last values, while the centre is still
    // renewed.
    if (hoop != nullptr) {
        std::int32_t hoopX = 0;
        std::int32_t hoopY = 0;
        hoop->getHoopCentre(hoopX, hoopY);
        m_offsetX = m_centerX - hoopX;
        m_offsetY = m_centerY - hoopY;
    }
}

// Positions depend on each other in both directions. Changing the whole combination shifts its
// parts, so each part is measured again; changing one part alters the extent of the whole, so only
// the combination's entry is. Sibling parts did not move and are skipped.
void CD::CDesignEntry::refreshOtherEntries()
{
    if (isCombinationEntry()) {
        for (CDesignEntry* other : m_owner->m_designEntries) {
            if (other != this) {
                other->refreshPosition();
            }
        }
        return;
    }
    CDesignEntry* combination = m_owner->findDesignEntry(m_owner->getUepCombinedDesign());
    if (combination != nullptr && combination != this) {
        combination->refreshPosition();
    }
}

// Undoes each recorded change through the same methods that made it, and only where the value
// differs from its default, so untouched settings cause no extra recalculation or notification.
void CD::CDesignEntry::reset()
{
    if (m_rotation != 0.0F) {
        applyTransformation(5, 0.0F, 0.0F);
    }
    // Set directly because the axis percentages describe the actual size. The two steps below undo
    // them separately, which also works after an uneven stretch: X at 150 is scaled by 100/150.
    m_scale = 100.0F;
    if (m_scaleX != 100.0F) {
        applyTransformation(10, 100.0F, 0.0F);
    }
    if (m_scaleY != 100.0F) {
        applyTransformation(12, 100.0F, 0.0F);
    }
    if (m_mirrorX) {
        setMirrorX(false);
    }
    if (m_mirrorY) {
        setMirrorY(false);
    }
    if (m_stitchParameters.valueEnabled) {
        setStitchLength(false, 8.0F);
    }
    if (m_stitchParameters.factor != 1.0F) {
        setDensity(1.0F);
    }
    if (m_letteringArc != 0.0F) {
        setLetteringArc(0.0F);
    }
    if (m_letterSpacing != 0) {
        setLetterSpacing(0.0F);
    }
    // Centring follows the other steps so that it works on the final shape. The owner moves the
    // design here, not this entry, so the stored centre and offsets have to be read again
    // afterwards.
    m_owner->centerDesignInHoop(isCombinationEntry() ? nullptr : m_design);
    refreshPosition();
    refreshOtherEntries();
}

// ---- CModelDesignTransformation ----

CD::CModelDesignTransformation::CModelDesignTransformation(CUICEbyCombinedDesign* design, std::int32_t kind,
                                                           bool immediate)
    : m_immediate(immediate), m_kind(kind), m_design(design)
{
    TCSI_ASSERT(design != nullptr);
    TCSI_ASSERT(kind >= 0 && kind < kPendingCount);
    g_entryTransformationModels.push_back(this);
    m_text[0] = '\0';
    // Starts the shared table slot from the selected design's value, so that the text built at the
    // end of the constructor shows the design's state.
    g_entryPendingValues[kind] = currentValue();
    // Holds a reference to the design for the model's whole life; the destructor gives it back.
    // The cast picks the base class through which the references are counted.
    static_cast<UIF::CUIFDefaultPresentationModel*>(m_design)->addRef();
    m_design->addDesignCB(this);
    rebuildText();
}

CD::CModelDesignTransformation::~CModelDesignTransformation()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
    // The callback has to be removed before the reference is released, since that release may be
    // the last one and end the design.
    m_design->removeDesignCB(this);
    static_cast<UIF::CUIFDefaultPresentationModel*>(m_design)->release();
    g_entryTransformationModels.erase(
        std::remove(g_entryTransformationModels.begin(), g_entryTransformationModels.end(), this),
        g_entryTransformationModels.end());
}

// Reads the selected design each time, so a model follows the selection without storing it. With
// no matching entry the value is 0.
float CD::CModelDesignTransformation::currentValue()
{
    CDesignEntry* entry = m_design->findDesignEntry(m_design->getSelectedDesign());
    return entry != nullptr ? entry->getValueOfKind(m_kind) : 0.0F;
}

float CD::CModelDesignTransformation::getDefaultValue()
{
    return entryKindRange(m_kind).defaultValue;
}

float CD::CModelDesignTransformation::getMinimum()
{
    return entryKindRange(m_kind).minimum;
}

float CD::CModelDesignTransformation::getMaximum()
{
    return entryKindRange(m_kind).maximum;
}

float CD::CModelDesignTransformation::getValue()
{
    const float value = m_immediate ? currentValue() : g_entryPendingValues[m_kind];
    if (m_kind == 18) {
        // The density factor shows as a whole percentage.
        return std::trunc(value * 100.0F + 0.5F);
    }
    return value;
}

void CD::CModelDesignTransformation::setValue(float value)
{
    // Converts the percentage from the screen into the stored factor, 150 into 1.5; getValue does
    // the reverse.
    if (m_kind == 18) {
        value /= 100.0F;
    }
    if (m_immediate) {
        m_design->transformDesign(m_kind, value, 0.0F);
        return;
    }
    // Marks this model as the one that was set. The design is untouched until applyPendingValues
    // runs, and that skips models without this mark.
    m_pending = true;
    g_entryPendingValues[m_kind] = value;
    const std::vector<CModelDesignTransformation*> models = g_entryTransformationModels;
    for (CModelDesignTransformation* model : models) {
        // Models of one kind share a single pending value, so each of them needs new text, not
        // just the one that was set.
        if (model->m_kind == m_kind) {
            model->rebuildText();
            model->notifyObservers();
        }
    }
}

// Length shows one decimal, as in "8.0 mm", and density a percent sign, as in "120 %". Other kinds
// lose their fraction, so 99.7 reads 99. Call it before notifying, so observers find the new text.
void CD::CModelDesignTransformation::rebuildText()
{
    const float value = getValue();
    if (m_kind == 17) {
        std::snprintf(m_text, sizeof m_text, "%.1f mm", static_cast<double>(value));
    } else if (m_kind == 18) {
        std::snprintf(m_text, sizeof m_text, "%d %%", static_cast<int>(value));
    } else {
        std::snprintf(m_text, sizeof m_text, "%d", static_cast<int>(value));
    }
}

// Created on first use and held by one reference until the destructor releases it. The caller gets
// the pointer without a reference of its own.
UIF::IUIFTextProvider* CD::CModelDesignTransformation::getTextProvider()
{
    if (m_textProvider == nullptr) {
        m_textProvider = new UIF::CUIFSimpleTextProvider(m_text, false);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

bool CD::CModelDesignTransformation::isEnabled()
{
    return m_design->isTransformationAllowed(m_kind) && !m_design->isEmpty();
}

// Compares in screen units: for density, getValue gives a percentage that matches the table's
// default of 100, although the stored neutral factor is 1.
bool CD::CModelDesignTransformation::isSelected()
{
    return getValue() != getDefaultValue() && !m_design->isEmpty();
}

void CD::CModelDesignTransformation::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/)
{
    // Each change during a commit sends notifications. Taking over the design's values then would
    // overwrite pending values of kinds whose turn has not come yet.
    if (g_entryApplying) {
        return;
    }
    g_entryPendingValues[m_kind] = currentValue();
    rebuildText();
    notifyObservers();
}

CD::CModelDesignTransformation::CActionApply* CD::CModelDesignTransformation::createActionApply(bool apply)
{
    return new CActionApply(apply);
}

// True commits the pending values, false discards them by reading the design's current ones back.
// Both paths end with every model resynchronised and its observers told.
void CD::CModelDesignTransformation::applyPendingValues(bool apply)
{
    // A copy: a model may end while the designs change.
    const std::vector<CModelDesignTransformation*> models = g_entryTransformationModels;
    g_entryApplying = true;
    for (CModelDesignTransformation* model : models) {
        float& pending = g_entryPendingValues[model->m_kind];
        if (!apply) {
            pending = model->currentValue();
            continue;
        }
        // The comparison with the current value avoids needless work. If two models of kind 5 were
        // both set and 90 is pending, the first turns the design to 90 and the second finds 90
        // already there.
        if (!model->m_immediate && model->m_pending && model->currentValue() != pending) {
            model->m_design->transformDesign(model->m_kind, pending, 0.0F);
        }
        model->m_pending = false;
    }
    g_entryApplying = false;
    // A second pass is needed because one kind can change another's value: scaling from 100 to 200
    // also doubles both axis percentages. Doing this inside the first loop would lose values still
    // waiting.
    for (CModelDesignTransformation* model : models) {
        g_entryPendingValues[model->m_kind] = model->currentValue();
        model->rebuildText();
        model->notifyObservers();
    }
}

void CD::CModelDesignTransformation::CActionApply::execute(float /*argument*/)
{
    applyPendingValues(m_apply);
}

// ---- CActionResetTransformations ----

CD::CActionResetTransformations::CActionResetTransformations(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
}

void CD::CActionResetTransformations::execute(float /*argument*/)
{
    // The selection is read when the action runs, not when it is created, so one action object
    // serves whichever design is selected at the time.
    m_design->resetTransformation(m_design->getSelectedDesign());
}

// ---- CModelSelectedDesignChanged ----

CD::CModelSelectedDesignChanged::CModelSelectedDesignChanged(CUICEbyCombinedDesign* design) : m_design(design)
{
    TCSI_ASSERT(design != nullptr);
    m_design->addDesignCB(this);
}

CD::CModelSelectedDesignChanged::~CModelSelectedDesignChanged()
{
    m_design->removeDesignCB(this);
}

void CD::CModelSelectedDesignChanged::onDesignChanged(bool /*contentChanged*/, std::int32_t /*reason*/)
{
    // A design that is not centred in the hoop counts as changed.
    CDesignEntry* entry = m_design->findDesignEntry(m_design->getSelectedDesign());
    const bool changed = entry != nullptr && !entry->isNeutral();
    // Observers hear only of a switch between neutral and changed, not of each further step:
    // moving an already shifted design again notifies nobody unless it becomes neutral.
    if (changed != m_changed) {
        m_changed = changed;
        notifyObservers();
    }
}

// ---- makers of the combined design ----

CD::CModelDesignTransformation* CUICEbyCombinedDesign::createModelDesignTransformation(std::int32_t kind,
                                                                                       bool immediate)
{
    return new CModelDesignTransformation(this, kind, immediate);
}

CD::CActionResetTransformations* CUICEbyCombinedDesign::createActionResetTransformations()
{
    return new CActionResetTransformations(this);
}

} // namespace UICEby

// NOTE 1: the list and the table are the class's process-wide state: every screen's model of a
// kind shows the same pending value, and the apply action commits all of them at once. The
// framework's end empties both, so that a test program can build the embroidery UI many times.
