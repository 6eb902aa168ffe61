// The stitch manager's elongation and density: which of the two editors the machine model uses,
// running them on a combination, handing a changed size factor to the user callback, and the
// delayed re-application after it.
#include "stitch_processor/USP/supply/CDov2003StitchManager.h"

#include "messaging/TCSI/CScopedTimeTrace.h"
#include "parameters/PARI/CMsgPARParameterChanged.h"
#include "parameters/PARI/CVariant.h"
#include "stitch_processor/USP/supply/CDov2003StitchManagerHelper.h"
#include "stitch_processor/USP/supply/CSwcCombinationSupplier.h"
#include "stitch_processor/USP/editing/CSwcEditorElongation.h"
#include "stitch_processor/USP/editing/CSwcEditorElongationAndDensity.h"
#include "stitch_processor/USP/processor/CUspManager.h"
#include "stitch_processor/USP/elements/IElementPosition.h"
#include "stitch_processor/USP/editing/IElementTreeEditor.h"
#include "stitch_processor/USP/processor/IProcessor.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"
#include "stitch_processor/USP/processor/UspTrace.h"
#include "stitch_processor/USPI/IUniversalSewingProcessorUserCB.h"

#include <cmath>
#include <string>

namespace USP {

namespace {

constexpr std::int32_t kElongationTempLayer = 2;
// The welcome text of the machines that stretch patterns by a real factor with a new density.
constexpr const char* kStretchingMarker = "$STRETCHING$";

enum class ElongationKind { wholeFactor, sizeAndDensity };

// Which editor the machine model allows (see NOTE 4): with a model value exactly one of them,
// without one the welcome text decides, and without either both.
bool elongationIsEffective(ElongationKind kind)
{
    const PARI::ParameterConstPtr model = PARI::CMsgPARParameterChanged::getParameter(ParamId::KVD_MODEL);
    if (PARI::CParameter::hasValue(model, kElongationTempLayer, true)) {
        const std::int32_t value = model->getValue(kElongationTempLayer, true)->getLong();
        const bool wholeFactorModel = value == 2 || value == 3;
        return kind == ElongationKind::wholeFactor ? wholeFactorModel : !wholeFactorModel;
    }
    const PARI::ParameterConstPtr welcome = PARI::CMsgPARParameterChanged::getParameter(ParamId::KVD_WELCOME_TEXT);
    if (!PARI::CParameter::hasValue(welcome, kElongationTempLayer, true)) {
        return true;
    }
    const bool stretching = welcome->getValue(kElongationTempLayer, true)->getString() == kStretchingMarker;
    return kind == ElongationKind::wholeFactor ? !stretching : stretching;
}

IProcessor* elongationProcessor()
{
    return CUspManager::instance()->getProcessor();
}

// The processor's current position; -1 for each level it is not at.
void elongationPosition(std::int32_t& pattern, std::int32_t& segment, std::int32_t& action)
{
    pattern = segment = action = -1;
    if (IElementPosition* position = elongationProcessor()->getCurrentPosition()) {
        position->getPosition(pattern, segment, action);
    }
}

// Runs the editor on the combination through the element-tree editor, whose own combination is
// given back afterwards; the combination becomes what the editor left there.
template <class Editor>
bool runElongationEditor(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager, ElementPtr& combination)
{
    IElementTreeEditor* treeEditor = CUspManager::instance()->getElementTreeEditor();
    if (treeEditor == nullptr) {
        return false;
    }
    const ElementPtr remembered = treeEditor->getCombination();
    treeEditor->setCombination(combination);
    bool result = false;
    {
        Editor editor(supplier, stitchManager);
        result = editor.execute();
    }
    combination = treeEditor->getCombination();
    treeEditor->setCombination(remembered);
    return result;
}

} // namespace

bool CDov2003StitchManager::applyElongation(ElementPtr& combination)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                 "USP::CDov2003StitchManager::applyElongation()");
    if (combination.isNull() || !elongationIsEffective(ElongationKind::wholeFactor) ||
        combination->getChildCount() == 0) {
        return false;
    }
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->prepareForElongation();
    }
    const bool result = runElongationEditor<CSwcEditorElongation>(m_activeSupplier, this, combination);
    reselectCombination(combination);
    return result;
}

