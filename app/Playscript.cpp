// Tokenising playscript lines.
#include "app/Playscript.h"

#include <sstream>

namespace bk {

// Splits playscript text into numbered lines of words. ParseScript passes each line through
// SplitWords and carries on after a malformed one, keeping only the first error, so callers must
// look at the error before using the lines.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else if (c == '\\' && quote == '"' && i + 1 < line.size()) {
        word += line[++i];
      } else {
        word += c;
      }
      continue;
    }
    // Only at the start of a word: a#b stays one word.
    if (c == '#' && !inWord) break;  // comment to end of line
    if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) {
        words.push_back(word);
        word.clear();
        inWord = false;
      }
      continue;
    }
    // Set before the quote is examined, so that "" yields an empty word instead of nothing.
    inWord = true;
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else {
      word += c;
    }
  }
  if (quote) {
    if (error) *error = std::string("unterminated ") + quote + " quote";
    return std::nullopt;
  }
  if (inWord) words.push_back(word);
  return words;
}

ParsedScript ParseScript(const std::string& text) {
  ParsedScript out;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string err;
    auto words = SplitWords(line, &err);
    if (!words) {
      if (out.error.empty()) {
        out.error = err;
        out.errorLine = number;
      }
      continue;
    }
    // Blank and comment lines are dropped but already counted, so the numbers match the file.
    if (words->empty()) continue;
    out.lines.push_back({number, line, std::move(*words)});
  }
  return out;
}

}  // namespace bk
