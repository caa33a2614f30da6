// Which parts of the window a new picture changes, known from what was drawn for it: a picture is
// compared with the last one of the same bitmap drawing by drawing, so nothing compares pixels.

#include "platform/window_state.h"

#include <algorithm>

namespace window {
namespace {

using canvas::common;
using canvas::isEmpty;
using canvas::Rect;

// More parts than this are sent as the one rectangle around them.
constexpr std::size_t MostParts = 16;

Rect around(const Rect& a, const Rect& b) {
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Rect moved(Rect r, int x, int y) {
    return {r.left + x, r.top + y, r.right + x, r.bottom + y};
}

// Whether the drawings replace every pixel of the bitmap between them: the picture then does not
// depend on what the bitmap held before. Tested on the grid of all their edges.
bool replacesAll(const canvas::Frame& frame, const Rect& whole) {
    std::vector<Rect> covers;
    std::vector<int> xs{whole.left, whole.right}, ys{whole.top, whole.bottom};
    for (const auto& drawing : frame.drawings)
        for (const Rect& r : drawing.replaces)
            if (!isEmpty(r)) {
                covers.push_back(r);
                xs.insert(xs.end(), {r.left, r.right});
                ys.insert(ys.end(), {r.top, r.bottom});
            }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    auto inside = [&](int x, int y) {
        return std::any_of(covers.begin(), covers.end(),
                           [&](const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
    };
    for (std::size_t i = 0; i + 1 < xs.size(); ++i)
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            bool cell = xs[i] < xs[i + 1] && ys[j] < ys[j + 1] && xs[i] >= whole.left && xs[i + 1] <= whole.right &&
                        ys[j] >= whole.top && ys[j + 1] <= whole.bottom;
            if (cell && !inside(xs[i], ys[j])) return false;
        }
    return true;
}

// Drawing by drawing: where the new picture replaces every pixel, a pixel that no differing drawing
// touches comes out as it did in the picture shown. Otherwise only what the new picture drew can
// have changed (the window still shows the bitmap as it was).
std::vector<Rect> drawnDifferently(const canvas::Frame& shown, const canvas::Frame& now, const Rect& whole) {
    std::vector<Rect> parts;
    if (!shown.complete || !replacesAll(now, whole)) {
        for (const auto& drawing : now.drawings) parts.push_back(drawing.area);
        return parts;
    }
    std::size_t count = std::max(shown.drawings.size(), now.drawings.size());
    for (std::size_t i = 0; i < count; ++i) {
        bool inShown = i < shown.drawings.size(), inNow = i < now.drawings.size();
        if (inShown && inNow && shown.drawings[i].what == now.drawings[i].what) continue;
        if (inShown) parts.push_back(shown.drawings[i].area);
        if (inNow) parts.push_back(now.drawings[i].area);
    }
    return parts;
}

// In the bitmap's own pixels.
std::vector<Rect> comparedWith(const ShownPicture* shown, const canvas::Frame& now, const Rect& whole) {
    if (!shown || !now.complete) return {whole};
    return drawnDifferently(shown->frame, now, whole);
}

// Each part within the place and the window, in window pixels; overlapping ones joined.
std::vector<Rect> clipped(const std::vector<Rect>& parts, const Rect& place, Size window, int x, int y) {
    Rect bounds = common(place, {0, 0, window.width, window.height});
    std::vector<Rect> out;
    Rect all{};
    for (const Rect& part : parts) {
        Rect r = common(moved(part, x, y), bounds);
        if (isEmpty(r)) continue;
        all = around(all, r);
        auto overlapping = std::find_if(out.begin(), out.end(), [&](const Rect& o) { return !isEmpty(common(o, r)); });
        if (overlapping != out.end()) *overlapping = around(*overlapping, r);
        else out.push_back(r);
    }
    if (out.size() > MostParts) return {all};
    return out;
}

// The window's part over which the first picture no longer shows as it was drawn. A part within
// one already known adds nothing; past MostParts they are kept as the one rectangle around them.
void cover(WindowState& state, const Rect& part) {
    auto within = [&](const Rect& r) {
        return r.left <= part.left && r.top <= part.top && part.right <= r.right && part.bottom <= r.bottom;
    };
    if (std::any_of(state.covered.begin(), state.covered.end(), within)) return;
    state.covered.push_back(part);
    if (state.covered.size() <= MostParts) return;
    Rect all{};
    for (const Rect& r : state.covered) all = around(all, r);
    state.covered = {all};
}

const ShownPicture* baseFor(const WindowState& state, const canvas::Frame& frame, Size window) {
    bool same = state.base && state.base->frame.bitmap == frame.bitmap && state.baseSize.width == window.width &&
                state.baseSize.height == window.height;
    return same ? &*state.base : nullptr;
}

// A picture at (0, 0) over the whole window: its pixels are the window's.
std::vector<Rect> showBase(WindowState& state, canvas::Frame frame, const Rect& place, Size window) {
    std::vector<Rect> parts = comparedWith(baseFor(state, frame, window), frame, place);
    parts.insert(parts.end(), state.covered.begin(), state.covered.end());
    state.base = ShownPicture{std::move(frame), place};
    state.baseSize = window;
    state.overlays.clear();
    state.covered.clear();
    return parts;
}

// In the bitmap's own pixels.
std::vector<Rect> showOverlay(WindowState& state, canvas::Frame frame, const Rect& place) {
    auto same = [&](const ShownPicture& p) {
        return p.frame.bitmap == frame.bitmap && p.place.left == place.left && p.place.top == place.top;
    };
    auto shown = std::find_if(state.overlays.begin(), state.overlays.end(), same);
    Rect whole{0, 0, place.right - place.left, place.bottom - place.top};
    std::vector<Rect> parts = comparedWith(shown == state.overlays.end() ? nullptr : &*shown, frame, whole);
    // Another picture shown over this place no longer shows as it was drawn.
    std::erase_if(state.overlays, [&](const ShownPicture& p) { return !same(p) && !isEmpty(common(p.place, place)); });
    cover(state, place);
    shown = std::find_if(state.overlays.begin(), state.overlays.end(), same);
    if (shown == state.overlays.end()) state.overlays.push_back({std::move(frame), place});
    else shown->frame = std::move(frame);
    return parts;
}

// Parts drawn anew, in window pixels: what the window knew of the pictures shown there is no
// longer true, so the next whole picture sends them again, and with them whatever was drawn since
// the last picture beyond the parts' bounds.
std::vector<Rect> showDrawn(WindowState& state, const canvas::Bitmap& bitmap, const std::vector<Rect>& drawn,
                            const Rect& place, Size window) {
    canvas::Frame taken = canvas::takeFrame(bitmap);  // the next picture's record begins here
    std::vector<Rect> parts = clipped(drawn, place, window, place.left, place.top);
    Rect bounds{};
    for (const Rect& part : parts) {
        std::erase_if(state.overlays, [&](const ShownPicture& p) { return !isEmpty(common(p.place, part)); });
        cover(state, part);
        bounds = around(bounds, part);
    }
    std::vector<Rect> elsewhere{{0, 0, place.right - place.left, place.bottom - place.top}};
    if (taken.complete) {
        elsewhere.clear();
        for (const auto& drawing : taken.drawings) elsewhere.push_back(drawing.area);
    }
    for (const Rect& r : clipped(elsewhere, place, window, place.left, place.top))
        if (!isEmpty(r) && (r.left < bounds.left || r.top < bounds.top || r.right > bounds.right || r.bottom > bounds.bottom))
            cover(state, r);
    return parts;
}

}  // namespace

std::vector<Rect> partsToShow(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, Size window,
                              const std::vector<Rect>* drawn) {
    if (!drawn) return changedParts(state, bitmap, x, y, window);
    return showDrawn(state, bitmap, *drawn, {x, y, x + canvas::width(bitmap), y + canvas::height(bitmap)}, window);
}

std::vector<Rect> changedParts(WindowState& state, const canvas::Bitmap& bitmap, int x, int y, Size window) {
    canvas::Frame frame = canvas::takeFrame(bitmap);
    Rect place{x, y, x + canvas::width(bitmap), y + canvas::height(bitmap)};
    bool base = x == 0 && y == 0 && place.right >= window.width && place.bottom >= window.height;
    if (base) return clipped(showBase(state, std::move(frame), place, window), place, window, 0, 0);
    return clipped(showOverlay(state, std::move(frame), place), place, window, x, y);
}

}  // namespace window
