#pragma once
// The embroidery UI's one place that knows the hoop: it follows the embroidery module's hoop
// status (attached hoop, free arm, position sensors, needle position in the hoop), keeps the hoop
// the user works with (its value: the selected hoop index 0..4, -1 none), loads that hoop's
// geometry, answers size, centre and inside questions, sends hoop moves and detection to the
// module, tells the hoop callbacks of every change and draws the hoop into the design views.
// Coordinates are design units (y growing upward, the hoop's lower-left corner at 0, 0).
// There is one per process: the embroidery UI makes it and other sub-applications reach it
// through getInstance (null before it is made; a framework end action forgets it).
// Life: the create step holds a reference on itself and makes the three sub-models; the
// terminate step lets that reference go; the last release lets the sub-models go and ends the
// statechart, after which the owner deletes the model.
// Thread: the UI thread: it must be made there, as its receivers deliver on the thread that made
// them; every operation and the drawing run there too. Nothing is locked.
#include "framework/MMU/CRcPtr.h"
#include "machine/CCVI/CMsgCCVConditionItemViolated.h"
#include "machine/EBYI/CMsgEBYDetectHoop.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "machine/EBYI/CMsgEBYMoveHoopToPosition.h"
#include "machine/EBYI/CMsgEBYMoveToDefinedPosition.h"
#include "machine/UEPI/CIteratorAccess.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <array>
#include <cstdint>
#include <vector>

class GkThing;

namespace HGD {
class CHoop;
}

namespace UEPI {
class IStitchIterator;
}

namespace UICEby {

class CViewTransform;
class IUIEbyHoopCB;

class CUICEbyModelHoop : public UIF::CUIFValueModel,
                         public UICI::IUIReactiveAndMsgHandler,
                         public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver,
                         public EBYI::CMsgEBYMoveHoopToPosition::CMsgEBYMoveHoopToPositionSender,
                         public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionSender,
                         public EBYI::CMsgEBYDetectHoop::CMsgEBYDetectHoopSender,
                         public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                         public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedSender {
public:
    class CModelFreeArmAttached;
    class CModelXSensorDetected;
    class CModelYSensorDetected;
    class CModelAttachedHoopDoesMatch;

    // KVD_PRESSER_FOOT_NAME, whose foot picks the hoop series.
    static constexpr std::uint16_t kPresserFootName = 350;
    // The module's defined position to which the hoop goes when the user works with a hoop other
    // than the attached one.
    static constexpr std::int32_t kDefinedPositionId = 4;
    // The embroidery presser feet whose hoop geometry differs: each selects a hoop series (the
    // geometry numbers of series 1 add 100, of series 2 and 3 add 200). Every other foot selects
    // series 0. Catalogue designations of our own; each has its parameter set "KVD_PFT_" + name.
    struct SSeriesFoot {
        const char* name;
        std::int32_t series;
    };
    static constexpr std::array<SSeriesFoot, 3> kSeriesFeet{{{"21E", 1}, {"22E", 2}, {"23E", 3}}};

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // Becomes the single instance (a second one is a fatal error) and subscribes the presser-foot
    // name. The thread is the statechart's (null: the framework's main thread until
    // startOnThread names the UI thread).
    explicit CUICEbyModelHoop(FwThread* thread = nullptr);
    // Lets the sub-models go if the last release has not, and forgets the single instance.
    ~CUICEbyModelHoop() override;

    // The single instance, or null before it is made.
    static CUICEbyModelHoop* getInstance();

    const char* getHandlerName() const override { return "CUICEbyModelHoop"; }

    // ---- the thing ----
    // Holds a reference on itself and makes the sub-models (one reference each).
    bool create() override;
    // Lets its own reference go.
    void terminate() override;
    // Both complete at once.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    // The last release: lets the sub-models go and ends the statechart; the owner deletes the
    // model.
    void destroySelf() override;

    // ---- the value model: the selected hoop index ----
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 4.0F; }
    // selectHoop with the value truncated, not forced.
    void setValue(float value) override;
    // A hoop is attached.
    bool isActive() override;
    // The attached hoop is the selected one.
    bool isSelected() override;

