#pragma once

#include <vector>

namespace Platform {

class Canvas;
class LayoutGroup;
class Selectable;

// The enabled canvases and selectables, in the order they were enabled. Components leave when
// disabled, which every destruction (and the end of a world) does first, so these lists never
// hold a dead pointer and widgets need no world system to register.
namespace UiRegistry {
std::vector<Canvas*>& Canvases();
std::vector<Selectable*>& Selectables();
std::vector<LayoutGroup*>& LayoutGroups();
}  // namespace UiRegistry

}  // namespace Platform
