/*
 * Tracks which embroidery hoop is attached and which one is selected, keeps the needle position in
 * it, and supplies sizes, hit tests, drawings and basting stitches for it. Status messages are
 * decoded into free arm, series and hoop index; the selection then follows the attached hoop
 * unless a different one was chosen by hand. Every new selection passes through selectHoop, which
 * loads the geometry before it tells the hoop callbacks and observers. Most queries read that
 * geometry, and the sizes, the hit test and the plain hoop drawing fall back to built-in values
 * when there is none. The sub-models for free arm and sensors hold no state of their own, so the
 * hoop model notifies their observers whenever it changes a value they show.
 */
#include "ui/UICEby/CUICEbyModelHoop.h"

#include "framework/statecharts/FWK.h"
#include "gui_kit/core/GkDrawColor.h"
#include "gui_kit/core/GkPosition.h"
#include "gui_kit/core/GkRectangle.h"
#include "gui_kit/core/GkThing.h"
#include "gui_kit/screen/GkScreen.h"
#include "machine/CCVI/CMsgCCVConditionItemStateChanged.h"
#include "machine/CCVI/EConditionItem.h"
#include "machine/HGD/CHoop.h"
#include "machine/HGD/CLine.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"
#include "machine/UEPI/CSimpleStitchIterator.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "ui/UICEby/CViewTransform.h"
#include "ui/UICEby/IUIEbyHoopCB.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace UICEby {

