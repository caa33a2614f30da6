/*
 * Keeps a cache of rendered texts: textPicture builds a key from the font, text and layers, and
 * calls drawPicture only when that key is new.
 */
#include "parlomat/shell/text_pictures.h"

#include <algorithm>
#include <map>
#include <string>

namespace shell {
namespace {

std::string keyOf(const canvas::Font& font, std::string_view text, std::initializer_list<TextLayer> layers) {
    // The size's own bytes: formatting a number costs more than the rest of a title tick.
    std::string key = font.name + '\n';
    // These bytes may include zeros, which std::string keeps and compares like any others.
    key.append(reinterpret_cast<const char*>(&font.emPixels), sizeof font.emPixels);
    key += '\n';
    key += text;
    for (const TextLayer& layer : layers)
        key += '\n' + std::to_string(layer.dx) + ',' + std::to_string(layer.dy) + ',' + std::to_string(layer.colour);
    return key;
}

canvas::Bitmap drawPicture(const canvas::Font& font, std::string_view text, std::initializer_list<TextLayer> layers) {
    canvas::Bitmap measure = canvas::makeBitmap(1, 1);
    measure.canvas.font = font;
    int margin = 4;
    // Room for the layer pushed furthest right or down. Layers at 0 and 6 give a margin of 6, so
    // the picture is 10 pixels larger than the text each way.
    for (const TextLayer& layer : layers) margin = std::max({margin, layer.dx, layer.dy});
    canvas::Bitmap picture = canvas::makeTransparentBitmap(canvas::textWidth(measure, text) + margin + 4,
                                                           canvas::textHeight(measure) + margin + 4);
    picture.canvas.font = font;
    // Without a clear brush a later layer could paint its background over the earlier ones.
    picture.canvas.brush.style = canvas::BrushStyle::Clear;
    for (const TextLayer& layer : layers) {
        picture.canvas.font.color = layer.colour;
        canvas::textOut(picture, layer.dx, layer.dy, text);
    }
    return picture;
}

}  // namespace

const canvas::Bitmap& textPicture(const canvas::Font& font, std::string_view text,
                                  std::initializer_list<TextLayer> layers) {
    // Inserting into a map does not move its elements, so references returned earlier stay valid.
    // Nothing is removed: each new text, size or colour adds a picture for good.
    static std::map<std::string, canvas::Bitmap> pictures;
    std::string key = keyOf(font, text, layers);
    auto found = pictures.find(key);
    if (found == pictures.end()) found = pictures.emplace(key, drawPicture(font, text, layers)).first;
    return found->second;
}

}  // namespace shell
