/*
 * Turns label text into styled characters in three passes over one token list. Tokenize cuts the
 * source into tags and text runs, Match pairs openings with closings by index, and Parse walks the
 * tokens with a stack of styles, emitting text in the style on top. Tokens keep byte offsets into
 * the source, so a tag left without a partner can be emitted exactly as written.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <string>

#include "engine/ui/Utf8.h"

namespace {

enum class TagKind { COLOR, SIZE, BOLD, ITALIC };

struct Token {
  std::size_t begin = 0, end = 0;  // bytes of the source, tag brackets included
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::COLOR;
  Color color;
  float size = 0.0f;
  int match = -1;  // index of the paired token; -1 shows the tag as text
};

// Scratch kept between texts: a label that counts up is parsed again every frame.
struct Scratch {
  std::vector<Token> tokens;
  std::vector<StyledChar> styles;
  std::vector<int> open;
};

// Parse and Match share this one instance per thread, so a Parse started inside another on the
// same thread would overwrite its lists.
Scratch& TheScratch() {
  thread_local Scratch scratch;
  return scratch;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Reads "<...>" content into a tag token; false when it is no tag we know.
bool ReadTag(std::string_view body, Token& t) {
  t.closing = !body.empty() && body[0] == '/';
  if (t.closing) body.remove_prefix(1);
  std::string_view name = body, value;
  if (auto eq = body.find('='); eq != std::string_view::npos) {
    name = body.substr(0, eq);
    value = Unquote(body.substr(eq + 1));
  }
  bool hasValue = body.find('=') != std::string_view::npos;
  if (t.closing && hasValue) return false;
  if (name == "b" || name == "i") {
    if (hasValue) return false;
    t.kind = name == "b" ? TagKind::BOLD : TagKind::ITALIC;
    return true;
  }
  if (name == "color") {
    t.kind = TagKind::COLOR;
    if (t.closing) return true;
    if (value.empty() || value[0] != '#') return false;
    auto c = Color::FromHex(value);
    if (!c) return false;
    t.color = *c;
    return true;
  }
  if (name == "size") {
    t.kind = TagKind::SIZE;
    if (t.closing) return true;
    float v = 0.0f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12px".
    if (ec != std::errc() || end != value.data() + value.size() || v <= 0.0f) return false;
    t.size = v;
    return true;
  }
  return false;
}

void Tokenize(std::string_view text, std::vector<Token>& tokens) {
  std::size_t textStart = 0, i = 0;
  auto flushText = [&](std::size_t upTo) {
    if (upTo <= textStart) return;
    Token t;
    t.begin = textStart;
    t.end = upTo;
    tokens.push_back(t);
  };
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i + 1);
    std::size_t nextOpen = text.find('<', i + 1);
    Token t;
    // Another '<' before the '>' rules this one out: in "a<<b>" the first bracket fails because
    // the next opens at 2, before the close at 4, and the scan then finds "<b>" from 2.
    if (close != std::string_view::npos && close < nextOpen && ReadTag(text.substr(i + 1, close - i - 1), t)) {
      flushText(i);
      t.begin = i;
      t.end = close + 1;
      t.isTag = true;
      tokens.push_back(t);
      i = textStart = close + 1;
    } else {
      // textStart stays where it was, so the refused bracket becomes part of the surrounding text
      // run.
      ++i;
    }
  }
  flushText(text.size());
}

// Pairs each closing tag with the nearest open one of its kind. In "<b><i>x</b></i>" the </b>
// takes token 0 and drops the <i> above it, so </i> finds nothing and both italic tags show as
// text. The pairs left are therefore properly nested, which Parse's style stack relies on.
void Match(std::vector<Token>& tokens) {
  std::vector<int>& open = TheScratch().open;
  open.clear();
  for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
    Token& t = tokens[i];
    if (!t.isTag) continue;
    if (!t.closing) {
      open.push_back(i);
      continue;
    }
    for (int k = static_cast<int>(open.size()) - 1; k >= 0; --k) {
      if (tokens[open[k]].kind != t.kind) continue;
      t.match = open[k];
      tokens[open[k]].match = i;
      open.resize(k);  // openings above it stay unmatched: text
      break;
    }
  }
}

void Emit(std::string_view text, std::size_t begin, std::size_t end, const StyledChar& style,
          std::vector<StyledChar>& out) {
  // Cutting the view at the run's end keeps a truncated UTF-8 sequence from taking bytes of the
  // tag that follows.
  std::string_view part = text.substr(0, end);
  for (std::size_t pos = begin; pos < end;) {
    StyledChar c = style;
    c.code = Utf8::Next(part, pos);
    out.push_back(c);
  }
}

}  // namespace

void RichText::Parse(std::string_view text, bool markup, Color baseColor, float baseSize, std::vector<StyledChar>& out) {
  out.clear();
  StyledChar base;
  base.color = baseColor;
  base.size = baseSize;
  if (!markup) {
    Emit(text, 0, text.size(), base, out);
    return;
  }
  std::vector<Token>& tokens = TheScratch().tokens;
  std::vector<StyledChar>& styles = TheScratch().styles;
  tokens.clear();
  // The base style stays at the bottom: each pop answers an earlier push, so back() has an element
  // to return.
  styles.assign(1, base);
  Tokenize(text, tokens);
  Match(tokens);
  for (const Token& t : tokens) {
    if (!t.isTag || t.match < 0) {
      Emit(text, t.begin, t.end, styles.back(), out);
      continue;
    }
    if (t.closing) {
      styles.pop_back();
      continue;
    }
    // Starting from the enclosing style lets nested tags add up: bold inside a colour keeps the
    // colour.
    StyledChar s = styles.back();
    switch (t.kind) {
      case TagKind::COLOR: s.color = t.color; break;
      case TagKind::SIZE: s.size = t.size; break;
      case TagKind::BOLD: s.bold = true; break;
      case TagKind::ITALIC: s.italic = true; break;
    }
    styles.push_back(s);
  }
}

void RichText::Reserve(std::size_t bytes) {
  // A token spans at least one byte and a tag at least three ("<b>").
  Scratch& s = TheScratch();
  s.tokens.reserve(bytes + 1);
  s.styles.reserve(bytes / 3 + 2);
  s.open.reserve(bytes / 3 + 1);
}
