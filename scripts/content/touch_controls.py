"""The on-screen riding controls shared by the riding scenes' generators.

A canvas of its own, scaled from the 1920x1080 reference, with the stick in the bottom-left thumb
zone and the buttons in the bottom-right one, all clear of the 4% safe margin and of the numbers
at the top of the screen.
"""

STICK_AT = [240, 240]
BUTTON_SIZE = [200, 150]


def rect(anchor, pos, size):
    return {"type": "Platform::RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
            "anchoredPosition": pos, "sizeDelta": size}


def touch_button(name, button, pos, label):
    return {"name": name, "components": [rect([1, 0], pos, BUTTON_SIZE), {"type": "Platform::Image", "color": [0.1, 0.12, 0.2, 0.45]},
                                         {"type": "Platform::TouchButton", "buttonName": button}],
            "children": [{"name": "Label", "components": [
                {"type": "Platform::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                 "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                {"type": "Platform::Text", "text": label, "fontSize": 34, "alignment": "MiddleCenter", "color": "#FFFFFF",
                 "raycastTarget": False}]}]}


# The riding buttons: (object name, input button, centre from the bottom-right corner, label). The
# column nearest the edge keeps its outer side 100 units in, clear of the 4% safe margin.
RIDING_BUTTONS = [("Gallop", "Sprint", [-450, 155], "GALLOP"),
                  ("Jump", "Jump", [-200, 155], "JUMP"),
                  ("Attack", "Fire1", [-200, 335], "STRIKE")]


def touch_controls(buttons=RIDING_BUTTONS, name="Touch Controls"):
    """The canvas object with the stick and `buttons` (as RIDING_BUTTONS lists them)."""
    stick = {"name": "Stick", "components": [rect([0, 0], STICK_AT, [300, 300]), {"type": "Platform::Image", "color": [1, 1, 1, 0.18]},
                                             {"type": "Platform::TouchJoystick", "radius": 110,
                                              "handle": {"object": name + "/Stick/Handle", "component": "Platform::RectTransform"}}],
             "children": [{"name": "Handle", "components": [rect([0.5, 0.5], [0, 0], [120, 120]),
                                                            {"type": "Platform::Image", "color": [1, 1, 1, 0.55], "raycastTarget": False}]}]}
    return {"name": name, "components": [
        {"type": "Platform::Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        {"type": "Rampart::CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"type": "Platform::RectTransform"}],
        "children": [stick] + [touch_button(*b) for b in buttons]}
