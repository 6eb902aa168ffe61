#pragma once
// Tells the bobbin-winder window when to appear: the model follows the parameter "bobbin winder
// is activated" and is a value model of value 1 while the winder is switched on, else 0 (maximum
// 1). The window sets the winding speed through the parameter adapters of getWinderParameters.
// While the main application does not allow it in the current run mode, parameter messages
// change nothing. A request to change the activation shows the last reported state again until
// the change is reported.
// Life: the create step holds a reference on its own value model, the terminate step lets it go;
// the last release deletes the parameters object and ends the statechart, after which the owner
// deletes the model.
// Thread: the UI thread: the parameter receivers deliver on the thread that made the model.
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "ui/UICI/IUIReactiveAndMsgHandler.h"
#include "ui/UIF/models/CUIFValueModel.h"

#include <cstdint>

namespace UICI {
class CUIParameters;
}

namespace UICUtil {

class CUIModelBobbinWinderSpeed : public UICI::IUIReactiveAndMsgHandler,
                                  public UIF::CUIFValueModel,
                                  public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                  public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    // KVD_BOBBIN_WINDER_IS_ACTIVATED.
    static constexpr std::uint16_t kWinderActivated = 181;

    using UIF::CUIFSmallObject::operator new;
    using UIF::CUIFSmallObject::operator delete;

    explicit CUIModelBobbinWinderSpeed(FwThread* thread);
    ~CUIModelBobbinWinderSpeed() override;

    const char* getHandlerName() const override { return "CUIModelBobbinWinderSpeed"; }

    void setAllowedInRunMode(bool allowed) { m_allowed = allowed; }
    bool isAllowedInRunMode() const { return m_allowed; }
    bool isWinderActivated() const { return m_winderActivated; }
    UICI::CUIParameters* getWinderParameters() const { return m_parameters; }
    // What the window base asks: its window is shown while the winder is activated, and its
    // parameter adapters come from the model's parameters object.
    bool isShown() const { return m_winderActivated; }
    UICI::CUIParameters* getParameters() const { return m_parameters; }

    // Holds its own value model, makes the parameters object, then creates the children.
    bool create() override;
    // Terminates the children, then lets its own value model go.
    void terminate() override;
    // Follows the activation parameter (both receivers), then initialises the children.
    void onInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void onDeInitialize(UICI::CUIConfirmationTokenHandle handle) override;
    void terminateThings() override {}

    void destroySelf() override;
    float getMaximum() override { return 1.0f; }
    float getMinimum() override { return 0.0f; }
    float getValue() override { return m_winderActivated ? 1.0f : 0.0f; }

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* message) override;

private:
    // Takes the reported activation and tells the observers (also when it did not change).
    void takeActivation(const PARI::ParameterConstPtr& parameter);

    bool m_allowed = false;
    bool m_winderActivated = false;
    UICI::CUIParameters* m_parameters = nullptr;
};

} // namespace UICUtil
