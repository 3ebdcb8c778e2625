// Fields and numbers of the text model formats, taken in place from a line
// (no copy of a field is made: the loaders run near the speed of reading
// the file).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace model_text {

// The first field of text up to sep; rest takes what follows the separator
// that ends it. Only separators before the last character count. Runs of
// separators are not merged: a field after a double separator keeps one
// leading separator, and a text whose only separator is its first
// character gives an empty field.
inline std::string_view Field(std::string_view text, char sep, std::string_view& rest) {
  const size_t last = text.size() > 0 ? text.size() - 1 : 0;  // positions that count: < last
  size_t at = 0;
  while (at < last && text[at] != sep) at++;
  if (at >= last) {
    rest = {};
    return text;
  }
  if (at == 0) {
    size_t next = 1;
    while (next < last && text[next] != sep) next++;
    if (next >= last) {
      rest = text.substr(1);
      return {};
    }
    at = next;
  }
  rest = text.substr(at + 1);
  return text.substr(0, at);
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number at the start of text, after leading blanks, up to the first
// character that is not part of it; 0 when there is none.
inline float ToFloat(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsBlank(*p)) p++;
  const char* start = p;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  uint64_t mantissa = 0;
  int digits = 0, exponent = 0;
  bool any = false;
  for (; p < end && IsDigit(*p); p++, any = true) {
    if (digits < 19) {
      mantissa = mantissa * 10 + uint64_t(*p - '0');
      digits += mantissa != 0;
    } else {
      exponent++;
    }
  }
  if (p < end && *p == '.') {
    for (p++; p < end && IsDigit(*p); p++, any = true) {
      if (digits < 19) {
        mantissa = mantissa * 10 + uint64_t(*p - '0');
        digits += mantissa != 0;
        exponent--;
      }
    }
  }
  if (!any) return 0.0f;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool expNegative = false;
    if (q < end && (*q == '-' || *q == '+')) expNegative = *q++ == '-';
    if (q < end && IsDigit(*q)) {
      int e = 0;
      for (; q < end && IsDigit(*q); q++) e = e < 100000 ? e * 10 + (*q - '0') : e;
      exponent += expNegative ? -e : e;
      p = q;
    }
  }
  // Exact powers of ten and a mantissa below 2^53 give the correctly rounded
  // double in one step; anything else goes to the C library.
  static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double value;
  if (mantissa < (uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
    value = double(mantissa);
    value = exponent < 0 ? value / kPow10[-exponent] : value * kPow10[exponent];
    if (negative) value = -value;
  } else {
    const std::string copy(start, size_t(p - start));
    value = std::strtod(copy.c_str(), nullptr);
  }
  return float(value);
}

// The whole number at the start of text, after leading blanks; 0 when there
// are no digits. Values beyond the int range are held at its ends.
inline int ToInt(std::string_view text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && IsBlank(*p)) p++;
  bool negative = false;
  if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
  int64_t value = 0;
  for (; p < end && IsDigit(*p); p++) {
    if (value <= INT32_MAX) value = value * 10 + (*p - '0');
  }
  if (negative) value = -value;
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int(value);
}

}  // namespace model_text
