#pragma once

namespace engine {

// Blend factors in the usual source/destination form; the backend supports the combinations below.
enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha,
};

// How a node's pixels combine with what lies beneath.
struct BlendFunc {
    BlendFactor src = BlendFactor::SrcAlpha;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    // Ordinary alpha blending (the premultiplied form One/OneMinusSrcAlpha means the same here).
    static constexpr BlendFunc normal() { return {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha}; }
    // Destination colour / one: result = destination × (1 + source), which lightens what lies beneath.
    static constexpr BlendFunc lighten() { return {BlendFactor::DstColor, BlendFactor::One}; }
    static constexpr BlendFunc additive() { return {BlendFactor::SrcAlpha, BlendFactor::One}; }

    constexpr bool isLighten() const { return src == BlendFactor::DstColor && dst == BlendFactor::One; }
    constexpr bool isAdditive() const {
        return (src == BlendFactor::SrcAlpha || src == BlendFactor::One) && dst == BlendFactor::One;
    }
    constexpr bool operator==(const BlendFunc&) const = default;
};

} // namespace engine
