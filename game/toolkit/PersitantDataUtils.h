#pragma once
// The saved record's text form and where its file lives. The file itself is kept by
// SavedRecordFile (recovery, backup, failed writes).
#include <string>
#include <string_view>

#include "engine/data/Json.h"
#include "game/toolkit/SavedRecordReader.h"
#include "game/toolkit/SavedRecordWriter.h"

class PersitantDataUtils {
 public:
  // The application data folder, "/", then subPath.
  static std::string GetFullPersitantPath(std::string_view subPath);

  // Compact JSON, members in declaration order, UTF-8 without byte-order mark.
  template <class T>
  static std::string ToText(T& record) {
    return SavedRecordWriter::Write(record);
  }
  // The same into `out`, reusing its buffer.
  template <class T>
  static void ToText(T& record, std::string& out) {
    SavedRecordWriter::WriteInto(record, out);
  }

  // Parses `text` into a fresh T (which keeps the values the text lacks). On failure `record`
  // is untouched and `error` says where and why.
  template <class T>
  static bool FromText(std::string_view text, T& record, std::string& error) {
    JsonDocument doc;
    if (!doc.Parse(text, error)) return false;
    T fresh{};
    if (!SavedRecordReader::Read(doc.Root(), fresh, error)) return false;
    record = std::move(fresh);
    return true;
  }

  // Deletes the file when it exists; false, logged, when it cannot be deleted.
  static bool RemoveData(std::string_view subPath);
};
