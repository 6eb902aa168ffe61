#include "ui/UICSew/CUICSewControlModels.h"

#include "framework/BTI/CByteArray.h"
#include "messaging/TCSI/assertionFailed.h"
#include "parameters/PARI/CVariant.h"
#include "persistence/PCC/CCatalogNode.h"
#include "ui/UIF/models/CUIFSimpleTextProvider.h"
#include "ui/UIF/looks/CUIFStreamedBitmapProvider.h"

#include <cstdio>
#include <string>

namespace UICSew {

namespace {

// The category a second press of 14 returns to, one for the whole process.
std::int32_t g_sewModelRememberedCategory = CUICSewControl::kCategoryPractical;

// The longest text taken from a string number.
constexpr std::size_t kSewModelMaxText = 99;

void sewModelRequire(const CUICSewControl* control, std::int32_t line)
{
    if (control == nullptr) {
        TCSI::assertionFailed("CUICSewControl", line);
    }
}

// The value of a node's property (TEMP layer with fall-through), empty when it has none.
PARI::VariantConstPtr sewModelValue(const PCC::CatalogNodePtr& node, std::uint16_t id)
{
    if (node.isNull()) {
        return PARI::VariantConstPtr();
    }
    const PARI::ParameterConstPtr parameter = node->getProperty(id);
    if (parameter.isNull()) {
        return PARI::VariantConstPtr();
    }
    PARI::VariantConstPtr value = parameter->getValue(PARI::CParameter::eTemporaryLayer, true);
    if (value.isNull() || value->isNull()) {
        return PARI::VariantConstPtr();
    }
    return value;
}

} // namespace

// ---- CModelPatternSelectionType ----

CUICSewControl::CModelPatternSelectionType::CModelPatternSelectionType(CUICSewControl* control) : m_control(control)
{
    sewModelRequire(control, __LINE__);
}

float CUICSewControl::CModelPatternSelectionType::getValue()
{
    return static_cast<float>(m_control->getPatternSelectionType());
}

void CUICSewControl::CModelPatternSelectionType::setValue(float value)
{
    m_control->setPatternSelectionType(static_cast<std::int32_t>(value));
}

bool CUICSewControl::CModelPatternSelectionType::isEnabled()
{
    return m_control->getPatternSelectionType() != kSelectionNotAllowed;
}

// ---- CModelStitchCategory ----

CUICSewControl::CModelStitchCategory::CModelStitchCategory(CUICSewControl* control) : m_control(control)
{
    sewModelRequire(control, __LINE__);
}

std::int32_t CUICSewControl::CModelStitchCategory::getRememberedCategory()
{
    return g_sewModelRememberedCategory;
}

float CUICSewControl::CModelStitchCategory::getValue()
{
    if (m_control->getEffectivePatternSelectionType() == kSelectionSavedCombinations) {
        return static_cast<float>(kCategorySavedCombinations);
    }
    return static_cast<float>(m_control->getStitchCategory());
}

void CUICSewControl::CModelStitchCategory::setValue(float value)
{
    const auto category = static_cast<std::int32_t>(value);
    const std::int32_t effective = m_control->getEffectivePatternSelectionType();
    const bool specialView = effective == kSelectionTypeFourView || effective == kSelectionSavedCombinations;
    if (category == kCategorySavedCombinations) {
        m_control->setStitchCategory(kCategorySavedCombinations, PARI::ParameterConstPtr(), true);
        m_control->setPatternSelectionType(kSelectionSavedCombinations);
        if (m_control->getEffectivePatternSelectionType() == kSelectionTypeFourView) {
            m_control->setPatternSelectionType(kSelectionPrevious);
        }
    } else if (category == kCategoryTypeFourView && effective != kSelectionTypeFourView) {
        g_sewModelRememberedCategory =
            m_control->setStitchCategory(kCategoryTypeFourView, PARI::ParameterConstPtr(), true);
    } else if (category == kCategoryTypeFourView) {
        // A second press returns to the panel and the category shown before the first.
        if (m_control->getStitchCategory() != kCategoryTypeFourView) {
            g_sewModelRememberedCategory = m_control->getStitchCategory();
        }
        m_control->setPatternSelectionType(kSelectionPrevious);
        if (m_control->getStitchCategory() != g_sewModelRememberedCategory) {
            m_control->setStitchCategory(g_sewModelRememberedCategory, PARI::ParameterConstPtr(), true);
        }
    } else if (specialView) {
        m_control->setPatternSelectionType(kSelectionPrevious);
        if (m_control->getStitchCategory() != category) {
            m_control->setStitchCategory(category, PARI::ParameterConstPtr(), true);
        }
    } else {
        m_control->setStitchCategory(category, PARI::ParameterConstPtr(), true);
    }
}

// ---- CModelIsCombiModified ----

CUICSewControl::CModelIsCombiModified::CModelIsCombiModified(CUICSewControl* control) : m_control(control)
{
    sewModelRequire(control, __LINE__);
}

float CUICSewControl::CModelIsCombiModified::getValue()
{
    return m_control->isCombinationModified() ? 1.0f : 0.0f;
}

// ---- CModelFileAction ----

void CUICSewControl::CModelFileAction::set(std::int32_t value)
{
    if (value < 0 || value > 2 || value == m_value) {
        return;
    }
    m_value = value;
    notifyObservers();
}

// ---- CModelIsPersonalStitchSelected ----

CUICSewControl::CModelIsPersonalStitchSelected::CModelIsPersonalStitchSelected(CUICSewControl* control)
    : m_control(control)
{
    sewModelRequire(control, __LINE__);
}

float CUICSewControl::CModelIsPersonalStitchSelected::getValue()
{
    return m_control->isSelectedStitchPersonal() ? 1.0f : 0.0f;
}

bool CUICSewControl::CModelIsPersonalStitchSelected::isEnabled()
{
    return getValue() == 1.0f;
}

// ---- CModelTutorialIsActive ----

void CUICSewControl::CModelTutorialIsActive::setValue(float value)
{
    m_active = value > 0.0f && !m_active;
    notifyObservers();
}

// ---- CModelSelectedStitch ----

CUICSewControl::CModelSelectedStitch::~CModelSelectedStitch()
{
    releaseProviders();
}

void CUICSewControl::CModelSelectedStitch::releaseProviders()
{
    if (m_textProvider != nullptr) {
        m_textProvider->release();
        m_textProvider = nullptr;
    }
    if (m_bitmapProvider != nullptr) {
        m_bitmapProvider->release();
        m_bitmapProvider = nullptr;
    }
}

void CUICSewControl::CModelSelectedStitch::setNode(const PCC::CatalogNodePtr& node)
{
    m_node = node;
    releaseProviders();
    notifyObservers();
}

UIF::IUIFBitmapProvider* CUICSewControl::CModelSelectedStitch::getBitmapProvider()
{
    if (m_bitmapProvider == nullptr) {
        const PARI::VariantConstPtr value = sewModelValue(m_node, kThumbnail);
        if (value.isNull() || !value->isByteArray()) {
            return nullptr;
        }
        const BTI::CByteArray& bytes = value->getByteArray();
        m_bitmapProvider = new UIF::CUIFStreamedBitmapProvider;
        m_bitmapProvider->addRef();
        m_bitmapProvider->setTransparentIndex(UIF::CUIFStreamedBitmapProvider::kWhite);
        m_bitmapProvider->decodeImage(bytes.getData(), bytes.getSize());
    }
    return m_bitmapProvider;
}

UIF::IUIFTextProvider* CUICSewControl::CModelSelectedStitch::getTextProvider()
{
    if (m_textProvider == nullptr && !m_node.isNull()) {
        std::string text;
        if (const PARI::VariantConstPtr value = sewModelValue(m_node, kCombinationNumber); !value.isNull()) {
            char number[32] = {};
            if (value->isFloat()) {
                std::snprintf(number, sizeof(number), "%.2f", static_cast<double>(value->getFloat()));
                text = number;
            } else if (value->isLong()) {
                std::snprintf(number, sizeof(number), "%d", static_cast<int>(value->getLong()));
                text = number;
            } else if (value->isString()) {
                text = value->getString().substr(0, kSewModelMaxText);
            }
        }
        // An empty text gives a provider of no text.
        m_textProvider = new UIF::CUIFSimpleTextProvider(text.c_str(), true);
        m_textProvider->addRef();
    }
    return m_textProvider;
}

// ---- actions ----

CUICSewControl::CActionSelectStitchCategory::CActionSelectStitchCategory(CUICSewControl* control, std::int32_t category)
    : m_control(control), m_category(category)
{
    sewModelRequire(control, __LINE__);
}

void CUICSewControl::CActionSelectStitchCategory::execute(float /*argument*/)
{
    if (m_category == kCategorySavedCombinations) {
        m_control->setPatternSelectionType(kSelectionSavedCombinations);
        if (m_control->getEffectivePatternSelectionType() == kSelectionTypeFourView) {
            m_control->setPatternSelectionType(kSelectionPrevious);
        }
        return;
    }
    m_control->setStitchCategory(m_category, PARI::ParameterConstPtr(), true);
    const std::int32_t effective = m_control->getEffectivePatternSelectionType();
    if (effective == kSelectionTypeFourView || effective == kSelectionSavedCombinations) {
        m_control->setPatternSelectionType(kSelectionPrevious);
    }
}

CUICSewControl::CActionSelectUtilityPattern::CActionSelectUtilityPattern(CUICSewControl* control,
                                                                         std::int32_t patternType)
    : m_control(control), m_patternType(patternType)
{
    sewModelRequire(control, __LINE__);
}

void CUICSewControl::CActionSelectUtilityPattern::execute(float /*argument*/)
{
    m_control->selectUtilityEntry(PARI::ParameterConstPtr(
        new PARI::CParameter(kPatternType, PARI::VariantPtr(new PARI::CVariant(m_patternType)))));
}

void CUICSewControl::CAction::run(UIF::CUIFWidget* /*sender*/)
{
    m_control->fileAction(m_type);
}

CUICSewControl::CSelectPatternByNumberCB::CSelectPatternByNumberCB(CUICSewControl* control) : m_control(control)
{
    sewModelRequire(control, __LINE__);
}

void CUICSewControl::CSelectPatternByNumberCB::onValueFinished(float value)
{
    m_control->selectPatternByNumber(static_cast<std::int32_t>(value));
}

// ---- CPatternSizeHelper ----

void CUICSewControl::CPatternSizeHelper::noteEntryName(const std::string& name)
{
    if (name != m_lastEntryName) {
        m_armed = false;
        m_lastEntryName = name;
    } else {
        m_armed = true;
    }
}

void CUICSewControl::CPatternSizeHelper::onSiblingIndexChanged(std::int32_t value)
{
    if (m_armed) {
        send(PARI::ParameterConstPtr(
            new PARI::CParameter(kPatternSiblingIndex, PARI::VariantPtr(new PARI::CVariant(m_recordedIndex)))));
        m_armed = false;
    } else {
        m_recordedIndex = value;
    }
}

} // namespace UICSew
