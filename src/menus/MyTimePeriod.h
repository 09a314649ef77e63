#pragma once

#include <string>

// One duration a time trial can be played for, with the text-table key of its caption.
struct MyTimePeriod {
    int seconds = 0;
    std::string textKey;
};
