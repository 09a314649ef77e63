/*
 * Collects the image list by letting the painters append their recipes to one vector in turn. File
 * names must differ within an image set, since the renderer builds output paths from them and two
 * equal paths would overwrite each other.
 */
#include "ImageCatalogue.h"

#include "AppIconPainter.h"
#include "BoardPainter.h"
#include "ButtonPainter.h"
#include "FlowPainter.h"
#include "HandPainter.h"
#include "IconPainter.h"
#include "LogoPainter.h"
#include "PanelPainter.h"
#include "SharePainter.h"
#include "SpacePainter.h"

namespace assetgen {

std::vector<ImageRecipe> ImageCatalogue::all() {
    std::vector<ImageRecipe> images;
    FlowPainter::addTo(images);
    BoardPainter::addTo(images);
    ButtonPainter::addTo(images);
    IconPainter::addTo(images);
    PanelPainter::addTo(images);
    SpacePainter::addTo(images);
    LogoPainter::addTo(images);
    HandPainter::addTo(images);
    SharePainter::addTo(images);
    AppIconPainter::addTo(images);
    return images;
}

} // namespace assetgen
