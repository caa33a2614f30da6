/*
 * Keeps each bitmap's list of drawn texts in step with the drawing while recording is on. noteText
 * adds a record, notePaint removes or marks those under new paint, and noteTransfer copies a
 * source's records to the target at their new place and size. The id given by noteText stays with
 * the copies and is how a text is known again when it comes back to a bitmap. Switching recording
 * off leaves the lists as they are.
 */
#include "platform/ink_record.h"

#include "platform/canvas_internal.h"

#include <algorithm>
#include <cmath>

namespace canvas {
namespace {

bool recording = false;
std::uint64_t lastId = 0;

bool intersects(const Rect& a, const Rect& b) {
    return !isEmpty(common(a, b));
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

Rect boundsOf(const Surface& surface) {
    return {0, 0, cairo_image_surface_get_width(surface.image), cairo_image_surface_get_height(surface.image)};
}

// A text wholly under the new paint is gone; one partly under it is marked, unless the paint is
// the same text coming back (a picture copied out of this bitmap and back again).
// Only what lies on the bitmap counts.
void cover(Surface& target, const Rect& area, const std::vector<InkRecord>& incoming) {
    auto& inks = target.inks;
    Rect bounds = boundsOf(target);
    auto hidden = [&](const InkRecord& r) { return inside(common(r.ink, bounds), area); };
    inks.erase(std::remove_if(inks.begin(), inks.end(), hidden), inks.end());
    for (InkRecord& record : inks) {
        bool returning = std::any_of(incoming.begin(), incoming.end(),
                                     [&](const InkRecord& r) { return r.id == record.id; });
        if (!returning && intersects(common(record.ink, bounds), area)) record.covered = true;
    }
}

Rect moved(const Rect& rect, const Transfer& how) {
    return {how.x + static_cast<int>(std::floor(rect.left * how.scaleX)),
            how.y + static_cast<int>(std::floor(rect.top * how.scaleY)),
            how.x + static_cast<int>(std::ceil(rect.right * how.scaleX)),
            how.y + static_cast<int>(std::ceil(rect.bottom * how.scaleY))};
}

}  // namespace

void recordInk(bool on) {
    recording = on;
}

bool recordingInk() {
    return recording;
}

const std::vector<InkRecord>& inkRecords(const Bitmap& bitmap) {
    static const std::vector<InkRecord> none;
    return bitmap.surface ? bitmap.surface->inks : none;
}

void noteText(Surface& surface, const Rect& ink, std::string_view utf8) {
    if (!recording || ink.right <= ink.left || ink.bottom <= ink.top) return;
    Rect bounds = boundsOf(surface);
    surface.inks.push_back({ink, std::string(utf8), ++lastId, !inside(ink, bounds), false});
}

void notePaint(Surface& surface, const Rect& area) {
    if (recording) cover(surface, area, {});
}

void noteTransfer(Surface& target, const Surface& source, const Transfer& how) {
    if (!recording) return;
    std::vector<InkRecord> incoming;
    for (const InkRecord& record : source.inks) {
        if (!intersects(record.ink, how.part)) continue;
        InkRecord copied = record;
        // Judged on the whole ink, since the clipped rectangle below always fits the part.
        copied.cut = record.cut || !inside(record.ink, how.part);
        copied.ink = moved(common(record.ink, how.part), how);
        incoming.push_back(copied);
    }
    // The incoming records are complete before the target changes, so a bitmap drawn onto itself
    // is read in its old state.
    if (how.opaque) cover(target, moved(how.part, how), incoming);
    for (InkRecord& record : incoming) {
        bool back = std::any_of(target.inks.begin(), target.inks.end(),
                                [&](const InkRecord& r) { return r.id == record.id; });
        // A text that cover erased is added again at its new place; one still listed keeps its old
        // rectangle, and the copy is dropped.
        if (!back) target.inks.push_back(record);
    }
}

}  // namespace canvas
