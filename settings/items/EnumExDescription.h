#pragma once
// The description text of an enumeration type, for the settings that store its values by name.
// Each enumeration stored in the settings specialises this with the address of its one static
// description (the enumeration-text service keys its parsed tables by that address).
template <class E> struct EnumExDescription;
