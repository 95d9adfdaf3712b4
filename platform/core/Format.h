// The number text format every game shows: floats in the general format with up to seven
// significant digits and no decimal point for whole values (12, 12.5, 1055, 0.5, 2.25;
// from 10^7 on in exponent form, 1.234568E+07); integers as plain decimal.
#pragma once

#include <string>
#include <string_view>

namespace pa {

std::string formatNumber(float value);
std::string formatNumber(int value);

// A fixed text and a number after it ("You have $" and 2.5 give "You have $2.5").
std::string prefixedNumber(std::string_view prefix, float value);
std::string prefixedNumber(std::string_view prefix, int value);

}  // namespace pa
