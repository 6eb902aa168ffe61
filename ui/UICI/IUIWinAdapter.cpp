/*
 * Answers the names in a screen's table with models and actions, and supplies those that the
 * window base owns itself. lookup tries its fixed names first and then the param: prefix, which
 * leads through getParamAdapter to the parameter service. The close action is shared with widgets
 * by reference count and may outlive the adapter, so destruction cuts its way back. The developer
 * model compares the welcome text with a word from the registry store and tells its observers when
 * that parameter changes.
 */
#include "ui/UICI/IUIWinAdapter.h"

#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CParameter.h"
#include "parameters/PARI/CVariant.h"
#include "platform/RegistryStore.h"
#include "ui/UICI/CUIParamAdapter.h"
#include "ui/UICI/CUIParameters.h"
#include "ui/UICI/IUIAction.h"
#include "ui/UICI/IUIMainApp.h"
#include "ui/UICI/UICITrace.h"

#include <charconv>
#include <utility>
#include <vector>

namespace UICI {

namespace {

// Neither slot takes a reference, so whoever registers an object must clear the slot before the
// object goes.
IUIAction* g_uiwClockAction = nullptr;
UIF::CUIFPresentationModel* g_uiwClockModel = nullptr;

constexpr std::string_view kUiwParamPrefix = "param:";

} // namespace

IUIWinAdapter::IUIWinAdapter() : m_closeAction(new CUIActionClose(this))
{
    // This reference keeps the action alive while no widget holds it, so getCloseAction can hand
    // it out until the destructor.
    m_closeAction->addRef();
}

IUIWinAdapter::~IUIWinAdapter()
{
    // A widget that still holds the action must not reach this adapter any more.
    m_closeAction->detach();
    // Must follow detach, since this may drop the last reference and delete the action.
    m_closeAction->release();
    delete m_parameters;
}

CUIParamAdapter* IUIWinAdapter::getParamAdapter(int parameterId)
{
    // The cast keeps the low 16 bits: 65537 would arrive as 1, so the range has to be checked
    // before the call, as lookup does.
    return getParameters()->getParamAdapter(static_cast<std::uint16_t>(parameterId));
}

UIF::IUIFActionCB* IUIWinAdapter::getCloseAction()
{
    return m_closeAction;
}

CUIParameters* IUIWinAdapter::getParameters()
{
    if (m_parameters == nullptr) {
        m_parameters = new CUIParameters();
    }
    return m_parameters;
}

IMIEMapAction* IUIWinAdapter::getMapAction()
{
    IUIMainApp* mainApp = IUIMainApp::getInstance();
    return mainApp != nullptr ? mainApp->getMapAction() : nullptr;
}

IUIWinAdapter::CUIModelCheatVisible* IUIWinAdapter::createModelCheatVisible()
{
    return createModelCheatVisible(getDeveloperText());
}

IUIWinAdapter::CUIModelCheatVisible* IUIWinAdapter::createModelCheatVisible(const std::string& text)
{
    return new CUIModelCheatVisible(text);
}

UIF::IUIFReferenceCounted* IUIWinAdapter::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinAdapter> kTable[] = {
        {"getCloseAction",
         [](IUIWinAdapter& adapter) -> UIF::IUIFReferenceCounted* { return adapter.getCloseAction(); }},
        {"createModelCheatVisible",
         [](IUIWinAdapter& adapter) -> UIF::IUIFReferenceCounted* { return adapter.createModelCheatVisible(); }},
        {"getClockAction", [](IUIWinAdapter&) -> UIF::IUIFReferenceCounted* { return getClockAction(); }},
        {"getClockModel", [](IUIWinAdapter&) -> UIF::IUIFReferenceCounted* { return getClockModel(); }},
    };
    // An empty clock slot also yields null here; its name then fails the prefix test, so the
    // answer stays null.
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    if (!name.starts_with(kUiwParamPrefix)) {
        return nullptr;
    }
    // The name comes from a screen's table: an id that is no parameter id would stop the
    // parameter service, so it is refused here.
    const std::string_view digits = name.substr(kUiwParamPrefix.size());
    int parameterId = -1;
    // The whole rest must be one number: "param:259" gives 259, while "param:" and "param:12x" are
    // refused, the latter because end stops at the x. "param:-1" parses and falls to the range
    // test.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parameterId);
    if (error != std::errc() || end != digits.data() + digits.size() || parameterId < 0 ||
        parameterId > PARI::CParameter::kMaxId) {
        const std::string text = "IUIWinAdapter: the lookup name \"" + std::string(name) + "\" names no parameter id";
        g_trace.line(TCSI::kTraceError, text.c_str());
        return nullptr;
    }
    return getParamAdapter(parameterId);
}