namespace {

// Does not own the model: the constructor sets it, and the destructor or the end of the framework
// clears it.
CUICEbyModelHoop* s_ebyHoopModel = nullptr;

// A test program runs many frameworks one after another: each end forgets the instance of the
// last, so that a model left behind by one run does not refuse the next run's.
void forgetEbyHoopModel()
{
    s_ebyHoopModel = nullptr;
}

// The comma expression gives the variable a value, so that the end action is registered during
// static initialisation, before any model exists.
[[maybe_unused]] const bool g_ebyHoopModelForgottenAtEnd = (FWK::addEndAction(&forgetEbyHoopModel), true);

// The hoops by index: their built-in size (width x height) while no geometry says otherwise, and
// their plain geometry number (series 0, without the free arm).
struct SEbyHoopRow {
    std::int32_t width;
    std::int32_t height;
    // For series 1 and 2, geometryNumber adds 100 or 200 to this.
    std::int32_t geometry;
};
constexpr std::array<SEbyHoopRow, 5> kEbyHoops{{
    {720, 500, 13},
    {1000, 1300, 5},
    {1450, 2550, 15},
    {1500, 4000, 6}, // the multi-position hoop
    {2600, 4000, 10},
}};
// The plain geometry number of the small hoop on the free arm.
constexpr std::int32_t kEbyFreeArmGeometry = 14;

// What the module's hoop type says: the free arm, the hoop series and the hoop index.
struct SEbyHoopType {
    std::int32_t type;
    bool freeArm;
    // -1 where the type says that no hoop is attached; otherwise a position in kEbyHoops.
    std::int32_t index;
};
// The plain types; those of series 1 and 2 add 100 or 200 to one of the types that have a series.
constexpr std::array<SEbyHoopType, 10> kEbyHoopTypes{{
    {1, false, -1},
    {2, true, -1},
    {5, false, 1},
    {7, false, 3}, // the three positions of the multi-position hoop
    {9, false, 3},
    {11, false, 3},
    {10, false, 4},
    {13, false, 0},
    {14, true, 0},
    {15, false, 2},
}};

// The defaults stand for nothing attached, and an unknown type yields them as well.
struct SEbyAttachedHoop {
    bool freeArm = false;
    std::int32_t series = 0;
    std::int32_t index = -1;
};

// Splits off the series and looks up the rest. 113 is series 1 with plain type 13, so hoop 0; 214
// is series 2 with plain type 14, so hoop 0 on the free arm; 200 is series 1 with plain type 100,
// which no row has, so nothing is attached.
SEbyAttachedHoop mapEbyHoopType(std::int32_t hoopType)
{
    std::int32_t series = 0;
    std::int32_t plain = hoopType;
    // The larger bound has to be tested first, because a type such as 213 is above 100 too and
    // would otherwise become series 1 with plain type 113.
    if (hoopType > 200) {
        series = 2;
        plain = hoopType - 200;
    } else if (hoopType > 100) {
        series = 1;
        plain = hoopType - 100;
    }
    // Types 1 and 2 have no series.
    if (series != 0 && plain < 5) {
        // Without this, 102 would match the row of type 2 and report a free arm.
        return {};
    }
    for (const SEbyHoopType& row : kEbyHoopTypes) {
        if (row.type == plain) {
            return {row.freeArm, series, row.index};
        }
    }
    return {};
}

// The factory's geometry of a number, or none. A hoop whose data could not be loaded comes as
// none the first time and as an empty hoop (no size) ever after; that one counts as none too, so
// that the built-in sizes keep answering (see NOTE 1).
MMU::CRcPtr<HGD::CHoop> loadEbyGeometry(std::int32_t number)
{
    MMU::CRcPtr<HGD::CHoop> hoop = HGD::CHoop::getHoop(number);
    if (!hoop.isNull() && (hoop->getSize()->getX() <= 0 || hoop->getSize()->getY() <= 0)) {
        return MMU::CRcPtr<HGD::CHoop>();
    }
    return hoop;
}

// Design units to pixels. The result is narrowed to 16 bits, so the transform has to place the
// point within -32768 to 32767.
GkPosition toEbyPixel(const CViewTransform& transform, std::int32_t x, std::int32_t y)
{
    std::int32_t xs = 0;
    std::int32_t ys = 0;
    transform.designToScreen(x, y, xs, ys);
    return GkPosition(static_cast<std::int16_t>(xs), static_cast<std::int16_t>(ys));
}

constexpr std::uint32_t kEbyWhite = 0xFFFFFF;
constexpr std::uint32_t kEbyBlack = 0x000000;
constexpr std::uint32_t kEbyRed = 0xFF0000;
constexpr std::uint32_t kEbyGrey = 0xC0C0C0;

// Every line of the collection from its start to its end, width 1, in the colour.
void drawEbyLines(GkThing* target, const CViewTransform& transform, const HGD::CLineCollection& lines,
                  std::uint32_t colour)
{
    for (const HGD::CLine* line : lines.getLines()) {
        const GkPosition start = toEbyPixel(transform, line->getStartPoint().getX(), line->getStartPoint().getY());
        const GkPosition end = toEbyPixel(transform, line->getEndPoint().getX(), line->getEndPoint().getY());
        target->DrawLine(start.x, start.y, end.x, end.y, GkDrawColor(colour, 0, 0), 1);
    }
}

// A light grid colour (mean component 192 or more) would vanish on the white hoop: grey instead.
std::uint32_t visibleEbyGridColour(const HGD::CLineCollection& lines)
{
    // Components 200, 190 and 190 give 193 and so grey; 255, 128 and 0 give 127 and keep their own
    // colour.
    const int mean = (lines.getRed() + lines.getGreen() + lines.getBlue()) / 3;
    return mean >= 192 ? kEbyGrey : lines.getColor();
}

struct SEbyPathPoint {
    std::int32_t x;
    std::int32_t y;
};

// Appends the points from the previous point towards p in steps of about 10 units (each step's
// offset truncated), the last on p or within one unit of it; p itself when it is closer than 10.
// closing: nothing when p is that close.
void appendEbyStraightSteps(std::vector<SEbyPathPoint>& path, const SEbyPathPoint& previous, const SEbyPathPoint& p,
                            bool closing)
{
    const std::int32_t dx = p.x - previous.x;
    const std::int32_t dy = p.y - previous.y;
    // The longer axis sets the number of steps. From (0, 0) to (95, 40) it is 95 / 10 = 9 steps of
    // about 10.6 by 4.4 units.
    const std::int32_t steps = std::abs(dx) > std::abs(dy) ? std::abs(dx) / 10 : std::abs(dy) / 10;
    // Also keeps the divisions below from a step count of zero, which two equal points would give.
    if (steps < 1) {
        if (!closing) {
            path.push_back(p);
        }
        return;
    }
    const float stepX = static_cast<float>(dx) / static_cast<float>(steps);
    const float stepY = static_cast<float>(dy) / static_cast<float>(steps);
    for (std::int32_t i = 1; i <= steps; ++i) {
        // Each point is computed from the previous corner and not from the point before it, so
        // truncation errors do not add up along the line.
        path.push_back({previous.x + static_cast<std::int32_t>(static_cast<float>(i) * stepX),
                        previous.y + static_cast<std::int32_t>(static_cast<float>(i) * stepY)});
    }
}

// The fraction is cut off: offsets of 10 and 10 give 14, which passes a minimum of 14 but not one
// of 15.
std::int32_t ebyPathDistance(const SEbyPathPoint& a, const SEbyPathPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return static_cast<std::int32_t>(std::sqrt(dx * dx + dy * dy));
}

} // namespace

// ---- the model ----

CUICEbyModelHoop::CUICEbyModelHoop(FwThread* thread) : UICI::IUIReactiveAndMsgHandler(thread)
{
    // One model at a time: getInstance could not tell two apart.
    TCSI_ASSERT(s_ebyHoopModel == nullptr);
    s_ebyHoopModel = this;
    // Changes of this parameter arrive in onMsgPARParameterChanged, which derives the hoop series
    // from the foot.
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::registerParameter(kPresserFootName, true);
}

