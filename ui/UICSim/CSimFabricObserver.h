#pragma once
// The fabric under the needle in the simulation window: the stitches sewn, drawn where the fabric
// has carried them since, the thread from the last stitch to the needle, and the needle. Built from
// seven items of the emulator and the embroidery module's hoop position. With the needle up the
// user drags the fabric with the mouse (the view asks the emulator to move it); two clicks measure
// a distance. Setting the fabric model's value clears the picture.
// Thread: the UI thread (the item observers and the hoop receiver bind to the thread that builds
// the view; the pointer actions and the drawing come from its widgets). Owned by the simulation
// sub-application.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "machine/EBYI/CMsgEBYHoopStatus.h"
#include "ui/UIF/actions/IUIFActionPosCB.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace UIF {
class CUIFWidget;
}

namespace UICSim {

class CSimFabricObserver : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender,
                           public EBYI::CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver {
public:
    class CPFEObserver;
    class CActionLBPressed;
    class CActionLBReleased;
    class CActionPointerMoved;
    class CFabric;

    // The measuring tool's prompts, in the current language.
    static constexpr const char* kMeasureFirstText = "Click to measure";
    static constexpr const char* kMeasureSecondText = "Click next point";

    // The items, by the index their observers carry.
    enum ItemIndex : std::int32_t {
        kFeedDogX = 0,
        kFeedDogY = 1,
        kFeedDogZ = 2,
        kNeedleBar = 3,
        kNeedlePosition = 4,
        kFabricX = 5,
        kFabricY = 6,
        kItemCount = 7,
    };
    static const char* itemName(std::int32_t index);

    // One needle penetration: the fabric's movement since the previous one (in the feed dog's
    // unit) and the needle's sideways offset.
    struct CStitchPoint {
        float dx = 0.0f;
        float needleOffset = 0.0f;
        float dy = 0.0f;
    };
    struct CPoint {
        std::int32_t x = 0;
        std::int32_t y = 0;
    };

    static constexpr std::size_t kMaxStitchPoints = 800;
    // The pixels per unit while the widget's card value sets none.
    static constexpr double kDefaultScale = 9.0;
    // A pointer move of this many pixels drags the fabric by one unit of its position items.
    static constexpr double kDragPixelsPerUnit = 6000.0;
    // The widget signal that shows the measuring.
    static constexpr std::uint16_t kMeasureSignal = 0x100;

    explicit CSimFabricObserver(bool mostDerived = true);
    ~CSimFabricObserver() override;
    CSimFabricObserver(const CSimFabricObserver&) = delete;
    CSimFabricObserver& operator=(const CSimFabricObserver&) = delete;

    // The fabric model, made on the first call.
    CFabric* getModelFabric();
    UIF::IUIFActionPosCB* getActionLBPressed() const;
    UIF::IUIFActionPosCB* getActionLBReleased() const;
    UIF::IUIFActionPosCB* getActionPointerMoved() const;

    void onItemInitialized(std::int32_t index, double value);
    void onItemValueChanged(std::int32_t index, double value);
    void onMsgEBYHoopStatus(EBYI::CMsgEBYHoopStatus* message) override;

    void onLeftButtonPressed(std::int32_t x, std::int32_t y);
    void onLeftButtonReleased(std::int32_t x, std::int32_t y);
    void onPointerMoved(std::int32_t x, std::int32_t y);
    // Drops the stitches and the measuring points.
    void clearTrace();
    // Draws the picture into the widget.
    void draw(UIF::CUIFWidget* widget);

    const std::deque<CStitchPoint>& getStitchPoints() const { return m_stitchPoints; }
    bool isNeedleInFabric() const { return m_needleInFabric; }
    double getFabricX() const { return m_fabricX; }
    double getFabricY() const { return m_fabricY; }
    CPoint getFirstPoint() const { return m_firstPoint; }
    CPoint getSecondPoint() const { return m_secondPoint; }
    bool isMeasured() const { return m_measured; }

private:
    void notify();
    void appendStitch(const CStitchPoint& point);

    bool m_needleInFabric = false;
    double m_fabricX = 0.0;
    double m_fabricY = 0.0;
    double m_feedDogX = 0.0;
    double m_feedDogY = 0.0;
    double m_feedDogZ = 0.0;
    double m_hoopX = 0.0;
    double m_hoopY = 0.0;
    double m_feedDx = 0.0;
    double m_feedDy = 0.0;
    double m_hoopDx = 0.0;
    double m_hoopDy = 0.0;
    double m_needleOffset = 0.0;
    std::int32_t m_pointerX = 0;
    std::int32_t m_pointerY = 0;
    bool m_buttonDown = false;
    CPoint m_firstPoint;
    CPoint m_secondPoint;
    bool m_measured = false;
    std::vector<CPFEObserver*> m_itemObservers;
    CActionLBPressed* m_actionPressed = nullptr;
    CActionLBReleased* m_actionReleased = nullptr;
    CActionPointerMoved* m_actionMoved = nullptr;
    CFabric* m_fabric = nullptr;
    std::deque<CStitchPoint> m_stitchPoints;
};

// Hears one item of the emulator (its announcement and its value reports) for the view.
class CSimFabricObserver::CPFEObserver : public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                                         public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
public:
    CPFEObserver(CSimFabricObserver* owner, std::int32_t index, const std::string& itemName);
    ~CPFEObserver() override;

