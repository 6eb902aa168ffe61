/*
 * Stores, copies and links a single stitch point, the leaf of the element tree. linkProperties
 * turns the point's own properties into control inputs and state outputs with the building blocks
 * of AElement and derives the scope sets last, from the links just made; unlinkProperties takes
 * both away again. Having no children, a point ends the collecting of actions and starts and ends
 * at the same place.
 */
#include "stitch_processor/USP/elements/CAction.h"

#include "framework/MMU/PooledClassDefinition.h"
#include "parameters/PARI/CRwParamSet.h"
#include "serialisation/SERI/CSimpleAttribute.h"
#include "serialisation/SERI/ISerContext.h"
#include "stitch_processor/USP/operands/CControlLink.h"
#include "stitch_processor/USP/elements/CElementVector.h"
#include "stitch_processor/USP/elements/CFloatPoint.h"
#include "stitch_processor/USP/processor/IErrorManager.h"
#include "stitch_processor/USP/processor/UspParameterIds.h"

namespace USP {

MMU_DEFINE_PAGED_POOLED_CLASS(CAction, __LINE__)

CAction::CAction(float x, float y, bool generated) : AElement(x, y), m_generated(generated) {}

void CAction::serialize(SERI::ISerContext& context)
{
    SERI::CSimpleAttribute<float> x("X", &m_x, true);
    context.addSimple(x);
    SERI::CSimpleAttribute<float> y("Y", &m_y, true);
    context.addSimple(y);
    addPropertyAttribute(context);
    SERI::CSimpleAttribute<float> ffx("FFX", &m_ffx, false);
    context.addSimple(ffx);
}

void CAction::collectActions(CElementVector& actions)
{
    actions.append(this);
}

void CAction::getEndPoint(CFloatPoint& point) const
{
    point = CFloatPoint{m_x, m_y};
}

void CAction::getStartPoint(CFloatPoint& point) const
{
    point = CFloatPoint{m_x, m_y};
}

bool CAction::hasUserSettings() const
{
    // The property set may be missing altogether, which counts as having no user settings.
    const PARI::CRwParamSet* properties = getProperties();
    return properties != nullptr && properties->countWithLayer(PARI::CParameter::eUserLayer) > 0;
}

bool CAction::hasExtentReferences() const
{
    return getParent() != nullptr && getParent()->hasExtentReferences();
}

ElementPtr CAction::makeDeepCopy() const
{
    CAction* copy = new CAction(0.0f, 0.0f, false);
    // The holder takes the copy before the properties are set, so the copy is released if that
    // step throws.
    ElementPtr held(copy);
    // An empty set is treated like a missing one, so the copy gets no property set of its own for
    // it.
    if (const PARI::CRwParamSet* properties = getProperties(); properties != nullptr && properties->getCount() > 0) {
        copy->setProperties(*properties);
    }
    copy->m_x = m_x;
    copy->m_ffx = m_ffx;
    copy->m_y = m_y;
    return held;
}

bool CAction::checkInitialization()
{
    return checkProcessed("Action");
}

bool CAction::linkProperties()
{
    // The chain stops at the first step that fails, and links made before it stay until
    // unlinkProperties is called. The scope sets come after the chain because they are computed
    // from the finished links.
    if (!checkConsistency() || !linkBreakAtEnd() || !linkActionBalance() || !linkThreadTension()) {
        return false;
    }
    calculateScopeSets();
    return true;
}

void CAction::unlinkProperties()
{
    unlinkBreakAtEnd();
    unlinkActionBalance();
    clearScopeSets();
    unlinkThreadTension();
}

bool CAction::linkActionBalance()
{
    // Each flag is optional and linked independently of the other. Neither link has an observer,
    // so plain removal is enough in unlinkActionBalance.
    for (std::uint16_t id : {ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED, ParamId::SEW_ACTION_HAS_TO_BE_Y_BALANCED}) {
        PARI::ParameterPtr balanced = getProperty(id);
        if (!balanced.isNull()) {
            addStateOutput(id, OperandPtr(new CControlLink(balanced)));
        }
    }
    return true;
}

void CAction::unlinkActionBalance()
{
    removeStateOutput(ParamId::SEW_ACTION_HAS_TO_BE_X_BALANCED);
    removeStateOutput(ParamId::SEW_ACTION_HAS_TO_BE_Y_BALANCED);
}

} // namespace USP
