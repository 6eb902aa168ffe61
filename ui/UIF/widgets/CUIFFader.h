#pragma once
// Animates a movement step by step on a GUI-kit timer along a straight path with an easing curve:
// it slides a target widget by an offset (in from the offset, or out to it), or reports each
// position to a positional callback (dx, dy the step, x, y the absolute position), and runs an
// exit action with the target when the movement ends. It is itself an action: running it builds
// the path and posts a start message to itself; the movement starts when that message arrives and
// takes one point per kit tick (50 ms), durationMs / 50 steps in all (at least one).
// A sliding target may be drawn from a snapshot of itself while it moves.
// CModel, a value model, holds a value change back until its registered fader has finished.
// Thread: UI thread. From the small-object pool, reference counted; holds one reference on each
// callback. The target is borrowed: it must outlive the movement. Never added to the kit's tree.
#include "gui_kit/core/GkThing.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/actions/IUIFActionCB.h"

#include <cstdint>
#include <vector>

class GkCapture;

namespace UIF {

class IUIFActionPosCB;

class CUIFFader : public GkThing, public IUIFActionCB {
public:
    class CModel;

    // The kit timer that steps the movement, and the message that starts it.
    static constexpr std::uint16_t kStepTimer = 142;
    static constexpr std::uint16_t kStartMessage = 0x4000;
    static constexpr std::int32_t kMsPerStep = 50;

    // Whether a sliding target is drawn from a snapshot of itself while it moves.
    enum SnapshotMode : std::int32_t {
        kSnapshotNever = 0,
        kSnapshotAlways = 1,
        // Always for a target wider than 200 pixels sliding in; otherwise never.
        kSnapshotAuto = 2,
    };

    // Slides the target (required: a missing one is a programming error): direction 0 in from
    // the offset to its place, 1 out from its place to the offset. The exit action may be null.
    CUIFFader(CUIFWidget* target, std::int32_t direction, std::int32_t offsetX, std::int32_t offsetY,
              std::int32_t easing, std::int32_t durationMs, IUIFActionCB* exitAction,
              std::int32_t snapshotMode = kSnapshotAuto);
    // direction 0 runs from the offset to (0, 0), 1 from (0, 0) to the offset; positions reported
    // are start + path point. easing 0 linear, 1 as 11, 2 to 13 quadratic, cubic, quartic and
    // exponential out, in and in-out. Both callbacks may be null.
    CUIFFader(std::int32_t direction, std::int32_t startX, std::int32_t startY, std::int32_t offsetX,
              std::int32_t offsetY, std::int32_t easing, std::int32_t durationMs, IUIFActionPosCB* positionCallback,
              IUIFActionCB* exitAction);
    // Stops, purges its queued messages and releases both callbacks.
    ~CUIFFader() override;

    // Builds the path and posts the start message to itself.
    void run(CUIFWidget* sender) override;
    // The start message and the step timer.
    std::int16_t Message(const GkMessage& message) override;

    void setExitAction(IUIFActionCB* action);
    void setPositionCallback(IUIFActionPosCB* callback);
    bool isRunning() const { return m_running; }
    // Stops the timer, forgets the path and drops the snapshot.
    void reset();
    // Lets the target go of its fixed picture and builds the path anew.
    void prepare();
    // Applies the next path point; true while points remain.
    bool step();
    struct Point {
        std::int32_t x;
        std::int32_t y;
    };
    // Relative to the start point (the target's place).
    const std::vector<Point>& getPath() const { return m_path; }
    CUIFWidget* getTarget() const { return m_target; }

private:
    void finish();
    // Draws the target into the snapshot and makes the snapshot its fixed picture.
    void takeSnapshot();
    void dropSnapshot();

    std::int32_t m_easing;
    std::size_t m_stepIndex = 0;
    Point m_offset;
    std::int32_t m_direction;
    std::int32_t m_snapshotMode = kSnapshotAuto;
    bool m_running = false;
    GkCapture* m_snapshot = nullptr;
    Point m_startPoint{0, 0};
    std::int32_t m_durationMs;
    std::vector<Point> m_path;
    CUIFWidget* m_target = nullptr;
    IUIFActionCB* m_exitAction = nullptr;
    IUIFActionPosCB* m_positionCallback = nullptr;
};

// A value model whose value changes only when its registered fader has finished: setting a new
// value runs the fader with an exit action that applies the value. Without a fader a value is set
// at once. Everything else is the inner model's; the inner model's changes are passed on.
// Holds one reference on the inner model (observed) and one on the fader.
class CUIFFader::CModel : public CUIFValueModel, public CUIFModelCB {
public:
    class CActionRegisterExitValueFader;
    class CActionApply;

    // Null gives it a default value model of its own.
    explicit CModel(CUIFValueModel* inner);
    ~CModel() override;

    float getDefaultValue() override;
    float getMaximum() override;
    float getMinimum() override;
    float getValue() override;
    // A value equal to the current one does nothing.
    void setValue(float value) override;
    void setDefaultValue(float value) override;
    void setMaximum(float value) override;
    void setMinimum(float value) override;
    void modelChanged() override;

    // Sets the inner model's value now.
    void apply(float value);
    void setFader(CUIFFader* fader);
    CUIFFader* getFader() const { return m_fader; }
    CUIFValueModel* getInner() const { return m_inner; }

private:
    CUIFValueModel* m_inner;
    CUIFFader* m_fader = nullptr;
};

// Registers its fader with its model. The model is borrowed; the fader is held.
class CUIFFader::CModel::CActionRegisterExitValueFader : public IUIFActionCB {
public:
    // Both required.
    CActionRegisterExitValueFader(CModel* model, CUIFFader* fader);
    ~CActionRegisterExitValueFader() override;
    void run(CUIFWidget* sender) override;

private:
    CModel* m_model;
    CUIFFader* m_fader;
};

// Applies its value to its model (borrowed).
class CUIFFader::CModel::CActionApply : public IUIFActionCB {
public:
    CActionApply(CModel* model, float value);
    void run(CUIFWidget* sender) override;

private:
    float m_value;
    CModel* m_model;
};

} // namespace UIF
