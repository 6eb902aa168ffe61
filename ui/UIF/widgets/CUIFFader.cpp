/*
 * Moves a widget, or reports positions to a callback, along a path computed beforehand, one point
 * per timer tick, and then runs an exit action. run fills the path through prepare and queues a
 * start message; Message takes the first step and starts the timer, whose ticks take the rest
 * until step returns false and finish cleans up. Each move is the difference between two path
 * points, so the widget is carried along from where it stands. The nested CModel uses a fader to
 * delay a value change: the exit action writes the new value to the inner model.
 */
#include "ui/UIF/widgets/CUIFFader.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "gui_kit/screen/GkBitmap.h"
#include "gui_kit/screen/GkScreen.h"
#include "messaging/TCSI/assertionFailed.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFPenPosition.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/models/UIFModelHold.h"

#include <cmath>

namespace UIF {

namespace {

// The share of the way covered at t (0 to 1) for the easing; u is i / (n / 2) for the in-out
// curves. Negative for an unknown easing.
double faderEasedShare(std::int32_t easing, double t, double u)
{
    switch (easing) {
    case 1:
    case 11:
        // At t = 1 this gives 1 - 2^-10, about 0.999, not 1. A way of 100 is cut to 99 there, and
        // prepare then appends the exact end.
        return 1.0 - std::pow(2.0, -10.0 * t);
    case 2:
        return -t * (t - 2.0);
    case 3:
        return t * t;
    case 4:
        // The in-out curves join at u = 1, where both halves give 0.5, and reach 1 at u = 2.
        if (u < 1.0) {
            return u * u / 2.0;
        } else {
            const double w = u - 1.0;
            return -(w * (w - 2.0) - 1.0) / 2.0;
        }
    case 5:
        return std::pow(t - 1.0, 3) + 1.0;
    case 6:
        return t * t * t;
    case 7:
        return u < 1.0 ? u * u * u / 2.0 : (std::pow(u - 2.0, 3) + 2.0) / 2.0;
    case 8:
        return -(std::pow(t - 1.0, 4) - 1.0);
    case 9:
        return std::pow(t, 4);
    case 10:
        return u < 1.0 ? std::pow(u, 4) / 2.0 : -(std::pow(u - 2.0, 4) - 2.0) / 2.0;
    case 12:
        return std::pow(2.0, 10.0 * (t - 1.0));
    case 13:
        return u < 1.0 ? std::pow(2.0, 10.0 * (u - 1.0)) / 2.0 : (2.0 - std::pow(2.0, -10.0 * (u - 1.0))) / 2.0;
    default:
        return -1.0;
    }
}

} // namespace

CUIFFader::CUIFFader(CUIFWidget* target, std::int32_t direction, std::int32_t offsetX, std::int32_t offsetY,
                     std::int32_t easing, std::int32_t durationMs, IUIFActionCB* exitAction, std::int32_t snapshotMode)
    : GkThing(0, 1), m_easing(easing), m_offset{offsetX, offsetY}, m_direction(direction), m_snapshotMode(snapshotMode),
      m_durationMs(durationMs), m_target(target)
{
    TCSI_ASSERT_AT(target != nullptr, 43);
    setExitAction(exitAction);
}

CUIFFader::CUIFFader(std::int32_t direction, std::int32_t startX, std::int32_t startY, std::int32_t offsetX,
                     std::int32_t offsetY, std::int32_t easing, std::int32_t durationMs,
                     IUIFActionPosCB* positionCallback, IUIFActionCB* exitAction)
    : GkThing(0, 1), m_easing(easing), m_offset{offsetX, offsetY}, m_direction(direction), m_startPoint{startX, startY},
      m_durationMs(durationMs)
{
    setPositionCallback(positionCallback);
    setExitAction(exitAction);
}

CUIFFader::~CUIFFader()
{
    reset();
    // A queued start message names this object, so it has to leave the queue before the object is
    // gone.
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Purge(this);
    }
    setExitAction(nullptr);
    setPositionCallback(nullptr);
}