    void onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message) override;
    void onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message) override;

    std::int32_t getIndex() const { return m_index; }

private:
    CSimFabricObserver* m_owner;
    std::int32_t m_index;
    std::string m_itemName;
};

// The pointer actions a window binds to the view's widget: each passes the position on.
class CSimFabricObserver::CActionLBPressed : public UIF::IUIFActionPosCB {
public:
    explicit CActionLBPressed(CSimFabricObserver* owner) : m_owner(owner) {}
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;
    // The view has gone: runs do nothing from now on.
    void detach() { m_owner = nullptr; }

private:
    CSimFabricObserver* m_owner;
};

class CSimFabricObserver::CActionLBReleased : public UIF::IUIFActionPosCB {
public:
    explicit CActionLBReleased(CSimFabricObserver* owner) : m_owner(owner) {}
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;
    // The view has gone: runs do nothing from now on.
    void detach() { m_owner = nullptr; }

private:
    CSimFabricObserver* m_owner;
};

class CSimFabricObserver::CActionPointerMoved : public UIF::IUIFActionPosCB {
public:
    explicit CActionPointerMoved(CSimFabricObserver* owner) : m_owner(owner) {}
    using UIF::IUIFActionPosCB::run;
    void run(UIF::CUIFWidget* sender, std::int16_t x, std::int16_t y) override;
    // The view has gone: runs do nothing from now on.
    void detach() { m_owner = nullptr; }

private:
    CSimFabricObserver* m_owner;
};

// The model a window binds the view's panel to: value 0 to 1; setting any value clears the
// picture; its bitmap provider draws the view. Counted; it does not count the view.
class CSimFabricObserver::CFabric : public UIF::CUIFValueModel {
public:
    class CDrawer;

    explicit CFabric(CSimFabricObserver* owner);
    ~CFabric() override;

    float getMaximum() override { return 1.0f; }
    float getMinimum() override { return 0.0f; }
    void setValue(float value) override;
    UIF::IUIFBitmapProvider* getBitmapProvider() override;

    // The view, null once it has gone.
    CSimFabricObserver* getOwner() const { return m_owner; }
    void detach() { m_owner = nullptr; }

private:
    CSimFabricObserver* m_owner;
    CDrawer* m_drawer = nullptr;
};

// Draws the view into the fabric panel; no picture of its own. Owned (counted) by the model.
class CSimFabricObserver::CFabric::CDrawer : public UIF::IUIFBitmapProvider {
public:
    explicit CDrawer(CFabric* fabric) : m_fabric(fabric) {}

    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    CFabric* m_fabric;
};

} // namespace UICSim
