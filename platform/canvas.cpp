#include "platform/canvas_internal.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

namespace canvas {

void setSourceColor(cairo_t* cr, Color color) {
    cairo_set_source_rgb(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0,
                         (color & 0xFF) / 255.0);
}

namespace {

bool hasPen(const Canvas& canvas) {
    return canvas.pen.style == PenStyle::Solid && canvas.pen.width > 0;
}

// A rectangle path; inset by half a pixel it runs along the pixel centres of the outermost rows
// and columns, so a one-pixel pen covers exactly the border pixels.
void rectanglePath(cairo_t* cr, const Rect& rect, double inset) {
    cairo_rectangle(cr, rect.left + inset, rect.top + inset, rect.right - rect.left - 2 * inset,
                    rect.bottom - rect.top - 2 * inset);
}

void roundRectPath(cairo_t* cr, const Rect& rect, double rx, double ry, double inset) {
    double left = rect.left + inset, top = rect.top + inset;
    double right = rect.right - inset, bottom = rect.bottom - inset;
    rx = std::min(rx, (right - left) / 2);
    ry = std::min(ry, (bottom - top) / 2);
    if (rx <= 0 || ry <= 0) return rectanglePath(cr, rect, inset);
    struct Corner {
        double cx, cy, from;
    };
    const Corner corners[] = {{right - rx, top + ry, -M_PI / 2},
                              {right - rx, bottom - ry, 0},
                              {left + rx, bottom - ry, M_PI / 2},
                              {left + rx, top + ry, M_PI}};
    cairo_new_sub_path(cr);
    for (const Corner& c : corners) {
        cairo_save(cr);
        cairo_translate(cr, c.cx, c.cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, c.from, c.from + M_PI / 2);
        cairo_restore(cr);
    }
    cairo_close_path(cr);
}

// The brush fills the whole shape; the pen then strokes its outline along the border pixels.
// A shape's rectangle with room for its pen, which may stroke outside it.
Rect outlined(const Bitmap& bitmap, const Rect& rect) {
    int pen = bitmap.canvas.pen.width + 1;
    return {rect.left - pen, rect.top - pen, rect.right + pen, rect.bottom + pen};
}

// The part of a filled shape that its brush covers whatever its corners: the rectangle without
// the squares of its rounded corners.
std::array<Rect, 2> filledInside(const Bitmap& bitmap, const Rect& r, int cornerWidth, int cornerHeight) {
    if (bitmap.canvas.brush.style != BrushStyle::Solid) return {};
    int rx = (cornerWidth + 1) / 2, ry = (cornerHeight + 1) / 2;
    return {Rect{r.left + rx, r.top, r.right - rx, r.bottom}, Rect{r.left, r.top + ry, r.right, r.bottom - ry}};
}

Rect placed(const Bitmap& source, int x, int y) {
    return {x, y, x + width(source), y + height(source)};
}

pixman_image_t* pixelsOf(Surface& surface) {
    if (!surface.pixels) {
        cairo_surface_t* image = surface.image;
        surface.pixels = pixman_image_create_bits(
            PIXMAN_a8r8g8b8, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
            reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image)), cairo_image_surface_get_stride(image));
    }
    return surface.pixels;
}

// Each rectangle cut to each of the others.
std::vector<Rect> within(const std::vector<Rect>& rects, const std::vector<Rect>& others) {
    std::vector<Rect> out;
    for (const Rect& r : rects)
        for (const Rect& other : others)
            if (Rect both = common(r, other); !isEmpty(both)) out.push_back(both);
    return out;
}

bool overlapping(const std::vector<Rect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            if (!isEmpty(common(rects[i], rects[j]))) return true;
    return false;
}

// How a drawing puts its pixels: replacing them may touch a pixel twice, blending may not.
enum class Puts { Replacing, Blending };

