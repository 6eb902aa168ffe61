/*
 * Models one fabric of the advice with its techniques, the list proxy that stands before it, and
 * the action that applies a choice. Selection is not stored here: a fabric reads the technique
 * index from the catalogue and hands changes back to it. A choice made through the proxy goes to
 * the fabric, then to the catalogue, and returns as a notification that the proxy passes to its
 * own observers. Techniques, providers and the proxy's target are counted references, taken when
 * stored and released at the end.
 */
#include "ui/UICSew/CUICSewVentoriaModels.h"

#include "messaging/TCSI/assertionFailed.h"
#include "serialisation/SERI/AddSimple.h"
#include "serialisation/SERI/CComplexCollection.h"
#include "serialisation/SERI/ISerContext.h"
#include "ui/UICUtil/pictures/CUILanguageTextProvider.h"
#include "ui/UIF/looks/CUIFLoadableBitmapProvider.h"

namespace UICSew {

CUICSewVentoria::CFabric::CFabric(CUICSewVentoria* owner) : m_owner(owner)
{
    TCSI_ASSERT(owner != nullptr);
}

CUICSewVentoria::CFabric::~CFabric()
{
    // The member list is emptied before the first release, so code that runs while a technique
    // ends finds no half-released entries.
    std::vector<CTechnic*> techniques;
    techniques.swap(m_techniques);
    for (CTechnic* technique : techniques) {
        technique->release();
    }
    if (m_bitmapProvider != nullptr) {
        m_bitmapProvider->release();
    }
    if (m_textProvider != nullptr) {
        m_textProvider->release();
    }
}

void CUICSewVentoria::CFabric::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Label", m_label);
    SERI::addSimple(context, "Image", m_image);
    SERI::addSimple(context, "Help", m_help);
    // Marks where new entries start: with 2 techniques before and 5 after, only indices 2 to 4
    // gain a reference, as the first two already have theirs.
    const std::size_t before = m_techniques.size();
    SERI::CComplexCollection<std::vector<CTechnic*>> techniques("Technics", &m_techniques, this);
    context.addCollection(techniques);
    // What a read added is held from now on.
    for (std::size_t i = before; i < m_techniques.size(); ++i) {
        m_techniques[i]->addRef();
    }
}

std::unique_ptr<SERI::IComplexType> CUICSewVentoria::CFabric::create(const char* /*typeName*/)
{
    // The technique gets the catalogue as its owner, not this fabric.
    return std::make_unique<CTechnic>(m_owner);
}

UIF::IUIFBitmapProvider* CUICSewVentoria::CFabric::getBitmapProvider()
{
    if (m_bitmapProvider == nullptr && !m_image.empty()) {
        m_bitmapProvider = UIF::CUIFLoadableBitmapProvider::getProvider(m_image.c_str());
        m_bitmapProvider->addRef();
    }
    return m_bitmapProvider;
}

