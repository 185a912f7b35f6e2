// Inside the host: how the safe writer names its temporary files, shared by
// each system's half.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

constexpr std::size_t temporaryTail = 6;  // letters or digits after the name

// "." name "." and six letters or digits drawn by pick.
std::string temporaryNameOf(std::string_view name, std::uint32_t (*pick)());

}  // namespace host
