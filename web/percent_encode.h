// Percent-encoding of bytes, the one spelling of it: every byte the caller does not count as
// safe becomes "%" and two upper-case hexadecimal digits.
#pragma once

#include <string>
#include <string_view>

std::string PercentEncode(std::string_view bytes, bool (*is_safe)(unsigned char byte));

// What each use keeps as it is:
// ASCII letters, digits, "-" and ".": a keyword or a query value.
bool IsLetterDigitDashOrDot(unsigned char byte);
// Those and "_" and "~", the unreserved bytes of a URL: an id appended to a link.
bool IsUnreserved(unsigned char byte);
// The unreserved bytes and "/": the path of a file: URL.
bool IsUnreservedOrSlash(unsigned char byte);
// Every byte but the ASCII controls, the space and DEL: a request target as it goes on the wire.
bool IsNoControlOrSpace(unsigned char byte);
