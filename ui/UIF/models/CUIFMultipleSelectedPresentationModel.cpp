/*
 * Answers each flag by asking the two models at the time of the call; the second is asked only
 * when the first is missing or says no. Nothing is cached, so modelChanged has only to pass the
 * news on.
 */
#include "ui/UIF/models/CUIFMultipleSelectedPresentationModel.h"

namespace UIF {

namespace {

void uifTake(CUIFPresentationModel* model, CUIFModelCB* observer)
{
    if (model != nullptr) {
        model->addRef();
        model->addObserver(observer);
    }
}

void uifDrop(CUIFPresentationModel* model, CUIFModelCB* observer)
{
    if (model != nullptr) {
        // The registration goes first: release may give up the last reference, and the model must
        // not be touched after that.
        model->removeObserver(observer);
        model->release();
    }
}

} // namespace

CUIFMultipleSelectedPresentationModel::CUIFMultipleSelectedPresentationModel(CUIFPresentationModel* first,
                                                                             CUIFPresentationModel* second)
    : m_first(first), m_second(second)
{
    uifTake(m_first, this);
    // If both are the same model, it is counted twice but registered once; the destructor's second
    // removal then finds nothing to remove.
    uifTake(m_second, this);
}

CUIFMultipleSelectedPresentationModel::~CUIFMultipleSelectedPresentationModel()
{
    uifDrop(m_first, this);
    uifDrop(m_second, this);
}

bool CUIFMultipleSelectedPresentationModel::isEnabled()
{
    return (m_first != nullptr && m_first->isEnabled()) || (m_second != nullptr && m_second->isEnabled());
}

bool CUIFMultipleSelectedPresentationModel::isSelected()
{
    return (m_first != nullptr && m_first->isSelected()) || (m_second != nullptr && m_second->isSelected());
}

bool CUIFMultipleSelectedPresentationModel::isVisible()
{
    return (m_first != nullptr && m_first->isVisible()) || (m_second != nullptr && m_second->isVisible());
}

void CUIFMultipleSelectedPresentationModel::modelChanged()
{
    notifyObservers();
}

} // namespace UIF