// The boxes of the area inside the bitmap, its clip and (when given) `only`. For a blend
// overlapping boxes are joined into a region's boxes; the few parts of a clip seldom overlap, and
// a region costs more than the drawing it guards.
std::vector<pixman_box32_t> boxesOf(const Surface& surface, const Rect& area, Puts puts,
                                    const std::vector<Rect>* only = nullptr) {
    Rect bounds{0, 0, cairo_image_surface_get_width(surface.image), cairo_image_surface_get_height(surface.image)};
    std::vector<Rect> rects{common(area, bounds)};
    if (!surface.clip.empty()) rects = within(rects, surface.clip);
    if (only) rects = within(rects, *only);
    std::erase_if(rects, isEmpty);
    std::vector<pixman_box32_t> boxes;
    for (const Rect& r : rects) boxes.push_back({r.left, r.top, r.right, r.bottom});
    if (puts == Puts::Replacing || !overlapping(rects)) return boxes;
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
    int count = 0;
    const pixman_box32_t* joined = pixman_region32_rectangles(&region, &count);
    boxes.assign(joined, joined + count);
    pixman_region32_fini(&region);
    return boxes;
}

void markDrawn(Surface& surface, const std::vector<pixman_box32_t>& boxes) {
    for (const pixman_box32_t& b : boxes)
        cairo_surface_mark_dirty_rectangle(surface.image, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
}

// Plain fills and copies of pictures at whole pixels go to pixman at once: through cairo each
// costs tens of microseconds of set-up, and the menu's title makes dozens of them a second.
void fillBoxes(Surface& target, const std::vector<pixman_box32_t>& boxes, Color color) {
    if (boxes.empty()) return;
    cairo_surface_flush(target.image);
    auto channel = [&](int shift) { return static_cast<std::uint16_t>(((color >> shift) & 0xFF) * 257); };
    pixman_color_t solid{channel(16), channel(8), channel(0), 0xFFFF};
    pixman_image_fill_boxes(PIXMAN_OP_SRC, pixelsOf(target), &solid, static_cast<int>(boxes.size()), boxes.data());
    markDrawn(target, boxes);
}

void putBoxes(Surface& target, Surface& source, int x, int y, const std::vector<pixman_box32_t>& boxes, pixman_op_t op) {
    if (boxes.empty()) return;
    cairo_surface_flush(target.image);
    cairo_surface_flush(source.image);
    // A picture drawn onto itself is read from a copy, as pixman reads and writes in one pass.
    pixman_image_t* from = pixelsOf(source);
    if (&source == &target) {
        int w = pixman_image_get_width(from), h = pixman_image_get_height(from);
        from = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_SRC, pixelsOf(source), nullptr, from, 0, 0, 0, 0, 0, 0, w, h);
    } else {
        pixman_image_ref(from);
    }
    for (const pixman_box32_t& b : boxes)
        pixman_image_composite32(op, from, nullptr, pixelsOf(target), b.x1 - x, b.y1 - y, 0, 0, b.x1, b.y1,
                                 b.x2 - b.x1, b.y2 - b.y1);
    pixman_image_unref(from);
    markDrawn(target, boxes);
}

template <typename MakePath>
void fillAndStroke(Bitmap& bitmap, const Rect& area, MakePath makePath) {
    cairo_t* cr = contextOf(bitmap);
    const Canvas& canvas = bitmap.canvas;
    if (canvas.brush.style == BrushStyle::Solid) {
        notePaint(surfaceOf(bitmap), area);
        makePath(cr, 0.0);
        setSourceColor(cr, canvas.brush.color);
        cairo_fill(cr);
    }
    if (hasPen(canvas)) {
        makePath(cr, 0.5);
        setSourceColor(cr, canvas.pen.color);
        cairo_set_line_width(cr, canvas.pen.width);
        cairo_stroke(cr);
    }
}

}  // namespace

