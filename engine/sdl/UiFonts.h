// The UI's fonts in Dear ImGui's atlas: DejaVu Sans regular and bold baked at a few sizes;
// text picks the nearest bake at or above its pixel size and is scaled down from it.
#pragma once

#include <string>
#include <vector>

struct ImFont;

namespace bk {
class Log;
}

namespace bk::sdl {

class UiFonts {
 public:
  // Adds the fonts to the current ImGui context's atlas (before its texture is built). A
  // missing font file falls back to ImGui's built-in font, logged.
  void Load(Log& log);

  ImFont* For(float pixelSize, bool bold) const;
  ImFont* overlay() const { return overlay_; }  // the developer overlay's font (also ImGui's default)

  // Where DejaVuSans.ttf was found (empty when the built-in font is used).
  const std::string& regularPath() const { return regularPath_; }
  // The font files, once the atlas no longer needs them (after its texture is made and
  // ImFontAtlas::ClearInputData).
  void ReleaseFiles() { files_.clear(); }

 private:
  struct Bake {
    float size;
    ImFont* regular;
    ImFont* bold;
  };
  // Each file read once and shared by all its bakes (ImGui would copy it per bake).
  bool LoadFile(const std::string& path, std::vector<unsigned char>* out);
  std::vector<std::vector<unsigned char>> files_;
  std::vector<Bake> bakes_;  // ascending size
  ImFont* overlay_ = nullptr;
  std::string regularPath_;
};

// The first existing "fonts/truetype/dejavu/<file>" under $BK_FONT_DIR, $XDG_DATA_DIRS
// (default /usr/local/share:/usr/share); empty when there is none.
std::string FindDejaVuFont(const std::string& file);

}  // namespace bk::sdl
