#!/usr/bin/env python3
"""Writes content/scenes/Interface.json, the interface scene, and the
prefabs it places or its components copy (content/prefabs/Button.json, Card.json,
PopupCard.json, RewardTile.json, MessagePopup.json, RewardPopup.json)
from the functions below: a change of style (colours, type, button shape,
popup frame) is one edit here, then a run of this script and of the scene
formatter over what it wrote:

    python3 tools/interface/build_interface.py
    build/dev/tools/sceneformat/markerplay-format-scene --enum-names content/scenes/Interface.json content/prefabs/*.json

The scene is built whole here; each button, card and popup card is then
written as a placement of its prefab with the fields where it differs from
the prefab as overrides, so the scene reads the same either way.

The visual rules: 1080 x 1920 canvas, margins 48, gaps 24/32, touch targets
at least 120 high, type 72/56/40/32, palette colours, popups dim what lies
behind them.
"""
import json
import os

ROOT = "MainUI"
CONTENT = os.path.join(os.path.dirname(__file__), "..", "..", "content")
OUT = os.path.join(CONTENT, "scenes", "Interface.json")


def hex_colour(value, alpha=1.0):
    value = value.lstrip("#")
    return [round(int(value[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [alpha]


BASE = hex_colour("141B2D")
SURFACE = hex_colour("28334F")
SURFACE_LIGHT = hex_colour("EEF2FA")
WHITE = hex_colour("FFFFFF")
SECONDARY_ON_DARK = hex_colour("B8C2D9")
SECONDARY_ON_LIGHT = hex_colour("4A5673")
PRIMARY = hex_colour("F28C28")
SUCCESS = hex_colour("3DCB7A")
DANGER = hex_colour("C4383C")
REWARD = hex_colour("FFD23F")
DIM = hex_colour("141B2D", 0.6)
TRACK = hex_colour("0E1320", 0.85)

DISPLAY, TITLE, BODY, CAPTION = 72, 56, 40, 32
MARGIN, GAP = 48, 32
BUTTON_HEIGHT = 136
# Two columns between the margins, GAP apart: each half's offset from its
# half's centre and its width beside the half's.
HALF_SHIFT = (MARGIN - GAP / 2) / 2
HALF_SIZE = -MARGIN - GAP / 2

# Button roles: face colour and label colour (labels on orange, green and
# yellow are in the base colour for contrast; on red, white).
ROLES = {
    "primary": (PRIMARY, BASE),
    "success": (SUCCESS, BASE),
    "secondary": (SURFACE_LIGHT, BASE),
    "quiet": (hex_colour("3A4666"), WHITE),
    "danger": (DANGER, WHITE),
}

BUTTON_SPRITE = "sprites/frames/button.png"
CARD_SPRITE = "sprites/frames/card.png"
POPUP_SPRITE = "sprites/frames/popup.png"
# The frames are nine-patches: their rounded corners and shadow keep their size
# however large the widget. `SLICED = False` draws plain rectangles instead.
SLICED = True
SLICED_IMAGE_TYPE = 2
# The card and popup frames draw their body this far in from the sprite's
# edge, leaving room for the shadow; their rectangles grow by it so the body,
# not the shadow, sits on the grid.
FRAME_INSET = 16
INSET_FRAMES = (CARD_SPRITE, POPUP_SPRITE)


class Node:
    """One scene object; `path` is its scene path, for references."""

    def __init__(self, name, parent=None, active=True):
        self.name = name
        self.path = name if parent is None else parent.path + "/" + name
        self.components = []
        self.children = []
        self.active = active
        self.outset = 0
        # The prefab this node is a copy of, by name in PREFABS, if any.
        self.prefab = None
        if parent is not None:
            parent.children.append(self)

    def add(self, kind, **fields):
        entry = {"type": kind}
        entry.update(fields)
        self.components.append(entry)
        return self

    def json(self):
        if self.prefab is not None:
            return placement(self)
        out = {"name": self.name}
        if not self.active:
            out["active"] = False
        if self.components:
            out["components"] = self.components
        if self.children:
            out["children"] = [child.json() for child in self.children]
        return out


# Prefabs: name -> (file, reference node), filled in by define_prefabs().
PREFABS = {}


def prefab_node(name, fill):
    """The prefab's own object, as a standalone tree named `name`."""
    node = Node(name)
    fill(node)
    apply_outsets(node)
    return node


def as_prefab_paths(value, node, prefab_name):
    """The value with paths into `node` written as the prefab writes them."""
    if isinstance(value, str) and (value == node.path or value.startswith(node.path + "/")):
        return prefab_name + value[len(node.path):]
    if isinstance(value, list):
        return [as_prefab_paths(item, node, prefab_name) for item in value]
    if isinstance(value, dict):
        return {key: as_prefab_paths(item, node, prefab_name) for key, item in value.items()}
    return value


def collect_overrides(node, prefab, root, prefab_name, prefix, overrides):
    """Records where `node` differs from the prefab's object `prefab`; what
    `node` has beyond it is allowed on the copy's root only."""
    assert [c["type"] for c in node.components[:len(prefab.components)]] == [c["type"] for c in prefab.components]
    assert [c.name for c in node.children[:len(prefab.children)]] == [c.name for c in prefab.children]
    assert node.active == prefab.active or node is root
    if node is not root:
        assert len(node.components) == len(prefab.components) and len(node.children) == len(prefab.children)
    for mine, theirs in zip(node.components, prefab.components):
        types = [c["type"] for c in prefab.components]
        assert types.count(theirs["type"]) == 1, "an override names the first component of its type"
        assert set(theirs) <= set(mine)
        for key, value in mine.items():
            if key != "type" and theirs.get(key) != as_prefab_paths(value, root, prefab_name):
                overrides[prefix + mine["type"] + "." + key] = value
    for mine, theirs in zip(node.children, prefab.children):
        collect_overrides(mine, theirs, root, prefab_name, prefix + mine.name + "/", overrides)


def placement(node):
    """The node as a placement of its prefab: its differences as overrides,
    its extra components and children as additions."""
    file, prefab = PREFABS[node.prefab]
    overrides = {}
    collect_overrides(node, prefab, node, prefab.name, "", overrides)
    out = {"prefab": file, "name": node.name}
    if not node.active:
        out["active"] = False
    if overrides:
        out["overrides"] = overrides
    extra_components = node.components[len(prefab.components):]
    if extra_components:
        out["components"] = extra_components
    extra_children = node.children[len(prefab.children):]
    if extra_children:
        out["children"] = [child.json() for child in extra_children]
    return out


# Rectangles. Canvas units, y down; anchors (0, 0) top-left.
def rect(node, anchor_min, anchor_max, position=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return node.add("RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                    anchoredPosition=list(position), sizeDelta=list(size), pivot=list(pivot))


def full(node, inset=0):
    return rect(node, (0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def band(node, y, height, inset=MARGIN):
    """Full width less the insets, `height` high, `y` below the parent's top."""
    return rect(node, (0, 0), (1, 0), (0, y), (-2 * inset, height), (0.5, 0))


def bottom_band(node, y, height, inset=MARGIN):
    """The same measured up from the parent's bottom edge."""
    return rect(node, (0, 1), (1, 1), (0, -y), (-2 * inset, height), (0.5, 1))


def centred(node, y, width, height):
    """Centred horizontally, `y` below the parent's top."""
    return rect(node, (0.5, 0), (0.5, 0), (0, y), (width, height), (0.5, 0))


def middle(node, width, height, offset=0):
    return rect(node, (0.5, 0.5), (0.5, 0.5), (0, offset), (width, height), (0.5, 0.5))


# Widgets.
def image(node, colour, sprite=None, sliced=False, raycast=True, **fields):
    entry = {"color": colour, "raycastTarget": raycast}
    if sprite:
        entry["sprite"] = sprite
        if sliced:
            entry["imageType"] = SLICED_IMAGE_TYPE
    entry.update(fields)
    return node.add("Image", **entry)


def frame_image(node, colour, sprite, raycast=True, on_grid=True):
    """A tinted nine-patch frame; `on_grid` grows the rectangle of an inset
    frame so its body keeps the place the rectangle was given."""
    fields = {}
    if SLICED and sprite in INSET_FRAMES:
        if on_grid:
            node.outset = FRAME_INSET
        if raycast:
            fields["raycastInset"] = FRAME_INSET  # the shadow around the body is not the target
    return image(node, colour, sprite if SLICED else None, sliced=True, raycast=raycast, **fields)


def rect_of(node):
    return next(c for c in node.components if c["type"] == "RectTransform")


def apply_outsets(node):
    """Grows every outset rectangle by its outset on each side and moves its
    children back, so they keep their places on the screen."""
    for child in node.children:
        apply_outsets(child)
    grow = node.outset
    if not grow:
        return
    own = rect_of(node)
    for axis in (0, 1):
        own["sizeDelta"][axis] += 2 * grow
        own["anchoredPosition"][axis] += 2 * grow * own["pivot"][axis] - grow
    for child in node.children:
        inner = rect_of(child)
        for axis in (0, 1):
            low, high = inner["anchorMin"][axis], inner["anchorMax"][axis]
            inner["sizeDelta"][axis] -= 2 * grow * (high - low)
            inner["anchoredPosition"][axis] += grow - 2 * grow * (low + inner["pivot"][axis] * (high - low))


def label(parent, name, text, size, colour=WHITE, align=1, valign=1, place=None, wrap=0, shrinks=True):
    """A text label; unless told otherwise its type shrinks, down to the
    caption size, when a text does not fit its rectangle."""
    node = Node(name, parent)
    if place:
        place(node)
    else:
        full(node)
    fields = {"minFontSize": CAPTION} if shrinks and size > CAPTION else {}
    node.add("TextLabel", color=colour, text=text, fontSize=size, horizontalAlignment=align,
             verticalAlignment=valign, wrap=wrap, raycastTarget=False, **fields)
    return node


def scrolling(node):
    """Lets a label's text that is too tall even at the caption size be
    dragged or wheeled through."""
    node.components[-1]["raycastTarget"] = True
    node.add("TextScroller")
    return node


def button_face(node, text="", role="primary", size=BODY):
    """The button prefab: a tinted frame, a pressed colour at once, a label."""
    face, ink = ROLES[role]
    frame_image(node, face, BUTTON_SPRITE)
    node.add("Button", targetGraphic=node.path, colors={
        "normalColor": WHITE, "highlightedColor": WHITE, "pressedColor": hex_colour("D9CFC4"),
        "selectedColor": WHITE, "disabledColor": WHITE, "colorMultiplier": 1,
        "fadeDuration": 0})
    label(node, "Label", text, size, ink, place=lambda n: full(n, 16))


def button(parent, name, text, place, role="primary", size=BODY, toggles=None):
    """A button; with `toggles`, a tap switches to that panel type."""
    node = Node(name, parent)
    place(node)
    button_face(node, text, role, size)
    node.prefab = "Button"
    if toggles is not None:
        node.add("PanelToggleButtonWrapper", panelToToggleTo=toggles)
    return node


def card(parent, name, place, colour=SURFACE, sprite=CARD_SPRITE, on_grid=True):
    """A card: the card prefab, a rounded surface for grouped content."""
    node = Node(name, parent)
    place(node)
    frame_image(node, colour, sprite, raycast=False, on_grid=on_grid)
    node.prefab = "Card"
    return node


def popup_card(node, height=760, title="", text=""):
    """The popup card prefab: the centred card of a popup with its title and
    message; buttons go in along its bottom."""
    middle(node, 1080 - 2 * MARGIN, height)
    frame_image(node, SURFACE, POPUP_SPRITE)
    label(node, "Title", title, TITLE, place=lambda n: band(n, 48, 80))
    scrolling(label(node, "Text", text, BODY, SECONDARY_ON_DARK,
                    place=lambda n: band(n, 152, height - 152 - 48 - BUTTON_HEIGHT - 40)))


def reward_tile(tile):
    """The reward tile prefab: a light card that opens its reward's QR code,
    with the reward's icon, name and date won."""
    band(tile, 0, 200, 0)
    frame_image(tile, SURFACE_LIGHT, CARD_SPRITE, on_grid=False)
    tile.add("Button", targetGraphic=tile.path, colors={
        "normalColor": WHITE, "highlightedColor": WHITE, "pressedColor": hex_colour("C8CCD6"),
        "selectedColor": WHITE, "disabledColor": WHITE, "colorMultiplier": 1,
        "fadeDuration": 0})
    icon(tile, "Icon", None, lambda n: rect(n, (0, 0.5), (0, 0.5), (32, 0), (136, 136), (0, 0.5)))
    label(tile, "Name", "", BODY, BASE, align=0, valign=0,
          place=lambda n: rect(n, (0, 0), (1, 0), (96, 36), (-232, 56), (0.5, 0)))
    label(tile, "WonDate", "", CAPTION, SECONDARY_ON_LIGHT, align=0, valign=0,
          place=lambda n: rect(n, (0, 0), (1, 0), (96, 112), (-232, 48), (0.5, 0)))
    tile.add("RewardTile", rewardButton=tile.path, iconContainer=tile.path + "/Icon",
             nameContainer=tile.path + "/Name", wonDateContainer=tile.path + "/WonDate")


def message_popup(message):
    """The message popup prefab: a title, a message and OK."""
    body = popup_frame(message, None, 1080)
    message.add("MessagePopup", titleText=body.path + "/Title", messageContainer=body.path + "/Text",
                acceptButton=body.path + "/Accept")
    popup_buttons(body, ("Accept", "OK", "primary"))


def reward_popup(reward):
    """The reward popup prefab: the reward's name over its QR code."""
    body = popup_frame(reward, None, 1240)
    icon(body, "QrCode", None, lambda n: centred(n, 160, 640, 640))
    body.children[-1].components[-1]["color"] = WHITE
    body.children[1].components[1]["text"] = "Pokaż ten kod, aby odebrać nagrodę."
    rect_text = body.children[1].components[0]
    rect_text["anchoredPosition"] = [0, 820]
    rect_text["sizeDelta"] = [-2 * MARGIN, 120]
    popup_buttons(body, ("Accept", "ZAMKNIJ", "primary"))
    reward.add("RewardPopup", titleText=body.path + "/Title", rewardImage=body.path + "/QrCode",
               acceptButton=body.path + "/Accept")


def define_prefabs():
    PREFABS["Button"] = ("prefabs/Button.json", prefab_node(
        "Button", lambda n: (band(n, 0, BUTTON_HEIGHT), button_face(n))))
    PREFABS["Card"] = ("prefabs/Card.json", prefab_node(
        "Card", lambda n: (band(n, 0, 320), frame_image(n, SURFACE, CARD_SPRITE, raycast=False))))
    PREFABS["PopupCard"] = ("prefabs/PopupCard.json", prefab_node("Card", popup_card))
    # Copied by the rewards panel and the popup creator while they run, never
    # placed in the scene.
    PREFABS["RewardTile"] = ("prefabs/RewardTile.json", prefab_node("RewardTile", reward_tile))
    PREFABS["MessagePopup"] = ("prefabs/MessagePopup.json", prefab_node("MessagePopup", message_popup))
    PREFABS["RewardPopup"] = ("prefabs/RewardPopup.json", prefab_node("RewardPopup", reward_popup))


def panel(parent, name, component, panel_type, title=None, **fields):
    """The panel frame prefab: a full-screen faded group bearing its type,
    with the screen's title at the top."""
    node = Node(name, parent)
    full(node)
    node.add("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False)
    node.add(component, panelType=panel_type, **fields)
    if title:
        label(node, "Title", title, TITLE, place=lambda n: band(n, 120, 96))
    return node


def popup(parent, name, component, height, title="", text="", **fields):
    """The popup frame prefab: dims the whole screen and holds a centred
    card with a title and a message; buttons go in the card's `Buttons` row."""
    node = Node(name, parent)
    return node, popup_frame(node, component, height, title, text, **fields)


def popup_frame(node, component, height, title="", text="", **fields):
    """Makes `node` a popup (see popup()); returns its card."""
    full(node)
    node.add("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False)
    image(node, DIM)
    if component:
        node.add(component, **fields)
    body = Node("Card", node)
    popup_card(body, height, title, text)
    body.prefab = "PopupCard"
    return body


def popup_buttons(body, first, second=None):
    """One or two buttons along the bottom of a popup card: (name, text, role)."""
    out = []
    if second is None:
        name, text, role = first
        out.append(button(body, name, text, lambda n: bottom_band(n, 48, BUTTON_HEIGHT), role))
        return out
    # Each button is its half of the card less `shrink`; moved `shift` towards
    # the card's middle, the two are 24 apart (the narrower of the visual
    # rules' gaps, which keeps the longer labels on one line).
    shrink = -MARGIN - 12
    shift = (-shrink - 24) / 2
    for index, (name, text, role) in enumerate((first, second)):
        anchor_min = (0, 1) if index == 0 else (0.5, 1)
        anchor_max = (0.5, 1) if index == 0 else (1, 1)
        x = shift if index == 0 else -shift
        out.append(button(body, name, text,
                          lambda n, a=anchor_min, b=anchor_max, x=x: rect(n, a, b, (x, -48),
                                                                          (shrink, BUTTON_HEIGHT), (0.5, 1)),
                          role))
    return out


def timer_bar(parent, name, y, colour=PRIMARY):
    """A bar that empties left to right as time runs out."""
    track = Node(name, parent)
    band(track, y, 32)
    image(track, TRACK, raycast=False)
    fill = Node("Fill", track)
    full(fill)
    image(fill, colour, raycast=False, imageType=1, fillMethod=0, fillOrigin=0, fillAmount=1)
    return fill


def ring(parent, name, place, colour=SUCCESS, amount=1.0, size=200):
    """A round timer: the ring sprite filled clockwise from the top. The
    sprite is drawn at the ring's size on the reference canvas (`size`: 200
    or 360), so it is never stretched on a full-width screen."""
    sprite = "sprites/rings/ring-%d.png" % size
    track = Node(name, parent)
    place(track)
    image(track, TRACK, sprite=sprite, raycast=False)
    fill = Node("Fill", track)
    full(fill)
    image(fill, colour, sprite=sprite, raycast=False, imageType=1, fillMethod=2, fillOrigin=3,
          fillDirection=0, fillAmount=amount)
    return track, fill


def spinner(parent, place):
    """A busy indicator: the ring filling and emptying without end."""
    _, fill = ring(parent, "Spinner", place, PRIMARY, 0)
    fill.add("LoadingAnimator", animationSpeed=1.2, animationDelay=0.2, animationStrength=1)


def icon(parent, name, sprite, place):
    node = Node(name, parent)
    place(node)
    image(node, WHITE, sprite=sprite, raycast=False)
    return node


def hud(node):
    """The strip over a running game: the game clock's bar and the score."""
    fill = timer_bar(node, "Timer", 72)
    label(node, "Score", "0", DISPLAY, REWARD, place=lambda n: band(n, 128, 96))
    return fill


POPUP_SORTING_ORDER = 2

GAME_ICONS = {
    "Memo": "sprites/icons/memo.png",
    "Quiz": "sprites/icons/quiz.png",
    "SimonSays": "sprites/icons/simon-says.png",
    "Packages": "sprites/icons/package.png",
}


def build():
    root = Node(ROOT)
    root.add("Canvas", sortingOrder=0)
    root.add("ReferencesParent", id="MAIN_UI")
    # The camera picture, drawn behind every canvas while the AR engine runs.
    Node("CameraView", root).add("ARCamera")
    # One reader per printed marker. They share the interface's group with the
    # game list, because the games controller hears every playability source
    # of one group.
    markers = Node("Markers", root)
    for name, marker_id, game_type in (("MemoMarker", 0, 2), ("QuizMarker", 1, 1), ("SimonSaysMarker", 2, 0),
                                       ("PackagesMarker", 3, 3)):
        Node(name, markers).add("Trackable", markerId=marker_id).add(
            "MarkerReader", presentersParentId="MAIN_UI", presentedGameType=game_type)

    # The background layers: the solid sky, then the three landscapes over it.
    # They are drawn in the pass of a camera beneath the games' cameras (depth
    # 0, which draw nothing of their own first), so that a game's world, and
    # a game's board on its canvas of order -1 (content/scenes/Memo.json,
    # SimonSays.json), lie between the backdrop and the panel that shows the
    # game's clock and score.
    backdrop_camera = Node("BackdropCamera", root)
    backdrop_camera.add("Camera", depth=-1, cullingMask=0, clearFlags="nothing")
    background = Node("Background", root)
    full(background)
    background.add("Canvas", overrideSorting=True, camera=backdrop_camera.path)
    backing = Node("Backing", background)
    full(backing)
    backing.add("CanvasGroup", alpha=1, interactable=False, blocksRaycasts=False)
    solid = Node("SolidColor", backing)
    full(solid)
    image(solid, BASE, raycast=False)
    layers = {}
    for name, sprite in (("Default", "default"), ("Playmode", "playmode"), ("GameMode", "gamemode")):
        layer = Node(name, backing)
        full(layer)
        layer.add("CanvasGroup", alpha=1 if name == "Default" else 0, interactable=False, blocksRaycasts=False)
        art = Node("Landscape", layer)
        rect(art, (0, 1), (1, 1), (0, 0), (0, 1000), (0.5, 1))
        image(art, WHITE, sprite="sprites/backgrounds/%s.png" % sprite, raycast=False)
        layers[name] = layer
    background.add("Background", solidColorBackground=solid.path, defaultBackgroundParent=layers["Default"].path,
                   playmodeBackgroundParent=layers["Playmode"].path, gameModeBackgroundParent=layers["GameMode"].path,
                   solidBackgroundParent=backing.path)

    panels = Node("Panels", root)
    full(panels)
    build_panels(panels)

    # The popups stay in the interface's group, where the controllers find
    # them, and sort on their own above every other canvas: the cancel popup
    # is opened while a game is played.
    fixed = Node("FixedPopups", root)
    full(fixed)
    fixed.add("Canvas", sortingOrder=POPUP_SORTING_ORDER, overrideSorting=True)
    build_fixed_popups(fixed)

    made = Node("Popups", root)
    full(made)
    made.add("Canvas", sortingOrder=POPUP_SORTING_ORDER, overrideSorting=True)
    root.add("PanelsController", initialPanelType=8, transitionsConfiguration="config/Transitions.json")
    root.add("PopupCreator", messagePopupPrefab=PREFABS["MessagePopup"][0],
             rewardPopupPrefab=PREFABS["RewardPopup"][0], popupsParent=made.path)
    root.add("UIMediator", gamesIcons="config/GamesIcons.json",
             gameMessagesConfiguration="config/GameMessages.json",
             errorMessagesConfiguration="config/ErrorMessages.json",
             gameStarterPopup="MainUI/FixedPopups/GameStarter", gameCancelPopup="MainUI/FixedPopups/CancelPopup",
             loadingPopup="MainUI/FixedPopups/LoadingPopup", gamePanel="MainUI/Panels/GameStart",
             rewardsPanel="MainUI/Panels/Rewards", gameFinishedPanel="MainUI/Panels/Finished",
             permissionsPanel="MainUI/Panels/Permissions", sessionExpirationPanel="MainUI/Panels/SessionExpired",
             retryResultProcessingPopup="MainUI/FixedPopups/RetryPopup")
    return root


def build_panels(panels):
    # Loading: the first screen, while the version is checked.
    loading = panel(panels, "Loading", "PlainPanel", 8)
    label(loading, "Name", "Markerplay", DISPLAY, place=lambda n: band(n, 640, 120))
    label(loading, "Text", "Ładowanie…", BODY, SECONDARY_ON_DARK, place=lambda n: band(n, 1100, 80))
    spinner(loading, lambda n: centred(n, 820, 200, 200))

    permissions = panel(panels, "Permissions", "PermissionsPanel", 0, "Potrzebne uprawnienia",
                        cameraInfo="MainUI/Panels/Permissions/CameraInfo",
                        locationInfo="MainUI/Panels/Permissions/LocationInfo")
    label(permissions, "Lead", "Aby grać, aplikacja potrzebuje dostępu do:", BODY, SECONDARY_ON_DARK,
          place=lambda n: band(n, 256, 120))
    for index, (name, heading, text) in enumerate((
            ("CameraInfo", "Aparatu", "Przez aparat widzisz znaczniki gier rozmieszczone w terenie."),
            ("LocationInfo", "Dokładnej lokalizacji", "Gry można uruchomić tylko w pobliżu ich znaczników."))):
        info = card(permissions, name, lambda n, i=index: band(n, 424 + i * 344, 312))
        label(info, "Heading", heading, TITLE, place=lambda n: band(n, 40, 80, 48), align=0)
        label(info, "Text", text, BODY, SECONDARY_ON_DARK, place=lambda n: band(n, 136, 136, 48), align=0, valign=0)
    label(permissions, "Hint", "Zezwól na nie w ustawieniach telefonu — aplikacja zauważy to sama.", CAPTION,
          SECONDARY_ON_DARK, place=lambda n: band(n, 1160, 120))

    login = panel(panels, "Login", "LoginPanel", 1, "Zaloguj się",
                  loginInput="MainUI/Panels/Login/LoginInput", passwordInput="MainUI/Panels/Login/PasswordInput",
                  loginButton="MainUI/Panels/Login/LoginButton")
    label(login, "Lead", "Konto otrzymasz od organizatora gry.", BODY, SECONDARY_ON_DARK,
          place=lambda n: band(n, 240, 80))
    for index, (name, hint, content) in enumerate((("LoginInput", "Login", 0), ("PasswordInput", "Hasło", 1))):
        label(login, name + "Caption", hint, CAPTION, SECONDARY_ON_DARK, align=0,
              place=lambda n, i=index: band(n, 400 + i * 232, 48))
        field = Node(name, login)
        band(field, 456 + index * 232, BUTTON_HEIGHT)
        frame_image(field, SURFACE_LIGHT, CARD_SPRITE)
        label(field, "Text", "", BODY, BASE, align=0, place=lambda n: full(n, 32), shrinks=False)
        label(field, "Placeholder", "Wpisz " + hint.lower(), BODY, SECONDARY_ON_LIGHT, align=0,
              place=lambda n: full(n, 32), shrinks=False)
        field.add("InputField", targetGraphic=field.path, textComponent=field.path + "/Text",
                  placeholder=field.path + "/Placeholder", contentType=content)
    button(login, "LoginButton", "ZALOGUJ", lambda n: band(n, 960, BUTTON_HEIGHT))

    menu = panel(panels, "MainMenu", "MainPanel", 2, rewardsButton="MainUI/Panels/MainMenu/RewardsButton")
    label(menu, "Name", "Markerplay", DISPLAY, place=lambda n: band(n, 200, 120))
    label(menu, "Lead", "Znajdź znacznik, zagraj i zdobywaj nagrody!", BODY, SECONDARY_ON_DARK,
          place=lambda n: band(n, 336, 72))
    # The tutorial's way back leads to the menu, so its link lives here and not on the login form: a way in from
    # there would let someone who has not signed in reach the menu.
    links = label(menu, "Links", 'Pierwszy raz? Zobacz, <link="Tutorial">jak grać</link>.', CAPTION,
                  SECONDARY_ON_DARK, place=lambda n: band(n, 416, 120))
    links.components[-1].update(raycastTarget=True, linkColor=PRIMARY, linkTargetHeight=120)
    links.add("HyperlinksWrapper")
    entries = (("ScanButton", "SKANUJ ZNACZNIKI", "primary", 15), ("GamesButton", "WYBIERZ GRĘ", "secondary", 11),
               ("RewardsButton", "MOJE NAGRODY", "secondary", None), ("TutorialButton", "JAK GRAĆ", "quiet", 10),
               ("RegulationsButton", "REGULAMIN", "quiet", 9))
    for index, (name, text, role, target) in enumerate(entries):
        button(menu, name, text, lambda n, i=index: band(n, 560 + i * (BUTTON_HEIGHT + GAP), BUTTON_HEIGHT), role,
               toggles=target)

    selection = panel(panels, "GameSelection", "GameSelectionPanel", 11, "Wybierz grę",
                      startQuizButton="MainUI/Panels/GameSelection/QuizTile",
                      startMemoButton="MainUI/Panels/GameSelection/MemoTile",
                      startPackagesButton="MainUI/Panels/GameSelection/PackagesTile",
                      startSimonSaysButton="MainUI/Panels/GameSelection/SimonSaysTile")
    names = (("Memo", "Memo"), ("Quiz", "Quiz"), ("SimonSays", "Powtórka"), ("Packages", "Złap paczkę"))
    for index, (name, shown) in enumerate(names):
        column, row = index % 2, index // 2
        tile = Node(name + "Tile", selection)
        rect(tile, (0.5 * column, 0), (0.5 * column + 0.5, 0),
             (HALF_SHIFT if column == 0 else -HALF_SHIFT, 280 + row * 560), (HALF_SIZE, 520), (0.5, 0))
        frame_image(tile, SURFACE, CARD_SPRITE)
        tile.add("Button", targetGraphic=tile.path, colors={
            "normalColor": WHITE, "highlightedColor": WHITE, "pressedColor": hex_colour("C8CCD6"),
            "selectedColor": WHITE, "disabledColor": WHITE, "colorMultiplier": 1,
            "fadeDuration": 0})
        icon(tile, "Icon", GAME_ICONS[name], lambda n: centred(n, 56, 300, 300))
        label(tile, "Name", shown, TITLE, place=lambda n: band(n, 384, 96, 24))
    button(selection, "BackButton", "WRÓĆ", lambda n: bottom_band(n, 96, BUTTON_HEIGHT), "quiet", toggles=2)

    start = panel(panels, "GameStart", "GamePanel", 12,
                  titleContainer="MainUI/Panels/GameStart/GameIcon",
                  gameStartButton="MainUI/Panels/GameStart/StartButton",
                  infoButton="MainUI/Panels/GameStart/InfoButton",
                  timerImage="MainUI/Panels/GameStart/Countdown/Fill",
                  timerText="MainUI/Panels/GameStart/Countdown/Time",
                  backButton="MainUI/Panels/GameStart/BackButton", presentersParentId="MAIN_UI")
    label(start, "Lead", "Gra czeka na Ciebie!", TITLE, place=lambda n: band(n, 120, 96))
    icon(start, "GameIcon", GAME_ICONS["Memo"], lambda n: centred(n, 264, 400, 400))
    track, _ = ring(start, "Countdown", lambda n: centred(n, 720, 360, 360), size=360)
    label(track, "Time", "2:00", DISPLAY, place=lambda n: full(n))
    label(start, "Hint", "Naciśnij START, zanim czas minie.", CAPTION, SECONDARY_ON_DARK,
          place=lambda n: band(n, 1112, 64))
    button(start, "StartButton", "START", lambda n: band(n, 1216, 160), "primary", DISPLAY)
    half_row(start, "InfoButton", "JAK GRAĆ?", 0, "secondary")
    half_row(start, "BackButton", "WRÓĆ", 1, "quiet")

    quiz = panel(panels, "Quiz", "QuizPanel", 3, scoreText="MainUI/Panels/Quiz/Score",
                 questionText="MainUI/Panels/Quiz/Question/Text",
                 firstAnswerButton="MainUI/Panels/Quiz/Answer1", secondAnswerButton="MainUI/Panels/Quiz/Answer2",
                 thirdAnswerButton="MainUI/Panels/Quiz/Answer3",
                 firstAnswerText="MainUI/Panels/Quiz/Answer1/Label", secondAnswerText="MainUI/Panels/Quiz/Answer2/Label",
                 thirdAnswerText="MainUI/Panels/Quiz/Answer3/Label",
                 firstAnswerBadImage="MainUI/Panels/Quiz/Answer1/Wrong",
                 secondAnswerBadImage="MainUI/Panels/Quiz/Answer2/Wrong",
                 thirdAnswerBadImage="MainUI/Panels/Quiz/Answer3/Wrong",
                 timerImage="MainUI/Panels/Quiz/Timer/Fill",
                 currentRoundTimeText="MainUI/Panels/Quiz/RoundTimer/Seconds",
                 currentRoundTimerImage="MainUI/Panels/Quiz/RoundTimer/Fill",
                 defaultColor=SURFACE_LIGHT, badAnswerColor=DANGER, defaultTextColor=BASE,
                 badAnswerTextColor=WHITE)
    quiz.add("ReferencesParent", id="QUIZ_PANEL")
    hud(quiz)
    track, _ = ring(quiz, "RoundTimer", lambda n: centred(n, 256, 200, 200))
    label(track, "Seconds", "30", TITLE, place=lambda n: full(n))
    question = card(quiz, "Question", lambda n: band(n, 488, 400), SURFACE)
    label(question, "Text", "", BODY, WHITE, place=lambda n: full(n, 48))
    for index in range(3):
        answer = button(quiz, "Answer%d" % (index + 1), "", lambda n, i=index: band(n, 936 + i * 200, 168),
                        "secondary")
        wrong = icon(answer, "Wrong", "sprites/marks/wrong.png",
                     lambda n: rect(n, (1, 0.5), (1, 0.5), (-24, 0), (96, 96), (1, 0.5)))
        wrong.active = False

    memo = panel(panels, "Memo", "MemoPanel", 4, timerImage="MainUI/Panels/Memo/Timer/Fill",
                 scoreText="MainUI/Panels/Memo/Score")
    memo.add("ReferencesParent", id="MEMO_PANEL")
    hud(memo)

    simon = panel(panels, "SimonSays", "SimonSaysPanel", 5, timerImage="MainUI/Panels/SimonSays/Timer/Fill",
                  scoreText="MainUI/Panels/SimonSays/Score",
                  instructionText="MainUI/Panels/SimonSays/Instruction")
    simon.add("ReferencesParent", id="SIMON_SAYS_PANEL")
    hud(simon)
    label(simon, "Instruction", "Obserwuj", TITLE, place=lambda n: band(n, 240, 96))

    packages = panel(panels, "Packages", "PackagesPanel", 13, timerImage="MainUI/Panels/Packages/Timer/Fill",
                     scoreText="MainUI/Panels/Packages/Score", firstLife="MainUI/Panels/Packages/Lives/Life1",
                     secondLife="MainUI/Panels/Packages/Lives/Life2", thirdLife="MainUI/Panels/Packages/Lives/Life3")
    packages.add("ReferencesParent", id="PACKAGES_PANEL")
    hud(packages)
    lives = Node("Lives", packages)
    rect(lives, (1, 0), (1, 0), (-MARGIN, 136), (3 * 80 + 2 * 16, 80), (1, 0))
    for index in range(3):
        icon(lives, "Life%d" % (index + 1), "sprites/marks/life.png",
             lambda n, i=index: rect(n, (0, 0), (0, 0), (i * 96, 0), (80, 80), (0, 0)))

    finished = panel(panels, "Finished", "GameFinishedPanel", 14, "Koniec gry!",
                     gameResultText="MainUI/Panels/Finished/Result", scoreText="MainUI/Panels/Finished/Score",
                     endingText="MainUI/Panels/Finished/Ending",
                     gameTypeIcon="MainUI/Panels/Finished/GameIcon", gamesIcons="config/GamesIcons.json")
    icon(finished, "GameIcon", GAME_ICONS["Memo"], lambda n: centred(n, 280, 360, 360))
    label(finished, "ScoreCaption", "Twój wynik", BODY, SECONDARY_ON_DARK, place=lambda n: band(n, 700, 64))
    label(finished, "Score", "0", 160, REWARD, place=lambda n: band(n, 772, 200))
    label(finished, "Result", "", BODY, WHITE, place=lambda n: band(n, 1000, 140))
    label(finished, "Ending", "", BODY, SECONDARY_ON_DARK, place=lambda n: band(n, 1160, 64))
    button(finished, "ContinueButton", "DALEJ", lambda n: bottom_band(n, 96, BUTTON_HEIGHT), "primary", toggles=15)

    rewards = panel(panels, "Rewards", "RewardsPanel", 7, "Moje nagrody",
                    rewardTilesParent="MainUI/Panels/Rewards/List/Viewport/Content",
                    rewardTilePrefab=PREFABS["RewardTile"][0],
                    noPrizesTile="MainUI/Panels/Rewards/List/Viewport/Content/NoPrizes")
    listing = Node("List", rewards)
    # The tiles are placed at run time, so the list reaches into the margins
    # by the frames' inset to keep their bodies on the grid.
    rect(listing, (0, 0), (1, 1), (0, -56), (-2 * (MARGIN - FRAME_INSET), -(240 + 96 + BUTTON_HEIGHT + 48 + 32)),
         (0.5, 0.5))
    viewport = Node("Viewport", listing)
    full(viewport)
    viewport.add("RectMask")
    image(viewport, hex_colour("000000", 0))
    content = Node("Content", viewport)
    rect(content, (0, 0), (1, 0), (0, 0), (0, 320), (0.5, 0))
    content.add("LayoutGroup", spacing=[0, 24])
    content.add("ContentSizeFitter", verticalFit=1)
    listing.add("ScrollRect", content=content.path, viewport=viewport.path, horizontal=False, vertical=True)
    listing.add("ScrollRectWrapper")
    no_prizes = card(content, "NoPrizes", lambda n: band(n, 0, 320, 0), SURFACE, on_grid=False)
    label(no_prizes, "Text", "Nie masz jeszcze nagród.\nZagraj i wygraj pierwszą!", BODY, SECONDARY_ON_DARK,
          place=lambda n: full(n, 48))
    button(rewards, "BackButton", "WRÓĆ", lambda n: bottom_band(n, 96, BUTTON_HEIGHT), "quiet", toggles=2)

    # Over the camera picture lies only what the player needs: the hint on a
    # card no larger than its line, and two buttons of a thumb's size, so
    # that the picture shows over nine tenths of the screen (the screen tour
    # measures it).
    ar = panel(panels, "Ar", "ARPanel", 15)
    hint = card(ar, "Hint", lambda n: rect(n, (0.5, 0), (0.5, 0), (0, 96), (760, 96), (0.5, 0)),
                hex_colour("141B2D", 0.8))
    label(hint, "Text", "Skieruj aparat na znacznik gry", BODY, WHITE, place=lambda n: full(n, 20))
    half_row(ar, "MenuButton", "MENU", 0, "quiet", toggles=2, height=120, narrower=80)
    half_row(ar, "GamesButton", "LISTA GIER", 1, "secondary", toggles=11, height=120, narrower=80)

    expired = panel(panels, "SessionExpired", "SessionExpirationPanel", 6, "Sesja wygasła",
                    acceptButton="MainUI/Panels/SessionExpired/AcceptButton")
    label(expired, "Text", "Ze względów bezpieczeństwa zaloguj się ponownie, aby grać dalej.", BODY,
          SECONDARY_ON_DARK, place=lambda n: band(n, 480, 240))
    button(expired, "AcceptButton", "ZALOGUJ PONOWNIE", lambda n: band(n, 800, BUTTON_HEIGHT))

    for name, panel_type, title, text in (
            ("Tutorial", 10, "Jak grać",
             "1. Znajdź w terenie znacznik gry i skieruj na niego aparat.\n"
             "2. Potwierdź, że chcesz zagrać — gra musi być dostępna w tym miejscu.\n"
             "3. Masz 2 minuty, by nacisnąć START.\n"
             "4. Każda gra trwa 3 minuty. Zdobądź jak najwięcej punktów!\n"
             "5. Wygrane nagrody znajdziesz w menu, w zakładce Moje nagrody."),
            ("Regulations", 9, "Regulamin",
             "1. Gra jest bezpłatna i przeznaczona dla zarejestrowanych uczestników.\n"
             "2. W każdą grę można zagrać tylko w pobliżu jej znacznika.\n"
             "3. O przyznaniu nagrody decyduje wynik zapisany na serwerze gry.\n"
             "4. Nagrodę odbiera się, okazując jej kod QR organizatorowi.\n"
             "5. Zachowaj ostrożność w terenie i szanuj otoczenie.")):
        plain = panel(panels, name, "PlainPanel", panel_type, title)
        body = card(plain, "Body", lambda n: band(n, 264, 1280), SURFACE)
        label(body, "Text", text, BODY, WHITE, align=0, valign=0, place=lambda n: full(n, 48))
        button(plain, "BackButton", "WRÓĆ", lambda n: bottom_band(n, 96, BUTTON_HEIGHT), "quiet", toggles=2)

    invalid = panel(panels, "InvalidVersion", "PlainPanel", 16, "Nieaktualna wersja")
    label(invalid, "Text", "Ta wersja aplikacji nie jest już obsługiwana. Zaktualizuj aplikację, aby grać dalej.",
          BODY, SECONDARY_ON_DARK, place=lambda n: band(n, 480, 240))

    unknown = panel(panels, "UnknownVersion", "UnknownVersionPanel", 17, "Brak połączenia",
                    validationButton="MainUI/Panels/UnknownVersion/RetryButton")
    label(unknown, "Text", "Nie udało się sprawdzić wersji aplikacji. Sprawdź połączenie z internetem i spróbuj "
          "ponownie.", BODY, SECONDARY_ON_DARK, place=lambda n: band(n, 480, 240))
    button(unknown, "RetryButton", "SPRÓBUJ PONOWNIE", lambda n: band(n, 800, BUTTON_HEIGHT))


def half_row(parent, name, text, column, role, toggles=None, height=BUTTON_HEIGHT, narrower=0):
    """Two buttons side by side along the bottom of a screen, between the
    margins, GAP apart (and `narrower` less wide, centred in their halves)."""
    anchor_min = (0, 1) if column == 0 else (0.5, 1)
    anchor_max = (0.5, 1) if column == 0 else (1, 1)
    x = HALF_SHIFT if column == 0 else -HALF_SHIFT
    return button(parent, name, text,
                  lambda n: rect(n, anchor_min, anchor_max, (x, -96), (HALF_SIZE - narrower, height), (0.5, 1)),
                  role, toggles=toggles)


# A card of a two-button popup holds three lines of body text between its
# title and its buttons (popup_card), so a short question leaves no empty
# card; a longer text shrinks, then scrolls.
TWO_BUTTON_POPUP_HEIGHT = 152 + 3 * 48 + 40 + BUTTON_HEIGHT + 48


def build_fixed_popups(fixed):
    starter, body = popup(fixed, "GameStarter", None, TWO_BUTTON_POPUP_HEIGHT, "Memo", "Czy chcesz zagrać w Memo?")
    popup_buttons(body, ("DenyButton", "NIE TERAZ", "quiet"), ("ConfirmButton", "GRAJ", "primary"))
    starter.add("GameStarterPopup", confirmButton=body.path + "/ConfirmButton", denyButton=body.path + "/DenyButton",
                titleText=body.path + "/Title", popupText=body.path + "/Text")

    # Opened on the game-start screen and during a game, which it ends on the
    # finished screen: its text holds for both.
    cancel, body = popup(fixed, "CancelPopup", None, TWO_BUTTON_POPUP_HEIGHT, "Przerwać grę?",
                         "Jeśli przerwiesz, ta gra się zakończy.")
    cancel.add("ReferencesParent", id="CANCEL_POPUP")
    popup_buttons(body, ("DenyButton", "GRAJ DALEJ", "quiet"), ("ConfirmButton", "PRZERWIJ", "danger"))
    cancel.add("GameCancelPopup", confirmButton=body.path + "/ConfirmButton", denyButton=body.path + "/DenyButton")

    retry, body = popup(fixed, "RetryPopup", None, TWO_BUTTON_POPUP_HEIGHT, "Wynik nie został wysłany",
                        "Serwer gry nie zapisał jeszcze wyniku. Spróbuj wysłać go jeszcze raz.")
    popup_buttons(body, ("CancelButton", "ANULUJ", "quiet"), ("RetryButton", "WYŚLIJ PONOWNIE", "primary"))
    retry.add("RetryResultProcessingPopup", retryButton=body.path + "/RetryButton",
              cancelButton=body.path + "/CancelButton")

    loading = Node("LoadingPopup", fixed)
    full(loading)
    loading.add("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False)
    image(loading, DIM)
    loading.add("UIPopup")
    box = card(loading, "Card", lambda n: middle(n, 560, 440), SURFACE, POPUP_SPRITE)
    spinner(box, lambda n: centred(n, 64, 200, 200))
    label(box, "Text", "Chwileczkę…", BODY, place=lambda n: band(n, 300, 72))


def write(path, value):
    with open(path, "w", encoding="utf-8") as out:
        json.dump(value, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    define_prefabs()
    root = build()
    apply_outsets(root)
    write(OUT, {"objects": [root.json()]})
    os.makedirs(os.path.join(CONTENT, "prefabs"), exist_ok=True)
    for file, node in PREFABS.values():
        write(os.path.join(CONTENT, file), node.json())


if __name__ == "__main__":
    main()