bool CDov2003StitchManager::applyElongationAndDensity(ElementPtr& combination)
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                 "USP::CDov2003StitchManager::applyElongationAndDensity()");
    if (combination.isNull() || !elongationIsEffective(ElongationKind::sizeAndDensity) ||
        combination->getChildCount() == 0) {
        return false;
    }
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->prepareForElongation();
    }
    return runElongationEditor<CSwcEditorElongationAndDensity>(m_activeSupplier, this, combination);
}

bool CDov2003StitchManager::applyElongationAndDensity()
{
    TCSI::CScopedTimeTrace timed(g_timeTrace, TCSI::kTraceInfo, TCSI::kCategoryDefault,
                                 "USP::CDov2003StitchManager::applyElongationAndDensity()");
    if (!elongationIsEffective(ElongationKind::sizeAndDensity)) {
        return false;
    }
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    std::int32_t pattern = -1;
    std::int32_t segment = -1;
    std::int32_t action = -1;
    elongationPosition(pattern, segment, action);
    bool result = false;
    PARI::ParameterConstPtr wanted;
    elongationProcessor()->getControlInput(wanted, ParamId::SEW_ELONGATION_SIZE_FACTOR, pattern, -1, -1);
    if (PARI::CParameter::hasValue(wanted, kElongationTempLayer, true)) {
        ElementPtr combination;
        elongationProcessor()->getCombination(combination);
        const ElementPtr child = combination.isNull() ? ElementPtr() : combination->getChild(pattern);
        if (!child.isNull()) {
            const double wantedFactor = wanted->getValue(kElongationTempLayer, true)->getDouble();
            const double current = child->getElongationSizeFactor();
            if (current > 0.0 && std::fabs(wantedFactor - current) >= 1e-13 && callback != nullptr) {
                result = callback->scalePattern(pattern, wantedFactor / current);
                scheduleDelayedElongation();
            }
        }
    }
    if (!result) {
        if (callback != nullptr) {
            callback->patternChanged(pattern);
        }
        scheduleDelayedElongation();
        result = true;
    }
    return result;
}

bool CDov2003StitchManager::elongateCombination(ElementPtr combination)
{
    applyElongationAndDensity(combination);
    applyElongation(combination);
    return true;
}

bool CDov2003StitchManager::reapplyElongation()
{
    ElementPtr combination = m_activeSupplier->getCombination();
    applyElongationAndDensity();
    applyElongation(combination);
    return true;
}

void CDov2003StitchManager::scheduleDelayedElongation()
{
    CDov2003StitchManagerHelper::getInstance()->schedule(this);
}

bool CDov2003StitchManager::getElongationDelay(std::int32_t& milliseconds)
{
    USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB();
    return callback != nullptr && callback->getElongationDelay(milliseconds);
}

void CDov2003StitchManager::applyDelayedElongation()
{
    std::int32_t pattern = 0;
    std::int32_t segment = 0;
    std::int32_t action = 0;
    IProcessor* processor = elongationProcessor();
    ElementPtr processed;
    processor->getCombination(processed);
    if (processor->isProcessed() && !processed.isNull()) {
        elongationPosition(pattern, segment, action);
    }
    ElementPtr combination = m_activeSupplier->getCombination();
    applyElongationAndDensity(combination);
    applyElongation(combination);
    reselectCombination(combination);
    processor->rewind(pattern, segment, action);
    if (USPI::IUniversalSewingProcessorUserCB* callback = getItsIUniversalSewingProcessorUserCB()) {
        callback->combinationUpdated();
    }
}

} // namespace USP

// NOTE 4: the models 2 and 3 elongate by whole factors (the elongation editor); every other model
// stretches by a real size factor and adapts the density (the elongation-and-density editor).
// Without a model value the welcome text "$STRETCHING$" chooses the second, another welcome text
// the first, and without a welcome text both run. The values are the last delivered ones (TEMP
// with fall-through), read at every call.
