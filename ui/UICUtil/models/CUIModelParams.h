#pragma once
// The whole parameter dictionary as a list in name order, for the developer list of the
// system-mode window. Each entry shows the parameter's name with its count of live parameter
// objects (and their peak once it passed 100) and its last delivered value; its text is black
// while a value is known, dark grey while objects live without a value, light grey without any.
// Choosing an entry opens the parameter-edit box on a copy of the last delivered parameter; a
// confirmed box sends the change and then asks for the settings to be saved.
// Life: counted. entryForValue makes a new entry at every call; the list widget keeps the
// entries it shows.
// Thread: the UI thread; the parameter messages arrive on the thread that made an entry.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CMsgPARSaveParameterSettings.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UIF {
class CUIFSimpleTextProvider;
} // namespace UIF

namespace UICUtil {

class CUIModelParams : public UIF::CUIFValueModel,
                       public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                       public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    class CParamItemModel;

    CUIModelParams() = default;

    // The positions of the name-sorted dictionary: 0 to 614.
    float getMaximum() override;
    float getMinimum() override;
    // -1: the list shows no selection.
    float getValue() override;
    // A new entry (no reference taken) for the parameter at the truncated position; null outside.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // Edits the parameter at the truncated position in the parameter box; a confirmation sends
    // the change and the save request.
    void setValue(float value) override;
};

// One parameter of the list, subscribed to its changes for its whole life.
class CUIModelParams::CParamItemModel : public UIF::CUIFDefaultPresentationModel,
                                        public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // The longest value text.
    static constexpr std::size_t kValueTextLength = 30;

    explicit CParamItemModel(std::uint16_t parameterId);
    ~CParamItemModel() override;

    // The value text's provider, made (with the value text) on the first call.
    UIF::IUIFTextProvider* getTextProvider() override;
    // A value is known (TEMP with fall-through).
    bool isEnabled() override;
    // Writes the name text ("NAME(live)", or "NAME(live/peak)" once the peak passed 100) into the
    // widget's text and colours it by what is known of the parameter.
    void prepareWidget(UIF::CUIFWidget* widget) override;
    // Refreshes the value text and notifies.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    const char* getNameText() const { return m_nameText; }
    const char* getValueText() const { return m_valueText; }

private:
    void refreshValueText();

    char m_nameText[100] = {};
    std::int32_t m_parameterId;
    char m_valueText[kValueTextLength + 1] = {};
    UIF::CUIFSimpleTextProvider* m_nameProvider = nullptr;
    UIF::CUIFSimpleTextProvider* m_valueProvider = nullptr;
};

} // namespace UICUtil
