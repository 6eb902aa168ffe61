#pragma once
// The six kinds of operating item, which differ only in type name and item type: binary (0),
// floating (1) and round (2, a cyclic value in [0, 1) such as a rotor's position), each as an
// input and an output item. Header-only: each is two one-line answers.
#include "emulator/PFE/CInputItem.h"
#include "emulator/PFE/COutputItem.h"

#include <cstdint>

namespace PFE {

class CBinaryInputItem : public CInputItem {
public:
    const char* getName() const override { return "BinaryInputItem"; }
    std::uint32_t getItemType() const override { return 0; }
};

class CBinaryOutputItem : public COutputItem {
public:
    const char* getName() const override { return "BinaryOutputItem"; }
    std::uint32_t getItemType() const override { return 0; }
};

class CFloatingInputItem : public CInputItem {
public:
    const char* getName() const override { return "FloatingInputItem"; }
    std::uint32_t getItemType() const override { return 1; }
};

class CFloatingOutputItem : public COutputItem {
public:
    const char* getName() const override { return "FloatingOutputItem"; }
    std::uint32_t getItemType() const override { return 1; }
};

class CRoundInputItem : public CInputItem {
public:
    const char* getName() const override { return "RoundInputItem"; }
    std::uint32_t getItemType() const override { return 2; }
};

class CRoundOutputItem : public COutputItem {
public:
    const char* getName() const override { return "RoundOutputItem"; }
    std::uint32_t getItemType() const override { return 2; }
};

} // namespace PFE
