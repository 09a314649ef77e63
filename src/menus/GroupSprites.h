#pragma once

#include "engine/Node.h"
#include "engine/Ref.h"

class MyButton;

// The nodes of one pack in the pack list: the locked face and the highlight exist only while the
// pack is locked; the normal face is hidden until then.
struct GroupSprites {
    engine::Ptr<MyButton> lockedButton;
    engine::Ptr<MyButton> button;
    engine::Ptr<engine::Node> highlight;
};
