// The PC's character set, code page 437: the character each code from 128
// to 255 stands for. A character typed on a national keyboard reaches the
// game with the code the PC gave it, so that it is never taken for a key
// without a character (code 0), nor for an ASCII letter.
#pragma once
#include <array>
#include <cstdint>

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

}  // namespace cp437
