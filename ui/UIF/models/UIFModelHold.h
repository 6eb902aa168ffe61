#pragma once
// How a derived model takes and lets go of a model it reads: it counts and observes it while it
// holds it. Either may be given null (an optional source that is missing).
// Thread: the UI thread only.
#include "ui/UIF/models/CUIFModel.h"

namespace UIF {

inline void holdModel(CUIFModel* model, CUIFModelCB* observer)
{
    if (model != nullptr) {
        model->addRef();
        model->addObserver(observer);
    }
}

inline void dropModel(CUIFModel* model, CUIFModelCB* observer)
{
    if (model != nullptr) {
        model->removeObserver(observer);
        model->release();
    }
}

} // namespace UIF