CUICEbyModelHoop::~CUICEbyModelHoop()
{
    releaseSubModels();
    // The end action may have cleared the pointer already, and a newer model may have put itself
    // there; that one must stay known.
    if (s_ebyHoopModel == this) {
        s_ebyHoopModel = nullptr;
    }
}

CUICEbyModelHoop* CUICEbyModelHoop::getInstance()
{
    return s_ebyHoopModel;
}

// The model takes a reference on itself, which terminate gives back, and one on each sub-model,
// which releaseSubModels gives back. Until this has run, the sub-model getters return null.
bool CUICEbyModelHoop::create()
{
    UIF::CUIFValueModel::addRef();
    m_modelFreeArm = new CModelFreeArmAttached(this);
    m_modelFreeArm->addRef();
    m_modelXSensor = new CModelXSensorDetected(this);
    m_modelXSensor->addRef();
    m_modelYSensor = new CModelYSensorDetected(this);
    m_modelYSensor->addRef();
    return UICI::IUIReactiveAndMsgHandler::create();
}

void CUICEbyModelHoop::terminate()
{
    UIF::CUIFValueModel::release();
}

void CUICEbyModelHoop::onInitialize(UICI::CUIConfirmationTokenHandle /*handle*/) {}

void CUICEbyModelHoop::onDeInitialize(UICI::CUIConfirmationTokenHandle /*handle*/) {}

void CUICEbyModelHoop::destroySelf()
{
    releaseSubModels();
    // The qualified call reaches the base implementation. An unqualified one would run the
    // override above and release the model's reference again.
    UICI::IUIReactive::terminate();
}

// Runs from destroySelf and again from the destructor. Each pointer is cleared after its release,
// so the second run finds nothing to do and the null checks elsewhere hold.
void CUICEbyModelHoop::releaseSubModels()
{
    if (m_modelFreeArm != nullptr) {
        m_modelFreeArm->release();
        m_modelFreeArm = nullptr;
    }
    if (m_modelXSensor != nullptr) {
        m_modelXSensor->release();
        m_modelXSensor = nullptr;
    }
    if (m_modelYSensor != nullptr) {
        m_modelYSensor->release();
        m_modelYSensor = nullptr;
    }
}

// ---- the value model ----

float CUICEbyModelHoop::getValue()
{
    return static_cast<float>(m_selectedHoop);
}

void CUICEbyModelHoop::setValue(float value)
{
    // The value is truncated, 2.9 selecting hoop 2. Not forced, so setting the current hoop again
    // has no effect.
    selectHoop(static_cast<std::int32_t>(value), false);
}

bool CUICEbyModelHoop::isActive()
{
    return isHoopAttached();
}

bool CUICEbyModelHoop::isSelected()
{
    return attachedHoopMatches();
}

// ---- selection and sizes ----

std::int32_t CUICEbyModelHoop::geometryNumber(std::int32_t index) const
{
    // The index must be 0 to 4, which callers check beforehand. Hoop 1 in series 1 gives 5 + 100 =
    // 105; hoop 0 on the free arm in series 2 gives 14 + 200 = 214.
    std::int32_t number = kEbyHoops[static_cast<std::size_t>(index)].geometry;
    if (index == 0 && m_freeArm) {
        number = kEbyFreeArmGeometry;
    }
    if (m_hoopSeries == 1) {
        number += 100;
    } else if (m_hoopSeries >= 2) {
        number += 200;
    }
    return number;
}

// Returns whether a selection was carried out. With force the current hoop is loaded again, which
// is needed when the free arm or the series changed and the same index now stands for another
// geometry.
bool CUICEbyModelHoop::selectHoop(std::int32_t index, bool force)
{
    // -1 is refused even with force, so taking a hoop off leaves the last selection in place;
    // reset is what clears it.
    if ((index == m_selectedHoop && !force) || index == -1) {
        return false;
    }
    // From here on, status messages leave the selection alone until the flag is cleared, for
    // instance by another attached hoop, another series or detectHoop.
    if (index != m_attachedHoop) {
        m_manualHoopSelection = true;
    }
    // The geometry replaced goes only after the observers have heard of the new one.
    const MMU::CRcPtr<HGD::CHoop> previous = m_geometry;
    if (index >= 0 && index < static_cast<std::int32_t>(kEbyHoops.size())) {
        m_geometry = loadEbyGeometry(geometryNumber(index));
    }
    // The new geometry is already in place here, so a callback that asks for the size or the
    // centre gets the new hoop's. A forced reload of the same index skips this block and reports
    // just the geometry change.
    if (index != m_selectedHoop) {
        m_selectedHoop = index;
        notifyHoopCBs(kHoopChanged);
        // A move is requested when a hoop is attached but is not the selected one. Without an
        // attached hoop nothing is sent.
        if (isHoopAttached() && m_selectedHoop != m_attachedHoop) {
            moveToDefinedPosition();
        }
    }
    notifyHoopCBs(kHoopGeometryChanged);
    notifyObservers();
    return true;
}