    // Makes index the hoop the user works with and loads its geometry (0..4; any other index
    // keeps the geometry). False, changing nothing, for -1 and for the selected index unless
    // forced; a forced reselection reloads the geometry.
    bool selectHoop(std::int32_t index, bool force);
    std::int32_t getAttachedHoop() const { return m_attachedHoop; }
    bool isHoopAttached() const { return m_attachedHoop != -1; }
    bool hasSelectedHoop() const { return m_selectedHoop != -1; }
    bool attachedHoopMatches() const { return m_attachedHoop != -1 && m_attachedHoop == m_selectedHoop; }

    // The size of the hoop of an index as its plain geometry (series 0) gives it, else the
    // built-in size; 1 x 1 for -1, -1 x -1 for any index outside 0..4.
    void getHoopSizeByIndex(std::int32_t index, std::int32_t& width, std::int32_t& height);
    // Of the selected hoop: its geometry's, else by index.
    void getHoopSize(std::int32_t& width, std::int32_t& height);
    void getAttachedHoopSize(std::int32_t& width, std::int32_t& height);
    // Of the selected hoop: its geometry's centre, else half its size.
    void getHoopCentre(std::int32_t& x, std::int32_t& y);
    // The geometry's inside test, else within the size (edges included).
    bool isInsideHoop(std::int32_t x, std::int32_t y);

    void getNeedlePosition(std::int32_t& x, std::int32_t& y) const;
    // Takes a new position inside the hoop and tells the callbacks; false (keeping the old one)
    // for the same position or one outside the hoop.
    bool setNeedlePosition(std::int32_t x, std::int32_t y);
    // setNeedlePosition, and when that took the position and the attached hoop is the selected
    // one, sends the move to the module; true only when sent.
    bool moveHoopTo(std::int32_t x, std::int32_t y);
    void saveNeedlePosition();
    // Back to the saved position: without move only as the needle position; with move the hoop
    // moves there while "ValidEbyStitchPos" is fulfilled, else that condition is reported
    // violated and nothing moves.
    void restoreNeedlePosition(bool move);
    // Forgets the user's choice of hoop and asks the module to detect the hoop.
    void detectHoop();
    void moveToDefinedPosition();

    // Registered callbacks are told of the hoop's events in registration order; not owned.
    virtual void addHoopCB(IUIEbyHoopCB* callback);
    virtual void removeHoopCB(IUIEbyHoopCB* callback);

    UIF::CUIFPresentationModel* getModelFreeArmAttached() const;
    UIF::CUIFPresentationModel* getModelXSensorDetected() const;
    UIF::CUIFPresentationModel* getModelYSensorDetected() const;
    // A new model, selected while the attached hoop is one of up to three indices (-1: none);
    // uncounted: the taker holds it.
    CModelAttachedHoopDoesMatch* createModelAttachedHoopDoesMatch(std::int32_t first, std::int32_t second,
                                                                  std::int32_t third);
    // No hoop attached or selected, no free arm, no sensor; the sub-models and then the model
    // tell their observers.
    void reset();

    // Drawing through the transform onto the target (a missing target is a programming error).
    // The outline in a style 0..4 (others draw nothing); without geometry a plain rectangle of the
    // size whatever the style; nothing without a selected hoop.
    void drawHoop(GkThing* target, const CViewTransform& transform, std::int32_t style);
    void drawCrossHair(GkThing* target, const CViewTransform& transform);
    // Each grid in its colour, or grey when the colour is light.
    void drawGridLines(GkThing* target, const CViewTransform& transform);
    void drawNeedleMark(GkThing* target, const CViewTransform& transform);

