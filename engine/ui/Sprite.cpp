// The sprite registry.
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/scene/Runtime.h"

namespace bk {

// Sprites live in an append-only vector where id n sits at slot n - 1, and the name map leads to
// the same ids, so an id stays good for the library's lifetime. Both ways of adding end in Store,
// which checks the name and size, then overwrites the entry of that name or appends a new one.
// Pixel buffers come and go separately: ReleasePixels empties one and Pixels refills it if the
// sprite has a painter.
SpriteLibrary::SpriteLibrary(Runtime& runtime) : runtime_(runtime) {}

SpriteId SpriteLibrary::Add(std::string name, int width, int height, std::vector<uint8_t> rgba) {
  const int64_t want = static_cast<int64_t>(width) * height * 4;
  // The length is judged only once name and size are plausible; otherwise Store rejects the call
  // with the message that fits.
  if (!name.empty() && width > 0 && height > 0 && static_cast<int64_t>(rgba.size()) != want) {
    runtime_.log().Error("sprite '" + name + "' ignored: " + std::to_string(width) + "x" + std::to_string(height) +
                         " needs " + std::to_string(want) + " RGBA bytes, got " + std::to_string(rgba.size()));
    return 0;
  }
  return Store(std::move(name), width, height, std::move(rgba), nullptr);
}

SpriteId SpriteLibrary::AddPainted(std::string name, int width, int height, SpritePainter paint) {
  if (!paint) {
    runtime_.log().Error("sprite '" + name + "' ignored: nothing paints it");
    return 0;
  }
  return Store(std::move(name), width, height, {}, std::move(paint));
}

SpriteId SpriteLibrary::Store(std::string name, int width, int height, std::vector<uint8_t> rgba, SpritePainter paint) {
  if (name.empty()) {
    runtime_.log().Error("sprite without a name ignored");
    return 0;
  }
  // Checked in 64 bits so a huge width times height cannot wrap into a plausible size.
  const int64_t want = static_cast<int64_t>(width) * height * 4;
  // Exactly 2^31 bytes still passes, for example 32768x16384 at 4 bytes a pixel.
  if (width <= 0 || height <= 0 || want > (int64_t{1} << 31)) {
    runtime_.log().Error("sprite '" + name + "' ignored: " + std::to_string(width) + "x" + std::to_string(height) +
                         " is no size for a picture");
    return 0;
  }
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Written in place, so pointers from Get stay valid. Replacing the painter too keeps old art
    // from being repainted over a plain picture.
    Sprite& s = *sprites_[it->second - 1];
    s.width = width;
    s.height = height;
    s.rgba = std::move(rgba);
    s.paint = std::move(paint);
    ++s.revision;
    return it->second;
  }
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->width = width;
  s->height = height;
  s->rgba = std::move(rgba);
  s->paint = std::move(paint);
  sprites_.push_back(std::move(s));
  // Taken after the push, so the first sprite gets 1 and 0 stays free to mean none.
  const auto id = static_cast<SpriteId>(sprites_.size());
  byName_.emplace(std::move(name), id);
  return id;
}

const std::vector<uint8_t>& SpriteLibrary::Pixels(SpriteId id) {
  static const std::vector<uint8_t> kNone;
  if (id == 0 || id > sprites_.size()) return kNone;
  Sprite& s = *sprites_[id - 1];
  // The painted result is kept, so the painter runs again only after the buffer has been emptied.
  if (s.rgba.empty() && s.paint) {
    std::vector<uint8_t> px = s.paint();
    const size_t want = static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
    if (px.size() == want) {
      s.rgba = std::move(px);
    } else {
      runtime_.log().Error("sprite '" + s.name + "' painted " + std::to_string(px.size()) + " bytes, not " +
                           std::to_string(want) + "; it stays blank");
      // Dropping the painter keeps later calls from repeating the failed work and the log line.
      s.paint = nullptr;
    }
  }
  return s.rgba;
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
  // Swapping with a temporary gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(sprites_[id - 1]->rgba);
}

void SpriteLibrary::SetBorder(SpriteId id, int pixels) {
  if (id == 0 || id > sprites_.size()) return;
  Sprite& s = *sprites_[id - 1];
  // Opposite borders can't overlap: a 10x7 sprite allows at most 3.
  s.border = std::clamp(pixels, 0, std::min(s.width, s.height) / 2);
}

}  // namespace bk
