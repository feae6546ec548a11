#pragma once
#include <string>

namespace Ulvane {

// What avatars reach of the 3D room that shows them; the room's scene installs itself for its
// lifetime. Without one, avatars behave as outside any room. Main thread only.
class Character3DRoom {
public:
    virtual ~Character3DRoom();

    // The room's type; 3 is a private room, where singing states are offset by 100.
    virtual int RoomType() const = 0;
    // Shows the room's furniture item `name` (a gift put down by a sender).
    virtual void ShowFurniture(const std::string& name) = 0;
    // The entrance car's animation has ended.
    virtual void EnterAnimEnd() = 0;

    // The installed room, or nullptr.
    static Character3DRoom* Current();
    // Installs `room` (not owned); nullptr or the destructor of the installed room removes it.
    static void Install(Character3DRoom* room);
};

}  // namespace Ulvane
