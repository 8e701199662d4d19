// Markup tags: start, end and empty tags with quoted attribute values.
#pragma once

namespace tivrel::segment {

// At a '<' inside a text that ends at aTextEnd: the end of the tag that
// starts there, or aStart when none does.
const char16_t* ScanTag(const char16_t* aStart, const char16_t* aTextEnd);

}  // namespace tivrel::segment