UIF::IUIFTextProvider* CUICSewVentoria::CFabric::getTextProvider()
{
    if (m_textProvider == nullptr) {
        // Decided once and then kept: label and image must be read before the first request, since
        // a later change does not reach the cached provider.
        const bool withText = !m_label.empty() && getBitmapProvider() == nullptr;
        m_textProvider = new UICUtil::CUILanguageTextProvider(withText ? m_label.c_str() : nullptr);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

const char* CUICSewVentoria::CFabric::getHelpPage()
{
    return m_help.empty() ? nullptr : m_help.c_str();
}

bool CUICSewVentoria::CFabric::isSelected()
{
    return m_owner->getSelectedEntry() == this;
}

float CUICSewVentoria::CFabric::getMaximum()
{
    // Three techniques give 2; an empty list gives -1, which lies below the minimum of 0.
    return static_cast<float>(m_techniques.size()) - 1.0F;
}

float CUICSewVentoria::CFabric::getMinimum()
{
    return 0.0F;
}

UIF::CUIFPresentationModel* CUICSewVentoria::CFabric::entryForValue(float value)
{
    // The cast cuts off the fraction, so 1.9 means entry 1, while -1, the value for no selection,
    // yields null.
    const auto index = static_cast<std::int32_t>(value);
    if (index < 0 || index >= static_cast<std::int32_t>(m_techniques.size())) {
        return nullptr;
    }
    return m_techniques[static_cast<std::size_t>(index)];
}

float CUICSewVentoria::CFabric::getValue()
{
    return static_cast<float>(m_owner->getSelectedTechnicIndex());
}

void CUICSewVentoria::CFabric::setValue(float value)
{
    m_owner->selectTechnic(static_cast<std::int32_t>(value));
    // selectTechnic updates parameter models and page state but does not notify this list's
    // observers, so that is done here, once the new index is in place.
    notifyObservers();
}

CUICSewVentoria::CFabric::CTechnic* CUICSewVentoria::CFabric::selectedTechnic() const
{
    // One index serves whichever fabric is selected, so it is checked against this fabric's own
    // list; selectFabric sets it back to -1.
    const std::int32_t index = m_owner->getSelectedTechnicIndex();
    if (index < 0 || index >= static_cast<std::int32_t>(m_techniques.size())) {
        return nullptr;
    }
    return m_techniques[static_cast<std::size_t>(index)];
}

void CUICSewVentoria::CFabric::applySelectedTechnic()
{
    if (CTechnic* technique = selectedTechnic()) {
        technique->apply();
    }
}

PARI::ParameterConstPtr CUICSewVentoria::CFabric::getTechnicParameter(std::uint16_t parameterId) const
{
    CTechnic* technique = selectedTechnic();
    return technique != nullptr ? technique->getParameter(parameterId) : PARI::ParameterConstPtr();
}

// ---- the technique list ----

CUICSewVentoria::CProxyValueModel::~CProxyValueModel()
{
    // Ends the observation too, so the target keeps no pointer to a proxy that is gone.
    setTarget(nullptr);
}

void CUICSewVentoria::CProxyValueModel::setTarget(UIF::CUIFValueModel* target)
{
    // Without this exit, setting the same target again could release its last reference before
    // taking a new one.
    if (target == m_target) {
        return;
    }
    if (m_target != nullptr) {
        // Unregistering comes before the release, which may delete the target.
        m_target->removeObserver(this);
        m_target->release();
    }
    m_target = target;
    // No notification is sent from here; selectFabric sends it after setting the page state.
    if (m_target != nullptr) {
        m_target->addRef();
        m_target->addObserver(this);
    }
}

float CUICSewVentoria::CProxyValueModel::getMaximum()
{
    return m_target != nullptr ? m_target->getMaximum() : 0.0F;
}

float CUICSewVentoria::CProxyValueModel::getMinimum()
{
    return m_target != nullptr ? m_target->getMinimum() : 0.0F;
}

float CUICSewVentoria::CProxyValueModel::getValue()
{
    return m_target != nullptr ? m_target->getValue() : 0.0F;
}

UIF::CUIFPresentationModel* CUICSewVentoria::CProxyValueModel::entryForValue(float value)
{
    return m_target != nullptr ? m_target->entryForValue(value) : nullptr;
}

void CUICSewVentoria::CProxyValueModel::setValue(float value)
{
    if (m_target != nullptr) {
        m_target->setValue(value);
    }
}

void CUICSewVentoria::CProxyValueModel::modelChanged()
{
    notifyObservers();
}

// ---- the apply action ----

CUICSewVentoria::CActionApplySettings::CActionApplySettings(CUICSewVentoria* owner) : m_owner(owner)
{
    TCSI_ASSERT(owner != nullptr);
}

void CUICSewVentoria::CActionApplySettings::execute(float /*argument*/)
{
    // The selection is looked up at execution, so one action serves whatever technique is selected
    // then.
    m_owner->applySelectedTechnic();
}

} // namespace UICSew
