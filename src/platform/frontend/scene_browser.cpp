/*
 * Draws a live debug window from reflection data. Draw shows the statistics, then the scene tree,
 * where a click sets m_selected, and then the components of that selection. DrawField picks an
 * editing widget by the field's kind and writes changes back through modify. Kinds without a
 * widget go to ShowValue, which only reads and calls itself for nested values.
 */
#include "platform/frontend/scene_browser.h"

#include <imgui.h>
#include <malloc.h>

#include <cstring>

#include "platform/frontend/scene_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/type_info.h"
#include "platform/scene/type_registry.h"
#include "platform/scene/world.h"

namespace Platform {

namespace {

// Widens an integer of any stored size to 64 bits, so one widget can serve them all. The
// signedness decides whether the byte 0xFF reads as -1 or 255. Other sizes than 1, 2 and 4 are
// read as eight signed bytes.
int64_t LoadInt(const ValueType& t, const void* v) {
    switch (t.intBytes) {
        case 1:
            return t.intSigned ? *static_cast<const int8_t*>(v) : *static_cast<const uint8_t*>(v);
        case 2:
            return t.intSigned ? *static_cast<const int16_t*>(v) : *static_cast<const uint16_t*>(v);
        case 4:
            return t.intSigned ? *static_cast<const int32_t*>(v) : *static_cast<const uint32_t*>(v);
        default:
            return *static_cast<const int64_t*>(v);
    }
}

// The reverse of LoadInt: the cast keeps only the low bytes, so 300 stored into an unsigned byte
// becomes 44. The casts to void give both arms of each conditional the same type.
void StoreInt(const ValueType& t, void* v, int64_t x) {
    switch (t.intBytes) {
        case 1:
            t.intSigned ? void(*static_cast<int8_t*>(v) = static_cast<int8_t>(x))
                        : void(*static_cast<uint8_t*>(v) = static_cast<uint8_t>(x));
            break;
        case 2:
            t.intSigned ? void(*static_cast<int16_t*>(v) = static_cast<int16_t>(x))
                        : void(*static_cast<uint16_t*>(v) = static_cast<uint16_t>(x));
            break;
        case 4:
            t.intSigned ? void(*static_cast<int32_t*>(v) = static_cast<int32_t>(x))
                        : void(*static_cast<uint32_t*>(v) = static_cast<uint32_t>(x));
            break;
        default:
            *static_cast<int64_t*>(v) = x;
            break;
    }
}

// Falls back from the object's display name to its type name, so a live target never shows as an
// empty string.
std::string NameOfTarget(ObjectId id) {
    const Object* o = ObjectTable::Resolve(id);
    if (!o) return "(none)";
    const std::string name = o->DisplayName();
    return name.empty() ? RegisteredTypeName(*o) : name;
}

}  // namespace

void Inspector::Draw(World& world, const RenderStats& stats, float frameSeconds) {
    if (!open) return;
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(440, 600), ImGuiCond_FirstUseEver);
    // ImGui wants End even when Begin reports a collapsed window. Passing &open lets the window's
    // close button clear the flag, and the next Draw returns at once.
    if (!ImGui::Begin("Inspector", &open)) {
        ImGui::End();
        return;
    }
    const struct mallinfo2 heap = mallinfo2();
    // A frame time of 0 shows 0 fps instead of dividing by it; 0.02 s shows as 20.00 ms and 50
    // fps.
    ImGui::Text("%.2f ms a frame (%.0f fps)", frameSeconds * 1000.0f,
                frameSeconds > 0 ? 1.0f / frameSeconds : 0.0f);
    ImGui::Text("%d draw calls, %d batches, %d surfaces, %d triangles", stats.drawCalls, stats.batches,
                stats.surfacesDrawn, stats.triangles);
    // The held figure adds the main arena to the blocks mapped on their own. It can exceed the
    // figure in use, because freed memory may stay with the allocator.
    ImGui::Text("heap: %.1f MiB in use, %.1f MiB held",
                static_cast<double>(heap.uordblks) / (1024.0 * 1024.0),
                static_cast<double>(heap.arena + heap.hblkhd) / (1024.0 * 1024.0));
    ImGui::Separator();
    // The tree comes first, so a click shows its object's components in the same frame. EndChild
    // is called whatever BeginChild returned, as ImGui requires.
    if (ImGui::BeginChild("tree", ImVec2(0, 220), true)) {
        for (const auto& root : world.roots())
            DrawTree(*root);
    }
    ImGui::EndChild();
    if (ImGui::BeginChild("components", ImVec2(0, 0), false)) DrawSelected();
    ImGui::EndChild();
    ImGui::End();
}

