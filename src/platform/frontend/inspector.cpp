/*
 * Draws a debug window with the frame's figures, the world's object tree and the selected object's
 * active switch and component type names. Draw walks the roots through DrawTree, which recurses
 * into opened nodes and records a click in m_selected; DrawSelected runs afterwards, so a click
 * shows its details in the same frame.
 */
#include "platform/frontend/inspector.h"

#include <imgui.h>

#include "platform/frontend/scene_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Platform {

void Inspector::Draw(World& world, const RenderStats& stats, float frameSeconds) {
    if (!open) return;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    // Begin returns false while the window is collapsed, yet End is still due. Passing &open lets
    // the close button clear the flag.
    if (!ImGui::Begin("Inspector", &open)) {
        ImGui::End();
        return;
    }
    ImGui::Text("%.2f ms a frame, %d draw calls, %d batches, %d surfaces", frameSeconds * 1000.0f,
                stats.drawCalls, stats.batches, stats.surfacesDrawn);
    ImGui::Separator();
    if (ImGui::BeginChild("tree", ImVec2(0, 240), true)) {
        for (const auto& root : world.roots())
            DrawTree(*root);
    }
    ImGui::EndChild();
    DrawSelected();
    ImGui::End();
}

void Inspector::DrawTree(const SceneObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
    // The object's address serves as the node's ID, so siblings with equal names stay distinct.
    const bool opened = ImGui::TreeNodeEx(&object, flags, "%s", object.name.c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // This asks about the last item drawn, so it must come before the children are.
    if (ImGui::IsItemClicked()) m_selected = Ref<SceneObject>(const_cast<SceneObject*>(&object));
    if (opened) {
        for (const auto& child : object.children())
            DrawTree(*child);
        ImGui::TreePop();
    }
}

void Inspector::DrawSelected() {
    SceneObject* o = m_selected.Get();
    if (!o) {
        ImGui::TextUnformatted("Select an object above.");
        return;
    }
    bool active = o->activeSelf();
    if (ImGui::Checkbox(o->name.c_str(), &active)) o->SetActive(active);
    for (const auto& c : o->components())
        ImGui::BulletText("%s", c->TypeName().c_str());
}

}  // namespace Platform