Rect common(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool isEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

void SurfaceDeleter::operator()(Surface* surface) const {
    if (surface->pixels) pixman_image_unref(surface->pixels);
    if (surface->layout) g_object_unref(surface->layout);
    for (auto& [key, text] : surface->laidOut.byKey) g_object_unref(text.layout);
    if (surface->cr) cairo_destroy(surface->cr);
    if (surface->image) cairo_surface_destroy(surface->image);
    delete surface;
}

void replaceImage(Surface& surface, int width, int height) {
    if (surface.pixels) pixman_image_unref(surface.pixels);
    surface.pixels = nullptr;
    if (surface.cr) cairo_destroy(surface.cr);
    if (surface.image) cairo_surface_destroy(surface.image);
    surface.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 0),
                                               std::max(height, 0));
    surface.cr = cairo_create(surface.image);
    surface.clip.clear();
    surface.cairoClipped = false;
    surface.transparent = false;
    surface.inks.clear();
    cairo_set_source_rgb(surface.cr, 0, 0, 0);
    cairo_paint(surface.cr);
    noteRawChange(surface);
}

// A bitmap that was never made is an empty one, as a new bitmap object of the platform is.
Surface& surfaceOf(Bitmap& bitmap) {
    if (!bitmap.surface) {
        bitmap.surface.reset(new Surface);
        replaceImage(*bitmap.surface, 0, 0);
    }
    return *bitmap.surface;
}

cairo_surface_t* imageOf(const Bitmap& bitmap) {
    return bitmap.surface ? bitmap.surface->image : nullptr;
}