void Inspector::DrawTree(const SceneObject& object) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (m_selected.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    // Inactive objects are greyed. The push here and the pop below test the same condition, which
    // keeps ImGui's style stack balanced.
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(150, 150, 150, 255));
    // The object's address serves as the id, so siblings with equal names open and close
    // separately. The name goes through "%s", so a percent sign in it is plain text.
    const bool opened = ImGui::TreeNodeEx(&object, flags, "%s", object.name.c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // IsItemClicked refers to the last item submitted, so this must come before any child is
    // drawn.
    if (ImGui::IsItemClicked()) m_selected = Ref<SceneObject>(const_cast<SceneObject*>(&object));
    if (opened) {
        for (const auto& child : object.children())
            DrawTree(*child);
        // TreePop belongs only to a node that reported itself open; calling it otherwise would
        // unbalance the id stack.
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
    // The checkbox works on a copy, so SetActive runs only when the user toggles it and not on
    // every frame.
    if (ImGui::Checkbox("active", &active)) o->SetActive(active);
    ImGui::SameLine();
    ImGui::Text("%s  (layer %d, tag %s)", o->name.c_str(), o->layer, o->tag.c_str());
    for (const auto& holder : o->components()) {
        Component* c = holder.get();
        // Two components of one type have the same labels; the address in the id stack keeps their
        // widgets apart.
        ImGui::PushID(c);
        const TypeInfo* type = TypeRegistry::TypeOf(*c);
        const std::string title = type ? type->name : RegisteredTypeName(*c);
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            bool enabled = c->enabled();
            if (ImGui::Checkbox("enabled", &enabled)) c->SetEnabled(enabled);
            // fromObject turns the component pointer into the address the field accessors expect.
            // A type that is not registered, or a null result, leaves just the enabled switch.
            if (type && type->fromObject)
                if (void* self = type->fromObject(c))
                    type->ForEachField(self, [&](const FieldInfo& f, void* owner) { DrawField(f, owner); });
        }
        ImGui::PopID();
    }
}

void Inspector::DrawField(const FieldInfo& field, void* owner) {
    const ValueType& t = *field.type;
    const char* label = field.name.c_str();
    ImGui::PushID(&field);
    // Read a copy, show it in a widget, and write it back through the field (and its setter)
    // only when the widget changed it.
    auto edit = [&](auto& local, auto&& widget, auto&& store) {
        field.read(owner, [&](const void* v) {
            local = *static_cast<std::remove_reference_t<decltype(local)>*>(const_cast<void*>(v));
        });
        if (widget(local)) field.modify(owner, [&](void* v) { store(v, local); });
    };
    // Copies the edited local back by the reflected type's own assignment, so one lambda serves
    // every kind whose local has the field's type.
    auto assign = [&](void* v, const auto& local) { t.assign(v, &local); };
    switch (t.kind) {
        case FieldKind::Bool: {
            bool b = false;
            edit(
                b, [&](bool& x) { return ImGui::Checkbox(label, &x); }, assign);
            break;
        }
        case FieldKind::Int: {
            int64_t x = 0;
            // Integers bypass edit because the field may be narrower than the 64-bit value the
            // widget needs; LoadInt and StoreInt convert on either side.
            field.read(owner, [&](const void* v) { x = LoadInt(t, v); });
            if (ImGui::DragScalar(label, ImGuiDataType_S64, &x, 0.2f))
                field.modify(owner, [&](void* v) { StoreInt(t, v, x); });
            break;
        }
        case FieldKind::Float: {
            float f = 0.0f;
            edit(
                f, [&](float& x) { return ImGui::DragFloat(label, &x, 0.05f); }, assign);
            break;
        }
        case FieldKind::Double: {
            double d = 0.0;
            edit(
                d, [&](double& x) { return ImGui::DragScalar(label, ImGuiDataType_Double, &x, 0.05f); },
                assign);
            break;
        }
        case FieldKind::String: {
            std::string s;
            edit(
                s,
                [&](std::string& x) {
                    char buffer[256];
                    // The buffer is refilled from the field each frame, while ImGui holds the text
                    // being typed itself. The field therefore changes only on Enter.
                    std::snprintf(buffer, sizeof buffer, "%s", x.c_str());
                    if (!ImGui::InputText(label, buffer, sizeof buffer, ImGuiInputTextFlags_EnterReturnsTrue))
                        return false;
                    x = buffer;
                    return true;
                },
                assign);
            break;
        }
        case FieldKind::Enum: {
            int64_t x = 0;
            field.read(owner, [&](const void* v) { x = t.enumInfo->load(v); });
            const std::string* current = t.enumInfo->NameOf(x);
            // A stored number that matches no enumerator is shown as "?" and stays as it is until
            // an entry is picked.
            if (ImGui::BeginCombo(label, current ? current->c_str() : "?")) {
                for (const auto& entry : t.enumInfo->values) {
                    const auto chosen = entry.second;
                    if (ImGui::Selectable(entry.first.c_str(), chosen == x))
                        field.modify(owner, [&](void* v) { t.enumInfo->store(v, chosen); });
                }
                ImGui::EndCombo();
            }
            break;
        }
        case FieldKind::Vec2: {
            Vector2 v{0.0f};
            edit(
                v, [&](Vector2& x) { return ImGui::DragFloat2(label, &x.x, 0.05f); }, assign);
            break;
        }
        case FieldKind::Vec3: {
            Vector3 v{0.0f};
            edit(
                v, [&](Vector3& x) { return ImGui::DragFloat3(label, &x.x, 0.05f); }, assign);
            break;
        }
        case FieldKind::Vec4: {
            Vector4 v{0.0f};
            edit(
                v, [&](Vector4& x) { return ImGui::DragFloat4(label, &x.x, 0.05f); }, assign);
            break;
        }
        case FieldKind::Color: {
            Color c;
            edit(
                c, [&](Color& x) { return ImGui::ColorEdit4(label, &x.r); }, assign);
            break;
        }
        default:
            // References, records, lists and other kinds have no widget here and are shown
            // read-only, starting at depth 0.
            field.read(owner, [&](const void* v) { ShowValue(label, t, v, 0); });
            break;
    }
    ImGui::PopID();
}

