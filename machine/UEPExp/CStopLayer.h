#pragma once
// One colour block of a design: its thread data and the singly linked list of its coordinates,
// which it owns. Designs chain their layers through next (not owned). Thread: the owning design's.
#include "machine/UEPExp/CStitchCoord.h"
#include "machine/UEPI/IStopLayer.h"
#include "machine/UEPI/IThreadData.h"

#include <string>

namespace UEPExp {

class CStopLayer : public UEPI::IStopLayer, public UEPI::IThreadData {
public:
    CStopLayer() = default;
    ~CStopLayer() override;
    CStopLayer(const CStopLayer&) = delete;
    CStopLayer& operator=(const CStopLayer&) = delete;

    void clear() override;
    UEPI::CDesignRect getExtent(bool stitchesOnly) override;
    void getStitchIterator(UEPI::CIteratorAccess<UEPI::IStitchIterator*>& out) override;
    UEPI::IThreadData* getThreadData() override { return this; }

    std::uint8_t getBlue() override { return blue; }
    std::uint8_t getGreen() override { return green; }
    std::uint8_t getRed() override { return red; }
    const char* getBrand() override { return brand.c_str(); }
    const char* getNumber() override { return number.c_str(); }
    const char* getDescription() override { return description.c_str(); }
    void setBlue(std::uint8_t value) override { blue = value; }
    void setGreen(std::uint8_t value) override { green = value; }
    void setRed(std::uint8_t value) override { red = value; }
    void setBrand(const char* text) override { brand = text != nullptr ? text : ""; }
    void setNumber(const char* text) override { number = text != nullptr ? text : ""; }
    void setDescription(const char* text) override { description = text != nullptr ? text : ""; }

    // A new unlinked layer with this one's thread and copies of its coordinates; shorter when the
    // coordinate pool gives out.
    CStopLayer* clone();
    // Appends a coordinate after last (null: the list is empty); answers it as the new last.
    CStitchCoord* append(CStitchCoord* last, CStitchCoord* coordinate)
    {
        coordinate->next = nullptr;
        if (last == nullptr) {
            first = coordinate;
        } else {
            last->next = coordinate;
        }
        return coordinate;
    }

    CStopLayer* next = nullptr;
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::string brand = "Default";
    std::string number;
    std::string description;
    CStitchCoord* first = nullptr;
};

} // namespace UEPExp