void CUICEbyModelHoop::getHoopSizeByIndex(std::int32_t index, std::int32_t& width, std::int32_t& height)
{
    // No hoop counts as 1 x 1, which differs from the -1 x -1 of an index outside the table and
    // keeps both sides above zero.
    if (index == -1) {
        width = 1;
        height = 1;
        return;
    }
    if (index < 0 || index >= static_cast<std::int32_t>(kEbyHoops.size())) {
        width = -1;
        height = -1;
        return;
    }
    const SEbyHoopRow& row = kEbyHoops[static_cast<std::size_t>(index)];
    // Looks up the plain geometry without the series offset: hoop 2 asks for 15 whatever
    // m_hoopSeries is. getHoopSize, in contrast, reads the loaded geometry, which includes the
    // series.
    const MMU::CRcPtr<HGD::CHoop> hoop = loadEbyGeometry(index == 0 && m_freeArm ? kEbyFreeArmGeometry : row.geometry);
    if (hoop.isNull()) {
        width = row.width;
        height = row.height;
        return;
    }
    width = hoop->getSize()->getX();
    height = hoop->getSize()->getY();
}

void CUICEbyModelHoop::getHoopSize(std::int32_t& width, std::int32_t& height)
{
    if (m_geometry.isNull()) {
        getHoopSizeByIndex(m_selectedHoop, width, height);
        return;
    }
    width = m_geometry->getSize()->getX();
    height = m_geometry->getSize()->getY();
}

void CUICEbyModelHoop::getAttachedHoopSize(std::int32_t& width, std::int32_t& height)
{
    getHoopSizeByIndex(m_attachedHoop, width, height);
}

void CUICEbyModelHoop::getHoopCentre(std::int32_t& x, std::int32_t& y)
{
    // The geometry brings a centre of its own, which need not be half the size; half the size is
    // the substitute when there is none.
    if (m_geometry.isNull()) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        getHoopSizeByIndex(m_selectedHoop, width, height);
        x = width / 2;
        y = height / 2;
        return;
    }
    x = m_geometry->getHoopCentre()->getX();
    y = m_geometry->getHoopCentre()->getY();
}

