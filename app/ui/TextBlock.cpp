/*
 * Text is split into byte ranges, one per line, which are then measured and drawn one below
 * another, each centred on the box. The ranges point into the caller's text, which must stay alive
 * until drawing ends. fitTextSize is separate: callers use it to choose a size before drawing a
 * single line.
 */
#include "app/ui/TextBlock.h"

#include <algorithm>
#include <vector>

namespace app {

namespace {

struct Line {
    const char* begin;
    const char* end;
};

std::vector<Line> breakLines(ImFont& font, float scale, float width, std::string_view text,
                             bool wrap) {
    std::vector<Line> lines;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // The test includes end so that a trailing newline yields an empty last line: "a\n" gives two
    // lines.
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        if (!wrap || width <= 0.0f) {
            lines.push_back({p, lineEnd});
        } else {
            const char* s = p;
            // The body runs at least once, so an empty line still gets an entry and takes up its
            // height.
            do {
                const char* cut = font.CalcWordWrapPositionA(scale, s, lineEnd, width);
                // At least one character per line, so a long word cannot stall the loop.
                if (cut <= s) cut = s + 1;
                if (cut > lineEnd) cut = lineEnd;
                const char* trimmed = cut;
                while (trimmed > s && trimmed[-1] == ' ')
                    --trimmed;
                lines.push_back({s, trimmed});
                s = cut;
                // Spaces at the break are skipped so that the next line does not start with them
                // and sit off centre.
                while (s < lineEnd && *s == ' ')
                    ++s;
            } while (s < lineEnd);
        }
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }
    return lines;
}

}  // namespace

void drawTextBlock(ImDrawList& list, const TextStyle& style, ImVec2 min, ImVec2 max,
                   std::string_view text, bool wrap) {
    if (text.empty() || style.size <= 0.0f || !style.font) return;
    ImFont& font = *style.font;
    const float scale = style.size / font.FontSize;
    std::vector<Line> lines = breakLines(font, scale, max.x - min.x, text, wrap);
    const float total = style.size * static_cast<float>(lines.size());
    // Three lines of size 20 in a box from y = 0 to 100 total 60, so the first starts at 20. Text
    // taller than the box overflows equally above and below.
    float y = 0.5f * (min.y + max.y) - 0.5f * total;
    const float centreX = 0.5f * (min.x + max.x);
    const float shadowOffset = std::max(1.0f, style.size * 0.05f);
    // The shadow has half the text's alpha, so it fades along with the text.
    const ImU32 shadowColor = IM_COL32(0, 0, 0, ((style.color >> IM_COL32_A_SHIFT) & 0xff) / 2);
    for (const Line& l : lines) {
        float w = font.CalcTextSizeA(style.size, FLT_MAX, 0.0f, l.begin, l.end).x;
        ImVec2 at{centreX - 0.5f * w, y};
        if (style.shadow)
            list.AddText(&font, style.size, {at.x + shadowOffset, at.y + shadowOffset}, shadowColor,
                         l.begin, l.end);
        list.AddText(&font, style.size, at, style.color, l.begin, l.end);
        y += style.size;
    }
}

float fitTextSize(ImFont& font, float size, float width, std::string_view text) {
    if (text.empty() || width <= 0.0f) return size;
    float w = font.CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size()).x;
    // Width is taken as proportional to size: text 200 wide at size 40 gets size 20 for a width of
    // 100.
    return w > width ? size * width / w : size;
}

}  // namespace app
