/*
 * Sets up one fontconfig configuration and the Pango context that lays out text with it. Both are
 * made on first use and then shared, so the aliases added by loadAliases reach the text layout as
 * well as the family list. Aliases may be loaded before or after the context exists, since
 * loadAliases notifies a font map already made.
 */
#include "platform/fonts.h"

#include <filesystem>

#include "platform/canvas_internal.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <strings.h>

namespace fonts {
namespace {

// Each pointer is null until first needed. The objects are kept for later calls, so callers of
// layoutContext borrow the context and must not release it.
struct FontSystem {
    FcConfig* config = nullptr;
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
};

FontSystem& fontSystem() {
    static FontSystem system;
    return system;
}

// The caller must destroy the result. Metric hinting rounds glyph advances to whole device units.
cairo_font_options_t* textOptions() {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    return options;
}

// The system's configuration (FONTCONFIG_FILE is honoured), made once.
FcConfig* config() {
    FontSystem& system = fontSystem();
    // A failed load leaves null here, so the next call tries again.
    if (!system.config) system.config = FcInitLoadConfigAndFonts();
    return system.config;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

}  // namespace

PangoContext* layoutContext() {
    FontSystem& system = fontSystem();
    if (system.context) return system.context;
    // The FreeType kind is asked for explicitly because the cast below needs a fontconfig-based
    // map.
    system.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(system.map), config());
    system.context = pango_font_map_create_context(system.map);
    cairo_font_options_t* options = textOptions();
    pango_cairo_context_set_font_options(system.context, options);
    // Pango has taken its own copy of the options.
    cairo_font_options_destroy(options);
    return system.context;
}

bool loadAliases(const std::string& file) {
    // fontconfig resolves a relative name against its own folders, not the current one.
    std::error_code error;
    std::string path = std::filesystem::absolute(file, error).string();
    // FcTrue makes a missing file count as an error rather than be passed over.
    if (!FcConfigParseAndLoad(config(), reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue))
        return false;
    FontSystem& system = fontSystem();
    // The map caches font matches and would go on using those made without the new aliases. With
    // no map yet, layoutContext picks up the extended configuration later.
    if (system.map) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(system.map));
    return true;
}

std::vector<std::string> installedFamilies() {
    // An empty pattern matches every font.
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(config(), pattern, objects);
    std::vector<std::string> names;
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* family = nullptr;
        // One font can carry several family names, so n counts up until there is no further one.
        // The strings belong to the font set and are copied before it is destroyed.
        for (int n = 0; FcPatternGetString(found->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n)
            names.emplace_back(reinterpret_cast<const char*>(family));
    }
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(names.begin(), names.end(), lessIgnoringCase);
    // unique removes only neighbours, so the sort before it must ignore case as well: "Arial" and
    // "arial" then stand together and one of them stays.
    names.erase(std::unique(names.begin(), names.end(), sameIgnoringCase), names.end());
    return names;
}

}  // namespace fonts
