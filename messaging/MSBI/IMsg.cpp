/*
 * Writes a message's trace text through the caller's writer; derived classes may replace the name
 * or details, but their order stays fixed.
 */
#include "messaging/MSBI/IMsg.h"

#include "framework/BTI/ITypedWriter.h"

namespace MSBI {

BTI::ITypedWriter& IMsg::writeDetails(BTI::ITypedWriter& writer) const
{
    return writer;
}

BTI::ITypedWriter& IMsg::write(BTI::ITypedWriter& writer) const
{
    return writer.writeCString(getName());
}

BTI::ITypedWriter& IMsg::writeTraceText(BTI::ITypedWriter& writer) const
{
    write(writer).writeCString("  ");
    return writeDetails(writer);
}

} // namespace MSBI
