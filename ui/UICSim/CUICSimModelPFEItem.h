#pragma once
// The value model of one operating item of the emulator: widgets read the item's value through it
// and change the item by setting it. The model follows the item's announcement (value, factor,
// range) and every later value report; a set value is asked of the emulator and shows only once
// the emulator reports it. With the angle view on, its bitmap provider draws the value as a
// pointer that turns once per unit.
// Thread: the UI thread (its receivers bind to the thread that builds it). Counted: the last
// release deletes it.
#include "emulator/PFEI/CMsgPFEChangeItemValue.h"
#include "emulator/PFEI/CMsgPFEItemInitialized.h"
#include "emulator/PFEI/CMsgPFEItemValueChanged.h"
#include "ui/UIF/looks/IUIFBitmapProvider.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"

#include <cstdint>
#include <string>

namespace UICSim {

class CUICSimModelPFEItem : public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender,
                            public PFEI::CMsgPFEItemValueChanged::CMsgPFEItemValueChangedReceiver,
                            public UIF::CUIFDefaultValueModel,
                            public PFEI::CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver {
public:
    class CAngleDrawer;

    // angleView non-zero: getBitmapProvider offers the angle drawer.
    CUICSimModelPFEItem(const std::string& itemName, std::int32_t angleView);
    ~CUICSimModelPFEItem() override;

    // The angle drawer (made on the first call) with the angle view, else null.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // The raw value times the item's factor.
    float getDisplayValue() override;
    // The raw value as last reported by the emulator.
    float getValue() override;
    // Asks the emulator to set the item; the value read changes when the emulator reports it.
    void setValue(float value) override;

    void onMsgPFEItemValueChanged(PFEI::CMsgPFEItemValueChanged* message) override;
    void onMsgPFEItemInitialized(PFEI::CMsgPFEItemInitialized* message) override;

    const std::string& getItemName() const { return m_itemName; }
    double getFactor() const { return m_factor; }

private:
    std::string m_itemName;
    std::int32_t m_angleView;
    double m_value = 0.0;
    double m_factor = 1.0;
    CAngleDrawer* m_drawer = nullptr;
};

// Draws the model's value as a pointer from the widget's centre: straight up at the default
// value, one counter-clockwise turn per unit. It has no picture of its own. Owned (counted) by its
// model, which it does not count.
class CUICSimModelPFEItem::CAngleDrawer : public UIF::IUIFBitmapProvider {
public:
    // model must be given.
    explicit CAngleDrawer(CUICSimModelPFEItem* model);

    void drawWithoutBitmap(GkThing* widget) override;
    const GkBitmap* getBitmap() override { return nullptr; }

private:
    CUICSimModelPFEItem* m_model;
};

} // namespace UICSim