bool CUICEbyModelHoop::isInsideHoop(std::int32_t x, std::int32_t y)
{
    if (!m_geometry.isNull()) {
        return m_geometry->isInside(x, y);
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    getHoopSize(width, height);
    // The edges count as inside: with a width of 720, both x = 0 and x = 720 are accepted.
    return x >= 0 && x <= width && y >= 0 && y <= height;
}

// ---- needle position and moves ----

void CUICEbyModelHoop::getNeedlePosition(std::int32_t& x, std::int32_t& y) const
{
    x = m_needleX;
    y = m_needleY;
}

// Returns true just for a real change. A position already held and one outside the hoop both give
// false and tell nobody.
bool CUICEbyModelHoop::setNeedlePosition(std::int32_t x, std::int32_t y)
{
    if ((x == m_needleX && y == m_needleY) || !isInsideHoop(x, y)) {
        return false;
    }
    m_needleX = x;
    m_needleY = y;
    notifyHoopCBs(kHoopPosChanged);
    return true;
}

bool CUICEbyModelHoop::moveHoopTo(std::int32_t x, std::int32_t y)
{
    // The order matters: the position is taken over and announced even if the attached hoop does
    // not match, but then no move is sent and the result is false. The position already held sends
    // no move either.
    if (!setNeedlePosition(x, y) || !attachedHoopMatches()) {
        return false;
    }
    EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionSender::send(x, y);
    return true;
}

void CUICEbyModelHoop::saveNeedlePosition()
{
    m_savedNeedleX = m_needleX;
    m_savedNeedleY = m_needleY;
}

void CUICEbyModelHoop::restoreNeedlePosition(bool move)
{
    // Without a move just the model's position goes back; the machine is not addressed.
    if (!move) {
        setNeedlePosition(m_savedNeedleX, m_savedNeedleY);
        return;
    }
    if (CCVI::CMsgCCVConditionItemStateChanged::isConditionItemFulfilled(CCVI::eValidEbyStitchPos)) {
        moveHoopTo(m_savedNeedleX, m_savedNeedleY);
        return;
    }
    // The position stays as it is, and the violated condition is reported instead of moving.
    CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender::send(CCVI::eValidEbyStitchPos);
}

void CUICEbyModelHoop::detectHoop()
{
    // Clearing the flag lets the next status for a stopped hoop select whatever is attached, even
    // over a choice made by hand.
    m_manualHoopSelection = false;
    EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender::send();
}

void CUICEbyModelHoop::moveToDefinedPosition()
{
    EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender::send(kDefinedPositionId);
}

// ---- callbacks and sub-models ----

void CUICEbyModelHoop::addHoopCB(IUIEbyHoopCB* callback)
{
    // A callback registered twice would hear each event twice. The list holds plain pointers, so a
    // callback has to remove itself before it is destroyed.
    for (IUIEbyHoopCB* registered : m_hoopCBs) {
        if (registered == callback) {
            return;
        }
    }
    m_hoopCBs.push_back(callback);
}

void CUICEbyModelHoop::removeHoopCB(IUIEbyHoopCB* callback)
{
    std::erase(m_hoopCBs, callback);
}

void CUICEbyModelHoop::notifyHoopCBs(std::int32_t event)
{
    // Relies on kHoopAttached being the lowest event and kHoopGeometryChanged the highest.
    TCSI_ASSERT(event >= kHoopAttached && event <= kHoopGeometryChanged);
    // A callback may remove itself (or another) while it is told.
    const std::vector<IUIEbyHoopCB*> callbacks = m_hoopCBs;
    // One removed during the round is still told of this event, so it must stay alive until the
    // round ends; one added during the round is first told of the next event.
    for (IUIEbyHoopCB* callback : callbacks) {
        switch (event) {
        case kHoopAttached:
            callback->onHoopAttached();
            break;
        case kNoHoopAttached:
            callback->onNoHoopAttached();
            break;
        case kHoopMoving:
            callback->onHoopMoving();
            break;
        case kHoopMovingNotAllowed:
            callback->onHoopMovingNotAllowed();
            break;
        case kHoopStopped:
            callback->onHoopStopped();
            break;
        case kAttachedHoopChanged:
            callback->onAttachedHoopChanged();
            break;
        case kHoopChanged:
            callback->onHoopChanged();
            break;
        case kHoopPosChanged:
            callback->onHoopPosChanged();
            break;
        // kHoopGeometryChanged, given the range asserted above.
        default:
            callback->onHoopGeometryChanged();
            break;
        }
    }
}

UIF::CUIFPresentationModel* CUICEbyModelHoop::getModelFreeArmAttached() const
{
    return m_modelFreeArm;
}

UIF::CUIFPresentationModel* CUICEbyModelHoop::getModelXSensorDetected() const
{
    return m_modelXSensor;
}

UIF::CUIFPresentationModel* CUICEbyModelHoop::getModelYSensorDetected() const
{
    return m_modelYSensor;
}

CUICEbyModelHoop::CModelAttachedHoopDoesMatch*
CUICEbyModelHoop::createModelAttachedHoopDoesMatch(std::int32_t first, std::int32_t second, std::int32_t third)
{
    // Returned without a reference. The new model registers with this one and deregisters in its
    // destructor, so it has to be gone before this model is.
    return new CModelAttachedHoopDoesMatch(this, first, second, third);
}

// Goes back to no hoop without selectHoop, which would refuse -1. Observers are notified but the
// hoop callbacks are not, and the series and the needle position keep their values.
void CUICEbyModelHoop::reset()
{
    m_attachedHoop = -1;
    m_selectedHoop = -1;
    m_xSensorOk = false;
    m_ySensorOk = false;
    m_freeArm = false;
    for (UIF::CUIFPresentationModel* model :
         {getModelXSensorDetected(), getModelYSensorDetected(), getModelFreeArmAttached()}) {
        // Null before create and after releaseSubModels.
        if (model != nullptr) {
            model->notifyObservers();
        }
    }
    notifyObservers();
}

// ---- the module's status and the presser foot ----

void CUICEbyModelHoop::takeSensors(const EBYI::CMsgEBYHoopStatus& message)
{
    // Notifies on a change and not on every status, as positions keep coming in while the hoop
    // moves.
    if (message.getXSensorIsOk() != m_xSensorOk) {
        m_xSensorOk = message.getXSensorIsOk();
        if (m_modelXSensor != nullptr) {
            m_modelXSensor->notifyObservers();
        }
    }
    if (message.getYSensorIsOk() != m_ySensorOk) {
        m_ySensorOk = message.getYSensorIsOk();
        if (m_modelYSensor != nullptr) {
            m_modelYSensor->notifyObservers();
        }
    }
}

// Moving status 0 means the hoop is moving, 1 that it has stopped and 2 that it may not move;
// other values are ignored. The hoop type is evaluated for 1 and 2 but not while moving.
void CUICEbyModelHoop::onMsgEBYHoopStatus(EBYI::CMsgEBYHoopStatus* message)
{
    const std::int32_t moving = message->getMovingStatus();
    if (moving == 0) {
        notifyHoopCBs(kHoopMoving);
        takeSensors(*message);
        setNeedlePosition(message->getPosInHoopX(), message->getPosInHoopY());
        return;
    }
    if (moving != 1 && moving != 2) {
        return;
    }
    if (moving == 2) {
        notifyHoopCBs(kHoopMovingNotAllowed);
    }
    notifyHoopCBs(kHoopStopped);
    takeSensors(*message);

    const SEbyAttachedHoop attached = mapEbyHoopType(message->getHoopType());
    // Forces the geometry to be loaded again although the index may be the same. Going from type
    // 13 to type 14 leaves the index at 0, but the geometry number changes from 13 to 14.
    bool changed = false;
    if (attached.freeArm != m_freeArm) {
        m_freeArm = attached.freeArm;
        changed = true;
        if (m_modelFreeArm != nullptr) {
            m_modelFreeArm->notifyObservers();
        }
    }
    if (attached.series != m_hoopSeries) {
        // A choice made by hand does not outlive a change of series.
        m_manualHoopSelection = false;
        changed = true;
        m_hoopSeries = attached.series;
    }
    // Sent with every stopped status, changed or not, and before m_attachedHoop is updated: a
    // callback that asks for the attached hoop here still gets the previous one.
    // kAttachedHoopChanged follows the update.
    notifyHoopCBs(attached.index != -1 ? kHoopAttached : kNoHoopAttached);
    if (attached.index != m_attachedHoop) {
        // Attaching a hoop where there was none reloads the geometry even if that hoop was
        // selected already.
        if (m_attachedHoop == -1) {
            changed = true;
        }
        m_manualHoopSelection = false;
        m_attachedHoop = attached.index;
        notifyHoopCBs(kAttachedHoopChanged);
        notifyObservers();
    }
    // With nothing selected there is no choice to protect, so the attached hoop may take over.
    if (m_selectedHoop == -1) {
        m_manualHoopSelection = false;
    }
    if (!m_manualHoopSelection) {
        // The free arm without a hoop still embroiders in the small hoop.
        if (message->getHoopType() == 2) {
            // m_freeArm is already set, so hoop 0 gets geometry 14. Since no hoop is attached,
            // selectHoop marks this as a choice by hand, and further messages of type 2 do not
            // load it again.
            selectHoop(0, true);
        } else {
            // With no hoop attached this passes -1, which selectHoop refuses, so the last hoop
            // stays selected.
            selectHoop(m_attachedHoop, changed);
        }
    }
    // Must come after the selection, because setNeedlePosition tests the point against the
    // geometry that is selected now.
    if (attached.index != -1) {
        setNeedlePosition(message->getPosInHoopX(), message->getPosInHoopY());
    }
}

void CUICEbyModelHoop::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message)
{
    const PARI::ParameterConstPtr parameter = message->getParameter();
    if (parameter.isNull() || parameter->getId() != kPresserFootName) {
        return;
    }
    if (parameter->isNull(PARI::CParameter::eTemporaryLayer, true)) {
        return;
    }
    const PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    const std::string foot = value->isString() ? value->getString() : std::string();
    // A foot without a row in kSeriesFeet means series 0.
    m_hoopSeries = 0;
    for (const SSeriesFoot& row : kSeriesFeet) {
        if (foot == row.name) {
            m_hoopSeries = row.series;
        }
    }
    // The index stays, but its geometry number depends on the series, hence the forced load. With
    // no hoop selected nothing happens.
    selectHoop(m_selectedHoop, true);
}

