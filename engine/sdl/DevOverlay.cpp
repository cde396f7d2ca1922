// Developer overlay widgets.
#include "engine/sdl/DevOverlay.h"

#include <imgui.h>

#include <string>

#include "engine/core/DevStatus.h"
#include "engine/scene/Runtime.h"
#include "engine/sdl/FrameTimes.h"
#include "engine/store/ProfileStore.h"

namespace bk::sdl {

void DevOverlay::Tree(GameObject& o) {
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
    ImGui::TreePop();
  }
  ImGui::PopID();
}

void DevOverlay::Draw(Runtime& rt, const OverlayStats& stats) {
  if (!visible) return;
  ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(460, 560), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Developer (F1)", &visible)) {
    ImGui::End();
    return;
  }
  if (stats.frame) {
    const std::vector<float> v = stats.frame->Values();
    ImGui::Text("frame  median %.2f ms   p99 %.2f ms", stats.frame->Percentile(50), stats.frame->Percentile(99));
    if (!v.empty()) ImGui::PlotLines("##frames", v.data(), static_cast<int>(v.size()), 0, nullptr, 0.f, 33.f, ImVec2(-1, 50));
  }
  if (stats.render) ImGui::Text("render median %.2f ms", stats.render->Percentile(50));
  ImGui::Text("draws %d  culled %d  ui images %d  texts %d", stats.drawCalls, stats.culled, stats.uiImages,
              stats.uiTexts);
  ImGui::Text("audio %s, %d channels playing", stats.audioDriver, stats.audioChannels);
  ImGui::Separator();
  ImGui::Text("scene '%s'  frame %lld  time %.2f s", rt.ActiveSceneName().c_str(),
              static_cast<long long>(rt.time.frameCount), rt.time.time);
  float scale = rt.time.timeScale;
  if (ImGui::SliderFloat("time scale", &scale, 0.f, 2.f, "%.2f")) rt.SetTimeScale(scale);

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
