#include "PictureRenderer.h"

#include "RecipeBook.h"

#include <cairo.h>

#include <sstream>

namespace assets {

bool PictureRenderer::render(const AssetEntry& entry, const std::string& file,
                             std::string& error) {
    PictureRequest request;
    request.path = entry.path;
    request.width = entry.width;
    request.height = entry.height;
    std::istringstream words(entry.recipe);
    std::string name, word;
    words >> name;
    while (words >> word) request.args.push_back(word);
    PictureRecipe recipe = RecipeBook::standard().find(name);
    if (!recipe) {
        error = entry.path + ": no picture recipe named '" + name + "'";
        return false;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    cairo_t* cr = cairo_create(surface);
    {
        Painter painter(cr);
        recipe(painter, request);
    }
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_status_t written = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (drawn != CAIRO_STATUS_SUCCESS) {
        error = entry.path + ": drawing failed: " + cairo_status_to_string(drawn);
        return false;
    }
    if (written != CAIRO_STATUS_SUCCESS) {
        error = file + ": cannot write: " + cairo_status_to_string(written);
        return false;
    }
    return true;
}

}  // namespace assets
