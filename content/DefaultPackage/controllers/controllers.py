#!/usr/bin/env python3
"""Writes the avatars' animator controllers: one for the stage and one for private-room seats,
per sex. Run it after changing the states; the JSON files are what the package ships."""
import json
import pathlib

HERE = pathlib.Path(__file__).resolve().parent
REPORTS = ["Character3DStateMachineBehaviour"]
PARAMETERS = [
    {"name": name, "type": "int"}
    for name in ["singing_state", "action_state", "idle_state", "state", "gift_state", "idle_type"]
] + [{"name": "gift_model_blend", "type": "float"}]
# The action catalogue's states and the clips that play them.
ACTIONS = [(1, "clap"), (2, "cheer"), (3, "wave"), (4, "dance_1"), (5, "dance_2"), (6, "heart"), (7, "bow"),
           (8, "jump")]


def equals(parameter, value):
    return {"parameter": parameter, "mode": "equals", "value": value}


def not_zero(parameter):
    return {"parameter": parameter, "mode": "notEquals", "value": 0}


# Singing only when no gift or action holds the avatar.
FREE = [equals("state", 0), equals("gift_state", 0), equals("action_state", 0)]


def state(name, tag, clip, loop=True, events=()):
    made = {"name": name, "clip": clip, "loop": loop, "behaviours": REPORTS}
    if tag:
        made["tag"] = tag
    if events:
        made["events"] = list(events)
    return made


def common(states, transitions):
    """Gifts and actions, which both controllers play the same way."""
    states += [
        state("gift_send", "send_gift", "gift_send", loop=False, events=[
            {"name": "OnGiftSendStart", "normalizedTime": 0.0},
            {"name": "OnGiftPick", "normalizedTime": 0.25},
            {"name": "OnGiftSend", "normalizedTime": 0.6},
            {"name": "OnGiftPlace", "normalizedTime": 0.8}]),
        state("gift_receive", "recv_gift", "gift_receive", loop=False, events=[
            {"name": "OnGiftReceive", "normalizedTime": 0.5}]),
    ]
    transitions += [
        {"anyState": True, "to": "gift_send", "conditions": [not_zero("state")]},
        {"anyState": True, "to": "gift_receive", "conditions": [not_zero("gift_state"), equals("state", 0)]},
    ]
    for value, name in ACTIONS:
        # Actions keep playing until the value changes; like actions reset it after one pass.
        states.append(state(name, "action", name))
        transitions.append({"anyState": True, "to": name,
                            "conditions": [equals("action_state", value), equals("state", 0), equals("gift_state", 0)]})


def stage(sex):
    # The entry state has no tag: a request made before the animator starts is not taken for it.
    states = [{"name": "entry"}]
    transitions = []
    common(states, transitions)
    singing = [(0, "sing_idle", "sing_idle", True), (1, "greeting", "greeting", False),
               (2, "farewell", "farewell", False)] + [(2 + n, f"sing_{n}", f"sing_{n}", True) for n in range(1, 5)]
    seated = [(100, "sit_sing_idle", "sit_sing_idle", True), (101, "sit_greeting", "sit_greeting", False),
              (102, "sit_farewell", "sit_farewell", False)] + [
        (102 + n, f"sit_sing_{n}", "sit_sing", True) for n in range(1, 5)]
    for value, name, clip, loop in singing + seated:
        states.append(state(name, "singing", clip, loop))
        transitions.append({"anyState": True, "to": name, "conditions": [equals("singing_state", value)] + FREE})
    return {"model": f"Models_{sex}", "parameters": PARAMETERS, "defaultState": "entry", "states": states,
            "transitions": transitions}


def seat(sex):
    states = [{"name": "entry"}]
    transitions = []
    common(states, transitions)
    idles = [f"sit_idle_{n}" for n in range(1, 4)]
    for name in idles:
        states.append(state(name, "private_idle", name))
    # Each pass of an idle ends in the variant that entering it drew.
    for source in idles + ["entry"]:
        for value, target in enumerate(idles):
            transitions.append({"from": source, "to": target, "exitTime": 1 if source != "entry" else 0,
                                "conditions": [equals("idle_state", value)] + FREE})
    states.append(state("sit_drink", "private_idle", "sit_drink"))
    for kind in (4, 5, 7):
        transitions.append({"anyState": True, "to": "sit_drink", "conditions": [equals("idle_type", kind)] + FREE})
    for value, name, clip, loop in [(101, "sit_greeting", "sit_greeting", False),
                                    (102, "sit_farewell", "sit_farewell", False)] + [
            (102 + n, f"sit_sing_{n}", "sit_sing", True) for n in range(1, 5)]:
        states.append(state(name, "singing", clip, loop))
        transitions.append({"anyState": True, "to": name, "conditions": [equals("singing_state", value)] + FREE})
    # Back to the seat's idle once singing, a gift or an action is over.
    for source in ["sit_greeting", "sit_farewell"] + [f"sit_sing_{n}" for n in range(1, 5)] + [
            name for _, name in ACTIONS] + ["gift_send", "gift_receive"]:
        transitions.append({"from": source, "to": "sit_idle_1",
                            "conditions": [{"parameter": "singing_state", "mode": "less", "value": 101}] + FREE})
    return {"model": f"Models_{sex}", "parameters": PARAMETERS, "defaultState": "entry", "states": states,
            "transitions": transitions}


for sex in ("male", "female"):
    (HERE / f"{sex}_stage.json").write_text(json.dumps(stage(sex), indent=1) + "\n")
    (HERE / f"{sex}_seat.json").write_text(json.dumps(seat(sex), indent=1) + "\n")
