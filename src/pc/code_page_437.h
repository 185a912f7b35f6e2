// The PC's character set, code page 437: the character each code from 128
// to 255 stands for. A character typed on a national keyboard reaches the
// game with the code the PC gave it, so that it is never taken for a key
// without a character (code 0), nor for an ASCII letter.
#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace cp437 {

// Codes 128-255 in order: accented letters, symbols, box drawing, Greek and
// mathematics; 255 is the no-break space.
constexpr std::array<char32_t, 128> UpperHalf = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00a0',
};

// The code the PC has for a character outside ASCII: its place in the upper
// half, or 255 when the PC has none (255 stands for "a character", never for
// a key without one).
constexpr uint8_t codeOf(char32_t c) {
    for (std::size_t i = 0; i < UpperHalf.size(); ++i) {
        if (UpperHalf[i] == c) return static_cast<uint8_t>(128 + i);
    }
    return 255;
}

// The signs the PC's text screen shows for codes 0-31 and 127 (0 is blank).
constexpr std::array<char32_t, 32> LowerSigns = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
};

// The character a code shows on the text screen.
constexpr char32_t characterOf(uint8_t code) {
    if (code < 32) return LowerSigns[code];
    if (code == 127) return U'⌂';
    if (code < 128) return code;
    return UpperHalf[code - 128u];
}

// The last character of a non-empty UTF-8 text (U+FFFD when it is not well
// formed). A key types one character; an accent typed before it that the
// layout could not join to it comes first and is not the key's.
constexpr char32_t lastCharacter(std::string_view utf8) {
    std::size_t start = utf8.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    const auto lead = static_cast<unsigned char>(utf8[start]);
    const std::size_t length = utf8.size() - start;
    const std::size_t expected = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (expected != length || lead > 0xF4) return U'\uFFFD';
    if (length == 1) return lead;
    char32_t c = lead & (0x7F >> length);
    for (std::size_t i = start + 1; i < utf8.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return U'\uFFFD';
    return c;
}

// Text typed by the layout as the PC's character code: printable ASCII as it
// is, anything else above 127 (its code page 437 code, or 255), so that it is
// never 0, which would stand for a key without a character. 0 only for an
// empty text.
constexpr uint8_t charFromText(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const char32_t c = lastCharacter(utf8);
    if (c >= 32 && c <= 126) return static_cast<uint8_t>(c);
    if (c < 128) return 255;  // a control character: none the game can take
    return codeOf(c);
}

}  // namespace cp437
