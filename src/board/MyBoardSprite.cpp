/*
 * Takes over a description and its node, and stores the description's hash, or 0 without one.
 */
#include "board/MyBoardSprite.h"

#include <utility>

// The hash reads the member, so details must stay declared before hash.
MyBoardSprite::MyBoardSprite(std::unique_ptr<SpriteDetails> details_, engine::Ptr<engine::Node> sprite_)
    : details(std::move(details_)), sprite(std::move(sprite_)), hash(details ? details->Hash() : 0) {}
