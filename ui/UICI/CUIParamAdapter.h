#pragma once
// The value model through which a widget shows and changes one machine parameter. It keeps the
// parameter's last delivered value and answers the widget's questions (value, default, limits,
// the four flags, the display text) from it by the display rules of the parameter's id; setValue
// asks the parameter's owner for a change through the parameter service's sender, and the widget
// sees the new value when the changed message comes back. Widgets that bind to it hold its
// references; the service that made it (its owner) keeps a plain pointer, and the adapter leaves
// the service when its last reference goes.
// Thread: the UI thread only.
#include "parameters/PARI/CParameter.h"
#include "ui/UICI/CUIParameterCB.h"
#include "ui/UIF/models/CUIFValueModel.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include <cstddef>
#include <cstdint>

namespace UICI {

class CUIParamAdapter : public CUIParameterCB, public UIF::CUIFValueModel {
public:
    class CValueTextProvider;

    explicit CUIParamAdapter(std::uint16_t parameterId);
    // Releases the text provider and leaves its owner, if it still has one.
    ~CUIParamAdapter() override;

    std::uint16_t getParamId() const override { return m_parameterId; }
    PARI::ParameterConstPtr getParameter() const { return m_parameter; }
    // Keeps the parameter, marks the text for a new format and notifies the observers.
    void onParameterChanged(const PARI::ParameterConstPtr& parameter) override;

    // The display text of the value, made on the first call and kept until the adapter ends.
    UIF::IUIFTextProvider* getTextProvider() override;

    float getValue() override;
    float getDefaultValue() override;
    float getMinimum() override;
    float getMaximum() override;
    // Asks for the value, held to the parameter's range (the orientation angles wrap around);
    // nothing without an owner.
    void setValue(float value) override;
    bool isActive() override;
    bool isEnabled() override;
    bool isSelected() override;
    bool isVisible() override;

    // Writes the display text into the buffer (cut to its size) and returns the size the text
    // needs: the buffer size for numbers, the string's length + 1 for texts, 0 for no text.
    std::size_t formatText(char* buffer, std::size_t size);

private:
    PARI::ParameterConstPtr m_parameter;
    std::uint16_t m_parameterId;
    CValueTextProvider* m_textProvider = nullptr;
};

// The display text of an adapter. It formats again only after the parameter has changed, into a
// buffer that starts at 20 bytes and grows to the size a text needs. An adapter that ends before
// its text provider detaches it; the provider then keeps its last text.
class CUIParamAdapter::CValueTextProvider : public UIF::IUIFTextProvider {
public:
    static constexpr std::size_t kInitialSize = 20;

    // adapter must be given (assertion).
    explicit CValueTextProvider(CUIParamAdapter* adapter);
    ~CValueTextProvider() override;
    CValueTextProvider(const CValueTextProvider&) = delete;
    CValueTextProvider& operator=(const CValueTextProvider&) = delete;

    const char* getText() override;
    void setDirty() { m_dirty = true; }
    void detach() { m_adapter = nullptr; }

private:
    bool m_dirty = true;
    char* m_buffer;
    std::size_t m_size = kInitialSize;
    CUIParamAdapter* m_adapter;
};

} // namespace UICI
