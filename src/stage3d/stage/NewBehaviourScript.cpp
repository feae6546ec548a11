/*
 * Scrolls one line of text by a fixed distance per fixed step and decides at the end of each run
 * what comes next: an inserted text, a repeat or the next queued text. Inserted texts wait on a
 * stack, so the newest is shown first.
 */
#include "stage3d/stage/NewBehaviourScript.h"

#include "platform/base/Log.h"
#include "platform/toolkit/Element.h"

namespace Ulvane {

using namespace Platform;

void NewBehaviourScript::OnStart() {
    for (const auto& item : {Item{"欢迎来到K歌房，点一首歌开唱吧", 0}, Item{"送出一朵花，为你喜欢的歌手加油", 2},
                             Item{"抢麦游戏每晚九点开始", 3}, Item{"包厢可以邀请好友一起唱", 0}}) {
        GetVs.push(item);
    }
    GetQueueText();
    RegisterBroadcast();
    m_pUpdateQueueText = [this] { GetQueueText(); };
    m_pUpdateStackText = [this] { GetStackText(); };
    if (button) {
        _clickListener = button->AddListener(PointerEventType::Click, [this](PointerEvent&) { Insert(); });
    }
}

void NewBehaviourScript::OnDestroy() {
    if (button && _clickListener >= 0) {
        // The listener captures this object, so it must not outlive it on the button.
        button->RemoveListener(_clickListener);
    }
}

void NewBehaviourScript::RegisterBroadcast() {
    if (!NoticeText) {
        return;
    }
    const auto* parent = NoticeText->Parent();
    _ParentWidth = parent != nullptr ? parent->LayoutRect().width : 0;
    _SelfWidth = NoticeText->LayoutRect().width;
    _MoveStartPoint = {_ParentWidth / 2, 0};
    _MoveEndPoint = -_ParentWidth / 2 - _SelfWidth;
    _position = _MoveStartPoint;
    Place();
}

void NewBehaviourScript::Show(const Item& item) {
    if (NoticeText) {
        NoticeText->SetText(item.m_pText);
    }
    // Holds the repeats after the first run: a count of 3 gives 2, while 0 and 1 leave nothing to
    // repeat.
    spe = item.Count - 1;
}

void NewBehaviourScript::GetQueueText() {
    if (GetVs.empty()) {
        return;
    }
    // Shown before the pop, since `Show` gets a reference into the queue.
    Show(GetVs.front());
    GetVs.pop();
}

void NewBehaviourScript::GetStackText() {
    if (GetStack.empty()) {
        return;
    }
    Show(GetStack.top());
    GetStack.pop();
}

void NewBehaviourScript::Insert() {
    GetStack.push({InsertedText, 3});
}

void NewBehaviourScript::Place() {
    if (NoticeText) {
        // The line's left edge stands `_position.x` right of the parent's middle.
        NoticeText->SetStyle({.translateX = Length::Px(_ParentWidth / 2 + _position.x)});
    }
}

void NewBehaviourScript::OnFixedStep() {
    if (!GetStack.empty() || !GetVs.empty()) {
        m_bRun = true;
    } else if (m_bRun) {
        m_bRun = false;
        // The first time nothing is waiting this becomes 1, which lets the current run finish; its
        // end sets 2, and later steps return early.
        ++m_nRun;
        Log::Error("ddd");
    }
    if (m_nRun > 1) {
        return;
    }
    m_bInsertion = !GetStack.empty();
    if (!NoticeText || !NoticeText->IsDisplayed()) {
        return;
    }
    _position.x -= Speed.x;
    _position.y -= Speed.y;
    if (_position.x <= _MoveEndPoint) {
        _position = _MoveStartPoint;
        if (m_nRun == 1) {
            m_nRun = 2;
        }
        const int s = spe;
        m_bCirculation = s > 0;
        if (s > 0) {
            spe = s - 1;
        }
        // An inserted text does not wait for repeats: it overwrites `spe`, so the interrupted text
        // loses its remaining runs.
        if (m_bInsertion) {
            if (const auto raise = m_pUpdateStackText) {
                raise();
            }
        } else if (s <= 0 && !GetVs.empty()) {
            if (const auto raise = m_pUpdateQueueText) {
                raise();
            }
        }
    }
    Place();
}

}  // namespace Ulvane