void CUIFFader::setExitAction(IUIFActionCB* action)
{
    // The new reference is taken before the old one is given back, so setting the same action
    // again cannot destroy it in between.
    if (action != nullptr) {
        action->addRef();
    }
    if (m_exitAction != nullptr) {
        m_exitAction->release();
    }
    m_exitAction = action;
}

void CUIFFader::setPositionCallback(IUIFActionPosCB* callback)
{
    if (callback != nullptr) {
        callback->addRef();
    }
    if (m_positionCallback != nullptr) {
        m_positionCallback->release();
    }
    m_positionCallback = callback;
}

void CUIFFader::run(CUIFWidget* /*sender*/)
{
    prepare();
    if (GkMessageQueue* queue = GetMessageQueue()) {
        queue->Push(GkMessage(this, kStartMessage));
    }
}

// Stops a fade and forgets its path, but keeps the exit action and the callback, so the fader can
// be run again.
void CUIFFader::reset()
{
    m_running = false;
    KillTimer(kStepTimer);
    m_path.clear();
    m_stepIndex = 0;
    dropSnapshot();
}

void CUIFFader::dropSnapshot()
{
    if (m_snapshot == nullptr) {
        return;
    }
    // A target stopped halfway must not keep drawing a picture that is gone.
    if (m_target != nullptr && m_target->getBitmap() == m_snapshot->GetBitmap()) {
        m_target->setBitmap(nullptr);
    }
    delete m_snapshot;
    m_snapshot = nullptr;
}

void CUIFFader::prepare()
{
    if (m_target != nullptr) {
        m_target->setBitmap(nullptr);
    }
    reset();
    // Direction 0 runs from the offset to zero, any other value from zero to the offset.
    const Point start = m_direction == 0 ? m_offset : Point{0, 0};
    const Point end = m_direction == 0 ? Point{0, 0} : m_offset;
    const std::int32_t dx = end.x - start.x;
    const std::int32_t dy = end.y - start.y;
    std::int32_t steps = m_durationMs / kMsPerStep;
    if (steps <= 0) {
        // Shorter than a tick: one step from the start to the end.
        steps = 1;
    }
    // Both ends are included, so 4 steps give 5 points. The cast cuts toward zero: a linear way
    // from 0 to 10 in 4 steps gives 0, 2, 5, 7, 10.
    for (std::int32_t i = 0; i <= steps; ++i) {
        if (m_easing == 0) {
            m_path.push_back({start.x + static_cast<std::int32_t>(i * (static_cast<double>(dx) / steps)),
                              start.y + static_cast<std::int32_t>(i * (static_cast<double>(dy) / steps))});
            continue;
        }
        const double t = static_cast<double>(i) / steps;
        // Half the steps, counted whole; a single step has no half, and its in-out curves run
        // from the start to the end like the others.
        const double half = static_cast<double>(steps / 2);
        // With 10 steps, i = 5 gives u = 1 and i = 10 gives u = 2.
        const double u = half > 0.0 ? i / half : 2.0 * t;
        const double share = faderEasedShare(m_easing, t, u);
        // A negative share marks an unknown easing. Its points are all zero, so the widget stays
        // put; with a direction other than 0, the end point appended below then moves it by the
        // whole offset at once.
        if (share < -0.5) {
            m_path.push_back({0, 0});
            continue;
        }
        m_path.push_back(
            {start.x + static_cast<std::int32_t>(dx * share), start.y + static_cast<std::int32_t>(dy * share)});
    }
    if (m_path.empty() || m_path.back().x != end.x || m_path.back().y != end.y) {
        m_path.push_back(end);
    }
}

