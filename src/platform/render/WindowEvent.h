#pragma once
#include <string>

namespace Ulvane::Platform {

// Keys the module reacts to; the rest arrive as Other with the window library's key code.
enum class Key { Other, Backspace, Delete, Enter, Escape, Tab, Left, Right, Up, Down, Home, End };

// One input event of a `Window`. Positions and sizes are in layout units from the top left.
struct WindowEvent {
    enum class Type {
        MouseDown,    // x, y, button (1 left, 2 middle, 3 right)
        MouseMove,    // x, y
        MouseUp,      // x, y, button
        Wheel,        // x, y (pointer), wheelX, wheelY (units; positive is right and away from the user)
        KeyDown,      // key, code, repeat
        TextInput,    // text: committed text, input-method results included
        TextEditing,  // text: the input method's uncommitted text, cursor at editStart (code points)
        Quit,         // the window was asked to close
        Resized,      // width, height: the new size
    };
    Type type = Type::Quit;
    float x = 0, y = 0;
    int button = 0;
    float wheelX = 0, wheelY = 0;
    Key key = Key::Other;
    int code = 0;
    bool repeat = false;
    std::string text;
    int editStart = 0, editLength = 0;
    float width = 0, height = 0;
};

}  // namespace Ulvane::Platform
