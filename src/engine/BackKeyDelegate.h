#pragma once

namespace engine {

// Receiver of the device's back key.
class BackKeyDelegate {
public:
    virtual ~BackKeyDelegate() = default;
    virtual void keyBackClicked() = 0;
};

} // namespace engine
