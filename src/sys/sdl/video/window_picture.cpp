#include "sys/sdl/video/window_picture.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using ColourSet = std::array<uint64_t, 4>;  // one bit for each of the 256 colours

// The first and last window column (row) each source column (row)
// reaches; one that reaches none (a picture smaller than its source)
// has first past last.
void reach(const std::vector<Tap>& taps, int sources, std::vector<int>& first, std::vector<int>& last) {
    first.assign(static_cast<std::size_t>(sources), static_cast<int>(taps.size()));
    last.assign(first.size(), -1);
    for (int i = 0; i < static_cast<int>(taps.size()); ++i) {
        for (const uint16_t s : {taps[i].first, taps[i].second}) {
            first[s] = std::min(first[s], i);
            last[s] = std::max(last[s], i);
        }
    }
}

// A window row copied from a widened one. The window's pixels are
// written and then read by the window system, not by us: where the
// processor can, the stores go past its caches, so the rows it writes
// are not first read in for nothing (see fence()).
void copyRow(uint32_t* out, const uint32_t* from, std::size_t pixels) {
#if defined(__SSE2__)
    std::size_t i = 0;
    for (; i < pixels && (reinterpret_cast<uintptr_t>(out + i) & 15) != 0; ++i) out[i] = from[i];
    // A cache line at a time where it can: a quarter of the loop's own work.
    for (; i + 16 <= pixels; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 4));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 8));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i + 12));
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), a);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 4), b);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 8), c);
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 12), d);
    }
    for (; i + 4 <= pixels; i += 4) {
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
    }
    for (; i < pixels; ++i) out[i] = from[i];
#else
    std::memcpy(out, from, pixels * 4);
#endif
}

// The stores past the caches are done before the window system looks.
void fence() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Four pixels of a mixed with four of b, every byte a + (b - a) x w / 256
// (as blendPixels does one pixel), sixteen bytes at a time.
using FourPixels = uint32_t __attribute__((vector_size(16)));
FourPixels blendFour(FourPixels a, FourPixels b, uint32_t w) {
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Words = uint16_t __attribute__((vector_size(32)));
    const auto wb = static_cast<uint16_t>(w), wa = static_cast<uint16_t>(256 - w);
    const Words mixed = (__builtin_convertvector(std::bit_cast<Bytes>(a), Words) * wa +
                         __builtin_convertvector(std::bit_cast<Bytes>(b), Words) * wb) >>
                        8;
    return std::bit_cast<FourPixels>(__builtin_convertvector(mixed, Bytes));
}

// A window row between two widened rows.
void blendRow(uint32_t* out, const uint32_t* a, const uint32_t* b, uint32_t w, int pixels) {
    int x = 0;
    for (; x + 4 <= pixels; x += 4) {
        FourPixels va, vb;
        std::memcpy(&va, a + x, 16);
        std::memcpy(&vb, b + x, 16);
        const FourPixels mixed = blendFour(va, vb, w);
        std::memcpy(out + x, &mixed, 16);
    }
    for (; x < pixels; ++x) out[x] = blendPixels(a[x], b[x], w);
}

// The words of mask with any mark in them (counting words, not bits,
// is enough to tell nearly the same from much less).
int64_t marksIn(const changes::ChangeMask& mask) {
    int64_t n = 0;
    for (const changes::RowMask& row : mask)
        for (const uint64_t word : row) n += word != 0;
    return n;
}

std::array<bool, 256> members(const ColourSet& set) {
    std::array<bool, 256> in{};
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = (set[i / 64] >> (i % 64)) & 1;
    return in;
}

// Count window pixels of one colour.
void fill(uint32_t* out, uint32_t v, int count) {
#if defined(__SSE2__)
    if (count == 4) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_set1_epi32(static_cast<int>(v)));
        return;
    }
#endif
    for (int i = 0; i < count; ++i) out[i] = v;
}

// Source pixels x0 to x1 of a row, each K window pixels of its colour from
// window column x * K on: with K known, each pixel is one or two stores.
template <int K>
void spreadRow(uint32_t* out, const uint8_t* src, int x0, int x1, const std::array<uint32_t, 256>& colours) {
    int x = x0;
#if defined(__SSE2__)
    if constexpr (K == 4) {  // four source pixels, a cache line of window pixels, at a time
        for (; x + 3 <= x1; x += 4) {
            uint32_t indices;
            std::memcpy(&indices, src + x, 4);
            uint32_t* o = out + x * K;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_set1_epi32(static_cast<int>(colours[indices & 255])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 4),
                             _mm_set1_epi32(static_cast<int>(colours[(indices >> 8) & 255])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8),
                             _mm_set1_epi32(static_cast<int>(colours[(indices >> 16) & 255])));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 12), _mm_set1_epi32(static_cast<int>(colours[indices >> 24])));
        }
    }
