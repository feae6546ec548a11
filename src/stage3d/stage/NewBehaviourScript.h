#pragma once
#include "platform/engine/Behaviour.h"
#include "stage3d/stage/Item.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <queue>
#include <stack>

namespace Ulvane::Platform {
class Element;
}

namespace Ulvane {

// A demonstration of a scrolling notice strip: one line of text moves right to left across
// its parent, each text repeats its count, queued texts follow one another and texts that the
// button inserts take precedence at the end of the current run. It fills itself with test
// texts; the strip stops for good once the texts ran out. Its elements must have been laid out
// before it starts, since their widths are read then. Main thread only.
class NewBehaviourScript : public Platform::Behaviour {
public:
    // The moving line (absolutely placed in its parent, auto width) and the insert button.
    std::shared_ptr<Platform::Element> NoticeText;
    std::shared_ptr<Platform::Element> button;

    glm::vec3 Speed{2, 0, 0};  // layout units per fixed step
    glm::vec2 _MoveStartPoint{0};
    float _MoveEndPoint = 0;
    float _ParentWidth = 0;
    float _SelfWidth = 0;
    int spe = 3;
    bool m_bCirculation = false;
    bool m_bInsertion = false;
    bool m_bRun = true;
    int m_nRun = 0;
    std::queue<Item> GetVs;
    std::stack<Item> GetStack;
    std::function<void()> m_pUpdateQueueText;
    std::function<void()> m_pUpdateStackText;

    static constexpr const char* InsertedText = "插播：今晚八点，K歌之王大赛开唱！";

    void RegisterBroadcast();
    void GetQueueText();
    void GetStackText();
    // Pushes the inserted test text, which runs three times; the button's click.
    void Insert();
    // The line's x relative to the middle of its parent (its left edge).
    float PositionX() const { return _position.x; }

protected:
    void OnStart() override;
    void OnFixedStep() override;
    void OnDestroy() override;

private:
    void Show(const Item& item);
    void Place();

    glm::vec2 _position{0};
    int _clickListener = -1;
};

}  // namespace Ulvane
