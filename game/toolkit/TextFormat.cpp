/*
 * Turns a pattern such as "{0:N0} coins" into text in one pass from left to right. Format copies
 * plain characters, cuts each placeholder into index, alignment and specifier, and hands the
 * argument to FormatOne, which picks a formatter by the type the variant holds. A false from any
 * helper ends the whole call, so the output may then hold the part already built.
 */
#include "game/toolkit/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace Toolkit {

namespace {

bool ParseNumber(std::string_view s, int& out) {
  // Six digits at most keep the value within 999999, so the int cannot overflow; an empty string
  // is not a number.
  if (s.empty() || s.size() > 6) return false;
  out = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

std::string Fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// A comma follows each digit that has a non-zero multiple of three digits after it before the
// point: "-1234567.50" becomes "-1,234,567.50". Sign and fraction are copied as they are.
std::string GroupThousands(const std::string& number) {
  std::size_t start = number[0] == '-' ? 1 : 0;
  std::size_t dot = number.find('.');
  std::size_t intEnd = dot == std::string::npos ? number.size() : dot;
  std::string out = number.substr(0, start);
  for (std::size_t i = start; i < intEnd; ++i) {
    out += number[i];
    std::size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out + number.substr(intEnd);
}

bool FormatNumber(double v, bool integral, std::string_view specifier, std::string& out) {
  if (specifier.empty()) {
    out = integral ? std::to_string(static_cast<int64_t>(v)) : Fixed(v, 6);
    if (!integral) {
      // Shortest form: drop trailing zeros of the fraction.
      while (!out.empty() && out.back() == '0') out.pop_back();
      // The point goes only after its zeros: 2.5 passes from "2.500000" to "2.5", and 3 from "3."
      // to "3". Zeros before the point stay, so 100 keeps both.
      if (!out.empty() && out.back() == '.') out.pop_back();
    }
    return true;
  }
  const char kind = static_cast<char>(specifier[0] & ~0x20);  // upper case
  // -1 means no digits were given: F and N then use two decimals, and D adds no padding.
  int digits = -1;
  if (specifier.size() > 1 && !ParseNumber(specifier.substr(1), digits)) return false;
  switch (kind) {
    case 'F':
      out = Fixed(v, digits < 0 ? 2 : digits);
      return true;
    case 'N':
      out = GroupThousands(Fixed(v, digits < 0 ? 2 : digits));
      return true;
    case 'D': {
      if (!integral) return false;
      // Padding counts digits without the sign, so D3 turns -7 into "-007".
      std::string s = std::to_string(static_cast<int64_t>(std::llabs(static_cast<int64_t>(v))));
      while (static_cast<int>(s.size()) < digits) s = "0" + s;
      out = (v < 0 ? "-" : "") + s;
      return true;
    }
    default:
      return false;
  }
}

bool FormatDurationSpec(FormatDuration d, std::string_view specifier, std::string& out) {
  const auto total = static_cast<int64_t>(std::floor(std::fabs(d.seconds)));
  // Days, hours, minutes, seconds, each without the larger units: 93784 seconds give 1, 2, 3, 4,
  // which the default pattern shows as "02:03:04", leaving the day out.
  const int64_t parts[] = {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
  if (specifier.empty()) specifier = "hh\\:mm\\:ss";
  out.clear();
  for (std::size_t i = 0; i < specifier.size();) {
    char c = specifier[i];
    if (c == '\\') {
      if (i + 1 >= specifier.size()) return false;
      out += specifier[i + 1];
      i += 2;
      continue;
    }
    std::size_t run = 1;
    while (i + run < specifier.size() && specifier[i + run] == c) ++run;
    int index = c == 'd' ? 0 : c == 'h' ? 1 : c == 'm' ? 2 : c == 's' ? 3 : -1;
    // Letters may stand single or doubled; any other character must be escaped with a backslash,
    // even a colon.
    if (index < 0 || run > 2) return false;
    std::string v = std::to_string(parts[index]);
    if (run == 2 && v.size() < 2) v = "0" + v;
    out += v;
    i += run;
  }
  return true;
}

bool FormatOne(const FormatArg& arg, std::string_view specifier, std::string& out) {
  if (const auto* i = std::get_if<int64_t>(&arg)) return FormatNumber(static_cast<double>(*i), true, specifier, out);
  if (const auto* d = std::get_if<double>(&arg)) return FormatNumber(*d, false, specifier, out);
  // Strings ignore their specifier.
  if (const auto* s = std::get_if<std::string>(&arg)) {
    out = *s;
    return true;
  }
  return FormatDurationSpec(std::get<FormatDuration>(arg), specifier, out);
}

}  // namespace

bool TextFormat::Format(std::string_view pattern, std::span<const FormatArg> args, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return false;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) return false;
    std::string_view item = pattern.substr(i + 1, close - i - 1);
    std::string_view specifier;
    // Only the first colon splits, so a duration specifier keeps its own colons. It is cut before
    // the comma is looked for: "{1,-6:F1}" gives specifier "F1", alignment -6 and index 1.
    if (auto colon = item.find(':'); colon != std::string_view::npos) {
      specifier = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    int align = 0;
    if (auto comma = item.find(','); comma != std::string_view::npos) {
      std::string_view a = item.substr(comma + 1);
      bool left = !a.empty() && a[0] == '-';
      if (!ParseNumber(left ? a.substr(1) : a, align)) return false;
      if (left) align = -align;
      item = item.substr(0, comma);
    }
    int index = 0;
    // An empty index fails here too, so "{}" is malformed.
    if (!ParseNumber(item, index) || index >= static_cast<int>(args.size())) return false;
    std::string text;
    if (!FormatOne(args[static_cast<std::size_t>(index)], specifier, text)) return false;
    const std::size_t width = static_cast<std::size_t>(std::abs(align));
    if (text.size() < width) {
      std::string pad(width - text.size(), ' ');
      text = align > 0 ? pad + text : text + pad;
    }
    out += text;
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return true;
}

}  // namespace Toolkit
