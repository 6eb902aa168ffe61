#pragma once
// What the hoop tests share: hoops built in code, the XMLENV text of a stored object written as the
// persistence does, and an exception manager that records what it is told.
#include "machine/HGD/CHoop.h"
#include "machine/HGD/CLine.h"
#include "machine/HGD/CLineCollection.h"
#include "machine/HGD/CPoint.h"
#include "messaging/EXMI/testsupport/RecordingExmMGR.h"
#include "serialisation/SERI/CStringBufferReader.h"
#include "serialisation/SERI/CStringBufferWriter.h"
#include "serialisation/SERI/CTextFileInput.h"
#include "serialisation/SERI/CTextFileOutput.h"
#include "serialisation/SERI/TextFileFormat.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace hgdtest {

using Corner = std::pair<int, int>;

// Sets the hoop's size and vertical offset and gives it the closed outline through the corners,
// in their order (the first line runs from the last corner to the first), in absolute coordinates;
// the centre is the size's middle.
inline void shapeHoop(HGD::CHoop& hoop, int width, int height, int offset, std::initializer_list<Corner> corners)
{
    hoop.getSize()->setX(static_cast<std::int16_t>(width));
    hoop.getSize()->setY(static_cast<std::int16_t>(height));
    hoop.getHoopCentre()->setX(static_cast<std::int16_t>(width / 2));
    hoop.getHoopCentre()->setY(static_cast<std::int16_t>(height / 2 + offset));
    hoop.setVerticalOffset(offset);
    if (corners.size() == 0) {
        return;
    }
    const Corner* previous = corners.end() - 1;
    for (const Corner& corner : corners) {
        hoop.getOutline()->addLine(new HGD::CLine(
            HGD::CPoint(static_cast<std::int16_t>(previous->first), static_cast<std::int16_t>(previous->second)),
            HGD::CPoint(static_cast<std::int16_t>(corner.first), static_cast<std::int16_t>(corner.second))));
        previous = &corner;
    }
}

inline std::string writeXmlenv(SERI::IComplexType& object)
{
    std::string text;
    {
        SERI::CTextFileOutput output(SERI::CTextFileOutput::WriterPtr(new SERI::CStringBufferWriter(text)),
                                     SERI::kFormatXmlenv);
        output.streamComplexType(object);
    }
    return text;
}

// Keeps the exceptions reported as "code/severity/info"; any thread.
using RecordingExceptions = exmitest::RecordingExmMGR;

} // namespace hgdtest
