#pragma once
// An address range reserved from the host once and backed page by page: for a store whose blocks
// are found by their offset from one start, so that a link between blocks needs fewer bits than a
// pointer. Reserving costs no memory; committed pages are zero-filled and go back to the host when
// decommitted, after which touching them faults. Thread: any; a page is committed and decommitted
// by one thread at a time (its store's guard).
#include <cstddef>

namespace platform {

// The host's page size: commits and decommits are whole pages of it.
std::size_t hostPageSize() noexcept;

// The start of a range of the size, no page of it usable yet; null when the host refuses it.
void* reserveAddressRange(std::size_t bytes) noexcept;
// Gives the whole range back; its pages need not be decommitted.
void releaseAddressRange(void* start, std::size_t bytes) noexcept;
// Makes the pages from at (page-aligned) readable and writable, zero-filled; false when refused.
bool commitPages(void* at, std::size_t bytes) noexcept;
// Gives the pages' memory back to the host and makes them unusable again.
void decommitPages(void* at, std::size_t bytes) noexcept;

} // namespace platform