void IUIWinAdapter::setClockAction(IUIAction* action)
{
    g_uiwClockAction = action;
}

IUIAction* IUIWinAdapter::getClockAction()
{
    return g_uiwClockAction;
}

void IUIWinAdapter::setClockModel(UIF::CUIFPresentationModel* model)
{
    g_uiwClockModel = model;
}

UIF::CUIFPresentationModel* IUIWinAdapter::getClockModel()
{
    return g_uiwClockModel;
}

const std::string& IUIWinAdapter::getDeveloperText()
{
    static const std::string text = readDeveloperText(platform::RegistryStore::machineStore());
    return text;
}

std::string IUIWinAdapter::readDeveloperText(const platform::RegistryStore& store)
{
    std::uint32_t type = platform::kRegNone;
    std::uint32_t length = 0;
    // Without a buffer this asks only for the type and the length, which sizes the vector below.
    if (store.queryValue(kDeveloperTextKey, kDeveloperTextValue, &type, nullptr, &length) ==
        platform::RegStatus::notFound) {
        return kDefaultDeveloperText;
    }
    std::vector<char> bytes(length);
    // The type is tested first, so the bytes of a value that is no string are not fetched.
    if (type != platform::kRegSz || store.queryValue(kDeveloperTextKey, kDeveloperTextValue, &type, bytes.data(),
                                                     &length) != platform::RegStatus::ok) {
        const std::string text = std::string("IUIWinAdapter: the registry value ") + kDeveloperTextValue +
                                 " is no string (type " + std::to_string(type) + ") and is ignored";
        g_trace.line(TCSI::kTraceError, text.c_str());
        return kDefaultDeveloperText;
    }
    // The stored string may carry its terminating zero.
    std::string text(bytes.data(), length);
    // Takes off every trailing zero: five bytes "ABC\0\0" become "ABC". One left over would make
    // the comparison in isVisible fail, as that counts length too.
    while (!text.empty() && text.back() == '\0') {
        text.pop_back();
    }
    return text;
}

IUIWinAdapter::CUIActionClose::CUIActionClose(IUIWinAdapter* adapter) : m_adapter(adapter)
{
    TCSI_ASSERT(adapter != nullptr);
}

void IUIWinAdapter::CUIActionClose::run(UIF::CUIFWidget*)
{
    if (m_adapter != nullptr) {
        m_adapter->close();
    }
}

IUIWinAdapter::CUIModelCheatVisible::CUIModelCheatVisible(std::string text) : m_text(std::move(text))
{
    // Without this subscription isVisible would still answer correctly, but bound widgets would
    // not be told to ask again.
    registerParameter(kWelcomeTextId, true);
}

// The receiver's destructor ends the subscription.
IUIWinAdapter::CUIModelCheatVisible::~CUIModelCheatVisible() = default;

bool IUIWinAdapter::CUIModelCheatVisible::isVisible()
{
    const PARI::ParameterConstPtr welcome = PARI::CMsgPARParameterChanged::getParameter(kWelcomeTextId);
    if (welcome.isNull()) {
        return false;
    }
    const PARI::VariantConstPtr value = welcome->getValue(PARI::CParameter::eTemporaryLayer, true);
    // The order matters: the null test guards the calls on value, and isString keeps getString
    // from being asked of another type.
    return !value.isNull() && value->isString() && value->getString() == m_text;
}

void IUIWinAdapter::CUIModelCheatVisible::onMsgPARParameterChanged(PARI::CMsgPARParameterChanged*)
{
    // The message is not read, because observers that call isVisible fetch the parameter afresh.
    notifyObservers();
}

} // namespace UICI