// The depth bound ends the recursion. Records and lists can be opened at depths 0 to 3, and at
// depth 4 they print nothing.
void Inspector::ShowValue(const char* label, const ValueType& t, const void* value, int depth) {
    switch (t.kind) {
        case FieldKind::Ref:
            ImGui::Text("%s: %s", label, NameOfTarget(t.refGet(value)).c_str());
            break;
        case FieldKind::Record:
            if (depth < 4 && t.record && ImGui::TreeNode(value, "%s", label)) {
                t.record->ForEachField(value, [&](const FieldInfo& f, const void* owner) {
                    f.read(owner, [&](const void* v) { ShowValue(f.name.c_str(), *f.type, v, depth + 1); });
                });
                ImGui::TreePop();
            }
            break;
        case FieldKind::List:
        case FieldKind::Array: {
            const std::size_t n = t.count(value);
            if (depth < 4 && ImGui::TreeNode(value, "%s (%zu)", label, n)) {
                // At most 64 elements are drawn, though the header gives the full count: a list of
                // 200 shows "(200)" and rows [0] to [63].
                for (std::size_t i = 0; i < n && i < 64; ++i) {
                    const std::string item = "[" + std::to_string(i) + "]";
                    ShowValue(item.c_str(), *t.element, t.At(value, i), depth + 1);
                }
                ImGui::TreePop();
            }
            break;
        }
        case FieldKind::Bool:
            ImGui::Text("%s: %s", label, *static_cast<const bool*>(value) ? "on" : "off");
            break;
        case FieldKind::Int:
            ImGui::Text("%s: %lld", label, static_cast<long long>(LoadInt(t, value)));
            break;
        case FieldKind::Float:
            ImGui::Text("%s: %g", label, static_cast<double>(*static_cast<const float*>(value)));
            break;
        case FieldKind::Double:
            ImGui::Text("%s: %g", label, *static_cast<const double*>(value));
            break;
        case FieldKind::String:
            ImGui::Text("%s: %s", label, static_cast<const std::string*>(value)->c_str());
            break;
        case FieldKind::Enum: {
            const std::string* name = t.enumInfo->NameOf(t.enumInfo->load(value));
            ImGui::Text("%s: %s", label, name ? name->c_str() : "?");
            break;
        }
        // Vectors and colours nested in a record or list also land here, so they show a
        // description of their type and not their numbers.
        default:
            ImGui::Text("%s: (%s)", label, Describe(t).c_str());
            break;
    }
}

}  // namespace Platform
