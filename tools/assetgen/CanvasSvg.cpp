// Pictures an artist drew in a vector editor: an SVG file rendered by librsvg into the box.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

void Canvas::svg(const std::string& file, const Rect& box) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_file(file.c_str(), &error), &g_object_unref);
    auto failure = [&](const char* what) {
        std::string why = error != nullptr ? error->message : "no reason given";
        if (error != nullptr)
            g_error_free(error);
        return std::runtime_error(std::string(what) + " " + file + ": " + why);
    };
    if (handle == nullptr)
        throw failure("cannot read the SVG");
    // Scaled to fit the box, as the document's own preserveAspectRatio says.
    RsvgRectangle viewport{box.x, box.y, box.w, box.h};
    if (!rsvg_handle_render_document(handle.get(), cairoContext(), &viewport, &error))
        throw failure("cannot draw the SVG");
}

}  // namespace assetgen
