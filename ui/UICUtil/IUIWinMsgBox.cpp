#include "ui/UICUtil/IUIWinMsgBox.h"

#include "ui/UICUtil/UICUtilPopupParent.h"
#include "ui/UICUtil/UICUtilTrace.h"
#include "ui/UICUtil/pictures/CUILanguageTextModel.h"
#include "ui/UIF/models/CUIFDefaultValueModel.h"
#include "ui/UIF/widgets/CUIFDialog.h"
#include "ui/UIF/models/CUIFSimpleTextPresentationModel.h"
#include "ui/UIF/widgets/CUIFWidget.h"
#include "ui/UIF/models/IUIFTextProvider.h"

#include "gui_kit/core/GkMessageQueue.h"
#include "messaging/TCSI/TraceLevels.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

namespace UICUtil {

namespace {

IUIWinMsgBox::IFactory* g_msgBoxFactory = nullptr;
// Set once the UI's end deleted the factory: a box asked for later shows nothing.
bool g_msgBoxUiEnded = false;
// The boxes whose dialog runs, oldest first (nested runs on the UI thread).
std::vector<IUIWinMsgBox*> g_openMsgBoxes;

void forgetOpenMsgBox(IUIWinMsgBox* box)
{
    g_openMsgBoxes.erase(std::remove(g_openMsgBoxes.begin(), g_openMsgBoxes.end(), box), g_openMsgBoxes.end());
}

constexpr std::string_view kMsgBoxConfirmationPrefix = "createConfirmationAction(";

} // namespace

IUIWinMsgBox::CConfirmationAction::CConfirmationAction(IUIWinMsgBox* box, std::int32_t result)
    : m_box(box), m_result(result)
{
    TCSI_ASSERT_AT(box != nullptr, 310);
}

void IUIWinMsgBox::CConfirmationAction::execute(float)
{
    m_box->setResult(m_result);
}

IUIWinMsgBox::CActionChangeParam::CActionChangeParam(std::uint16_t parameterId) : m_parameterId(parameterId) {}

void IUIWinMsgBox::CActionChangeParam::execute(float)
{
    const PARI::ParameterConstPtr known = PARI::CMsgPARParameterChanged::getParameter(m_parameterId);
    const PARI::ParameterPtr parameter =
        known.isNull() ? PARI::ParameterPtr(new PARI::CParameter(m_parameterId)) : known->clone();
    if (show(kTypeParameter, nullptr, parameter, nullptr) == kResultConfirmed) {
        send(PARI::ParameterConstPtr(parameter));
    }
}

IUIWinMsgBox::IUIWinMsgBox(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter)
    : m_type(type), m_parameter(parameter), m_textEntry(new CUIModelText), m_typeModel(new UIF::CUIFDefaultValueModel),
      // A text of the program (not a page, not a name) shows in the current language, also after
      // a change while the box is open.
      m_textModel(new CUILanguageTextModel(text))
{
    m_textModel->addRef();
    m_textEntry->UIF::CUIFSimpleTextPresentationModel::addRef();
    m_textEntry->addTextCB(this);
    if (!m_parameter.isNull()) {
        m_textEntry->setParameter(PARI::ParameterConstPtr(m_parameter));
    }
    m_typeModel->addRef();
    m_typeModel->setMinimum(0.0f);
    m_typeModel->setMaximum(static_cast<float>(kMaxType));
    m_typeModel->setValue(static_cast<float>(type));
}

IUIWinMsgBox::~IUIWinMsgBox()
{
    forgetOpenMsgBox(this);
    m_textModel->release();
    m_textEntry->removeTextCB(this);
    m_textEntry->UIF::CUIFSimpleTextPresentationModel::release();
    m_typeModel->release();
    m_parameter = PARI::ParameterPtr();
}

void IUIWinMsgBox::setFactory(IFactory* factory)
{
    g_msgBoxFactory = factory;
    g_msgBoxUiEnded = false;
}

void IUIWinMsgBox::deleteFactory()
{
    g_msgBoxUiEnded = g_msgBoxFactory != nullptr;
    delete g_msgBoxFactory;
    g_msgBoxFactory = nullptr;
}

IUIWinMsgBox::IFactory* IUIWinMsgBox::getFactory()
{
    return g_msgBoxFactory;
}

std::int32_t IUIWinMsgBox::show(std::int32_t type, const char* text, const PARI::ParameterPtr& parameter,
                                IUIWinMsgBox** box)
{
    // A box asked for while the UI ends (a box that waited behind one its end closed, a message
    // that came during the end) has no screen left: it is answered as cancelled, as the end
    // answers the boxes it closes.
    if (g_msgBoxFactory == nullptr && g_msgBoxUiEnded) {
        g_trace.line(TCSI::kTraceInfo, "IUIWinMsgBox: the UI has ended, the box is not shown");
        if (box != nullptr) {
            *box = nullptr;
        }
        return kResultCancelled;
    }
    TCSI_ASSERT_AT(g_msgBoxFactory != nullptr, 280);
    return g_msgBoxFactory->create(type, text, parameter, box);
}

IUIWinMsgBox::CActionChangeParam* IUIWinMsgBox::createActionChangeParam(std::uint16_t parameterId)
{
    return new CActionChangeParam(parameterId);
}

std::int32_t IUIWinMsgBox::open()
{
    if (m_open) {
        return m_result;
    }
    GkThing* parent = popupParent();
    if (parent == nullptr) {
        g_trace.line(TCSI::kTraceError, "IUIWinMsgBox: no screen to show the message box in");
        return m_result;
    }
    // Open with its content kept before the dialog's loop runs: a result or a close handled
    // inside the loop finds the box consistent.
    m_open = true;
    m_content = build();
    UIF::CUIFWidget* content = m_content;
    g_openMsgBoxes.push_back(this);
    (new UIF::CUIFDialog(content))->showModalIn(parent);
    forgetOpenMsgBox(this);
    if (m_open && m_content == content) {
        // The dialog ended without close (its content went another way): the box is closed.
        m_open = false;
        m_content = nullptr;
    }
    return m_result;
}

void IUIWinMsgBox::closeOpenBoxes()
{
    const std::vector<IUIWinMsgBox*> open = g_openMsgBoxes;
    for (auto box = open.rbegin(); box != open.rend(); ++box) {
        (*box)->close();
    }
}

void IUIWinMsgBox::close()
{
    if (!m_open) {
        return;
    }
    m_open = false;
    if (m_content != nullptr) {
        if (GkThing* dialog = m_content->Parent(); dialog != nullptr) {
            if (GkMessageQueue* queue = GkThing::GetMessageQueue(); queue != nullptr) {
                queue->Push(GkMessage(dialog, GkMessage::kClose));
            }
        } else {
            m_content->destroyLater();
        }
        m_content = nullptr;
    }
}

void IUIWinMsgBox::setResult(std::int32_t result)
{
    m_result = result;
    if ((m_type == 5 || m_type == 6 || m_type == 12) && result == kResultConfirmed) {
        m_textEntry->finish();
    }
    close();
}

IUIWinMsgBox::CConfirmationAction* IUIWinMsgBox::createConfirmationAction(std::int32_t result)
{
    return new CConfirmationAction(this, result);
}

UIF::CUIFValueModel* IUIWinMsgBox::getTypeModel() const
{
    return m_typeModel;
}

UIF::CUIFPresentationModel* IUIWinMsgBox::getMessageModel()
{
    if (!m_parameter.isNull() && m_parameter->getId() == CUIModelText::kThumbnailId) {
        return m_textEntry;
    }
    UIF::IUIFTextProvider* provider = m_textModel->getTextProvider();
    const char* text = provider != nullptr ? provider->getText() : nullptr;
    if (text != nullptr && std::strncmp(text, CUIModelText::kHelpPrefix, std::strlen(CUIModelText::kHelpPrefix)) == 0) {
        m_textEntry->setText(text);
        return m_textEntry;
    }
    return m_textModel;
}

void IUIWinMsgBox::onTextFinished(const PARI::ParameterConstPtr& parameter)
{
    if (m_parameter.isNull()) {
        return;
    }
    if (PARI::CParameter::hasValue(parameter, PARI::CParameter::eTemporaryLayer, true)) {
        m_parameter->setTempValue(parameter->getValue(PARI::CParameter::eTemporaryLayer, true)->clone());
    } else {
        m_parameter->clearLayer(PARI::CParameter::eTemporaryLayer);
    }
}

UIF::IUIFReferenceCounted* IUIWinMsgBox::lookup(std::string_view name)
{
    static constexpr LookupEntry<IUIWinMsgBox> kTable[] = {
        {"getTypeModel", [](IUIWinMsgBox& box) -> UIF::IUIFReferenceCounted* { return box.getTypeModel(); }},
        {"getTextModel",
         [](IUIWinMsgBox& box) -> UIF::IUIFReferenceCounted* {
             return static_cast<UIF::CUIFPresentationModel*>(box.getTextModel());
         }},
        {"getMessageModel", [](IUIWinMsgBox& box) -> UIF::IUIFReferenceCounted* { return box.getMessageModel(); }},
    };
    if (UIF::IUIFReferenceCounted* found = lookupIn(kTable, *this, name)) {
        return found;
    }
    if (name.starts_with(kMsgBoxConfirmationPrefix) && name.ends_with(")")) {
        const std::string_view digits =
            name.substr(kMsgBoxConfirmationPrefix.size(), name.size() - kMsgBoxConfirmationPrefix.size() - 1);
        std::int32_t result = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        if (error == std::errc() && end == digits.data() + digits.size()) {
            return createConfirmationAction(result);
        }
        g_trace.line(TCSI::kTraceError, "IUIWinMsgBox: the lookup name \"" + std::string(name) + "\" names no result");
        return nullptr;
    }
    return UICI::IUIWinAdapter::lookup(name);
}

} // namespace UICUtil
