#pragma once
// The parameter service of a sub-application or a window: it makes one parameter adapter per
// parameter id on demand, subscribes to that parameter's changed messages while the adapter
// lives, and hands each change that a widget can see (TEMP value, default, limits) to the
// adapter. It also sends the adapters' change requests and makes the actions that save the
// parameter settings and clear the TEMP layer. Its deliveries come on the thread that creates it
// (the UI thread).
#include "parameters/PARI/CMsgPARChangeParameter.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CParameter.h"

#include <cstdint>
#include <map>

namespace UICI {

class CUIParamAdapter;
class IUIAction;

class CUIParameters : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    class CActionClearSettings;
    class CActionSaveSettings;

    CUIParameters();
    // Detaches every adapter (they live on with their last parameter, without owner), releases
    // the actions and ends every subscription.
    ~CUIParameters() override;
    CUIParameters(const CUIParameters&) = delete;
    CUIParameters& operator=(const CUIParameters&) = delete;

    // The adapter of the id; a new one (no reference taken for the caller) is subscribed and gets
    // the last delivered value of the parameter. The id must be a dictionary id (assertion).
    CUIParamAdapter* getParamAdapter(std::uint16_t parameterId);
    // Ends the adapter's subscription and forgets it (the adapter's destructor calls it).
    void removeParamAdapter(CUIParamAdapter* adapter);
    // The last delivered value of any parameter (empty before the first).
    static PARI::ParameterConstPtr getLastParameter(std::uint16_t parameterId);

    void onMsgPARParameterChanged(PARI::CMsgPARParameterChanged* message) override;

    // Each made on the first call and kept (one reference) until the service ends.
    IUIAction* getClearSettingsAction();
    IUIAction* getSaveSettingsAction();

private:
    void releaseActions();

    std::map<std::uint16_t, CUIParamAdapter*> m_adapters;
    IUIAction* m_clearSettingsAction = nullptr;
    IUIAction* m_saveSettingsAction = nullptr;
};

} // namespace UICI
