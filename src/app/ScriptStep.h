#pragma once

#include <string>

// One step of an input script, as read from one line (a drag becomes several steps of one line).
struct ScriptStep {
    enum class Kind {
        Down,       // the finger touches the screen
        Move,       // the finger moves (or the mouse hovers, with no finger down)
        Up,         // the finger lifts
        Back,       // the back key
        Resize,     // a new window size: the game takes it for a rotation
        Background, // the window loses focus
        Foreground, // the window gets focus back
        Wait,       // frames pass
        WaitScreen, // frames pass until a screen is current, up to a limit
        Screenshot, // the last frame drawn is saved as PNG
        ExpectLog,  // a log line holding a text has been written
    };
    // Where a touch lands: a window point, a board square by number, or by column and row; or the
    // centre of the control showing a text or a picture (a tap: the down waits for the control).
    enum class Place { Window, Square, ColumnRow, ControlText, ControlIcon };

    Kind kind = Kind::Wait;
    int line = 0;       // in the script file, from 1
    std::string source; // the line as written, for messages

    Place place = Place::Window;
    int x = 0; // Window: pixels from the left; Square: the square; ColumnRow: the column
    int y = 0; // Window: pixels from the top; ColumnRow: the row

    int frames = 0;        // Wait: how many; WaitScreen and a tap's down: the most to wait
    bool optional = false; // a tap that is left out when its control does not come
    int screen = 0;        // WaitScreen: the scene tag
    int width = 0;         // Resize
    int height = 0;
    // Screenshot: the picture's name; ExpectLog: the text looked for; a tap: the control's text or
    // picture
    std::string text;
};