bool CUIFFader::step()
{
    // Also the answer after a reset, when the path is empty.
    if (m_stepIndex >= m_path.size()) {
        return false;
    }
    const Point point = m_path[m_stepIndex];
    // Points are offsets from the widget's place before the fade, so the first step is measured
    // from zero. Direction 0 with an offset of 100 first jumps by +100, and the later steps add up
    // to -100, which brings the widget back to where it stood.
    const Point previous = m_stepIndex == 0 ? Point{0, 0} : m_path[m_stepIndex - 1];
    const std::int32_t dx = point.x - previous.x;
    const std::int32_t dy = point.y - previous.y;
    // Counted before the point is applied: a callback may stop or restart this fader.
    ++m_stepIndex;
    // A step between equal points, common on the flat part of a curve, moves nothing but still
    // uses up its tick.
    if ((dx != 0 || dy != 0) && m_target != nullptr) {
        std::int32_t mode = m_snapshotMode;
        if (mode == kSnapshotAuto) {
            // Automatic mode moves a picture only for direction 0 and a target wider than 200;
            // otherwise the live widget is moved.
            mode = m_direction == 0 && m_target->RealRect().Width() > 200 ? kSnapshotAlways : kSnapshotNever;
        }
        // Once the picture is set, getBitmap is no longer null, so later steps reuse it instead of
        // capturing again.
        const bool snapshot =
            mode == kSnapshotAlways && m_target->getBitmap() == nullptr && !m_target->ClipRect().IsEmpty();
        if (snapshot) {
            takeSnapshot();
        }
        GkRectangle moved = m_target->RealRect();
        moved.Shift(static_cast<std::int16_t>(dx), static_cast<std::int16_t>(dy));
        // The area is noted before and after the move, so the place the widget leaves is repainted
        // as well as the one it takes.
        CUIFWidget::addDeferredRedraw(m_target->ClipRect());
        m_target->Resize(moved);
        CUIFWidget::addDeferredRedraw(m_target->ClipRect());
        if (snapshot) {
            CUIFWidget::flushDeferredRedraw();
            m_target->EndDraw();
        }
    } else if ((dx != 0 || dy != 0) && m_positionCallback != nullptr) {
        // The callback gets both the movement and the resulting place: start point 50 and path
        // point 100 give 150.
        const CUIFPenPosition position(dx, dy, m_startPoint.x + point.x, m_startPoint.y + point.y, false);
        m_positionCallback->run(nullptr, position);
    }
    if (m_stepIndex < m_path.size()) {
        return true;
    }
    if (m_target != nullptr) {
        // The picture serves only the movement; from here on the target draws itself again.
        if (m_target->getBitmap() != nullptr) {
            m_target->setBitmap(nullptr);
        }
        // A last step without movement asked for no redraw above, so it is requested here.
        if (m_direction == 0 && dx == 0 && dy == 0) {
            m_target->redraw(false);
        }
    }
    return false;
}

void CUIFFader::takeSnapshot()
{
    // Left open here; the step ends the drawing after the move.
    m_target->BeginDraw();
    // The target is drawn and flushed first, so that the capture holds its current look.
    m_target->redraw(true);
    CUIFWidget::flushDeferredRedraw();
    GkScreen* screen = GetScreen();
    if (screen == nullptr) {
        return;
    }
    if (m_snapshot == nullptr) {
        m_snapshot = new GkCapture;
    }
    screen->Capture(*m_snapshot, m_target->ClipRect());
    // After an invalid capture the target keeps its own drawing and is moved live.
    if (m_snapshot->IsValid()) {
        m_target->setBitmap(m_snapshot->GetBitmap());
    }
}

std::int16_t CUIFFader::Message(const GkMessage& message)
{
    // A callback may drop the last other reference to this fader: keep it alive meanwhile.
    if (message.type == kStartMessage) {
        // A target inside a widget that is itself moving as a picture stays where it is.
        if (m_target != nullptr) {
            for (GkThing* up = m_target->Parent(); up != nullptr && up->Type() == CUIFWidget::kWidgetType;
                 up = up->Parent()) {
                const auto* widget = dynamic_cast<const CUIFWidget*>(up);
                if (widget != nullptr && widget->getBitmap() != nullptr) {
                    return 0;
                }
            }
        }
        addRef();
        // A hidden target is not moved at all: the fade finishes at once and the exit action still
        // runs.
        const bool shown = m_target == nullptr || (m_target->HasStatus(kVisible) && m_target->isVisible());
        if (shown && step()) {
            m_running = true;
            SetTimer(kStepTimer, 1, 1);
        } else {
            finish();
        }
        release();
    } else if (message.type == GkMessage::kTimer && message.data == static_cast<std::int16_t>(kStepTimer)) {
        addRef();
        if (!step()) {
            finish();
        }
        release();
    }
    return 0;
}

