#pragma once
// Reading an enumeration's value where a text that names nothing must read as missing, so that the
// reader keeps its default rather than taking whatever number the text happens to begin with.
#include <cstdint>

// Only a name, names joined by "|", or a number in a form the writer gives one ("0x" and
// hexadecimal digits, or decimal digits alone). False for any other text, a name the enumeration
// does not have above all, and while no EnumExManager exists.
bool EnumKnownTextToValue(const wchar_t* description, const wchar_t* text, uint32_t& value);
