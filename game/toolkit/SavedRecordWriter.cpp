#include "game/toolkit/SavedRecordWriter.h"

#include <cstdio>

#include "engine/ui/Utf8.h"

void SavedRecordWriter::String(std::string_view s) {
  out_ += '"';
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      // The reader refuses ill-formed UTF-8, so each byte that does not start a well-formed
      // sequence is written as U+FFFD: a record written can always be read back.
      const std::size_t start = i;
      Utf8::Next(s, i);
      if (i - start == 1) {
        out_ += "\xEF\xBF\xBD";
      } else {
        out_.append(s.substr(start, i - start));
      }
      continue;
    }
    ++i;
    switch (c) {
      case '"':
        out_ += "\\\"";
        break;
      case '\\':
        out_ += "\\\\";
        break;
      case '\b':
        out_ += "\\b";
        break;
      case '\f':
        out_ += "\\f";
        break;
      case '\n':
        out_ += "\\n";
        break;
      case '\r':
        out_ += "\\r";
        break;
      case '\t':
        out_ += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
          out_ += buf;
        } else {
          out_ += c;
        }
    }
  }
  out_ += '"';
}
