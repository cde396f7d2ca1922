// Finds scene objects by script path: "//name" anywhere in the loaded scenes, "//a//b" an
// object named b somewhere under one named a, "//a/b" a direct child. Inactive objects count.
// A '*' in a name stands for any run of characters: "//enmies/*" is every child of enmies,
// "//botEnemy*" every enemy bot.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bk {
class Runtime;
class GameObject;

struct ObjectPath {
  struct Step {
    bool descendant;  // "//" (anywhere below) rather than "/" (direct child)
    std::string name;
  };
  std::vector<Step> steps;

  // Parses a path; returns nullopt (with a reason) for text that is not one.
  static std::optional<ObjectPath> Parse(const std::string& text, std::string* error);
  std::vector<GameObject*> Match(const Runtime& rt) const;
  // A name against one step's pattern ('*' any run of characters).
  static bool NameMatches(const std::string& pattern, const std::string& name);
};

}  // namespace bk
