#pragma once
// The designs of one hoop in embroidery order. A position names a design identifier: 0 appends at
// the end, a negative value inserts at the front. Designs it hands out stay its own.
#include "machine/UEPI/IDesign.h"

namespace FSAI {
class IWriter;
}
namespace MMU {
template <class T>
class CRcPtr;
}
namespace PARI {
class CParameter;
class IParameterSet;
} // namespace PARI
namespace PCC {
class CCatalogNode;
}
namespace SDDI {
class CDeviceCatalogReader;
class CDeviceCatalogWriter;
} // namespace SDDI
namespace SERI {
class IInputStreamer;
class IOutputStreamer;
} // namespace SERI

namespace UEPI {

class IDesignIterator;
class IStopLayer;

class ICombinedDesign : public IDesign {
public:
    // A new design of one stop layer from the coordinates that stitches yields.
    virtual IDesign* addDesign(CIteratorAccess<IStitchIterator*> stitches, int position) = 0;
    // A copy of design id, null without one; id <= 0 joins copies of all designs into one.
    virtual IDesign* addCopy(int id, int position) = 0;
    virtual void removeDesign(int id) = 0;
    // The colour information of all stop layers as the parameter EBY_DESIGN_COLOR_INFORMATION.
    virtual void getColorInformation(MMU::CRcPtr<PARI::CParameter>& out) = 0;
    // Null when no design has that identifier.
    virtual IDesign* getDesign(int id);
    virtual void getDesignIterator(CIteratorAccess<IDesignIterator*>& out) = 0;
    // The design at that zero-based place, or null.
    virtual IDesign* getDesignAt(unsigned short index);
    // The stop layer at that zero-based place counted over all designs, or null.
    virtual IStopLayer* getStopLayerAt(unsigned short index);
    // Reads an EXP design from stream, takes its colours from parameters and inserts it.
    virtual IDesign* loadAndAddDesign(SERI::IInputStreamer* stream, PARI::IParameterSet* parameters, int position) = 0;
    // Reads the design of a storage device's entry through its reader: DST when the entry's name
    // ends in ".dst", EXP otherwise; its colours come from the entry's colour information.
    virtual IDesign* loadAndAddDesign(SDDI::CDeviceCatalogReader* source, const MMU::CRcPtr<PCC::CCatalogNode>& entry,
                                      int position) = 0;
    // Reads a lettering design's font from stream, its characters from the parameter
    // EBY_FONT_FILE_SUPPORTED_CHARACTERS of parameters, and inserts it; null when none was made.
    virtual IDesign* loadAndAddLetteringDesign(SERI::IInputStreamer* stream, PARI::IParameterSet* parameters,
                                               int position);
    // The same through a storage device's entry reader, the characters from the entry's property.
    virtual IDesign* loadAndAddLetteringDesign(SDDI::CDeviceCatalogReader* source,
                                               const MMU::CRcPtr<PCC::CCatalogNode>& entry, int position);
    // Appends the stop layers of otherId to id and removes otherId; false when nothing merged.
    virtual bool mergeDesigns(int id, int otherId);
    // Draws the combination with the outline's points as an SVG document; the outline handle is
    // released at the end.
    virtual void writeSVG(FSAI::IWriter* writer, CIteratorAccess<IStitchIterator*> outline) = 0;
    // Writes the combination as one EXP stream.
    virtual void writeTo(SERI::IOutputStreamer* stream) = 0;
    // The same through a storage device's entry writer.
    virtual void store(SDDI::CDeviceCatalogWriter* sink) = 0;
};

} // namespace UEPI
