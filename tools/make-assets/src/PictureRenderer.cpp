/*
 * Draws one table entry to an in-memory cairo surface and stores it as a PNG made for fast
 * loading. The first word of the entry's recipe picks a drawing function from the recipe book and
 * the other words become its arguments. The finished surface is encoded by cairo into memory,
 * decoded by libpng into plain pixels and written again with other settings. A failed step puts a
 * message in error and returns false.
 */
#include "PictureRenderer.h"

#include "RecipeBook.h"

#include <cairo.h>
#include <png.h>

#include <cstring>
#include <sstream>
#include <vector>

namespace assets {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// cairo's PNG stored again with its rows unfiltered and packed at a low deflate level, which the
// game reads in a fraction of the time: the very same pixels, RGB where cairo found every one
// opaque and RGBA elsewhere.
bool writeForQuickReading(cairo_surface_t* surface, const std::string& file, std::string& error)
{
    std::vector<unsigned char> drawn;
    cairo_status_t encoded = cairo_surface_write_to_png_stream(surface, appendBytes, &drawn);
    if (encoded != CAIRO_STATUS_SUCCESS) {
        error = file + ": cannot encode: " + cairo_status_to_string(encoded);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, drawn.data(), drawn.size())) {
        error = file + ": cannot read back: " + image.message;
        png_image_free(&image);
        return false;
    }
    // The format is set before the buffer is sized, since PNG_IMAGE_SIZE works from it: 3 bytes a
    // pixel without alpha, 4 with.
    image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = file + ": cannot read back: " + image.message;
        png_image_free(&image);
        return false;
    }
    image.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
        error = file + ": cannot write: " + image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

} // namespace

bool PictureRenderer::render(const AssetEntry& entry, const std::string& file, std::string& error)
{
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
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    // If the surface could not be made, cairo_create returns a context already in error, and the
    // status check after drawing reports it.
    cairo_t* cr = cairo_create(surface);
    {
        Painter painter(cr);
        recipe(painter, request);
    }
    // cairo keeps the first error of a context, so one check after the recipe covers its drawing
    // calls; it has to come before cairo_destroy.
    cairo_status_t drawn = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (drawn != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        error = entry.path + ": drawing failed: " + cairo_status_to_string(drawn);
        return false;
    }
    const bool written = writeForQuickReading(surface, file, error);
    cairo_surface_destroy(surface);
    return written;
}

} // namespace assets
