#pragma once

// Hands the frame the catalogue's steps of start-up and of the host's callbacks.
class CatalogueStartup {
public:
    CatalogueStartup() = delete;

    // Installs the steps with FrameHooks; call once before TarnoUtil::Init.
    static void Install();
};