// Cairo is given the clip when it first draws under it: the plain fills and copies never need it.
cairo_t* contextOf(Bitmap& bitmap) {
    Surface& surface = surfaceOf(bitmap);
    if (!surface.clip.empty() && !surface.cairoClipped) {
        cairo_save(surface.cr);
        for (const Rect& r : surface.clip) cairo_rectangle(surface.cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
        cairo_clip(surface.cr);
        surface.cairoClipped = true;
    }
    return surface.cr;
}

void setSize(Font& font, int points) {
    font.emPixels = points * 96.0 / 72.0;
}

void setHeight(Font& font, int pixels) {
    font.emPixels = pixels;
}

int sizeInPoints(const Font& font) {
    return static_cast<int>(std::lround(font.emPixels * 72.0 / 96.0));
}

Bitmap makeBitmap(int width, int height) {
    Bitmap bitmap;
    resize(bitmap, width, height);
    return bitmap;
}

Bitmap makeTransparentBitmap(int width, int height) {
    Bitmap bitmap = makeBitmap(width, height);
    cairo_t* cr = contextOf(bitmap);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_restore(cr);
    surfaceOf(bitmap).transparent = true;
    noteRawChange(surfaceOf(bitmap));
    return bitmap;
}

void resize(Bitmap& bitmap, int newWidth, int newHeight) {
    if (bitmap.surface && width(bitmap) == newWidth && height(bitmap) == newHeight) return;
    replaceImage(surfaceOf(bitmap), newWidth, newHeight);
}

int width(const Bitmap& bitmap) {
    return bitmap.surface ? cairo_image_surface_get_width(imageOf(bitmap)) : 0;
}

int height(const Bitmap& bitmap) {
    return bitmap.surface ? cairo_image_surface_get_height(imageOf(bitmap)) : 0;
}

Color pixel(const Bitmap& bitmap, int x, int y) {
    if (x < 0 || y < 0 || x >= width(bitmap) || y >= height(bitmap)) return clBlack;
    cairo_surface_t* image = imageOf(bitmap);
    cairo_surface_flush(image);
    const unsigned char* row = cairo_image_surface_get_data(image) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(image);
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

bool reachesClip(const Surface& surface, const Rect& area) {
    if (surface.clip.empty()) return true;
    return std::any_of(surface.clip.begin(), surface.clip.end(), [&](const Rect& r) {
        return area.left < r.right && r.left < area.right && area.top < r.bottom && r.top < area.bottom;
    });
}

void setClip(Bitmap& bitmap, const std::vector<Rect>& parts) {
    clearClip(bitmap);
    Surface& surface = surfaceOf(bitmap);
    std::copy_if(parts.begin(), parts.end(), std::back_inserter(surface.clip),
                 [](const Rect& r) { return r.right > r.left && r.bottom > r.top; });
    // Nothing to draw on still needs a clip that lets nothing through.
    if (surface.clip.empty()) surface.clip.push_back({0, 0, 0, 0});
}

void clearClip(Bitmap& bitmap) {
    Surface& surface = surfaceOf(bitmap);
    if (surface.cairoClipped) cairo_restore(surface.cr);
    surface.cairoClipped = false;
    surface.clip.clear();
}

void fillRect(Bitmap& bitmap, const Rect& rect) {
    if (bitmap.canvas.brush.style != BrushStyle::Solid || !reachesClip(surfaceOf(bitmap), rect)) return;
    notePaint(surfaceOf(bitmap), rect);
    noteDrawing(bitmap, drawingKey('f', {rect.left, rect.top, rect.right, rect.bottom}), rect, DrawsWith::BrushAndPen,
                {rect});
    // Given right to left or bottom to top, the rectangle is filled all the same.
    Rect filled{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    fillBoxes(surfaceOf(bitmap), boxesOf(surfaceOf(bitmap), filled, Puts::Replacing), bitmap.canvas.brush.color);
}

void rectangle(Bitmap& bitmap, const Rect& rect) {
    if (!reachesClip(surfaceOf(bitmap), outlined(bitmap, rect))) return;
    noteDrawing(bitmap, drawingKey('r', {rect.left, rect.top, rect.right, rect.bottom}), outlined(bitmap, rect),
                DrawsWith::BrushAndPen, filledInside(bitmap, rect, 0, 0));
    fillAndStroke(bitmap, rect, [&](cairo_t* cr, double inset) { rectanglePath(cr, rect, inset); });
}

void roundRect(Bitmap& bitmap, const Rect& rect, int cornerWidth, int cornerHeight) {
    if (!reachesClip(surfaceOf(bitmap), outlined(bitmap, rect))) return;
    noteDrawing(bitmap, drawingKey('o', {rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight}),
                outlined(bitmap, rect), DrawsWith::BrushAndPen, filledInside(bitmap, rect, cornerWidth, cornerHeight));
    fillAndStroke(bitmap, rect, [&](cairo_t* cr, double inset) {
        roundRectPath(cr, rect, cornerWidth / 2.0, cornerHeight / 2.0, inset);
    });
}

void line(Bitmap& bitmap, int x1, int y1, int x2, int y2) {
    if (!hasPen(bitmap.canvas)) return;
    cairo_t* cr = contextOf(bitmap);
    double length = std::hypot(x2 - x1, y2 - y1);
    Rect area = outlined(bitmap, {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    if (length == 0 || !reachesClip(surfaceOf(bitmap), area)) return;
    noteDrawing(bitmap, drawingKey('l', {x1, y1, x2, y2}), area, DrawsWith::BrushAndPen);
    // Through the pixel centres, moved back half a pixel along the line: the start pixel is
    // covered whole and the end pixel is left out.
    double backX = 0.5 - 0.5 * (x2 - x1) / length, backY = 0.5 - 0.5 * (y2 - y1) / length;
    cairo_move_to(cr, x1 + backX, y1 + backY);
    cairo_line_to(cr, x2 + backX, y2 + backY);
    setSourceColor(cr, bitmap.canvas.pen.color);
    cairo_set_line_width(cr, bitmap.canvas.pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
}

void draw(Bitmap& target, int x, int y, const Bitmap& source) {
    if (width(source) == 0 || height(source) == 0 || !reachesClip(surfaceOf(target), placed(source, x, y))) return;
    noteTransfer(surfaceOf(target), *source.surface,
                 {{0, 0, width(source), height(source)}, x, y, 1, 1, !source.surface->transparent});
    noteDrawing(target, drawingKey('d', {x, y}) + contentKey(source), placed(source, x, y), DrawsWith::Nothing);
    putBoxes(surfaceOf(target), *source.surface, x, y, boxesOf(surfaceOf(target), placed(source, x, y), Puts::Blending),
             PIXMAN_OP_OVER);
}

// A copy of the same picture to the same place as the last one puts back only what was drawn
// over it since: a screen that starts each picture with its whole background costs no more than
// what changed on it.
void copy(Bitmap& target, int x, int y, const Bitmap& source) {
    Rect area = placed(source, x, y);
    if (width(source) == 0 || height(source) == 0 || !reachesClip(surfaceOf(target), area)) return;
    std::string what = drawingKey('c', {x, y}) + contentKey(source);
    std::optional<std::vector<Rect>> again = takeDrawnSinceCopy(surfaceOf(target), what);
    if (!again) again = std::vector<Rect>{area};
    // Outside the clip what was drawn over the picture stays, and a later copy must put it back.
    std::vector<Rect> stillOver = surfaceOf(target).clip.empty() ? std::vector<Rect>{} : *again;
    noteTransfer(surfaceOf(target), *source.surface, {{0, 0, width(source), height(source)}, x, y, 1, 1, true});
    noteDrawing(target, what, area, DrawsWith::Nothing, {area});
    putBoxes(surfaceOf(target), *source.surface, x, y, boxesOf(surfaceOf(target), area, Puts::Replacing, &*again),
             PIXMAN_OP_SRC);
    surfaceOf(target).lastCopy = {what, std::move(stillOver)};
}

namespace {

// Part of source placed at (x, y): blended over the target, or replacing its pixels.
void putPart(Bitmap& target, int x, int y, const Bitmap& source, const Rect& part, cairo_operator_t op) {
    int w = part.right - part.left, h = part.bottom - part.top;
    Rect area{x + part.left, y + part.top, x + part.right, y + part.bottom};
    if (w <= 0 || h <= 0 || width(source) == 0 || height(source) == 0 || !reachesClip(surfaceOf(target), area)) return;
    bool replaces = op == CAIRO_OPERATOR_SOURCE;
    noteTransfer(surfaceOf(target), *source.surface, {part, x, y, 1, 1, replaces || !source.surface->transparent});
    char kind = replaces ? 'P' : 'p';
    noteDrawing(target, drawingKey(kind, {x, y, part.left, part.top, part.right, part.bottom}) + contentKey(source),
                area, DrawsWith::Nothing);
    cairo_t* cr = contextOf(target);
    cairo_save(cr);
    cairo_set_operator(cr, op);
    cairo_set_source_surface(cr, imageOf(source), x, y);
    cairo_rectangle(cr, x + part.left, y + part.top, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void drawPart(Bitmap& target, int x, int y, const Bitmap& source, const Rect& part) {
    putPart(target, x, y, source, part, CAIRO_OPERATOR_OVER);
}

void copyPart(Bitmap& target, int x, int y, const Bitmap& source, const Rect& part) {
    putPart(target, x, y, source, part, CAIRO_OPERATOR_SOURCE);
}

void stretchDraw(Bitmap& target, const Rect& rect, const Bitmap& source) {
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w <= 0 || h <= 0 || width(source) == 0 || height(source) == 0 || !reachesClip(surfaceOf(target), rect)) return;
    noteTransfer(surfaceOf(target), *source.surface,
                 {{0, 0, width(source), height(source)}, rect.left, rect.top, static_cast<double>(w) / width(source),
                  static_cast<double>(h) / height(source), !source.surface->transparent});
    noteDrawing(target, drawingKey('s', {rect.left, rect.top, rect.right, rect.bottom}) + contentKey(source), rect,
                DrawsWith::Nothing);
    cairo_t* cr = contextOf(target);
    cairo_save(cr);
    cairo_rectangle(cr, rect.left, rect.top, w, h);
    cairo_clip(cr);
    cairo_translate(cr, rect.left, rect.top);
    cairo_scale(cr, static_cast<double>(w) / width(source), static_cast<double>(h) / height(source));
    cairo_set_source_surface(cr, imageOf(source), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace canvas
