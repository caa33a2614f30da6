/*
 * Maps picture numbers to a size and a painting function, and turns a number into JPEG bytes.
 * Rendering looks up the entry, lets its painter fill an off-screen surface of that size, encodes
 * the surface and frees it.
 */
#include "tools/art_pictures.h"

#include "tools/art_decorative.h"
#include "tools/art_screens.h"
#include "tools/jpeg_writer.h"

#include <cairo.h>

#include <stdexcept>

namespace pictures {
namespace {

constexpr int Quality = 90;

struct Picture {
    Size size;
    void (*paint)(cairo_t*, int, int);
};

// Pictures 1..16 in order: their sizes are fixed by the screens that show them.
const Picture Pictures[PictureCount] = {
    {{305, 992}, art::paintTallDecoration},
    {{620, 310}, art::paintBackground},
    {{512, 350}, art::paintMenuSketch},
    {{512, 350}, art::paintBrowserSketch},
    {{128, 131}, art::paintEmblem},
    {{512, 350}, art::paintEnglishRunSketch},
    {{512, 350}, art::paintEnglishCorrectSketch},
    {{512, 350}, art::paintNativeRunSketch},
    {{512, 350}, art::paintNativeMistakeSketch},
    {{512, 350}, art::paintListeningSketch},
    {{512, 350}, art::paintEnglishNativeSketch},
    {{512, 350}, art::paintEditorSketch},
    {{512, 350}, art::paintEditorCaretOffSketch},
    {{512, 350}, art::paintOptionsSketch},
    {{512, 350}, art::paintOptionsVoiceSketch},
    {{115, 30}, art::paintCyrillicSample},
};

// Numbers start at 1: picture 5 is entry 4, the 128 x 131 emblem. 0 and anything above
// PictureCount throw.
const Picture& picture(int n) {
    if (n < 1 || n > PictureCount) throw std::out_of_range("no such picture");
    return Pictures[n - 1];
}

}  // namespace

Size pictureSize(int n) {
    return picture(n).size;
}

std::vector<std::uint8_t> renderPicture(int n) {
    const Picture& p = picture(n);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.size.width, p.size.height);
    cairo_t* cr = cairo_create(surface);
    p.paint(cr, p.size.width, p.size.height);
    // The surface holds its own reference, so it outlives the drawing context.
    cairo_destroy(cr);
    std::vector<std::uint8_t> jpeg = jpeg_writer::encode(surface, Quality);
    cairo_surface_destroy(surface);
    return jpeg;
}

}  // namespace pictures
