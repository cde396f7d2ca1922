// Font baking for the UI.
#include "engine/sdl/UiFonts.h"

#include <imgui.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Log.h"

namespace bk::sdl {
namespace {

// Latin with its accents, the punctuation text uses (dashes, quotes, ellipsis), currency,
// arrows, stars and check marks. Other letters draw as '?'; each range grows every bake.
const ImWchar kRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC, 0x2122, 0x2122,
                           0x2190, 0x2193, 0x221E, 0x221E, 0x2605, 0x2606, 0x2713, 0x2714, 0};

// Baked sizes in pixels; text is drawn from the nearest bake at or above its size (scaled
// down), or from the largest scaled up. The atlas holds every bake in both weights, so the
// sizes are a trade between sharp large titles and memory.
constexpr float kBakeSizes[] = {18.f, 36.f, 72.f};
constexpr float kOverlaySize = 15.f;

}  // namespace

std::string FindDejaVuFont(const std::string& file) {
  std::vector<std::string> roots;
  if (const char* dir = std::getenv("BK_FONT_DIR"); dir && *dir) roots.emplace_back(dir);
  const char* xdg = std::getenv("XDG_DATA_DIRS");
  std::stringstream dirs(xdg && *xdg ? xdg : "/usr/local/share:/usr/share");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty()) roots.push_back(d + "/fonts/truetype/dejavu");
  for (const std::string& root : roots) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::path(root) / file;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

bool UiFonts::LoadFile(const std::string& path, std::vector<unsigned char>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return out->size() > 16;
}

void UiFonts::Load(Log& log) {
  ImFontAtlas* atlas = ImGui::GetIO().Fonts;
  regularPath_ = FindDejaVuFont("DejaVuSans.ttf");
  std::string boldPath = FindDejaVuFont("DejaVuSans-Bold.ttf");
  if (regularPath_.empty()) {
    log.Warning("DejaVu Sans not found (install fonts-dejavu-core); UI text uses the built-in font");
    ImFont* f = atlas->AddFontDefault();
    overlay_ = f;
    bakes_ = {{13.f, f, f}};
    return;
  }
  if (boldPath.empty()) boldPath = regularPath_;
  files_.resize(2);
  if (!LoadFile(regularPath_, &files_[0])) files_[0].clear();
  if (!LoadFile(boldPath, &files_[1])) files_[1] = files_[0];
  auto add = [&](int file, float size, ImFontConfig& cfg) -> ImFont* {
    std::vector<unsigned char>& data = files_[file];
    if (data.empty()) return nullptr;
    cfg.FontDataOwnedByAtlas = false;
    return atlas->AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), size, &cfg, kRanges);
  };

  ImFontConfig cfg;
  // Horizontal oversampling only where glyphs are small enough for sub-pixel placement to show.
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  overlay_ = add(0, kOverlaySize, cfg);
  for (float size : kBakeSizes) {
    cfg.OversampleH = size > 20.f ? 1 : 2;
    ImFont* regular = add(0, size, cfg);
    ImFont* bold = add(1, size, cfg);
    if (regular && bold) bakes_.push_back({size, regular, bold});
  }
  if (!overlay_ || bakes_.empty()) {
    log.Warning("DejaVu Sans could not be loaded from " + regularPath_ + "; UI text uses the built-in font");
    atlas->Clear();
    files_.clear();
    ImFont* f = atlas->AddFontDefault();
    overlay_ = f;
    bakes_ = {{13.f, f, f}};
    regularPath_.clear();
  }
}

ImFont* UiFonts::For(float pixelSize, bool bold) const {
  if (bakes_.empty()) return nullptr;
  for (const Bake& b : bakes_)
    if (b.size >= pixelSize * 0.9f) return bold ? b.bold : b.regular;
  return bold ? bakes_.back().bold : bakes_.back().regular;
}

}  // namespace bk::sdl
