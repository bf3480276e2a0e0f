"""The on-screen riding controls shared by the riding scenes' generators.

A canvas of its own, scaled from the 1920x1080 reference, with the stick in the bottom-left thumb
zone and the buttons in the bottom-right one, all clear of the 4% safe margin and of the numbers
at the top of the screen. The stick is a ring (hud/ring) with a disc knob, the buttons dark discs
(hud/disc) with a light rim and a white label; a held button lights up and shrinks a little
(Platform::TouchButtonFeedback). The open world puts the same pieces on its own HUD
(touch_pieces), so every riding scene's controls sit and look alike.
"""

STICK_AT = [240, 240]
STICK_SIZE = [300, 300]
BUTTON_SIZE = [170, 170]
DISC = {"asset": "hud/disc"}
RING = {"asset": "hud/ring"}
RIM = {"asset": "hud/rim"}
BUTTON_REST = [0.1, 0.12, 0.2, 0.5]
BUTTON_PRESSED = [0.3, 0.53, 0.85, 0.9]


def rect(anchor, pos, size):
    return {"type": "Platform::RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": [0.5, 0.5],
            "anchoredPosition": pos, "sizeDelta": size}


def fill_parent():
    return {"type": "Platform::RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}


def picture(sprite, colour, hits=False):
    image = {"type": "Platform::Image", "color": colour, "sprite": sprite, "preserveAspect": True}
    if not hits:
        image["raycastTarget"] = False
    return image


def touch_button(name, button, pos, label):
    return {"name": name, "components": [rect([1, 0], pos, BUTTON_SIZE), picture(DISC, BUTTON_REST, hits=True),
                                         {"type": "Platform::TouchButton", "buttonName": button},
                                         {"type": "Platform::TouchButtonFeedback", "pressedColor": BUTTON_PRESSED,
                                          "pressedScale": 0.92, "transitionTime": 0.08}],
            "children": [{"name": "Rim", "components": [fill_parent(), picture(RIM, [1, 1, 1, 0.7])]},
                         {"name": "Label", "components": [
                             fill_parent(),
                             {"type": "Platform::Text", "text": label, "fontSize": 34, "alignment": "MiddleCenter",
                              "color": "#FFFFFF", "raycastTarget": False}]}]}


def stick(owner):
    """The stick under the object at path `owner`: a ring to push within, a disc knob that follows."""
    return {"name": "Stick", "components": [rect([0, 0], STICK_AT, STICK_SIZE), picture(DISC, [0.1, 0.12, 0.2, 0.22], hits=True),
                                            {"type": "Platform::TouchJoystick", "radius": 110,
                                             "handle": {"object": owner + "/Stick/Handle", "component": "Platform::RectTransform"}}],
            "children": [{"name": "Ring", "components": [fill_parent(), picture(RING, [1, 1, 1, 0.5])]},
                         {"name": "Handle", "components": [rect([0.5, 0.5], [0, 0], [130, 130]),
                                                           picture(DISC, [1, 1, 1, 0.7])]}]}


# The riding buttons: (object name, input button, centre from the bottom-right corner, label). The
# column nearest the edge keeps its outer side 115 units in, clear of the 4% safe margin on the
# widest phones (2340 x 1080 scales the reference by 1.1: 85 units).
RIDING_BUTTONS = [("Gallop", "Sprint", [-420, 160], "GALLOP"),
                  ("Jump", "Jump", [-200, 160], "JUMP"),
                  ("Attack", "Fire1", [-200, 370], "STRIKE")]
# The open world's fourth button, beside the strike.
TALK_BUTTON = ("Talk", "Fire2", [-420, 370], "TALK")


def touch_pieces(owner, buttons=RIDING_BUTTONS):
    """The stick and `buttons` (as RIDING_BUTTONS lists them) for the canvas object at path `owner`."""
    return [stick(owner)] + [touch_button(*b) for b in buttons]


def touch_controls(buttons=RIDING_BUTTONS, name="Touch Controls"):
    """The canvas object with the stick and `buttons`."""
    return {"name": name, "components": [
        {"type": "Platform::Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 10},
        {"type": "Rampart::CanvasScaler", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 0.5},
        {"type": "Platform::RectTransform"}],
        "children": touch_pieces(name, buttons)}
