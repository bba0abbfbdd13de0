// Percent-encoding of bytes, the one spelling of it: every byte the caller does not count as
// safe becomes "%" and two upper-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

std::string PercentEncode(std::string_view bytes, bool (*is_safe)(unsigned char byte));

// ASCII letters, digits, "-" and ".": what a keyword or a query value keeps as it is.
bool IsLetterDigitDashOrDot(unsigned char byte);