// ---- drawing ----

void CUICEbyModelHoop::drawHoop(GkThing* target, const CViewTransform& transform, std::int32_t style)
{
    TCSI_ASSERT(target != nullptr);
    if (!hasSelectedHoop()) {
        return;
    }
    // Without a geometry the style is ignored: the hoop is a white rectangle with a black border.
    if (m_geometry.isNull()) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        getHoopSize(width, height);
        // Hoop coordinates grow upwards, so the top edge lies at y = height and the bottom edge at
        // 0.
        const GkPosition topLeft = toEbyPixel(transform, 0, height);
        const GkPosition bottomRight = toEbyPixel(transform, width, 0);
        target->DrawRectangle(GkRectangle(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y),
                              GkDrawColor(kEbyBlack, kEbyWhite, GkDrawColor::kFill), 1);
        return;
    }
    const HGD::CLineCollection& outline = *m_geometry->getOutline();
    GkDrawColor colour;
    std::int16_t width = 1;
    // Styles 0, 3 and 4 fill the hoop white, while 1 and 2 draw the outline alone. Red with width
    // 3 marks the hoop in 2 and 4; 1 and 3 use the outline's own colour. Any other style draws
    // nothing.
    switch (style) {
    case 0:
        colour = GkDrawColor(kEbyWhite, kEbyWhite, GkDrawColor::kFill);
        width = 0;
        break;
    case 1:
        colour = GkDrawColor(outline.getColor(), 0, 0);
        break;
    case 2:
        colour = GkDrawColor(kEbyRed, 0, 0);
        width = 3;
        break;
    case 3:
        colour = GkDrawColor(outline.getColor(), kEbyWhite, GkDrawColor::kFill);
        break;
    case 4:
        colour = GkDrawColor(kEbyRed, kEbyWhite, GkDrawColor::kFill);
        width = 3;
        break;
    default:
        return;
    }
    std::vector<GkPosition> points;
    points.reserve(outline.getLines().size() + 1);
    for (const HGD::CLine* line : outline.getLines()) {
        // Start points suffice because each line is expected to begin where the one before it
        // ended.
        points.push_back(toEbyPixel(transform, line->getStartPoint().getX(), line->getStartPoint().getY()));
    }
    // Closes the polygon, unless first and last corner already fall on the same pixel; the extra
    // place reserved above is for this point.
    if (points.size() >= 2 && !(points.front() == points.back())) {
        points.push_back(points.front());
    }
    GkScreen* screen = GkThing::GetScreen();
    if (screen != nullptr && !points.empty()) {
        screen->Polygon(target, points.data(), static_cast<std::int16_t>(points.size()), colour, width);
    }
}

