// The number text format every game shows: floats in the general format with up to seven
// significant digits and no decimal point for whole values (12, 12.5, 1055, 0.5, 2.25;
// from 10^7 on in exponent form, 1.234568E+07); integers as plain decimal.
#pragma once

#include <string>

namespace pa {

std::string formatNumber(float value);
std::string formatNumber(int value);

}  // namespace pa
