#pragma once
// Whether a serialisation context reads or writes the XMLENV dialect (its reader is kind 1, its
// writer kind 2, see ISerContext::getKind): classes whose XMLENV form differs from their other
// forms ask this.
#include "serialisation/SERI/ISerContext.h"

namespace SERI {

inline bool isXmlenv(const ISerContext& context)
{
    return context.getKind() == 1 || context.getKind() == 2;
}

} // namespace SERI
