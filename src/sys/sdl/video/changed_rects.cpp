/*
 * Reduces each marked row to its outermost marks, chooses the cheapest split of those rows into
 * bands by dynamic programming, then has cutBand turn each band into rectangles, appended from
 * left to right. Unmarked rows are dropped at the start, so they count only through the height of
 * a band that spans them. Nothing is kept between calls.
 */
#include "sys/sdl/video/changed_rects.h"

#include <algorithm>
#include <bit>

namespace changes {

void mark(RowMask& row, int x) { row[static_cast<std::size_t>(x) / 64] |= uint64_t{1} << (x % 64); }
bool marked(const RowMask& row, int x) { return (row[static_cast<std::size_t>(x) / 64] >> (x % 64)) & 1; }

namespace {

bool empty(const RowMask& row) {
    return std::all_of(row.begin(), row.end(), [](uint64_t w) { return w == 0; });
}
int firstMarked(const RowMask& row) {
    for (std::size_t i = 0; i < row.size(); ++i)
        if (row[i] != 0) return static_cast<int>(i * 64) + std::countr_zero(row[i]);
    return -1;
}
int lastMarked(const RowMask& row) {
    for (std::size_t i = row.size(); i-- > 0;)
        if (row[i] != 0) return static_cast<int>(i * 64) + 63 - std::countl_zero(row[i]);
    return -1;
}
// Any pixel marked from x0 to x1.
bool anyMarked(const RowMask& row, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        const std::size_t word = static_cast<std::size_t>(x) / 64;
        // The shift drops the marks left of x, so the lowest bit still set is the first mark at or
        // after x. It may lie beyond x1, hence the comparison on return.
        const uint64_t bits = row[word] >> (x % 64);
        if (bits == 0) {
            x = static_cast<int>(word * 64) + 63;  // nothing more in this word
            continue;
        }
        return x + std::countr_zero(bits) <= x1;
    }
    return false;
}

struct Span {
    int y, x0, x1;
};

// The bands' column runs, each narrowed to the rows it changed in.
void cutBand(const ChangeMask& mask, int top, int bottom, std::vector<Rect>& out) {
    RowMask columns{};
    for (int y = top; y <= bottom; ++y)
        for (std::size_t i = 0; i < columns.size(); ++i) columns[i] |= mask[static_cast<std::size_t>(y)][i];
    const int64_t height = bottom - top + 1;
    // Neither loop needs a bound: x0 and x1 are marked in columns, the union of the band's rows,
    // so some row from top to bottom has a mark between them.
    auto emit = [&](int x0, int x1) {
        int y0 = top, y1 = bottom;
        while (!anyMarked(mask[static_cast<std::size_t>(y0)], x0, x1)) ++y0;
        while (!anyMarked(mask[static_cast<std::size_t>(y1)], x0, x1)) --y1;
        out.push_back({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    };
    int runStart = -1, runEnd = -1;
    for (int x = 0; x < screenWidth; ++x) {
        if (!marked(columns, x)) continue;
        // A gap that costs more to send than a rectangle of its own splits.
        if (runStart >= 0 && (x - runEnd - 1) * height > rectCost) {
            // In a band 8 rows high, 32 empty columns cost 256 and stay inside the run; 33 cost
            // 264 and split it.
            emit(runStart, runEnd);
            runStart = -1;
        }
        if (runStart < 0) runStart = x;
        runEnd = x;
    }
    if (runStart >= 0) emit(runStart, runEnd);
}

}  // namespace

std::vector<Rect> changedRects(const ChangeMask& mask) {
    std::vector<Span> rows;
    for (int y = 0; y < screenHeight; ++y) {
        const RowMask& row = mask[static_cast<std::size_t>(y)];
        if (!empty(row)) rows.push_back({y, firstMarked(row), lastMarked(row)});
    }
    std::vector<Rect> rects;
    if (rows.empty()) return rects;

    // best[j]: the least cost of the rows before j in bands; start[j]: where
    // the last of those bands begins.
    const std::size_t n = rows.size();
    std::vector<int64_t> best(n + 1, 0);
    std::vector<std::size_t> start(n + 1, 0);
    for (std::size_t j = 1; j <= n; ++j) {
        int x0 = rows[j - 1].x0, x1 = rows[j - 1].x1;
        best[j] = INT64_MAX;
        for (std::size_t i = j; i-- > 0;) {
            x0 = std::min(x0, rows[i].x0);
            x1 = std::max(x1, rows[i].x1);
            const int64_t area = int64_t{rows[j - 1].y - rows[i].y + 1} * (x1 - x0 + 1);
            if (best[i] + area + rectCost < best[j]) {
                best[j] = best[i] + area + rectCost;
                start[j] = i;
            }
            if (area > best[j]) break;  // wider bands only cost more
        }
    }
    std::vector<std::size_t> bandEnds;
    // Following start back from n finds the last band first; the reversed walk below puts the
    // bands out from top to bottom.
    for (std::size_t j = n; j > 0; j = start[j]) bandEnds.push_back(j);
    for (auto j = bandEnds.rbegin(); j != bandEnds.rend(); ++j)
        cutBand(mask, rows[start[*j]].y, rows[*j - 1].y, rects);

    if (rects.size() > mostRects) {
        int x0 = screenWidth, x1 = -1;
        for (const Span& s : rows) {
            x0 = std::min(x0, s.x0);
            x1 = std::max(x1, s.x1);
        }
        rects = {{x0, rows.front().y, x1 - x0 + 1, rows.back().y - rows.front().y + 1}};
    }
    return rects;
}

}  // namespace changes