#endif
    for (; x <= x1; ++x) {
        const uint32_t v = colours[src[x]];
        uint32_t* o = out + x * K;
#if defined(__SSE2__)
        if constexpr (K >= 4) {
            const __m128i four = _mm_set1_epi32(static_cast<int>(v));
            for (int i = 0; i + 4 <= K; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), four);
            for (int i = K / 4 * 4; i < K; ++i) o[i] = v;
            continue;
        }
#endif
        for (int i = 0; i < K; ++i) o[i] = v;
    }
}

void spreadRow(uint32_t* out, const uint8_t* src, int x0, int x1, const std::array<uint32_t, 256>& colours, int k) {
    switch (k) {
        case 1: return spreadRow<1>(out, src, x0, x1, colours);
        case 2: return spreadRow<2>(out, src, x0, x1, colours);
        case 3: return spreadRow<3>(out, src, x0, x1, colours);
        case 4: return spreadRow<4>(out, src, x0, x1, colours);
        case 5: return spreadRow<5>(out, src, x0, x1, colours);
        case 6: return spreadRow<6>(out, src, x0, x1, colours);
        case 8: return spreadRow<8>(out, src, x0, x1, colours);
        default:
            for (int x = x0; x <= x1; ++x) fill(out + x * k, colours[src[x]], k);
    }
}

}  // namespace

void WindowPicture::layOut(int width, int height, const PictureRect& destination) {
    width_ = width;
    height_ = height;
    dest_ = destination;
    columns_ = pictureTaps(dest_.width, screenWidth);
    rows_ = pictureTaps(dest_.height, screenHeight);
    runs_.clear();
    runOfColumn_.assign(columns_.size(), 0);
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const Tap& t = columns_[i];
        if (!runs_.empty() && t.weight == 0 && runs_.back().weight == 0 && runs_.back().first == t.first &&
            runs_.back().count < 255) {
            ++runs_.back().count;
        } else {
            runs_.push_back({static_cast<uint16_t>(i), t.first, 1, static_cast<uint8_t>(t.weight)});
        }
        runOfColumn_[i] = runs_.size() - 1;
    }
    // A picture a whole number of times the source's width (in any
    // window a multiple of 320 x 240, as the first window always is) has
    // no seams between columns: each source pixel is the same colour
    // over `sharpColumns_` window columns, and rows are widened and
    // blended a source pixel at a time.
    const int k = dest_.width / screenWidth;
    const bool sharp = k >= 1 && k <= 255 && dest_.width == k * screenWidth &&
                       std::all_of(runs_.begin(), runs_.end(), [k](const Run& r) {
                           return r.weight == 0 && r.count == k && r.start == k * r.first;
                       });
    sharpColumns_ = sharp ? k : 0;
    reach(columns_, screenWidth, columnFirst_, columnLast_);
    reach(rows_, screenHeight, rowFirst_, rowLast_);
    const auto wide = static_cast<std::size_t>(std::max(dest_.width, 0));
    for (Widened& w : widened_) w.pixels.assign(wide + 4, 0);
    valid_ = false;
}

bool WindowPicture::shows(const uint8_t* pixels) const {
    return valid_ && std::memcmp(pixels, drawnPixels_.data(), screenBytes) == 0;
}

bool WindowPicture::laidOutFor(int width, int height, const PictureRect& destination) const {
    return width == width_ && height == height_ && destination.x == dest_.x && destination.y == dest_.y &&
           destination.width == dest_.width && destination.height == dest_.height;
}

