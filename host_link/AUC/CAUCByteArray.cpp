#include "host_link/AUC/CAUCByteArray.h"

#include "serialisation/SERI/AddSimple.h"

namespace AUC {

void CAUCByteArray::serialize(SERI::ISerContext& context)
{
    SERI::addSimple(context, "Data", m_bytes);
}

} // namespace AUC
