#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The values the settings writer writes: 44 bytes, the number of the write
// (little-endian) followed by 40 bytes that follow from it, so that a reader
// tells a value written whole from a torn or mixed one.
inline constexpr size_t kWriterValueSize = 44;

inline uint8_t WriterFillByte(uint32_t number, size_t index) {
    return static_cast<uint8_t>(number * 31u + index * 7u + 1u);
}

inline std::vector<uint8_t> WriterValue(uint32_t number) {
    std::vector<uint8_t> value(kWriterValueSize);
    for (size_t i = 0; i < 4; ++i) value[i] = static_cast<uint8_t>(number >> (8 * i));
    for (size_t i = 4; i < value.size(); ++i) value[i] = WriterFillByte(number, i);
    return value;
}

// The number a written value carries; nothing for bytes the writer never wrote.
inline std::optional<uint32_t> WriterNumber(const std::vector<uint8_t>& value) {
    if (value.size() != kWriterValueSize) return std::nullopt;
    uint32_t number = 0;
    for (size_t i = 0; i < 4; ++i) number |= static_cast<uint32_t>(value[i]) << (8 * i);
    if (value != WriterValue(number)) return std::nullopt;
    return number;
}