void CUIFFader::finish()
{
    // Reset comes before the action, so an action that runs this fader again does not have its new
    // path cleared afterwards.
    reset();
    if (m_exitAction != nullptr) {
        m_exitAction->run(m_target);
    }
}

// A null inner model is replaced by a default one, so the forwarding methods need no null check.
CUIFFader::CModel::CModel(CUIFValueModel* inner) : m_inner(inner != nullptr ? inner : new CUIFDefaultValueModel)
{
    holdModel(m_inner, this);
}

CUIFFader::CModel::~CModel()
{
    setFader(nullptr);
    dropModel(m_inner, this);
}

float CUIFFader::CModel::getDefaultValue()
{
    return m_inner->getDefaultValue();
}

float CUIFFader::CModel::getMaximum()
{
    return m_inner->getMaximum();
}

float CUIFFader::CModel::getMinimum()
{
    return m_inner->getMinimum();
}

float CUIFFader::CModel::getValue()
{
    return m_inner->getValue();
}

// With a fader, the inner value, and so getValue, stays old until the fade ends. A different value
// set meanwhile replaces the exit action and restarts the fade: going from 0, setValue(1) and then
// setValue(2) applies only 2.
void CUIFFader::CModel::setValue(float value)
{
    if (value == m_inner->getValue()) {
        return;
    }
    if (m_fader == nullptr) {
        m_inner->setValue(value);
        return;
    }
    m_fader->setExitAction(new CActionApply(this, value));
    m_fader->run(nullptr);
}

void CUIFFader::CModel::setDefaultValue(float value)
{
    m_inner->setDefaultValue(value);
}

void CUIFFader::CModel::setMaximum(float value)
{
    m_inner->setMaximum(value);
}

void CUIFFader::CModel::setMinimum(float value)
{
    m_inner->setMinimum(value);
}

void CUIFFader::CModel::modelChanged()
{
    notifyObservers();
}

// Writes straight to the inner model; going through setValue would start another fade.
void CUIFFader::CModel::apply(float value)
{
    m_inner->setValue(value);
}

void CUIFFader::CModel::setFader(CUIFFader* fader)
{
    if (fader != nullptr) {
        fader->addRef();
    }
    if (m_fader != nullptr) {
        m_fader->release();
    }
    m_fader = fader;
}

// Holds a reference on the fader so that it lasts until the action runs; the model is only
// borrowed and must outlive the action.
CUIFFader::CModel::CActionRegisterExitValueFader::CActionRegisterExitValueFader(CModel* model, CUIFFader* fader)
    : m_model(model), m_fader(fader)
{
    TCSI_ASSERT_AT(model != nullptr, 795);
    TCSI_ASSERT_AT(fader != nullptr, 796);
    if (m_fader != nullptr) {
        m_fader->addRef();
    }
}

CUIFFader::CModel::CActionRegisterExitValueFader::~CActionRegisterExitValueFader()
{
    if (m_fader != nullptr) {
        m_fader->release();
    }
}

// Gives the model its fader, replacing an earlier one; value changes before this are applied
// without this fader.
void CUIFFader::CModel::CActionRegisterExitValueFader::run(CUIFWidget* /*sender*/)
{
    if (m_model != nullptr) {
        m_model->setFader(m_fader);
    }
}

CUIFFader::CModel::CActionApply::CActionApply(CModel* model, float value) : m_value(value), m_model(model) {}

// Run by the fader's finish as its exit action, which is the moment the delayed value takes
// effect.
void CUIFFader::CModel::CActionApply::run(CUIFWidget* /*sender*/)
{
    m_model->apply(m_value);
}

} // namespace UIF
