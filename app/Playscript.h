// Playscript text: one command a line, '#' starts a comment, arguments split like a shell's
// (single or double quotes group words; backslash escapes the next character).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bk {

struct ScriptLine {
  int number = 0;  // 1-based line in the file
  std::string text;
  std::vector<std::string> args;  // args[0] is the command
};

// Splits one line into words; nullopt with a reason for an unterminated quote.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string* error);

struct ParsedScript {
  std::vector<ScriptLine> lines;  // non-empty, non-comment lines
  std::string error;              // first malformed line, if any
  int errorLine = 0;
};
ParsedScript ParseScript(const std::string& text);

}  // namespace bk