const std::vector<changes::Rect>& WindowPicture::draw(uint32_t* window, std::size_t pitch, const uint8_t* pixels,
                                                      const std::array<uint32_t, 256>& colours, bool whole) {
    whole = whole || !valid_;
    std::vector<changes::Rect>& sent = sent_;  // kept for its room
    sent.clear();
    changes::ChangeMask mask{};
    if (!findChanges(pixels, colours, whole, mask)) return sent;
    valid_ = true;
    if (dest_.width <= 0 || dest_.height <= 0) return sent;

    if (whole) {
        for (int y = 0; y < height_; ++y) std::fill_n(window + static_cast<std::size_t>(y) * pitch, width_, 0u);
        drawArea(window, pitch, colours, 0, dest_.height - 1, 0, dest_.width - 1);
        sent.push_back({0, 0, width_, height_});
        return sent;
    }
    // The same marks as last time (colours cycling) give the same
    // rectangles; so do fewer marks that are nearly all the same (one of
    // the cycled colours that happened not to change this time): those
    // rectangles still cover every mark, and drawing again the little
    // they hold that did not change costs less than working out new ones.
    if (!coveredByLast(mask)) {
        lastMask_ = mask;
        lastMarks_ = marksIn(mask);
        lastRects_ = changes::changedRects(mask);
    }
    for (const changes::Rect& r : lastRects_) {
        const int left = columnFirst_[r.x], right = columnLast_[r.x + r.width - 1];
        const int top = rowFirst_[r.y], bottom = rowLast_[r.y + r.height - 1];
        if (left > right || top > bottom) continue;  // too small to be seen
        drawArea(window, pitch, colours, top, bottom, left, right);
        sent.push_back({dest_.x + left, dest_.y + top, right - left + 1, bottom - top + 1});
    }
    return sent;
}

bool WindowPicture::findChanges(const uint8_t* pixels, const std::array<uint32_t, 256>& colours, bool whole,
                                changes::ChangeMask& mask) {
    ColourSet changedSet{};
    bool anyColourChanged = false;
    for (std::size_t i = 0; i < 256; ++i) {
        if (colours[i] == drawnColours_[i]) continue;
        changedSet[i / 64] |= uint64_t{1} << (i % 64);
        anyColourChanged = true;
    }
    drawnColours_ = colours;
    // Most frames change colours only: one look tells.
    const bool anyNewIndices = whole || std::memcmp(pixels, drawnPixels_.data(), screenBytes) != 0;
    if (!anyNewIndices && !anyColourChanged) return false;
    bool any = false;
    for (int y = 0; y < screenHeight; ++y) {
        const auto row = static_cast<std::size_t>(y);
        const uint8_t* now = pixels + row * screenWidth;
        uint8_t* before = &drawnPixels_[row * screenWidth];
        const bool newIndices = anyNewIndices && (whole || std::memcmp(now, before, screenWidth) != 0);
        ColourSet& used = rowColours_[row];
        changes::RowMask& marks = mask[row];
        if (newIndices) {
            used.fill(0);
            for (int x = 0; x < screenWidth; ++x) used[now[x] / 64] |= uint64_t{1} << (now[x] % 64);
            const std::array<bool, 256> changed = members(changedSet);
            for (std::size_t word = 0; word < marks.size(); ++word) {
                const std::size_t from = word * 64, to = std::min<std::size_t>(from + 64, screenWidth);
                uint64_t bits = 0;
                for (std::size_t x = from; x < to; ++x)
                    bits |= uint64_t{whole || now[x] != before[x] || changed[now[x]]} << (x - from);
                marks[word] = bits;
            }
            std::memcpy(before, now, screenWidth);
            colourMarksFor_[row] = {};
            any = true;
            continue;
        }
        ColourSet needed{};
        bool touched = false;
        for (std::size_t k = 0; k < used.size() && anyColourChanged; ++k) {
            needed[k] = used[k] & changedSet[k];
            touched |= needed[k] != 0;
        }
        if (!touched) continue;
        ColourSet& markedFor = colourMarksFor_[row];
        bool covered = true;
        for (std::size_t k = 0; k < needed.size(); ++k) covered &= (needed[k] & ~markedFor[k]) == 0;
        if (!covered) {  // new colours in this row: mark their pixels too
            for (std::size_t k = 0; k < needed.size(); ++k) markedFor[k] |= needed[k];
            const std::array<bool, 256> marked = members(markedFor);
            for (std::size_t word = 0; word < marks.size(); ++word) {
                const std::size_t from = word * 64, to = std::min<std::size_t>(from + 64, screenWidth);
                uint64_t bits = 0;
                for (std::size_t x = from; x < to; ++x) bits |= uint64_t{marked[now[x]]} << (x - from);
                colourMarks_[row][word] = bits;
            }
        }
        marks = colourMarks_[row];
        any = true;
    }
    return any;
}

bool WindowPicture::coveredByLast(const changes::ChangeMask& mask) const {
    int64_t n = 0;
    for (std::size_t y = 0; y < mask.size(); ++y)
        for (std::size_t k = 0; k < mask[y].size(); ++k) {
            if ((mask[y][k] & ~lastMask_[y][k]) != 0) return false;
            n += mask[y][k] != 0;
        }
    return n > 0 && n * 4 >= lastMarks_ * 3;
}

