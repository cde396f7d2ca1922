// Read-outs that higher layers add to the F1 developer overlay without the overlay knowing
// them: each section is a title and a function giving its lines, asked only while drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bk {

class Runtime;

class DevStatus {
 public:
  using Lines = std::function<std::vector<std::string>()>;
  explicit DevStatus(Runtime&) {}

  // Returns a token for Remove. Main thread.
  int Add(std::string title, Lines lines) {
    sections_.push_back({++lastToken_, std::move(title), std::move(lines)});
    return lastToken_;
  }
  void Remove(int token) {
    std::erase_if(sections_, [token](const Section& s) { return s.token == token; });
  }

  struct Section {
    int token;
    std::string title;
    Lines lines;
  };
  const std::vector<Section>& Sections() const { return sections_; }

 private:
  std::vector<Section> sections_;
  int lastToken_ = 0;
};

}  // namespace bk
