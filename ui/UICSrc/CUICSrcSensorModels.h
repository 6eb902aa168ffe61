#pragma once
// The sensor models of the service screens, each following one parameter through an adapter of
// the service sub-application's parameter service while it is created:
// - CUICSrcModelZRLDirection: the stitch regulator's direction (ZRL_DIRECTION) as a value model
//   whose picture is a gauge drawn on the widget: a line from the centre at the angle (0 degrees
//   to the right, counter-clockwise), a green dot at the centre and a red one at the tip.
// - CUICSrcModelFootControlKickBack: selected while the foot control is pressed backwards
//   (SRC_FOOT_CONTROL_POSITION below 0).
// - CUICSrcModelFootControlPosition: the foot control's position (0 while pressed backwards, then
//   without a text).
// Life: create holds the adapter (and the drawer) and a reference on the model itself; terminate
// lets them go; the model's last release deletes it.
// Thread: the UI thread.
#include "ui/UICI/IUIThing.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFModelCB.h"
#include "ui/UIF/models/CUIFPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
} // namespace UICI

namespace UICSrc {

// Holds the adapter of one parameter from create to terminate and passes its changes on to the
// model that owns it.
class CUICSrcParamFollower {
public:
    // The parameter service must be given (assertion).
    CUICSrcParamFollower(UICI::CUIParameters* parameters, std::uint16_t parameterId);
    // Takes a reference on the adapter and observes it.
    void attach(UIF::CUIFModelCB* observer);
    void detach(UIF::CUIFModelCB* observer);
    UICI::CUIParamAdapter* getAdapter() const { return m_adapter; }
    // The adapter's value; 0 without one.
    float value() const;

private:
    UICI::CUIParameters* m_parameters;
    std::uint16_t m_parameterId;
    UICI::CUIParamAdapter* m_adapter = nullptr;
};

class CUICSrcModelZRLDirection : public UICI::IUIThing, public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // ZRL_DIRECTION (float).
    static constexpr std::uint16_t kParameterId = 247;

    // Draws the gauge of its model on the widget; it has no bitmap of its own.
    class CAngleDrawer : public UIF::IUIFBitmapProvider {
    public:
        explicit CAngleDrawer(CUICSrcModelZRLDirection* model) : m_model(model) {}
        const GkBitmap* getBitmap() override { return nullptr; }
        void draw(GkThing* widget, const UIF::CUIFPlacement& placement, int drawMode, const GkRectangle& area,
                  GkRectangle* remaining) override;
        void drawWithoutBitmap(GkThing* widget) override;
        // The tip of the line for the client rectangle and angle (degrees).
        static GkPosition tipFor(const GkRectangle& client, std::int32_t angle);

    private:
        CUICSrcModelZRLDirection* m_model;
    };

    explicit CUICSrcModelZRLDirection(UICI::CUIParameters* parameters);

    bool create() override;
    void terminate() override;

    UIF::IUIFBitmapProvider* getBitmapProvider() override { return m_drawer; }
    float getValue() override;
    float getMaximum() override;
    float getMinimum() override;
    void modelChanged() override { notifyObservers(); }

private:
    CUICSrcParamFollower m_follower;
    CAngleDrawer* m_drawer = nullptr;
};

class CUICSrcModelFootControlKickBack : public UICI::IUIThing,
                                        public UIF::CUIFModelCB,
                                        public UIF::CUIFPresentationModel {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    // SRC_FOOT_CONTROL_POSITION (long).
    static constexpr std::uint16_t kParameterId = 141;

    explicit CUICSrcModelFootControlKickBack(UICI::CUIParameters* parameters);

    bool create() override;
    void terminate() override;
    bool isSelected() override { return m_follower.value() < 0.0F; }
    void modelChanged() override { notifyObservers(); }

private:
    CUICSrcParamFollower m_follower;
};

class CUICSrcModelFootControlPosition : public UICI::IUIThing, public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    static constexpr std::uint16_t kParameterId = 141;

    explicit CUICSrcModelFootControlPosition(UICI::CUIParameters* parameters);

    bool create() override;
    void terminate() override;
    float getValue() override;
    float getMinimum() override { return 0.0F; }
    float getMaximum() override;
    UIF::IUIFTextProvider* getTextProvider() override;
    void modelChanged() override { notifyObservers(); }

private:
    CUICSrcParamFollower m_follower;
};

} // namespace UICSrc
