#pragma once
// A list of the possible values of one string parameter (the current parameter: a needle type, a
// needle, a stitch plate, a presser foot), for list widgets. The values come from a vector
// parameter, rebuilt whenever a change of it is delivered, or from a fixed comma-separated list,
// and pass an optional filter (",a,b," keeps "a" and "b"). Each entry shows a picture named by the
// bitmap prefix and its value when the skin has one, else its value as text. The selected index is
// the first entry equal to the current parameter's last delivered value (-1 for none); choosing an
// entry asks for a change of the current parameter to the entry's value.
// The model learns of values only from delivered parameter-changed messages: before the vector
// parameter's first one the list is empty.
// Life: counted; the model holds every entry with one reference.
// Thread: the UI thread; the parameter messages arrive on the thread that made the model.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"
#include "ui/UIF/models/CUIFDefaultPresentationModel.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>
#include <string>
#include <vector>

namespace UIF {
class CUIFSimpleTextProvider;
class IUIFBitmapProvider;
} // namespace UIF

namespace UICUtil {

class CUIModelVectorParam : public UIF::CUIFValueModel,
                            public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                            public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CVectorItemModel;

    // Entries from the vector parameter; subscribes to both ids. An id of -1 is a programming
    // error (assertion). Null texts leave their field empty.
    CUIModelVectorParam(std::int32_t vectorParameterId, std::int32_t currentParameterId, const char* bitmapPrefix,
                        const char* filterList = nullptr, const char* textPrefix = nullptr);
    // Entries from the fixed comma-separated list (blanks around the pieces trimmed); subscribes
    // to the current id. An id of -1 is a programming error (assertion).
    CUIModelVectorParam(const char* fixedList, std::int32_t currentParameterId, const char* bitmapPrefix,
                        const char* filterList = nullptr, const char* textPrefix = nullptr);
    ~CUIModelVectorParam() override;

    float getMaximum() override;
    float getMinimum() override;
    // The entry at the truncated index; null outside the list and for any negative value.
    UIF::CUIFPresentationModel* entryForValue(float value) override;
    // The first entry whose value equals the current parameter's; -1 for none.
    float getValue() override;
    // Within the range: asks for the change to the entry's value at the truncated index. Notifies
    // in every case.
    void setValue(float value) override;

    // A change of the vector parameter rebuilds the entries; every change notifies.
    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    std::size_t getEntryCount() const { return m_entries.size(); }
    CVectorItemModel* getEntry(std::size_t index) const { return m_entries[index]; }

private:
    // Builds the entries when there are none.
    void buildEntries();
    // Splits, trims and filters a comma-separated list into string entries.
    void addListEntries(const std::string& list);
    // Whether the filter keeps the piece.
    bool passesFilter(const std::string& piece) const;
    void addEntry(const PARI::VariantPtr& value);
    void releaseEntries();

    std::int32_t m_currentParameterId = -1;
    std::string m_textPrefix;
    std::string m_filterList;
    std::string m_fixedList;
    std::string m_bitmapPrefix;
    std::int32_t m_vectorParameterId = -1;
    std::vector<CVectorItemModel*> m_entries;
};

// One value of the list: a parameter of the current id whose DEFAULT layer holds the value. Its
// picture, text provider and text are made once, on first demand.
class CUIModelVectorParam::CVectorItemModel : public UIF::CUIFDefaultPresentationModel {
public:
    // The prefixes are the owner's (borrowed; null for none).
    CVectorItemModel(const PARI::ParameterConstPtr& parameter, const std::string* bitmapPrefix,
                     const std::string* textPrefix);
    ~CVectorItemModel() override;

    // The skin's picture of the bitmap prefix and the value, when the bitmap stream factory has
    // it (white transparent); null otherwise, and the next call asks again.
    UIF::IUIFBitmapProvider* getBitmapProvider() override;
    // Null when a picture stands for the entry; else a provider over a copy of the value text.
    UIF::IUIFTextProvider* getTextProvider() override;
    // The text prefix and the value text, formed on the first call that can; empty until then.
    const char* getText();

    const PARI::ParameterConstPtr& getParameter() const { return m_parameter; }

private:
    // The entry's value (TEMP with fall-through), or null.
    PARI::VariantConstPtr value() const;

    std::string m_text;
    const std::string* m_textPrefix;
    PARI::ParameterConstPtr m_parameter;
    const std::string* m_bitmapPrefix;
    UIF::IUIFBitmapProvider* m_bitmapProvider = nullptr;
    UIF::CUIFSimpleTextProvider* m_textProvider = nullptr;
};

} // namespace UICUtil
