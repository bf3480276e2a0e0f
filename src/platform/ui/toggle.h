#pragma once

#include "platform/scene/object.h"
#include "platform/ui/selectable.h"
#include "platform/ui/widget_events.h"

namespace Platform {

class Graphic;

// An on/off switch: a click or a submit flips it. onValueChanged is raised with the new value
// whenever the value changes, except through SetIsOnWithoutNotify. The check mark graphic, if
// set, is enabled exactly while the toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    BoolValueEvent onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
    void OnEnable() override;

private:
    void UpdateGraphic();
    bool m_isOn = true;
};

}  // namespace Platform