void CUICEbyModelHoop::drawCrossHair(GkThing* target, const CViewTransform& transform)
{
    TCSI_ASSERT(target != nullptr);
    // There is no substitute for a missing geometry here, unlike in drawHoop.
    if (m_geometry.isNull()) {
        return;
    }
    const HGD::CLineCollection& crossHair = *m_geometry->getCrossHair();
    drawEbyLines(target, transform, crossHair, crossHair.getColor());
}

void CUICEbyModelHoop::drawGridLines(GkThing* target, const CViewTransform& transform)
{
    TCSI_ASSERT(target != nullptr);
    if (m_geometry.isNull()) {
        return;
    }
    for (const HGD::CLineCollection* grid : {m_geometry->getGridVertical(), m_geometry->getGridHorizontal()}) {
        drawEbyLines(target, transform, *grid, visibleEbyGridColour(*grid));
    }
}

void CUICEbyModelHoop::drawNeedleMark(GkThing* target, const CViewTransform& transform)
{
    TCSI_ASSERT(target != nullptr);
    if (!hasSelectedHoop()) {
        return;
    }
    const GkPosition needle = toEbyPixel(transform, m_needleX, m_needleY);
    const std::int16_t x = needle.x;
    const std::int16_t y = needle.y;
    // Half the length of an arm in pixels; the multi-position hoop gets a smaller mark.
    const std::int16_t r = m_selectedHoop == 3 ? 8 : 10;
    // Sums of 16-bit values are int in C++, so each one is narrowed back explicitly.
    const auto at = [](int value) { return static_cast<std::int16_t>(value); };
    const GkDrawColor white(kEbyWhite, 0, 0);
    const GkDrawColor black(kEbyBlack, 0, 0);
    // A white border on both sides of each arm keeps the black cross visible on dark stitches.
    for (int side : {-1, 1}) {
        target->DrawLine(at(x + side), at(y - r), at(x + side), at(y + r), white, 1);
        target->DrawLine(at(x - r), at(y + side), at(x + r), at(y + side), white, 1);
    }
    // Drawn after the white lines so that black stays on top where the arms cross. For a needle at
    // x = 100 the white lines are at 99 and 101 and the black one at 100.
    target->DrawLine(x, at(y - r), x, at(y + r), black, 1);
    target->DrawLine(at(x - r), y, at(x + r), y, black, 1);
    target->DrawEllipse(GkRectangle(at(x - r), at(y - r), at(x + r), at(y + r)), black, 1);
}

// ---- basting along the hoop ----

