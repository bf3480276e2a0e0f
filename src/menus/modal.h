#pragma once

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas_group.h"

namespace Rampart {

// A dialogue over a page: showing it switches its object on and makes it usable, closing it does
// the reverse. Without a configured canvas group it uses the one on its own object.
class Modal : public Platform::Component {
public:
    Platform::Ref<Platform::CanvasGroup> canvasGroup;

    virtual void CloseModal();
    virtual void Show();
    virtual void EnableInteractivity();
    virtual void DisableInteractivity();
    virtual void LazyLoad();
};

}  // namespace Rampart
