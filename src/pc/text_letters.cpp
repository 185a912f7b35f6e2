// The text screen's 8 x 16 letters, built once from shapes: the game's 8 x 8
// letters stretched to the taller cell, accents set over them, lines and
// blocks drawn by rule, and the remaining signs from 8 x 8 shapes of our own
// in the same two-pixel strokes.
#include "pc/text_letters.h"

#include <string_view>

#include "pc/letter_shapes.h"

namespace {

using Rows8 = std::array<uint8_t, 8>;
using Set = std::array<TextLetter, 256>;

constexpr Rows8 rowsOfShape(const std::array<std::string_view, 8>& shape) {
    Rows8 rows{};
    for (std::size_t r = 0; r < 8; ++r) {
        for (std::size_t c = 0; c < shape[r].size() && c < 8; ++c) {
            if (shape[r][c] == '#') rows[r] = static_cast<uint8_t>(rows[r] | (0x80 >> c));
        }
    }
    return rows;
}

// An 8 x 8 letter in the tall cell: a blank row above, each of the seven
// rows of its body twice, its descender row at the bottom.
constexpr TextLetter stretched(const Rows8& rows) {
    TextLetter t{};
    for (int r = 0; r < 7; ++r) {
        t[static_cast<std::size_t>(1 + 2 * r)] = rows[static_cast<std::size_t>(r)];
        t[static_cast<std::size_t>(2 + 2 * r)] = rows[static_cast<std::size_t>(r)];
    }
    t[15] = rows[7];
    return t;
}

// The signs of the upper half that no accent or rule makes, as 8 x 8 shapes.
struct ExtraShape {
    uint8_t code;
    std::array<std::string_view, 8> rows;
};
constexpr std::array<ExtraShape, 47> ExtraShapes{{
    {145, {"", "", "###.##", "...#.##", ".######", "#..#", ".######", ""}},                 // ae
    {146, {"..#####", ".##.#", "##..#", "#######", "##..#", "##..#", "##..####", ""}},      // AE
    {155, {"...#", ".#####", "##.#", "##.#", "##.#", ".#####", "...#", ""}},               // cent
    {156, {"..###", ".##.##", ".##", "####", ".##", ".##..#", "######", ""}},              // pound
    {157, {"##..##", "##..##", ".####", "######", "..##", "######", "..##", ""}},          // yen
    {158, {"####", "##.##", "##.##", "####.#", "##.###", "##..#", "##..##", ""}},          // peseta
    {159, {"....###", "...##", "..##", ".#####", "..##", "..##", "..##", "###"}},          // f hook
    {166, {".####", "....##", ".#####", "##..##", ".#####", "", "######", ""}},            // ordinal a
    {167, {".####", "##..##", "##..##", "##..##", ".####", "", "######", ""}},             // ordinal o
    {168, {"..##", "", "..##", ".##", "##", "##...##", ".#####", ""}},                     // inverted ?
    {169, {"", "", "", "######", "##", "##", "", ""}},                                     // reversed not
    {170, {"", "", "", "######", "....##", "....##", "", ""}},                             // not
    {171, {"##...##", "##..##", "##.##", "..##.##", ".##...#", "##...#", "#...####", ""}}, // one half
    {172, {"##...##", "##..##", "##.##", "..##.#", ".##.##", "##.####", "#....#", ""}},    // one quarter
    {173, {"..##", "", "..##", "..##", "..##", "..##", "..##", ""}},                       // inverted !
    {174, {"", "..##..##", ".##..##", "##..##", ".##..##", "..##..##", "", ""}},           // <<
    {175, {"", "##..##", ".##..##", "..##..##", ".##..##", "##..##", "", ""}},             // >>
    {224, {"", "", ".###.##", "##.###", "##..#", "##.###", ".###.##", ""}},                // alpha
    {225, {".####", "##..##", "##.##", "##..##", "##..##", "##.##", "##", "##"}},           // sharp s
    {226, {"######", "##..##", "##", "##", "##", "##", "##", ""}},                         // Gamma
    {227, {"", "", "#######", ".##.##", ".##.##", ".##.##", ".##.##", ""}},                // pi
    {228, {"######", "##..##", ".##", "..##", ".##", "##..##", "######", ""}},             // Sigma
    {229, {"", "", ".######", "##.##", "##.##", "##.##", ".###", ""}},                     // sigma
    {230, {"", "", "##..##", "##..##", "##..##", "#####", "##", "##"}},                    // mu
    {231, {"", "", ".######", "##.##", "...##", "...##", "...##", ""}},                    // tau
    {232, {"######", "..##", ".####", "##..##", ".####", "..##", "######", ""}},           // Phi
    {233, {"..###", ".##.##", "##...##", "#######", "##...##", ".##.##", "..###", ""}},    // Theta
    {234, {"..###", ".##.##", "##...##", "##...##", ".##.##", ".##.##", "###.###", ""}},   // Omega
    {235, {"...###", "..##", "...##", ".#####", "##..##", "##..##", ".####", ""}},         // delta
    {236, {"", "", ".######", "##.#.##", "##.#.##", ".######", "", ""}},                   // infinity
    {237, {".....##", "....##", ".######", "##.#.##", "##.#.##", ".######", ".##", "##"}}, // phi
    {238, {"..####", ".##", "##", "#####", "##", ".##", "..####", ""}},                    // epsilon
    {239, {".####", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", ""}},      // intersection
    {240, {"", "######", "", "######", "", "######", "", ""}},                             // identical
    {241, {"..##", "..##", "######", "..##", "..##", "", "######", ""}},                   // plus-minus
    {242, {".##", "..##", "...##", "..##", ".##", "", "######", ""}},                      // >=
    {243, {"...##", "..##", ".##", "..##", "...##", "", "######", ""}},                    // <=
    {244, {"....###", "...##.#", "...##", "...##", "...##", "...##", "...##", "...##"}},   // top of integral
    {245, {"..##", "..##", "..##", "..##", "..##", "#.##", ".###", ""}},                   // bottom of integral
    {246, {"", "..##", "", "######", "", "..##", "", ""}},                                 // divide
    {247, {"", ".###.##", "##.###", "", ".###.##", "##.###", "", ""}},                     // almost equal
    {248, {"..###", ".##.##", ".##.##", "..###", "", "", "", ""}},                         // degree
    {249, {"", "", "", "..##", "..##", "", "", ""}},                                       // bullet
    {250, {"", "", "", "", "..##", "", "", ""}},                                           // middle dot
    {251, {"....###", "....##", "....##", "....##", "##.##", ".###", "..##", ""}},         // square root
    {252, {"#.##", ".#.##", ".#.##", ".#.##", "", "", "", ""}},                            // superscript n
    {253, {".###", "...##", "..##", ".####", "", "", "", ""}},                             // superscript 2
}};

// The accented letters: a base letter and an accent over it (or a cedilla
// under it).
enum class Accent : uint8_t { grave, acute, circumflex, diaeresis, ring, tilde, cedilla };
struct Accented {
    uint8_t code;
    char base;
    Accent accent;
};
constexpr std::array<Accented, 31> AccentedLetters{{
    {128, 'C', Accent::cedilla},    {129, 'u', Accent::diaeresis},  {130, 'e', Accent::acute},
    {131, 'a', Accent::circumflex}, {132, 'a', Accent::diaeresis},  {133, 'a', Accent::grave},
    {134, 'a', Accent::ring},       {135, 'c', Accent::cedilla},    {136, 'e', Accent::circumflex},
    {137, 'e', Accent::diaeresis},  {138, 'e', Accent::grave},      {139, 'i', Accent::diaeresis},
    {140, 'i', Accent::circumflex}, {141, 'i', Accent::grave},      {142, 'A', Accent::diaeresis},
    {143, 'A', Accent::ring},       {144, 'E', Accent::acute},      {147, 'o', Accent::circumflex},
    {148, 'o', Accent::diaeresis},  {149, 'o', Accent::grave},      {150, 'u', Accent::circumflex},
    {151, 'u', Accent::grave},      {152, 'y', Accent::diaeresis},  {153, 'O', Accent::diaeresis},
    {154, 'U', Accent::diaeresis},  {160, 'a', Accent::acute},      {161, 'i', Accent::acute},
    {162, 'o', Accent::acute},      {163, 'u', Accent::acute},      {164, 'n', Accent::tilde},
    {165, 'N', Accent::tilde},
}};

// Each accent in three rows, set on rows 1-3 over a small letter, 0-2 over a
// capital.
constexpr std::array<std::array<uint8_t, 3>, 6> AccentRows{{
    {0x30, 0x18, 0x00},  // grave
    {0x0C, 0x18, 0x00},  // acute
    {0x18, 0x3C, 0x66},  // circumflex
    {0x66, 0x66, 0x00},  // diaeresis
    {0x38, 0x6C, 0x38},  // ring
    {0x76, 0xDC, 0x00},  // tilde
}};

constexpr TextLetter accented(char base, Accent accent) {
    Rows8 rows = letters::rowsOf(base);
    if (base == 'i') rows[0] = 0;  // the accent takes the place of the dot
    TextLetter t{};
    const bool capital = base >= 'A' && base <= 'Z';
    if (capital) {
        // The capital's seven rows in rows 4-14, every other one single.
        constexpr std::array<int, 7> heights{2, 1, 2, 1, 2, 1, 2};
        int y = 4;
        for (std::size_t r = 0; r < 7; ++r) {
            for (int k = 0; k < heights[r]; ++k) t[static_cast<std::size_t>(y++)] = rows[r];
        }
        t[15] = rows[7];
    } else {
        t = stretched(rows);
    }
    if (accent == Accent::cedilla) {
        t[15] = 0x18;
        return t;
    }
    const auto& mark = AccentRows[static_cast<std::size_t>(accent)];
    const int top = capital ? 0 : 1;
    for (int k = 0; k < 3; ++k) {
        t[static_cast<std::size_t>(top + k)] = static_cast<uint8_t>(t[static_cast<std::size_t>(top + k)] | mark[static_cast<std::size_t>(k)]);
    }
    return t;
}

// The lines of codes 179-218: how heavy each arm is (0 none, 1 single,
// 2 double), up, down, left and right.
struct Arms {
    uint8_t up, down, left, right;
};
constexpr std::array<Arms, 40> BoxArms{{
    {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 2, 0}, {2, 2, 1, 0}, {0, 2, 1, 0}, {0, 1, 2, 0}, {2, 2, 2, 0},
    {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 0, 2, 0}, {2, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 0}, {1, 0, 0, 1},
    {1, 0, 1, 1}, {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 2}, {2, 2, 0, 1},
    {2, 0, 0, 2}, {0, 2, 0, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 0, 2}, {0, 0, 2, 2}, {2, 2, 2, 2},
    {1, 0, 2, 2}, {2, 0, 1, 1}, {0, 1, 2, 2}, {0, 2, 1, 1}, {2, 0, 0, 1}, {1, 0, 0, 2}, {0, 1, 0, 2},
    {0, 2, 0, 1}, {2, 2, 1, 1}, {1, 1, 2, 2}, {1, 0, 1, 0}, {0, 1, 0, 1},
}};
constexpr int firstBoxCode = 179;

// Where the lines lie: a single horizontal line on row 7, a double one on
// rows 6 and 8; a single vertical line on columns 3-4, a double one on 2-3
// and 5-6. Each line of an arm runs from the cell's edge to the lines that
// cross it: to the near one when an arm comes in on its own side, to the far
// one otherwise, and through the middle when nothing crosses.
constexpr TextLetter boxLetter(const Arms& a) {
    TextLetter t{};
    auto dot = [&t](int x, int y) { t[static_cast<std::size_t>(y)] = static_cast<uint8_t>(t[static_cast<std::size_t>(y)] | (0x80 >> x)); };
    auto vertical = [&](int column, int from, int to) {
        for (int y = from; y <= to; ++y) {
            dot(column, y);
            dot(column + 1, y);
        }
    };
    auto horizontal = [&](int row, int from, int to) {
        for (int x = from; x <= to; ++x) dot(x, row);
    };
    // Rows of a horizontal weight, nearest to the top first; columns of a
    // vertical one (the left column of each two-pixel line), leftmost first.
    auto rowNear = [](int weight, bool fromTop) { return weight == 2 ? (fromTop ? 6 : 8) : 7; };
    auto columnNear = [](int weight, bool fromLeft) { return weight == 2 ? (fromLeft ? 2 : 5) : 3; };
    const int across = a.left > a.right ? a.left : a.right;
    const int upright = a.up > a.down ? a.up : a.down;

    for (const bool top : {true, false}) {
        const int weight = top ? a.up : a.down;
        if (weight == 0) continue;
        // side -1: the left line of a double arm, +1: the right, 0: single.
        for (const int side : weight == 2 ? std::array<int, 2>{-1, 1} : std::array<int, 2>{0, 0}) {
            const int column = side < 0 ? 2 : side > 0 ? 5 : 3;
            int end;
            if (across == 0) {
                end = top ? 8 : 7;
            } else if (side == 0) {
                end = rowNear(across, !top);
            } else {
                const int own = side < 0 ? a.left : a.right, other = side < 0 ? a.right : a.left;
                end = own > 0 ? rowNear(own, top) : rowNear(other, !top);
            }
            if (top) vertical(column, 0, end);
            else vertical(column, end, 15);
        }
    }
    for (const bool left : {true, false}) {
        const int weight = left ? a.left : a.right;
        if (weight == 0) continue;
        for (const int side : weight == 2 ? std::array<int, 2>{-1, 1} : std::array<int, 2>{0, 0}) {
            const int row = side < 0 ? 6 : side > 0 ? 8 : 7;
            int end;
            if (upright == 0) {
                end = left ? 4 : 3;
            } else {
                int column;
                if (side == 0) {
                    column = columnNear(upright, !left);
                } else {
                    const int own = side < 0 ? a.up : a.down, other = side < 0 ? a.down : a.up;
                    column = own > 0 ? columnNear(own, left) : columnNear(other, !left);
                }
                end = left ? column + 1 : column;  // up to the line's far pixel, or from its near one
            }
            if (left) horizontal(row, 0, end);
            else horizontal(row, end, 7);
        }
    }
    return t;
}

constexpr TextLetter filled(int fromRow, int toRow, uint8_t bits) {
    TextLetter t{};
    for (int y = fromRow; y <= toRow; ++y) t[static_cast<std::size_t>(y)] = bits;
    return t;
}

constexpr TextLetter shade(uint8_t even, uint8_t odd) {
    TextLetter t{};
    for (std::size_t y = 0; y < t.size(); ++y) t[y] = (y % 2 == 0) ? even : odd;
    return t;
}

constexpr Set buildSet() {
    Set set{};
    for (int code = letters::firstCode; code <= letters::lastCode; ++code) {
        set[static_cast<std::size_t>(code)] = stretched(letters::rowsOf(code));
    }
    for (const ExtraShape& e : ExtraShapes) set[e.code] = stretched(rowsOfShape(e.rows));
    for (const Accented& a : AccentedLetters) set[a.code] = accented(a.base, a.accent);
    for (std::size_t i = 0; i < BoxArms.size(); ++i) set[firstBoxCode + i] = boxLetter(BoxArms[i]);
    set[176] = shade(0x88, 0x22);  // light shade
    set[177] = shade(0xAA, 0x55);  // medium shade
    set[178] = shade(0xDD, 0x77);  // dark shade
    set[219] = filled(0, 15, 0xFF);
    set[220] = filled(8, 15, 0xFF);
    set[221] = filled(0, 15, 0xF0);
    set[222] = filled(0, 15, 0x0F);
    set[223] = filled(0, 7, 0xFF);
    set[254] = filled(5, 10, 0x7E);  // small square
    return set;
}

constexpr Set TextLetters = buildSet();

}  // namespace

const TextLetter& textLetter(uint8_t code) { return TextLetters[code]; }