void WindowPicture::widen(uint32_t* out, int y, const std::array<uint32_t, 256>& colours, int left,
                          int right) const {
    const uint8_t* src = &drawnPixels_[static_cast<std::size_t>(y) * screenWidth];
    if (sharpColumns_ != 0) {
        spreadRow(out, src, left / sharpColumns_, right / sharpColumns_, colours, sharpColumns_);
        return;
    }
    for (std::size_t k = runOfColumn_[static_cast<std::size_t>(left)]; k < runs_.size(); ++k) {
        const Run& r = runs_[k];
        if (r.start > right) break;
        const uint32_t v = r.weight == 0 ? colours[src[r.first]] : blendPixels(colours[src[r.first]], colours[src[r.first + 1]], r.weight);
        uint32_t* o = out + r.start;
        o[0] = v;
        o[1] = v;
        o[2] = v;
        o[3] = v;
        for (int i = 4; i < r.count; ++i) o[i] = v;
    }
}

const uint32_t* WindowPicture::widened(int y, const std::array<uint32_t, 256>& colours, int left, int right) {
    Widened* w = nullptr;
    for (Widened& kept : widened_)
        if (kept.y == y) w = &kept;
    if (w == nullptr) {
        w = widened_[0].age < widened_[1].age ? &widened_[0] : &widened_[1];
        widen(w->pixels.data(), y, colours, left, right);
        w->y = y;
    }
    w->age = ++age_;
    return w->pixels.data();
}

void WindowPicture::blendSharp(uint32_t* out, const uint32_t* above, const uint32_t* below, uint32_t w, int a,
                               int b, int left, int right) const {
    const int k = sharpColumns_;
    const uint8_t* pa = &drawnPixels_[static_cast<std::size_t>(a) * screenWidth];
    const uint8_t* pb = &drawnPixels_[static_cast<std::size_t>(b) * screenWidth];
    int x = left / k;
    const int last = right / k;
    for (; x + 3 <= last; x += 4) {
        const uint32_t* ca = above + x * k;
        const uint32_t* cb = below + x * k;
        uint32_t* o = out + x * k;
        if (std::memcmp(pa + x, pb + x, 4) == 0) {  // the same colours above and below: no blend
            if (k == 4) std::memcpy(o, ca, 64);
            else std::memcpy(o, ca, static_cast<std::size_t>(k) * 16);
            continue;
        }
        const FourPixels mixed =
            blendFour(FourPixels{ca[0], ca[k], ca[2 * k], ca[3 * k]}, FourPixels{cb[0], cb[k], cb[2 * k], cb[3 * k]}, w);
        if (k == 4) {  // each pixel spread over four columns: one store each
            const FourPixels spread[4] = {__builtin_shufflevector(mixed, mixed, 0, 0, 0, 0),
                                          __builtin_shufflevector(mixed, mixed, 1, 1, 1, 1),
                                          __builtin_shufflevector(mixed, mixed, 2, 2, 2, 2),
                                          __builtin_shufflevector(mixed, mixed, 3, 3, 3, 3)};
            std::memcpy(o, spread, sizeof spread);
        } else {
            for (int i = 0; i < 4; ++i) fill(o + i * k, mixed[i], k);
        }
    }
    for (; x <= last; ++x) fill(out + x * k, blendPixels(above[x * k], below[x * k], w), k);
}

void WindowPicture::drawArea(uint32_t* window, std::size_t pitch, const std::array<uint32_t, 256>& colours,
                             int top, int bottom, int left, int right) {
    for (Widened& w : widened_) w.y = -1;
    const auto count = static_cast<std::size_t>(right - left + 1);
    for (int y = top; y <= bottom; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y)];
        uint32_t* out = window + static_cast<std::size_t>(dest_.y + y) * pitch + dest_.x + left;
        if (t.weight != 0 && sharpColumns_ != 0) {
            const uint32_t* above = widened(t.first, colours, left, right);
            blendSharp(out - left, above, widened(t.second, colours, left, right), t.weight, t.first, t.second, left,
                       right);
            continue;
        }
        const uint32_t* a = widened(t.first, colours, left, right) + left;
        if (t.weight == 0) {
            copyRow(out, a, count);
        } else {
            const uint32_t* b = widened(t.second, colours, left, right) + left;
            blendRow(out, a, b, t.weight, static_cast<int>(count));
        }
    }
    fence();
}
