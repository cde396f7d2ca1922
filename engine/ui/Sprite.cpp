// The sprite registry.
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace bk {

SpriteLibrary::SpriteLibrary(Runtime& runtime) : runtime_(runtime) {}

SpriteId SpriteLibrary::Add(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  if (name.empty()) {
    runtime_.log().Error("sprite without a name ignored");
    return 0;
  }
  // Checked in 64 bits so a huge width times height cannot wrap into a plausible size.
  const int64_t want = static_cast<int64_t>(width) * height * 4;
  if (width <= 0 || height <= 0 || static_cast<int64_t>(rgba.size()) != want) {
    runtime_.log().Error("sprite '" + name + "' ignored: " + std::to_string(width) + "x" + std::to_string(height) +
                         " needs " + std::to_string(want > 0 ? want : 0) + " RGBA bytes, got " +
                         std::to_string(rgba.size()));
    return 0;
  }
  if (auto it = byName_.find(name); it != byName_.end()) {
    Sprite& s = *sprites_[it->second - 1];
    s.width = width;
    s.height = height;
    s.rgba = std::move(rgba);
    ++s.revision;
    return it->second;
  }
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->width = width;
  s->height = height;
  s->rgba = std::move(rgba);
  sprites_.push_back(std::move(s));
  const auto id = static_cast<SpriteId>(sprites_.size());
  byName_.emplace(std::move(name), id);
  return id;
}

SpriteId SpriteLibrary::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? 0 : it->second;
}

const Sprite* SpriteLibrary::Get(SpriteId id) const {
  if (id == 0 || id > sprites_.size()) return nullptr;
  return sprites_[id - 1].get();
}

void SpriteLibrary::ReleasePixels(SpriteId id) {
  if (id == 0 || id > sprites_.size()) return;
  std::vector<uint8_t>().swap(sprites_[id - 1]->rgba);
}

void SpriteLibrary::SetBorder(SpriteId id, int pixels) {
  if (id == 0 || id > sprites_.size()) return;
  Sprite& s = *sprites_[id - 1];
  s.border = std::clamp(pixels, 0, std::min(s.width, s.height) / 2);
}

}  // namespace bk
