#pragma once

namespace Ulvane {

// What the song stage asks of the 3D stage; the room scene wires the stage's singers to it.
// Each cue acts on the stage singer, or on both singers of a chorus. Main thread only.
class ISongStage {
public:
    virtual ~ISongStage() = default;

    // Refreshes the room's users and puts the current song's singer (and partner) on the stage.
    virtual void ChangeSinger() = 0;
    virtual void Greeting() = 0;
    virtual void Sing() = 0;
    virtual void SingIdle() = 0;
    virtual void Farewell() = 0;
};

}  // namespace Ulvane
