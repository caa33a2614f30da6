// The record of changes of a shown bitmap: a window compares what was drawn for this picture with
// what was drawn for the last one, and sends only the parts that can differ, without comparing
// pixels.

#include "platform/canvas_internal.h"

#include <algorithm>
#include <cstring>

namespace canvas {
namespace {

// A painter draws a few dozen things a frame; far more means nothing is gained by the record.
constexpr std::size_t MostDrawings = 512;
// Past this many drawings since a copy, the copy is made whole again.
constexpr std::size_t MostDrawnSinceCopy = 256;

std::uint64_t nextNumber() {
    static std::uint64_t number = 0;
    return ++number;
}

template <typename Value>
void append(std::string& key, const Value& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string stateKey(const Canvas& canvas, DrawsWith state) {
    std::string key;
    if (state == DrawsWith::Nothing) return key;
    append(key, canvas.brush.style);
    append(key, canvas.brush.color);
    if (state == DrawsWith::BrushAndPen) {
        append(key, canvas.pen.style);
        append(key, canvas.pen.color);
        append(key, canvas.pen.width);
        return key;
    }
    const Font& f = canvas.font;
    for (int value : {f.charset, int{f.bold}, int{f.italic}, int{f.underline}}) append(key, value);
    append(key, f.color);
    append(key, f.emPixels);
    return key + f.name;
}

Surface& numbered(Surface& surface) {
    if (surface.id == 0) surface.id = nextNumber();
    surface.content = nextNumber();
    return surface;
}

// Within a clip a drawing touches no pixel outside the rectangle around the clip's parts.
Rect withinClip(const Surface& surface, Rect area) {
    if (surface.clip.empty()) return area;
    Rect bounds = surface.clip.front();
    for (const Rect& r : surface.clip)
        bounds = {std::min(bounds.left, r.left), std::min(bounds.top, r.top), std::max(bounds.right, r.right),
                  std::max(bounds.bottom, r.bottom)};
    Rect inside = common(area, bounds);
    return isEmpty(inside) ? Rect{} : inside;
}

}  // namespace

void noteDrawing(Bitmap& target, std::string what, Rect area, DrawsWith state, std::array<Rect, 2> replaces) {
    Surface& surface = numbered(surfaceOf(target));
    area = withinClip(surface, area);
    for (Rect& r : replaces) r = withinClip(surface, r);
    LastCopy& last = surface.lastCopy;
    if (!last.what.empty()) last.drawnSince.push_back(area);
    if (last.drawnSince.size() > MostDrawnSinceCopy) last = LastCopy{};
    if (!surface.recording || !surface.frame.complete) return;
    if (surface.frame.drawings.size() >= MostDrawings) {
        surface.frame.complete = false;
        surface.frame.drawings.clear();
        return;
    }
    surface.frame.drawings.push_back({std::move(what) + stateKey(target.canvas, state), area, replaces});
}

void noteRawChange(Surface& surface) {
    numbered(surface);
    surface.lastCopy = LastCopy{};
    surface.frame.complete = false;
    surface.frame.drawings.clear();
}

std::optional<std::vector<Rect>> takeDrawnSinceCopy(Surface& surface, const std::string& what) {
    std::optional<std::vector<Rect>> areas;
    if (surface.lastCopy.what == what && !what.empty()) areas = std::move(surface.lastCopy.drawnSince);
    surface.lastCopy = LastCopy{};
    return areas;
}

Frame takeFrame(const Bitmap& bitmap) {
    if (!bitmap.surface) return {};
    Surface& surface = *bitmap.surface;
    if (surface.id == 0) surface.id = nextNumber();
    Frame taken = std::move(surface.frame);
    taken.bitmap = surface.id;
    taken.complete = taken.complete && surface.recording;
    surface.recording = true;
    surface.frame = Frame{};
    surface.frame.complete = true;
    return taken;
}

std::string drawingKey(char kind, std::initializer_list<int> numbers) {
    std::string key(1, kind);
    for (int number : numbers) append(key, number);
    return key;
}

std::string contentKey(const Bitmap& source) {
    std::string key;
    if (!source.surface) return key;
    append(key, source.surface->id);
    append(key, source.surface->content);
    return key;
}

}  // namespace canvas