void CUICEbyModelHoop::createHoopBastingStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& stitches,
                                                 std::int32_t minimumDistance)
{
    auto* list = new UEPI::CSimpleStitchIterator();
    // Handed over before the checks, so the caller gets an iterator even when nothing can be made,
    // and that one is empty. The points are appended later through the same pointer.
    stitches.setIterator(list);
    if (!hasSelectedHoop() || m_geometry.isNull()) {
        return;
    }
    std::int32_t width = 0;
    std::int32_t height = 0;
    getHoopSize(width, height);
    // Half the size, not the geometry's own centre, decides to which side a corner is shifted.
    const std::int32_t cx = width / 2;
    const std::int32_t cy = height / 2;

    // The outline's corners, each 20 units towards the centre on both axes, joined in steps of
    // about 10 units and closed.
    std::vector<SEbyPathPoint> path;
    SEbyPathPoint start{};
    SEbyPathPoint previous{};
    for (const HGD::CLine* line : m_geometry->getOutline()->getLines()) {
        const HGD::CPoint corner = line->getStartPoint();
        // In a hoop of 1000 x 1300 the corner (0, 0) becomes (20, 20) and (1000, 1300) becomes
        // (980, 1280). A corner exactly on a middle line is shifted too, down in x and up in y.
        const SEbyPathPoint p{corner.getX() < cx ? corner.getX() + 20 : corner.getX() - 20,
                              corner.getY() > cy ? corner.getY() - 20 : corner.getY() + 20};
        if (path.empty()) {
            path.push_back(p);
            start = p;
        } else {
            appendEbyStraightSteps(path, previous, p, false);
        }
        previous = p;
    }
    if (path.empty()) {
        return;
    }
    appendEbyStraightSteps(path, previous, start, true);

    // A back stitch over the third point secures the start; from the fifth point on only points
    // at least minimumDistance from the last stitch are kept.
    std::vector<SEbyPathPoint> kept;
    // These points are taken whatever their distance. With the repeat below, the seam begins with
    // points 0, 1, 2, 3, 2.
    for (std::size_t i = 0; i < path.size() && i < 4; ++i) {
        kept.push_back(path[i]);
    }
    if (path.size() >= 4) {
        kept.push_back(path[2]);
    }
    // The fifth point is the first one measured from but is not stitched itself. With points 10
    // units apart on a straight line and a minimum of 30, points 7, 10, 13 and so on are kept.
    std::size_t reference = 4;
    while (reference < path.size()) {
        std::size_t next = reference + 1;
        while (next < path.size() && ebyPathDistance(path[reference], path[next]) < minimumDistance) {
            ++next;
        }
        if (next < path.size()) {
            kept.push_back(path[next]);
            reference = next;
        } else {
            // No remaining point is far enough from this one, so the search goes on from the next.
            // The reference grows in every round, which ends the loop for any minimumDistance.
            ++reference;
        }
    }
    for (const SEbyPathPoint& point : kept) {
        list->append(static_cast<float>(point.x), static_cast<float>(point.y), 0);
    }
    // Closes the seam on its first stitch. kept cannot be empty here, as an empty path has
    // returned above.
    list->append(static_cast<float>(kept.front().x), static_cast<float>(kept.front().y), 0);
}

// ---- the sub-models ----

CUICEbyModelHoop::CModelFreeArmAttached::CModelFreeArmAttached(CUICEbyModelHoop* hoop) : m_hoop(hoop)
{
    TCSI_ASSERT(m_hoop != nullptr);
}

bool CUICEbyModelHoop::CModelFreeArmAttached::isSelected()
{
    return m_hoop->m_freeArm;
}

CUICEbyModelHoop::CModelXSensorDetected::CModelXSensorDetected(CUICEbyModelHoop* hoop) : m_hoop(hoop)
{
    TCSI_ASSERT(m_hoop != nullptr);
}

bool CUICEbyModelHoop::CModelXSensorDetected::isSelected()
{
    return m_hoop->m_xSensorOk;
}

CUICEbyModelHoop::CModelYSensorDetected::CModelYSensorDetected(CUICEbyModelHoop* hoop) : m_hoop(hoop)
{
    TCSI_ASSERT(m_hoop != nullptr);
}

bool CUICEbyModelHoop::CModelYSensorDetected::isSelected()
{
    return m_hoop->m_ySensorOk;
}

// The arguments are the hoop indices that count as a match. Values outside the table, such as -1,
// are skipped, so fewer than three can be given.
CUICEbyModelHoop::CModelAttachedHoopDoesMatch::CModelAttachedHoopDoesMatch(CUICEbyModelHoop* hoop, std::int32_t first,
                                                                           std::int32_t second, std::int32_t third)
    : m_hoop(hoop)
{
    TCSI_ASSERT(m_hoop != nullptr);
    for (std::int32_t index : {first, second, third}) {
        if (index >= 0 && index < static_cast<std::int32_t>(m_matches.size())) {
            m_matches[static_cast<std::size_t>(index)] = true;
        }
    }
    // Changes of the attached hoop reach this model through the hoop's observers. The destructor
    // uses the hoop again to deregister, so the hoop has to outlive this object.
    m_hoop->addObserver(this);
}

CUICEbyModelHoop::CModelAttachedHoopDoesMatch::~CModelAttachedHoopDoesMatch()
{
    m_hoop->removeObserver(this);
}

bool CUICEbyModelHoop::CModelAttachedHoopDoesMatch::isSelected()
{
    const std::int32_t attached = m_hoop->getAttachedHoop();
    // The range check covers -1, no hoop attached, which never matches.
    return attached >= 0 && attached < static_cast<std::int32_t>(m_matches.size()) &&
           m_matches[static_cast<std::size_t>(attached)];
}

} // namespace UICEby

// NOTE 1: The hoop factory reports a hoop whose data it cannot load once and keeps an empty hoop in
// its place, which it hands out on every later request. Taken as geometry, that hoop would make
// every size 0 x 0 and no point inside; a machine without hoop data would lose its hoops after
// the first question. An empty size is no hoop's, so the model treats it as the missing geometry
// it stands for.
