#pragma once
// A quick reader for well-formed JSON such as the designer data: it sends the events a full
// parser would (null, boolean, number_integer / number_unsigned / number_float, string, key,
// start/end of objects and arrays) to `sax`, with the same values, and gives up (false) on
// anything else: bad syntax, ill-formed UTF-8, a lone surrogate, a number out of range or
// past its type, a byte-order mark, or `sax` answering false. The caller then parses the
// text again with the full parser, which alone words the faults. Strings, keys and number
// tokens are handed over as views, valid only during the call: into the text where nothing
// is escaped, so that reading allocates nothing per value.
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

template <class Sax>
class JsonFastReader {
 public:
  JsonFastReader(std::string_view text, Sax& sax) : p_(text.data()), end_(text.data() + text.size()), sax_(sax) {}

  bool Read() {
    SkipSpace();
    if (!Value()) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool Value() {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object();
      case '[': return Array();
      case '"': {
        std::string_view s;
        return String(s) && sax_.string(s);
      }
      case 't': return Literal("true") && sax_.boolean(true);
      case 'f': return Literal("false") && sax_.boolean(false);
      case 'n': return Literal("null") && sax_.null();
      default: return Number();
    }
  }

  // Containers nest by recursion here: deeper text is left to the full parser, which does
  // not recurse, so that hostile nesting cannot exhaust the stack.
  static constexpr int MAX_DEPTH = 256;

  bool Object() {
    ++p_;
    if (++depth_ > MAX_DEPTH) return false;
    const bool ok = sax_.start_object(static_cast<std::size_t>(-1)) && Items('}', [this] { return Member(); }) &&
                    sax_.end_object();
    --depth_;
    return ok;
  }

  bool Member() {
    std::string_view key;
    if (p_ == end_ || *p_ != '"' || !String(key) || !sax_.key(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipSpace();
    return Value();
  }

  bool Array() {
    ++p_;
    if (++depth_ > MAX_DEPTH) return false;
    const bool ok = sax_.start_array(static_cast<std::size_t>(-1)) && Items(']', [this] { return Value(); }) &&
                    sax_.end_array();
    --depth_;
    return ok;
  }

  // What follows a container's opening bracket: comma-separated items, then `close`.
  template <class Item>
  bool Items(char close, Item item) {
    SkipSpace();
    if (p_ != end_ && *p_ == close) {
      ++p_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (!item()) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        continue;
      }
      if (*p_ != close) return false;
      ++p_;
      return true;
    }
  }

  // The string at p_: a view into the text, or into `decoded_` when it holds escapes.
  bool String(std::string_view& view) {
    ++p_;
    const char* run = p_;
    const char* const first = p_;
    bool escaped = false;
    std::string& out = decoded_;
    for (;;) {
      while (p_ != end_ && PLAIN[static_cast<unsigned char>(*p_)]) ++p_;  // the run needing nothing
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!Utf8Sequence()) return false;
        continue;
      }
      if (c != '\\') {
        ++p_;
        continue;
      }
      if (!escaped) out.clear();
      escaped = true;
      out.append(run, p_);
      if (++p_ == end_) return false;
      switch (*p_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
          if (!Escaped(out)) return false;
          break;
        default: return false;
      }
      run = ++p_;
    }
    if (escaped) {
      out.append(run, p_);
      view = out;
    } else {
      view = std::string_view(first, static_cast<std::size_t>(p_ - first));
    }
    ++p_;
    return true;
  }

  // Steps over one well-formed multi-byte character (the ranges of RFC 3629).
  bool Utf8Sequence() {
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const auto left = static_cast<std::size_t>(end_ - p_);
    auto in = [&](std::size_t i, unsigned lo, unsigned hi) { return i < left && u[i] >= lo && u[i] <= hi; };
    std::size_t n = 0;
    if (in(0, 0xC2, 0xDF)) {
      n = 2;
    } else if (in(0, 0xE0, 0xE0)) {
      n = in(1, 0xA0, 0xBF) ? 3 : 0;
    } else if (in(0, 0xE1, 0xEC) || in(0, 0xEE, 0xEF)) {
      n = in(1, 0x80, 0xBF) ? 3 : 0;
    } else if (in(0, 0xED, 0xED)) {
      n = in(1, 0x80, 0x9F) ? 3 : 0;
    } else if (in(0, 0xF0, 0xF0)) {
      n = in(1, 0x90, 0xBF) ? 4 : 0;
    } else if (in(0, 0xF1, 0xF3)) {
      n = in(1, 0x80, 0xBF) ? 4 : 0;
    } else if (in(0, 0xF4, 0xF4)) {
      n = in(1, 0x80, 0x8F) ? 4 : 0;
    }
    if (n == 0) return false;
    for (std::size_t i = 1; i < n; ++i) {
      if (!in(i, 0x80, 0xBF)) return false;
    }
    p_ += n;
    return true;
  }

  // After "\u" (p_ on the 'u'): four hex digits, a surrogate pair as two escapes; as UTF-8.
  bool Escaped(std::string& out) {
    uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      uint32_t low = 0;
      if (end_ - p_ < 3 || p_[1] != '\\' || p_[2] != 'u') return false;
      p_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return true;
  }

  // p_ on the 'u' before four hex digits; leaves p_ on the last of them.
  bool Hex4(uint32_t& code) {
    if (end_ - p_ < 5) return false;
    for (int i = 1; i <= 4; ++i) {
      const char h = p_[i];
      code <<= 4;
      if (h >= '0' && h <= '9') {
        code |= static_cast<uint32_t>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        code |= static_cast<uint32_t>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        code |= static_cast<uint32_t>(h - 'A' + 10);
      } else {
        return false;
      }
    }
    p_ += 4;
    return true;
  }

  // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
  bool Number() {
    const char* start = p_;
    bool negative = false, fraction = false;
    if (p_ != end_ && *p_ == '-') {
      negative = true;
      ++p_;
    }
    if (p_ == end_ || !IsDigit(*p_)) return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && *p_ == '.') {
      fraction = true;
      if (++p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      fraction = true;
      if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (!fraction) {
      if (negative) {
        int64_t v = 0;
        if (std::from_chars(start, p_, v).ec != std::errc{}) return false;
        return sax_.number_integer(v);
      }
      uint64_t v = 0;
      if (std::from_chars(start, p_, v).ec != std::errc{}) return false;
      return sax_.number_unsigned(v);
    }
    double d = 0.0;
    auto [at, ec] = std::from_chars(start, p_, d);
    if (ec != std::errc{} || at != p_) return false;
    return sax_.number_float(d, std::string_view(start, static_cast<std::size_t>(p_ - start)));
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Bytes a string takes as they are: printable ASCII but the quote and the backslash.
  static constexpr std::array<bool, 256> PLAIN = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return plain;
  }();

  const char* p_;
  const char* end_;
  Sax& sax_;
  int depth_ = 0;
  std::string decoded_;  // the last string that held escapes
};
