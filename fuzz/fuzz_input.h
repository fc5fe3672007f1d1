#pragma once
// Reads a fuzzer's input as a sequence of values; zeros (and empty texts) once it runs out.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput {
public:
    FuzzInput(const unsigned char *data, std::size_t size) : m_data(data), m_size(size) {}

    template <class T>
    T take()
    {
        unsigned char bytes[sizeof(T)] = {};
        for (std::size_t i = 0; i < sizeof(T) && m_pos < m_size; ++i)
            bytes[i] = m_data[m_pos++];
        T value;
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
    // A number in 0 … bound - 1 (bound > 0).
    unsigned below(unsigned bound) { return take<std::uint16_t>() % bound; }
    // Up to `most` bytes, as many as the next byte says.
    std::string bytes(std::size_t most)
    {
        std::size_t count = std::size_t(take<std::uint8_t>()) % (most + 1);
        count = std::min(count, m_size - m_pos);
        std::string text(reinterpret_cast<const char *>(m_data + m_pos), count);
        m_pos += count;
        return text;
    }
    bool empty() const { return m_pos >= m_size; }

private:
    const unsigned char *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
