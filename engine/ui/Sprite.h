// Pictures the UI shows, by id and by unique name. Whoever generates the art adds it here; the
// renderer uploads each sprite once and again whenever its revision changes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace bk {

class Runtime;

using SpriteId = uint32_t;  // 0 = none
// Paints a sprite's pixels (width * height * 4 bytes) when they are first needed.
using SpritePainter = std::function<std::vector<uint8_t>()>;

struct Sprite {
  std::string name;
  int width = 0;   // pixels
  int height = 0;  // pixels
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom; empty once uploaded
                              // and, for a painted sprite, until its pixels are first asked for
  SpritePainter paint;        // how a sprite added by AddPainted draws itself again
  int revision = 0;           // bumped each time the pixels are replaced under the same name
  // Pixels at each edge kept at their size when the sprite is stretched (rounded corners):
  // a simple image of a sprite with a border draws nine-sliced. 0 stretches it whole.
  int border = 0;
};

// One per runtime: rt.Service<SpriteLibrary>().
class SpriteLibrary {
 public:
  explicit SpriteLibrary(Runtime& runtime);

  // Adds a picture; adding a name again replaces its pixels and keeps its id, so art rebuilt
  // on a scene reload does not pile up. Returns 0 (and logs) for an empty name, a size that
  // is not positive, or a pixel buffer of the wrong length.
  SpriteId Add(std::string name, int width, int height, std::vector<uint8_t> rgba);
  // Adds a picture painted when its pixels are first asked for (Pixels, as the renderer does
  // the first time it shows it): art a run never shows, and every picture of a headless run,
  // costs neither the time nor the memory. Same rules as Add; a null painter returns 0.
  SpriteId AddPainted(std::string name, int width, int height, SpritePainter paint);
  // A sprite's pixels, painted first when they are not there and it can paint itself; empty
  // for 0, an unknown id, a released plain sprite, or a painter that gave the wrong size.
  const std::vector<uint8_t>& Pixels(SpriteId id);
  SpriteId Find(const std::string& name) const;  // 0 when unknown
  const Sprite* Get(SpriteId id) const;          // null for 0 or an unknown id
  // Sets a sprite's nine-slice border (clamped to half its smaller side); ignored for 0 or an
  // unknown id.
  void SetBorder(SpriteId id, int pixels);
  // Drops a sprite's pixels once the renderer has uploaded them; its name, size and border
  // stay. Code that reads pixels (art made from other art) asks Pixels, which paints a
  // painted sprite again; a plain one stays empty.
  void ReleasePixels(SpriteId id);
  size_t Count() const { return sprites_.size(); }

 private:
  SpriteId Store(std::string name, int width, int height, std::vector<uint8_t> rgba, SpritePainter paint);

  Runtime& runtime_;
  std::vector<std::unique_ptr<Sprite>> sprites_;  // id - 1; pointers stay valid as it grows
  std::unordered_map<std::string, SpriteId> byName_;
};

}  // namespace bk
