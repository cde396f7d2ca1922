// Share sheet overlay.
#include "engine/sdl/ShareSheet.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/sdl/DesktopPlatform.h"

namespace bk::sdl {

// Draws the shared intent the platform currently holds, or nothing when there is none. A dimming
// rectangle goes on the background list, a centred window above it, and closing is passed back to
// the platform.
void ShareSheet::Draw(DesktopPlatform& platform, float width, float height) {
  const ShareIntent* share = platform.shownShare();
  if (!share) return;
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 140));
  const float w = std::min(560.f, width * 0.9f);
  ImGui::SetNextWindowPos(ImVec2(width * 0.5f, height * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
  ImGui::SetNextWindowSize(ImVec2(w, 0), ImGuiCond_Always);
  // ImGui takes the window's identity from "###share" alone, so a different chooser title still
  // means the same window.
  const std::string title = (share->chooserTitle.empty() ? std::string("Share") : share->chooserTitle) + "###share";
  bool open = true;
  ImGui::SetNextWindowFocus();
  if (ImGui::Begin(title.c_str(), &open,
                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                       ImGuiWindowFlags_AlwaysAutoResize)) {
    if (!share->subject.empty()) {
      // Passing the text through "%s" keeps a percent sign in it from being read as a format.
      ImGui::TextWrapped("%s", share->subject.c_str());
      ImGui::Separator();
    }
    ImGui::TextWrapped("%s", share->text.c_str());
    ImGui::Spacing();
    ImGui::TextDisabled("%s  (%s)", share->action.c_str(), share->type.c_str());
    ImGui::Spacing();
    if (ImGui::Button("Copy text")) SDL_SetClipboardText(share->text.c_str());
    ImGui::SameLine();
    if (ImGui::Button("Close")) open = false;
  }
  // Needed even when Begin returns false.
  ImGui::End();
  // Both ways of closing end here, after the last use of `share`.
  if (!open) platform.CloseShareSheet();
}

}  // namespace bk::sdl
