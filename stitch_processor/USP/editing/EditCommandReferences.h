#pragma once
// Package-internal: the reference slots of a segment as the reference edit commands address them
// by name: "Offset X", "Extent X", "Extent Y"; any other name addresses the property references.
#include "stitch_processor/USP/elements/UspForward.h"

#include <cstdint>
#include <string>

namespace USP::editrefs {

// Whether the name is one of the three fixed slots.
bool isSlotName(const std::string& name);
// The operand of the slot; null for another name.
OperandPtr getSlot(AElement& segment, const std::string& name);
// Sets the operand (may be null) into the slot; nothing for another name.
void setSlot(AElement& segment, const std::string& name, const OperandPtr& operand);
// The id of the parameter the operand refers to; -1 when it refers to none.
std::int32_t referredId(const OperandPtr& operand);
// Stores the property reference of the id.
void setPropertyReference(AElement& segment, std::int32_t id, const OperandPtr& operand);
// Puts the operand back: into the slot of the name, or for another name as the property reference
// of the parameter it refers to. False, with nothing changed, when for another name the operand
// is no property operation or refers to no parameter.
bool restore(AElement& segment, const std::string& name, const OperandPtr& operand);

} // namespace USP::editrefs