    // A closed path of stitches 20 units inside the hoop outline, at least minimumDistance apart
    // after a first back stitch; empty without a selected hoop or without geometry.
    void createHoopBastingStitches(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& stitches,
                                   std::int32_t minimumDistance);

    void onMsgEBYHoopStatus(EBYI::CMsgEBYHoopStatus* message) override;
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

private:
    // The events of the hoop callbacks.
    enum EHoopEvent : std::int32_t {
        kHoopAttached = 0,
        kNoHoopAttached,
        kHoopMoving,
        kHoopMovingNotAllowed,
        kHoopStopped,
        kAttachedHoopChanged,
        kHoopChanged,
        kHoopPosChanged,
        kHoopGeometryChanged,
    };

    // Calls the event's operation of every callback; an event outside 0..8 is a programming error.
    void notifyHoopCBs(std::int32_t event);
    // Takes the sensors' states of a status, each sensor model telling its observers of a change.
    void takeSensors(const EBYI::CMsgEBYHoopStatus& message);
    // The geometry number of a hoop index 0..4 in the current series, with the free arm.
    std::int32_t geometryNumber(std::int32_t index) const;
    void releaseSubModels();

    MMU::CRcPtr<HGD::CHoop> m_geometry;
    bool m_freeArm = false;
    std::int32_t m_attachedHoop = -1;
    std::int32_t m_hoopSeries = 0;
    std::int32_t m_selectedHoop = -1;
    bool m_manualHoopSelection = false;
    std::int32_t m_needleX = 0;
    std::int32_t m_savedNeedleX = 0;
    bool m_xSensorOk = false;
    std::int32_t m_needleY = 0;
    std::int32_t m_savedNeedleY = 0;
    bool m_ySensorOk = false;
    CModelFreeArmAttached* m_modelFreeArm = nullptr;
    CModelXSensorDetected* m_modelXSensor = nullptr;
    CModelYSensorDetected* m_modelYSensor = nullptr;
    std::vector<IUIEbyHoopCB*> m_hoopCBs;
};

// Selected while the free arm is attached.
class CUICEbyModelHoop::CModelFreeArmAttached : public UIF::CUIFPresentationModel {
public:
    // The hoop model must be given.
    explicit CModelFreeArmAttached(CUICEbyModelHoop* hoop);
    bool isSelected() override;

private:
    CUICEbyModelHoop* m_hoop;
};

// Selected while the module reports its X position sensor.
class CUICEbyModelHoop::CModelXSensorDetected : public UIF::CUIFPresentationModel {
public:
    // The hoop model must be given.
    explicit CModelXSensorDetected(CUICEbyModelHoop* hoop);
    bool isSelected() override;

private:
    CUICEbyModelHoop* m_hoop;
};

// Selected while the module reports its Y position sensor.
class CUICEbyModelHoop::CModelYSensorDetected : public UIF::CUIFPresentationModel {
public:
    // The hoop model must be given.
    explicit CModelYSensorDetected(CUICEbyModelHoop* hoop);
    bool isSelected() override;

private:
    CUICEbyModelHoop* m_hoop;
};

// Selected, value 1 (else 0), while the attached hoop is one of the indices it was made for.
// Observes the hoop model from construction to destruction and passes every notification on;
// the hoop model must outlive it.
class CUICEbyModelHoop::CModelAttachedHoopDoesMatch : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    // The hoop model must be given; an index outside 0..4 (-1 for none) names no hoop.
    CModelAttachedHoopDoesMatch(CUICEbyModelHoop* hoop, std::int32_t first, std::int32_t second, std::int32_t third);
    ~CModelAttachedHoopDoesMatch() override;

    bool isSelected() override;
    float getValue() override { return isSelected() ? 1.0F : 0.0F; }
    float getMinimum() override { return 0.0F; }
    float getMaximum() override { return 1.0F; }
    void modelChanged() override { notifyObservers(); }

private:
    CUICEbyModelHoop* m_hoop;
    std::array<bool, 5> m_matches{};
};

} // namespace UICEby
