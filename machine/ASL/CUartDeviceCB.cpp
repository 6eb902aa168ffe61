/*
 * Passes the UART's errors and data notices to the reader and its sent notices to the writer.
 */
#include "machine/ASL/CUartDeviceCB.h"

#include "machine/ASL/CZRLReader.h"
#include "machine/ASL/CZRLWriter.h"

namespace ASL {

void CUartDeviceCB::onStreamError(int code)
{
    m_reader->onUartError(code);
}

void CUartDeviceCB::onDataReceived()
{
    m_reader->onDataReceived();
}

void CUartDeviceCB::onDataSent()
{
    m_writer->onStreamSent();
}

} // namespace ASL
