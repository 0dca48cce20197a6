#pragma once

// The recipe web site as the recipe texts name it. The text block carries the host in its id
// label and the address in its last line, and the reader of such blocks looks for the same
// texts, so both sides take them from here.
namespace panlark
{

inline constexpr const char* kRecipeSiteHost = "www.panlark.example";
inline constexpr const char* kRecipeSiteAddress = "http://www.panlark.example";

} // namespace panlark
