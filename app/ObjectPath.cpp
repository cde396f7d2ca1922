// Path matching over the loaded scenes.
#include "app/ObjectPath.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Runtime.h"

namespace bk {

// Turns a script path into a list of steps and walks them over the loaded scenes. Parse cuts the
// text at the slashes and notes whether one or two came before each name. Match collects the
// objects that fit the first step, then replaces that set step by step with fitting children or
// descendants. NameMatches settles every name comparison, and objects pending destruction are
// passed over.
std::optional<ObjectPath> ObjectPath::Parse(const std::string& text, std::string* error) {
  if (text.rfind("//", 0) != 0) {
    if (error) *error = "a path starts with // (got '" + text + "')";
    return std::nullopt;
  }
  ObjectPath path;
  size_t i = 0;
  while (i < text.size()) {
    bool descendant = false;
    // Tested before the single slash, which would also accept "//" and then find an empty name.
    // "//a/b" gives {true, "a"} and {false, "b"}; "//a/" and "///a" fail on an empty name.
    if (text.compare(i, 2, "//") == 0) {
      descendant = true;
      i += 2;
    } else if (text[i] == '/') {
      i += 1;
    }
    size_t end = text.find('/', i);
    if (end == std::string::npos) end = text.size();
    std::string name = text.substr(i, end - i);
    if (name.empty()) {
      if (error) *error = "empty name in path '" + text + "'";
      return std::nullopt;
    }
    path.steps.push_back({descendant, std::move(name)});
    i = end;
  }
  if (path.steps.empty()) {
    if (error) *error = "empty path";
    return std::nullopt;
  }
  return path;
}

bool ObjectPath::NameMatches(const std::string& pattern, const std::string& name) {
  if (pattern.find('*') == std::string::npos) return pattern == name;
  // '*' stands for any run of characters (none included); the rest must match exactly.
  size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && pattern[p] == name[n]) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // The last star swallows one more character and matching restarts behind it. "*ab" on "aab":
      // the star first takes nothing, "b" fails against the second "a", then the star takes one
      // "a" and "ab" fits.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

namespace {
void CollectDescendants(GameObject* root, const std::string& name, std::vector<GameObject*>& out) {
  for (GameObject* c : root->children()) {
    // Skips the whole subtree, not just the object itself.
    if (c->pendingDestroy()) continue;
    if (ObjectPath::NameMatches(name, c->name)) out.push_back(c);
    CollectDescendants(c, name, out);
  }
}
}  // namespace

std::vector<GameObject*> ObjectPath::Match(const Runtime& rt) const {
  std::vector<GameObject*> current;
  // First step: anywhere in the loaded scenes (a "//" start), in creation order.
  for (Scene* s : rt.LoadedScenes())
    for (auto& o : s->Objects())
      if (!o->pendingDestroy() && NameMatches(steps[0].name, o->name)) current.push_back(o.get());
  for (size_t k = 1; k < steps.size() && !current.empty(); ++k) {
    std::vector<GameObject*> next;
    for (GameObject* at : current) {
      if (steps[k].descendant) {
        CollectDescendants(at, steps[k].name, next);
      } else {
        for (GameObject* c : at->children())
          if (!c->pendingDestroy() && NameMatches(steps[k].name, c->name)) next.push_back(c);
      }
    }
    // An object under two matching ancestors is still one object.
    std::vector<GameObject*> unique;
    // The set only tests membership; the vector keeps the order in which objects were first found.
    std::unordered_set<GameObject*> seen;
    for (GameObject* o : next)
      if (seen.insert(o).second) unique.push_back(o);
    current = std::move(unique);
  }
  return current;
}

}  // namespace bk
