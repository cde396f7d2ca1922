// Developer overlay widgets.
#include "engine/sdl/DevOverlay.h"

#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/DevStatus.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/TimeScaleOwner.h"
#include "engine/sdl/FrameTimes.h"
#include "engine/store/ProfileStore.h"

namespace bk::sdl {
namespace {

// The frame budgets the graph is read against, ms: a 60 Hz and a 30 Hz display.
constexpr float kBudget60 = 1000.f / 60.f;
constexpr float kBudget30 = 1000.f / 30.f;
constexpr float kGraphTop = 50.f;  // ms at the top of the graph; longer frames clip there

const ImVec4 kGreen{0.36f, 0.82f, 0.38f, 1.f};
const ImVec4 kAmber{1.f, 0.70f, 0.18f, 1.f};
const ImVec4 kRed{0.96f, 0.30f, 0.26f, 1.f};

ImVec4 BudgetColour(float ms) { return ms < kBudget60 ? kGreen : ms < kBudget30 ? kAmber : kRed; }

// The last few hundred frames as bars on a fixed scale, coloured by the budget each one kept,
// with the two budget lines labelled, over a dark plate so it reads on any scene.
void FrameGraph(const FrameTimes& frames) {
  const std::vector<float> v = frames.Values();
  const float now = v.empty() ? 0.f : v.back();
  ImGui::TextUnformatted("frame");
  ImGui::SameLine();
  ImGui::TextColored(BudgetColour(now), "now %.1f ms", now);
  ImGui::SameLine();
  ImGui::TextColored(BudgetColour(frames.Percentile(50)), "  median %.1f ms", frames.Percentile(50));
  ImGui::SameLine();
  ImGui::TextColored(BudgetColour(frames.Percentile(99)), "  p99 %.1f ms", frames.Percentile(99));

  const float font = ImGui::GetFontSize();
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const ImVec2 size(std::max(ImGui::GetContentRegionAvail().x, 10.f * font), 7.f * font);
  ImGui::Dummy(size);
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 end(at.x + size.x, at.y + size.y);
  draw->AddRectFilled(at, end, IM_COL32(8, 9, 12, 255), 3.f);
  auto yOf = [&](float ms) { return end.y - std::clamp(ms / kGraphTop, 0.f, 1.f) * size.y; };

  // One bar a frame slot, the newest at the right; the kept frames fill from the left until
  // the ring is full.
  const size_t slots = std::max<size_t>(frames.capacity(), 1);
  const float w = size.x / static_cast<float>(slots);
  for (size_t i = 0; i < v.size(); ++i) {
    const float x0 = at.x + static_cast<float>(slots - v.size() + i) * w;
    draw->AddRectFilled(ImVec2(x0, std::min(yOf(v[i]), end.y - 1.f)), ImVec2(x0 + std::max(w - 0.5f, 1.f), end.y),
                        ImGui::ColorConvertFloat4ToU32(BudgetColour(v[i])));
  }
  // The budget lines and their labels, on small plates of their own so a bar never hides one.
  for (const auto& [ms, label, colour] : {std::tuple{kBudget60, "16.7 ms  60 fps", kGreen},
                                          std::tuple{kBudget30, "33.3 ms  30 fps", kAmber}}) {
    const float y = yOf(ms);
    draw->AddLine(ImVec2(at.x, y), ImVec2(end.x, y), ImGui::ColorConvertFloat4ToU32(ImVec4(colour.x, colour.y, colour.z, 0.8f)), 1.f);
    const ImVec2 text = ImGui::CalcTextSize(label);
    const ImVec2 t0(at.x + 4.f, y - text.y - 2.f);
    draw->AddRectFilled(ImVec2(t0.x - 2.f, t0.y), ImVec2(t0.x + text.x + 2.f, t0.y + text.y), IM_COL32(8, 9, 12, 210), 2.f);
    draw->AddText(t0, ImGui::ColorConvertFloat4ToU32(colour), label);
  }
  char top[32];
  std::snprintf(top, sizeof top, "%.0f ms", static_cast<double>(kGraphTop));
  draw->AddText(ImVec2(end.x - ImGui::CalcTextSize(top).x - 4.f, at.y + 2.f), IM_COL32(150, 155, 165, 255), top);
}

}  // namespace

// Draws a developer window over the running game: timings, a time scale slider, the object tree
// and the stored profile values. Draw reads the runtime afresh on each call and keeps no copy of
// the world; Tree recurses through the children of each root. Edits go through SetActive and
// SetTimeScale, so the engine's own rules apply to them.
void DevOverlay::Tree(GameObject& o) {
  // The object's address sets the ID scope, which lets all rows share the labels "##active" and
  // "##node".
  ImGui::PushID(&o);
  bool active = o.activeSelf();
  if (ImGui::Checkbox("##active", &active)) o.SetActive(active);
  ImGui::SameLine();
  const ImGuiTreeNodeFlags flags = o.children().empty() ? ImGuiTreeNodeFlags_Leaf : 0;
  // Objects inactive through a parent are greyed.
  if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  const bool open = ImGui::TreeNodeEx("##node", flags, "%s  [%s, layer %d, %zu comp]", o.name.c_str(), o.tag.c_str(),
                                      o.layer, o.components().size());
  if (!o.activeInHierarchy()) ImGui::PopStyleColor();
  if (open) {
    for (GameObject* child : o.children()) Tree(*child);
    // Needed for leaves too, since an open node pushes a level even without children.
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void DevOverlay::Draw(Runtime& rt, const OverlayStats& stats) {
  if (!visible) return;
  ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
  // Sized in lines of text, so a larger overlay font (a high-density screen) keeps the layout.
  const float font = ImGui::GetFontSize();
  ImGui::SetNextWindowSize(ImVec2(38.f * font, 44.f * font), ImGuiCond_FirstUseEver);
  // Nearly opaque and dark: the read-outs sit over whatever the scene draws.
  ImGui::SetNextWindowBgAlpha(0.94f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0.06f, 0.07f, 0.09f, 1.f));
  const bool open = ImGui::Begin("Developer (F1)", &visible);
  ImGui::PopStyleColor();
  if (!open) {
    ImGui::End();
    return;
  }
  if (stats.frame) FrameGraph(*stats.frame);
  if (stats.render) ImGui::Text("render median %.2f ms", stats.render->Percentile(50));
  ImGui::Text("draws %d  culled %d  ui images %d  texts %d", stats.drawCalls, stats.culled, stats.uiImages,
              stats.uiTexts);
  ImGui::Text("audio %s, %d channels playing", stats.audioDriver, stats.audioChannels);
  ImGui::Separator();
  ImGui::Text("scene '%s'  frame %lld  time %.2f s", rt.ActiveSceneName().c_str(),
              static_cast<long long>(rt.time.frameCount), rt.time.time);
  float scale = rt.time.timeScale;
  if (ImGui::SliderFloat("time scale", &scale, 0.f, 2.f, "%.2f")) rt.Service<TimeScaleOwner>().Request("developer", scale);

  if (ImGui::CollapsingHeader("Scene tree", ImGuiTreeNodeFlags_DefaultOpen)) {
    for (Scene* scene : rt.LoadedScenes()) {
      if (ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "%s (%zu objects)",
                            scene->name().empty() ? "(no scene)" : scene->name().c_str(), scene->Objects().size())) {
        for (const auto& o : scene->Objects())
          if (!o->parent() && !o->pendingDestroy()) Tree(*o);
        ImGui::TreePop();
      }
    }
  }
  if (const DevStatus* status = rt.FindService<DevStatus>())
    for (const DevStatus::Section& section : status->Sections())
      if (ImGui::CollapsingHeader(section.title.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
        for (const std::string& line : section.lines()) ImGui::TextUnformatted(line.c_str());
  if (ImGui::CollapsingHeader("Profile store")) {
    ProfileStore& store = *rt.store();
    if (!store.Persistent()) ImGui::TextDisabled("memory only: nothing is saved in this run");
    if (ImGui::BeginTable("store", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_Borders | ImGuiTableFlags_Resizable)) {
      for (const std::string& key : store.Keys()) {
        ImGui::TableNextRow();
        ImGui::TableSetColumnIndex(0);
        ImGui::TextUnformatted(key.c_str());
        ImGui::TableSetColumnIndex(1);
        if (auto v = store.Find(key)) {
          if (v->kind == StoreValue::Kind::Int) ImGui::Text("%d", v->i);
          else if (v->kind == StoreValue::Kind::Float) ImGui::Text("%g", static_cast<double>(v->f));
          else ImGui::Text("\"%s\"", v->s.c_str());
        }
      }
      ImGui::EndTable();
    }
  }
  ImGui::End();
}

}  // namespace bk::sdl
