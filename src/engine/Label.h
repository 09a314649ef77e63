#pragma once

#include "engine/BlendFunc.h"
#include "engine/Node.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// What TrueType and bitmap-font labels share: a string that can be replaced. The anchor starts at
// the centre; the content size is the size of the laid-out text.
class Label : public Node {
public:
    Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }
    virtual void setString(const std::string& text) = 0;
    virtual const std::string& getString() const = 0;

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

protected:
    BlendFunc blend_ = BlendFunc::normal();
};

} // namespace engine
